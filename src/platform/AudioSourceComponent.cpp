/*
 * Copies the public fields into the private source that does the playing: all four when playing
 * starts, but only volume and mute on each frame while it plays.
 */
#include "platform/AudioSourceComponent.h"

namespace platform {

void AudioSourceComponent::PushSettings() {
    source_.clip = clip;
    source_.volume = volume;
    source_.mute = mute;
    source_.loop = loop;
}

void AudioSourceComponent::Play() {
    PushSettings();
    source_.Play();
}

void AudioSourceComponent::Stop() { source_.Stop(); }

void AudioSourceComponent::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSourceComponent::OnDisable() { Stop(); }

void AudioSourceComponent::Update() {
    if (!source_.isPlaying()) return;
    source_.volume = volume;
    source_.mute = mute;
    source_.ApplyVolume();
}

}  // namespace platform
