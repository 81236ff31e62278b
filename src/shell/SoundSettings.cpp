/*
 * Connects the sound button to the shared switch in SoundManager. On enabling, the stored value is
 * read into soundOn and the matching picture shown; a press flips soundOn, starts or stops the
 * menu music, swaps the pictures and saves. The order around the flip matters, because
 * SoundManager checks soundOn both when playing and when stopping music.
 */
#include "shell/SoundSettings.h"

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "shell/SoundManager.h"

namespace lacquerly {
namespace {

void EnableImageOfChild(platform::GameObject& owner, int child, bool enabled) {
    // A child index past the end or a child without an Image ends in the warning below, and the
    // toggle itself still works.
    platform::GameObject* picture = child < owner.childCount() ? owner.GetChild(child) : nullptr;
    platform::Image* image = picture ? picture->GetComponent<platform::Image>() : nullptr;
    if (!image) {
        platform::Log::Warning("SoundSettings: '" + owner.path() + "' has no picture on child " + std::to_string(child));
        return;
    }
    image->SetEnabled(enabled);
}

}  // namespace

void SoundSettings::RegisterMethods() {
    Method("InitialiseSoundSettings", &SoundSettings::InitialiseSoundSettings);
    Method("AudioOnOff", &SoundSettings::AudioOnOff);
}

void SoundSettings::OnEnable() { InitialiseSoundSettings(); }

void SoundSettings::InitialiseSoundSettings() {
    // With nothing stored yet, the value in memory stands and decides the picture.
    if (platform::SettingsStore::HasKey(SoundManager::kSoundOnKey))
        SoundManager::soundOn = platform::SettingsStore::GetInt(SoundManager::kSoundOnKey);
    ShowPictureFor(SoundManager::soundOn != 0);
}

void SoundSettings::AudioOnOff() {
    // May be null; the switch, the picture and the stored value still change, just without sound.
    SoundManager* sound = SoundManager::Instance();
    if (SoundManager::soundOn == 1) {
        if (sound) sound->Stop_MenuMusic();  // while sound is still on, or it would not stop
        SoundManager::soundOn = 0;
        ShowPictureFor(false);
    } else {
        // Set before the calls below, since CanPlay refuses everything while the switch is off.
        SoundManager::soundOn = 1;
        if (sound) {
            sound->Play_MenuMusic();
            sound->Play_ButtonClick();
        }
        ShowPictureFor(true);
    }
    platform::SettingsStore::SetInt(SoundManager::kSoundOnKey, SoundManager::soundOn);
    platform::SettingsStore::Save();
}

void SoundSettings::ShowPictureFor(bool on) {
    EnableImageOfChild(gameObject(), 0, on);
    EnableImageOfChild(gameObject(), 1, !on);
}

}  // namespace lacquerly
