#pragma once
// The hand's "done" moment: back from a nail the player worked on, a burst of sparkles
// spreads from that nail (a soft glow swelling under a ring of stars that fly out, turn and
// fade) and a chime plays. It waits for the arrival cover to lift, plays once and is gone;
// it takes no touches.
#include <array>
#include <vector>

#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/Texture2D.h"

namespace lacquerly {

class NailDoneBurst : public platform::Component {
public:
    static constexpr int kFingers = 5;

    std::array<platform::Ref<platform::GameObject>, kFingers> nails;  // where each nail sits
    platform::SpritePtr star;
    platform::SpritePtr glow;
    int stars = 14;
    float delaySeconds = 0.45f;  // the arrival cover lifts first
    float seconds = 0.9f;
    float reach = 170.0f;  // how far the stars fly, in the nails' parent units

    // Plays the moment over the nail of `finger` (0 to 4) after the delay; Start calls it with
    // the nail the nail scene just finished, if any.
    void Celebrate(int finger);
    bool playing() const { return finger_ >= 0; }
    int finger() const { return finger_; }

    void Start() override;
    void Update() override;

private:
    void Build();
    void Show(float t);
    void Finish();

    int finger_ = -1;
    float elapsed_ = 0.0f;
    bool chimed_ = false;
    platform::Ref<platform::Image> glowImage_;
    std::vector<platform::Ref<platform::Image>> starImages_;
};

}  // namespace lacquerly
