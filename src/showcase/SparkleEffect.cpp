/*
 * Plays one looping list of frames on several pictures at once, each shifted against the others,
 * from a clock that restarts on enabling.
 */
#include "showcase/SparkleEffect.h"

#include <cmath>

#include "platform/Time.h"

namespace lacquerly {

void SparkleEffect::OnEnable() {
    elapsed_ = 0.0f;
    ShowFrames();
}

void SparkleEffect::Update() {
    elapsed_ += platform::Time::deltaTime();
    ShowFrames();
}

int SparkleEffect::FrameOf(int copyIndex, float seconds) const {
    if (frames.empty()) return -1;
    const int count = static_cast<int>(frames.size());
    const int played = static_cast<int>(std::floor(seconds * framesPerSecond));
    // With 8 frames, 5 played, copy 2 and a step of 3: 11 % 8 = 3. Adding count keeps a negative
    // step in range.
    return ((played + copyIndex * frameStepBetweenCopies) % count + count) % count;
}

void SparkleEffect::ShowFrames() {
    if (frames.empty()) return;
    for (int i = 0; i < static_cast<int>(copies.size()); ++i)
        if (auto& copy = copies[static_cast<std::size_t>(i)])
            copy->sprite = frames[static_cast<std::size_t>(FrameOf(i, elapsed_))];
}

}  // namespace lacquerly
