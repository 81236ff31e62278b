/*
 * Plays the menu music, the short effects and the brush loop through audio sources, each start
 * gated by CanPlay on the shared soundOn switch. Start keeps the object across scene loads and
 * reads the stored switch, and Instance finds and caches the manager for callers elsewhere. The
 * brush differs from the other sounds: its stop is a coroutine that lowers the volume over frames,
 * so its normal volume is remembered separately and put back when a stroke resumes.
 */
#include "shell/SoundManager.h"

#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"

namespace lacquerly {
namespace {

// Looks at inactive objects too, and passes over a manager already marked for destruction so that
// it is not cached.
SoundManager* FirstIn(platform::Scene& scene) {
    for (auto& root : scene.roots())
        if (auto* found = root->GetComponentInChildren<SoundManager>(/*includeInactive=*/true);
            found && !found->destroyRequested())
            return found;
    return nullptr;
}

// Lowers a volume by at most `step`, never below 0. A remainder within float rounding of the
// step counts as reached, so that ten steps of 0.1 from 1 end at exactly 0.
float MoveTowardSilence(float volume, float step) {
    constexpr float kRounding = 1e-5f;
    return volume - step <= kRounding ? 0.0f : volume - step;
}

}  // namespace

SoundManager* SoundManager::Instance() {
    // Searches again whenever the cached reference is empty, so a miss is not remembered. The
    // persistent scene comes first, ahead of a manager placed in the active scene.
    if (!instance) {
        SoundManager* found = FirstIn(platform::SceneManager::PersistentScene());
        if (!found) found = FirstIn(platform::SceneManager::GetActiveScene());
        instance = found;
    }
    return instance.get();
}

void SoundManager::RegisterMethods() {
    Method("Play_ButtonClick", &SoundManager::Play_ButtonClick);
    Method("Play_ItemSelect", &SoundManager::Play_ItemSelect);
    Method("Play_TakePhoto", &SoundManager::Play_TakePhoto);
    Method("Play_Stamp", &SoundManager::Play_Stamp);
    Method("Play_Pop", &SoundManager::Play_Pop);
    Method("Play_Swish", &SoundManager::Play_Swish);
    Method("Play_Chime", &SoundManager::Play_Chime);
    Method("Play_Sparkle", &SoundManager::Play_Sparkle);
    Method("Play_MenuMusic", &SoundManager::Play_MenuMusic);
    Method("Stop_MenuMusic", &SoundManager::Stop_MenuMusic);
    Method("MuteAllSounds", &SoundManager::MuteAllSounds);
    Method("UnmuteAllSounds", &SoundManager::UnmuteAllSounds);
}

void SoundManager::Start() {
    platform::GameObject::DontDestroyOnLoad(&gameObject());
    // Without a stored value the switch keeps what it has, which is 1 in a fresh process.
    if (platform::SettingsStore::HasKey(kSoundOnKey)) soundOn = platform::SettingsStore::GetInt(kSoundOnKey);
    platform::Application::SetKeepScreenOn(true);
}

// The single gate for starting a sound: the source must exist, have a clip that is not silent, and
// soundOn must be exactly 1.
bool SoundManager::CanPlay(const platform::Ref<platform::AudioSourceComponent>& source) {
    return source && source->clip && !source->clip->silent() && soundOn == 1;
}

void SoundManager::Play_ButtonClick() {
    if (CanPlay(buttonClick)) buttonClick->Play();
}

void SoundManager::Play_ItemSelect() {
    if (CanPlay(itemSelect)) itemSelect->Play();
}

void SoundManager::Play_TakePhoto() {
    if (CanPlay(takePhoto)) takePhoto->Play();
}

// An effect played again while it still sounds starts over: quick taps each get their own.
void SoundManager::PlayEffect(const platform::Ref<platform::AudioSourceComponent>& source) {
    if (CanPlay(source)) source->Play();
}

void SoundManager::Play_Stamp() { PlayEffect(stamp); }
void SoundManager::Play_Pop() { PlayEffect(pop); }
void SoundManager::Play_Swish() { PlayEffect(swish); }
void SoundManager::Play_Chime() { PlayEffect(chime); }
void SoundManager::Play_Sparkle() { PlayEffect(sparkle); }

void SoundManager::Play_Brush() {
    if (!CanPlay(brush)) return;
    // A fade still running would go on lowering the volume and finally stop the loop under the new
    // stroke, so it is cancelled first.
    if (brushFade_) {
        StopCoroutine(brushFade_);
        brushFade_ = {};
    }
    // A cancelled fade leaves the volume part-way down, hence the restore. A negative brushVolume_
    // means none has been recorded yet, and the first call records it.
    if (brushVolume_ >= 0.0f) brush->volume = brushVolume_;
    else brushVolume_ = brush->volume;
    // Calling Play on a running loop would start it over, which would be heard on every frame of a
    // stroke.
    if (!brush->isPlaying()) brush->Play();
}

void SoundManager::Stop_Brush() {
    // A fade under way is left alone, so repeated calls do not stack fades. The switch is not
    // consulted: a sounding brush can be stopped even with sound off.
    if (!brush || !brush->isPlaying() || brushFade_) return;
    if (brushVolume_ < 0.0f) brushVolume_ = brush->volume;
    // A quarter of the volume per frame: silent in four frames, about 70 ms.
    brushFade_ = StartCoroutine(FadeOut(brush, brushVolume_ * 0.25f));
}

bool SoundManager::brushPlaying() const { return brush && brush->isPlaying(); }

void SoundManager::Play_MenuMusic() {
    if (CanPlay(menuMusic)) menuMusic->Play();
    platform::Log::Info("MenuMusic Played");
}

// Goes through the same gate as playing, so it does nothing once soundOn is 0. Callers switching
// sound off must stop the music first.
void SoundManager::Stop_MenuMusic() {
    if (CanPlay(menuMusic)) menuMusic->Stop();
}

bool SoundManager::menuMusicPlaying() const { return menuMusic && menuMusic->isPlaying(); }

platform::Routine SoundManager::FadeOut(platform::Ref<platform::AudioSourceComponent> source, float time) {
    if (!source) co_return;
    // Taken when the fade begins and given back after the stop, so the next play is not silent.
    const float startVolume = source->volume;
    while (source) {
        // Tested before lowering, so the stop comes one pass after silence. From 0.8 in steps of
        // 0.2 the volume goes 0.6, 0.4, 0.2, 0, and the fifth pass stops the source and restores
        // 0.8.
        if (source->volume == 0.0f) {
            source->Stop();
            source->volume = startVolume;
            co_return;
        }
        source->volume = MoveTowardSilence(source->volume, time);
        // The source may be destroyed while the routine waits, which is why the loop condition
        // tests it again on each pass.
        co_await platform::NextFrame();
    }
}

void SoundManager::MuteAllSounds() { SetMuteOfChildren(true); }
void SoundManager::UnmuteAllSounds() { SetMuteOfChildren(false); }

void SoundManager::SetMuteOfChildren(bool mute) {
    for (int i = 0; i < gameObject().childCount(); ++i)
        if (auto* source = gameObject().GetChild(i)->GetComponent<platform::AudioSourceComponent>())
            source->mute = mute;
}

// Static members outlive the manager object, so a restart within one process has to reset them by
// hand.
void SoundManager::ResetForNewRun() {
    soundOn = 1;
    instance.reset();
}

}  // namespace lacquerly
