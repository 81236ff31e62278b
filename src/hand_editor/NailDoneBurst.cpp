/*
 * Plays a short glow-and-stars animation with a chime over one nail. Start builds the pictures
 * hidden and begins the burst if the nail scene reports a finished finger. From then on Update
 * moves the clock through the delay and the visible part, and Show draws a given moment purely
 * from its progress. A finger_ of -1 means idle, and Finish returns to it.
 */
#include "hand_editor/NailDoneBurst.h"

#include <algorithm>
#include <cmath>

#include "nail_editor/FingerSceneManager.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "shell/SoundManager.h"

namespace lacquerly {
namespace {

constexpr float kTau = 6.2831853f;
// Gold, rose and white stars, in turn.
constexpr glm::vec4 kStarColours[] = {{1.0f, 0.86f, 0.45f, 1.0f}, {1.0f, 0.62f, 0.80f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}};

// Fast at first, slowing towards the end: 0.5 gives 1 - 0.125 = 0.875.
float EaseOut(float k) { return 1.0f - (1.0f - k) * (1.0f - k) * (1.0f - k); }

}  // namespace

void NailDoneBurst::Start() {
    Build();
    Finish();
    const int finished = FingerSceneManager::TakeFinishedFinger();
    if (finished >= 0) Celebrate(finished);
}

// Creates the pictures once; the glow's presence marks the work as done, so Start and Celebrate
// may both call this. The glow is made before the stars.
void NailDoneBurst::Build() {
    if (glowImage_) return;
    auto picture = [&](const std::string& name, const platform::SpritePtr& sprite) {
        auto* image = platform::Canvas::CreateRect(name, &gameObject(), {64.0f, 64.0f})->AddComponent<platform::Image>();
        image->sprite = sprite;
        image->raycastTarget = false;
        return image;
    };
    glowImage_ = picture("Glow", glow);
    glowImage_->color = {1.0f, 0.9f, 0.95f, 1.0f};
    for (int i = 0; i < stars; ++i) {
        platform::Image* image = picture("Star" + std::to_string(i), star);
        image->color = kStarColours[i % 3];
        starImages_.emplace_back(image);
    }
}

// Calling this during a burst restarts it at the new nail, hidden again until the delay has
// passed.
void NailDoneBurst::Celebrate(int finger) {
    if (finger < 0 || finger >= kFingers || !nails[static_cast<std::size_t>(finger)]) {
        platform::Log::Warning("NailDoneBurst: no nail " + std::to_string(finger) + " to celebrate");
        return;
    }
    Build();
    finger_ = finger;
    elapsed_ = 0.0f;
    chimed_ = false;
    transform().SetPosition(nails[static_cast<std::size_t>(finger)]->transform().position());
    Show(-1.0f);
}

// With the default times, 0.9 seconds elapsed is 0.45 past the delay, so Show gets 0.5. The chime
// sounds on the first frame past the delay, even if that frame is long enough to end the burst.
void NailDoneBurst::Update() {
    if (finger_ < 0) return;
    elapsed_ += platform::Time::deltaTime();
    const float t = elapsed_ - delaySeconds;
    if (t < 0.0f) return;
    if (!chimed_) {
        chimed_ = true;
        if (SoundManager* sound = SoundManager::Instance()) sound->Play_Chime();
    }
    if (t >= seconds) {
        Finish();
        return;
    }
    Show(t / seconds);
}

// The moment at `k` (0 to 1) of its length; below 0 nothing shows yet.
void NailDoneBurst::Show(float k) {
    const bool shown = k >= 0.0f;
    if (glowImage_) {
        glowImage_->SetEnabled(shown);
        if (shown) {
            // Reaches full size, 320, at k = 0.625 and then only fades.
            const float size = 90.0f + 230.0f * EaseOut(std::min(1.0f, k * 1.6f));
            glowImage_->transform().SetSize({size, size});
            glowImage_->color.a = 0.85f * (1.0f - k) * (1.0f - k);
        }
    }
    for (std::size_t i = 0; i < starImages_.size(); ++i) {
        platform::Image* image = starImages_[i].get();
        if (!image) continue;
        image->SetEnabled(shown);
        if (!shown) continue;
        // Each star on its own ray, some flying further, the ring turning a little.
        const float n = static_cast<float>(starImages_.size());
        // Odd stars sit half a step further round, so the gaps alternate between 1.5 and 0.5
        // steps.
        const float angle = kTau * (static_cast<float>(i) + 0.5f * static_cast<float>(i % 2)) / n + 0.6f * k;
        const float distance = reach * (i % 3 == 0 ? 1.0f : i % 3 == 1 ? 0.72f : 0.86f) * EaseOut(k);
        image->transform().localPosition = {std::cos(angle) * distance, std::sin(angle) * distance, 0.0f};
        const float size = (i % 3 == 1 ? 44.0f : 60.0f) * (0.5f + 0.7f * std::sin(3.14159f * std::min(1.0f, k * 1.2f)));
        image->transform().SetSize({size, size});
        image->transform().SetLocalEulerAngles({0.0f, 0.0f, 200.0f * k * (i % 2 ? 1.0f : -1.0f)});
        // Opaque up to 0.55, then fading evenly: at 0.775 the alpha is 0.5.
        image->color.a = k < 0.55f ? 1.0f : std::max(0.0f, 1.0f - (k - 0.55f) / 0.45f);
    }
}

// Hides the pictures but keeps them for another burst.
void NailDoneBurst::Finish() {
    finger_ = -1;
    Show(-1.0f);
}

}  // namespace lacquerly
