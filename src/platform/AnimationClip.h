#pragma once
// Animation clips: short keyed animations of an object and its children, with events.
//
// Rules:
// - A track animates one property of one object, named by its path below the animated
//   object ("" for the object itself): local position, local scale, the colour of its
//   Graphic, or only that colour's alpha.
// - Values between keys are interpolated linearly; before the first key a track holds the
//   first value, after the last key the last one.
// - `length` is in seconds; adding a key or an event past it extends it. A looping clip
//   wraps its time; a clip that does not loop holds its last frame.
// - An event calls the named method (Component::Method) on every component of the animated
//   object that has it, once each time playback passes its time; an event at `length` runs
//   when the clip ends (once per cycle when it loops).
// - Clips are shared, read-only data once built: states and animators hold them through
//   AnimationClipPtr.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace platform {

enum class AnimatedProperty { LocalPosition, LocalScale, Color, Alpha };

struct Keyframe {
    float time = 0.0f;
    glm::vec4 value{0.0f};  // xyz for position and scale, rgba for colour, x for alpha
};

struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    std::vector<Keyframe> keys;  // by time

    glm::vec4 Evaluate(float time) const;
};

struct AnimationEvent {
    float time = 0.0f;
    std::string method;
};

class AnimationClip {
public:
    explicit AnimationClip(std::string clipName = {}, float clipLength = 0.0f, bool loops = false);

    std::string name;
    float length = 0.0f;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  // by time

    // Keys, each added to the track of that path and property (created on first use).
    AnimationClip& AddPositionKey(std::string_view path, float time, glm::vec3 localPosition);
    AnimationClip& AddScaleKey(std::string_view path, float time, glm::vec3 localScale);
    AnimationClip& AddColorKey(std::string_view path, float time, glm::vec4 color);
    AnimationClip& AddAlphaKey(std::string_view path, float time, float alpha);
    AnimationClip& AddEvent(float time, std::string method);
    // An event at the clip's end, as it stands when this is called.
    AnimationClip& AddEndEvent(std::string method) { return AddEvent(length, std::move(method)); }

    // The time into the clip after `elapsed` seconds of playing: wrapped when looping,
    // held at the end otherwise.
    float ClipTime(double elapsed) const;

private:
    AnimationClip& AddKey(std::string_view path, AnimatedProperty property, float time, glm::vec4 value);
    void Cover(float time);
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace platform
