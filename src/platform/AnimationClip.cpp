/*
 * Builds keyed tracks and timed events, and answers what a track's value is at a given time. The
 * Add methods go through sorted insertion and stretch the clip's length to cover what they add,
 * returning the clip so that calls can be chained. For playback, ClipTime first turns elapsed
 * seconds into a time within the clip, and Evaluate then looks that time up in each track, relying
 * on the keys being sorted.
 */
#include "platform/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace platform {

// An empty track gives zeros. The two early returns leave a time strictly inside the keys, so
// upper_bound finds neither the first key nor the end, and next - 1 is valid. Keys of 0 at 0 s and
// 1 at 0.5 s give 0.25 at 0.125 s.
glm::vec4 AnimationTrack::Evaluate(float time) const {
    if (keys.empty()) return glm::vec4(0.0f);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float span = b.time - a.time;
    return span > 0.0f ? glm::mix(a.value, b.value, (time - a.time) / span) : b.value;
}

AnimationClip::AnimationClip(std::string clipName, float clipLength, bool loops)
    : name(std::move(clipName)), length(std::max(0.0f, clipLength)), loop(loops) {}

AnimationClip& AnimationClip::AddPositionKey(std::string_view path, float time, glm::vec3 localPosition) {
    return AddKey(path, AnimatedProperty::LocalPosition, time, glm::vec4(localPosition, 0.0f));
}

AnimationClip& AnimationClip::AddScaleKey(std::string_view path, float time, glm::vec3 localScale) {
    return AddKey(path, AnimatedProperty::LocalScale, time, glm::vec4(localScale, 0.0f));
}

AnimationClip& AnimationClip::AddColorKey(std::string_view path, float time, glm::vec4 color) {
    return AddKey(path, AnimatedProperty::Color, time, color);
}

AnimationClip& AnimationClip::AddAlphaKey(std::string_view path, float time, float alpha) {
    return AddKey(path, AnimatedProperty::Alpha, time, glm::vec4(alpha, 0.0f, 0.0f, 0.0f));
}

// Negative times become 0. A key goes after those of equal time, so two keys at one time, away
// from the first, make a jump to the one added later.
AnimationClip& AnimationClip::AddKey(std::string_view path, AnimatedProperty property, float time, glm::vec4 value) {
    time = std::max(0.0f, time);
    auto track = std::find_if(tracks.begin(), tracks.end(),
                              [&](const AnimationTrack& t) { return t.path == path && t.property == property; });
    if (track == tracks.end()) {
        tracks.push_back({std::string(path), property, {}});
        track = tracks.end() - 1;
    }
    auto& keys = track->keys;
    auto at = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    keys.insert(at, {time, value});
    Cover(time);
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string method) {
    time = std::max(0.0f, time);
    auto at = std::upper_bound(events.begin(), events.end(), time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events.insert(at, {time, std::move(method)});
    Cover(time);
    return *this;
}

void AnimationClip::Cover(float time) { length = std::max(length, time); }

// With a length of 2 s, 5 s of playing gives 1 when looping and 2 otherwise; a looping clip is
// back at 0 at exactly 2 s. The length test keeps fmod from a zero divisor.
float AnimationClip::ClipTime(double elapsed) const {
    if (elapsed <= 0.0) return 0.0f;
    if (loop && length > 0.0f) return static_cast<float>(std::fmod(elapsed, static_cast<double>(length)));
    return static_cast<float>(std::min(elapsed, static_cast<double>(length)));
}

}  // namespace platform
