#pragma once
// One sparkle effect of the showcase: a loop of frames played on several pictures at once,
// each a few frames ahead of the last so that they do not twinkle in step. Switching the
// effect's object on starts it from its first frame.
#include <vector>

#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/Texture2D.h"

namespace lacquerly {

class SparkleEffect : public platform::Component {
public:
    std::vector<platform::SpritePtr> frames;
    float framesPerSecond = 12.0f;
    std::vector<platform::Ref<platform::Image>> copies;
    int frameStepBetweenCopies = 3;  // copy i starts i x this many frames ahead

    void OnEnable() override;
    void Update() override;

    // The frame copy `copyIndex` shows `seconds` into the loop.
    int FrameOf(int copyIndex, float seconds) const;

private:
    void ShowFrames();
    float elapsed_ = 0.0f;
};

}  // namespace lacquerly
