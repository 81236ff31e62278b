#pragma once
// The menu music, the three short effects and the one on/off switch for all sound, which
// persists in the settings store under "SoundOn". One per run: created before the main
// menu first starts, it survives scene loads; others reach it through Instance().
//
// Its audio sources sit on direct children of its object; a source without a clip never
// plays. Sound on/off (soundOn) is separate from muting, which only silences the sources.
#include "platform/AudioSourceComponent.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace lacquerly {

class SoundManager : public engine::Component {
public:
    static constexpr const char* kSoundOnKey = "SoundOn";

    static inline int soundOn = 1;   // 1: sound and music on, 0: off

    engine::Ref<engine::AudioSourceComponent> menuMusic;
    engine::Ref<engine::AudioSourceComponent> buttonClick;
    engine::Ref<engine::AudioSourceComponent> itemSelect;
    engine::Ref<engine::AudioSourceComponent> takePhoto;

    // The sound manager in use: the cached one, or the first one among the loaded objects.
    static SoundManager* Instance();

    void Play_ButtonClick();
    void Play_ItemSelect();
    void Play_TakePhoto();
    void Play_MenuMusic();   // always logs "MenuMusic Played"
    void Stop_MenuMusic();
    bool menuMusicPlaying() const;

    // Fades a source out, lowering its volume by at most `time` each frame; once silent it
    // stops and gets its starting volume back.
    engine::Routine FadeOut(engine::Ref<engine::AudioSourceComponent> source, float time);

    void MuteAllSounds();
    void UnmuteAllSounds();

    void RegisterMethods() override;
    void Start() override;

    // What a new run starts with (tests restart the game in one process).
    static void ResetForNewRun();

private:
    static bool CanPlay(const engine::Ref<engine::AudioSourceComponent>& source);
    void SetMuteOfChildren(bool mute);

    static inline engine::Ref<SoundManager> instance;
};

}  // namespace lacquerly
