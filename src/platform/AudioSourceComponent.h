#pragma once
// An audio source as a component of a scene object (the sound manager's music and effects).
// Audio.h's AudioSource does the playing; this puts its fields on a scene object and ties it
// to the object's life.
//
// Rules:
// - `clip`, `volume`, `mute` and `loop` are plain fields. `loop` is read when playing starts;
//   `volume` and `mute` also apply to a sound already playing, from the next frame on.
// - `playOnAwake`: plays each time the component becomes active and enabled.
// - Switching the object off, disabling or destroying the component stops its sound.
// - No clip, or a silent one (missing file): Play() does nothing and isPlaying() stays false.
#include "platform/Audio.h"
#include "platform/Component.h"

namespace platform {

class AudioSourceComponent : public Component {
public:
    AudioClipPtr clip;
    float volume = 1.0f;  // 0..1
    bool mute = false;
    bool loop = false;
    bool playOnAwake = true;

    void Play();
    void Stop();
    bool isPlaying() const { return source_.isPlaying(); }
    int starts() const { return source_.starts(); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void PushSettings();

    AudioSource source_;
};

}  // namespace platform
