#pragma once
// The menu music, the short effects and the one on/off switch for all sound, which
// persists in the settings store under "SoundOn". Besides the click, the item select and the
// shutter, soft feedback effects answer what the player does: the brush while a stroke is
// painted (a loop, faded out when the stroke stops), a stamp for a sticker, a pop for a
// decoration, a ring or a bracelet going on, a swish for a tattoo, a chime for a saved
// picture or a finished nail, and a sparkle for the showcase's sparkles and backgrounds. One per run: created before the main
// menu first starts, it survives scene loads; others reach it through Instance().
//
// Its audio sources sit on direct children of its object; a source without a clip never
// plays. Sound on/off (soundOn) is separate from muting, which only silences the sources.
#include "platform/AudioSourceComponent.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace lacquerly {

class SoundManager : public platform::Component {
public:
    static constexpr const char* kSoundOnKey = "SoundOn";

    static inline int soundOn = 1;  // 1: sound and music on, 0: off

    platform::Ref<platform::AudioSourceComponent> menuMusic;
    platform::Ref<platform::AudioSourceComponent> buttonClick;
    platform::Ref<platform::AudioSourceComponent> itemSelect;
    platform::Ref<platform::AudioSourceComponent> takePhoto;
    platform::Ref<platform::AudioSourceComponent> brush;  // loops while it plays
    platform::Ref<platform::AudioSourceComponent> stamp;
    platform::Ref<platform::AudioSourceComponent> pop;
    platform::Ref<platform::AudioSourceComponent> swish;
    platform::Ref<platform::AudioSourceComponent> chime;
    platform::Ref<platform::AudioSourceComponent> sparkle;

    // The sound manager in use: the cached one, or the first one among the loaded objects.
    static SoundManager* Instance();

    void Play_ButtonClick();
    void Play_ItemSelect();
    void Play_TakePhoto();
    void Play_Stamp();
    void Play_Pop();
    void Play_Swish();
    void Play_Chime();
    void Play_Sparkle();
    // The brush loop: Play_Brush starts it (or takes back a fade under way) and may be called
    // every frame of a stroke; Stop_Brush fades it out over a few frames, so it never clicks.
    void Play_Brush();
    void Stop_Brush();
    bool brushPlaying() const;
    void Play_MenuMusic();  // always logs "MenuMusic Played"
    void Stop_MenuMusic();
    bool menuMusicPlaying() const;

    // Fades a source out, lowering its volume by at most `time` each frame; once silent it
    // stops and gets its starting volume back.
    platform::Routine FadeOut(platform::Ref<platform::AudioSourceComponent> source, float time);

    void MuteAllSounds();
    void UnmuteAllSounds();

    void RegisterMethods() override;
    void Start() override;

    // What a new run starts with (tests restart the game in one process).
    static void ResetForNewRun();

private:
    static bool CanPlay(const platform::Ref<platform::AudioSourceComponent>& source);
    static void PlayEffect(const platform::Ref<platform::AudioSourceComponent>& source);
    void SetMuteOfChildren(bool mute);

    static inline platform::Ref<SoundManager> instance;
    platform::RoutineHandle brushFade_;
    float brushVolume_ = -1.0f;  // the brush's own volume, kept while a fade lowers it
};

}  // namespace lacquerly
