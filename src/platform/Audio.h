#pragma once
// Sound on SDL2_mixer: clips (decoded sounds), sources (something that plays one clip)
// and the one mixer behind them.
//
// Rules:
// - The mixer opens on first use (AudioSystem::Init). Without a sound card it falls back
//   to SDL's dummy driver, so the game and the tests behave the same with or without one.
// - A source's state is logical, not read back from the device: isPlaying() is true from
//   Play() until the clip's length has passed (never, when looping) or Stop(). Time comes
//   from AudioSystem::Now(), which tests replace with a clock of their own.
// - Fields are plain: `loop` is read by Play(); `volume` and `mute` are applied by Play()
//   and then once per frame by AudioSystem::Update() (the frame loop calls it).
// - A missing or bad sound file logs a warning and gives a silent clip: a source with a
//   silent clip, or with none, never plays.
// - Music is streamed (LoadStream): only its compressed bytes stay in memory, and it is
//   decoded as it plays, on SDL_mixer's one music stream. One streamed clip plays at a
//   time: playing another stops the one before.
// - Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace platform {

class AudioClip {
public:
    // Loads a sound under the asset root (WAV, OGG, ...), decoded whole, cached by path.
    static std::shared_ptr<AudioClip> Load(const std::string& relativePath);
    // Opens a long sound (the music) to be decoded as it plays, cached by path.
    static std::shared_ptr<AudioClip> LoadStream(const std::string& relativePath);

    AudioClip(std::string name, Mix_Chunk* chunk, double lengthSeconds);
    // A streamed clip over its file's bytes, which it keeps for as long as it plays.
    AudioClip(std::string name, Mix_Music* music, std::vector<std::uint8_t> bytes, double lengthSeconds);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    double length() const { return length_; }  // seconds
    bool silent() const { return chunk_ == nullptr && music_ == nullptr; }
    bool streamed() const { return music_ != nullptr; }
    Mix_Chunk* chunk() const { return chunk_; }
    Mix_Music* music() const { return music_; }
    // Frees the decoded sound (before the mixer closes); the clip is silent afterwards.
    void Release();

private:
    std::string name_;
    Mix_Chunk* chunk_ = nullptr;
    Mix_Music* music_ = nullptr;
    std::vector<std::uint8_t> bytes_;  // what a streamed clip decodes from
    double length_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

class AudioSource {
public:
    AudioClipPtr clip;
    float volume = 1.0f;  // 0..1
    bool mute = false;
    bool loop = false;

    AudioSource() = default;
    // A copy takes the settings, not the playing sound.
    AudioSource(const AudioSource& other);
    AudioSource& operator=(const AudioSource& other);
    ~AudioSource();

    // Starts the clip from its beginning (again, if it was playing).
    void Play();
    void Stop();
    bool isPlaying() const;
    // How many times a clip was started: whether a sound began cannot be told from
    // isPlaying() alone once a short clip may already have ended.
    int starts() const { return starts_; }

    // Pushes volume and mute to the mixer channel now.
    void ApplyVolume() const;
    // The mixer channel of the current sound, -1 when there is none (for diagnostics);
    // kMusicChannel while it plays a streamed clip.
    int channel() const { return channel_; }
    static constexpr int kMusicChannel = -2;

private:
    void PlayStream();

    int channel_ = -1;  // mixer channel, -1 when the mixer gave none
    int starts_ = 0;
    bool playing_ = false;
    bool playingLoop_ = false;
    double startedAt_ = 0.0;
    AudioClipPtr playingClip_;
    unsigned mixerGeneration_ = 0;
};

class AudioSystem {
public:
    static constexpr int kChannels = 32;

    // Opens the mixer if it is not open; false only if not even the dummy driver opened.
    static bool Init();
    // Stops everything, frees every clip and closes the mixer.
    static void Shutdown();
    static bool isOpen();

    // Once per frame: applies the volume and mute of every playing source.
    static void Update();

    // The app in the background: every sound (music included) holds where it is, and the
    // audio clock stands still until Resume, so a sound's logical end moves with it.
    static void Pause();
    static void Resume();
    static bool paused();

    // Seconds on the audio clock: SDL's ticks, or a clock set by a test (an empty
    // function goes back to the ticks), less the time spent paused.
    static double Now();
    static void SetClock(std::function<double()> secondsNow);
};

}  // namespace platform
