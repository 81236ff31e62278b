/*
 * Plays sounds through SDL_mixer while deciding from a clock, not from the device, whether a sound
 * is still playing. Play() on a source records the clip, its looping and the start time, then asks
 * for a mixer channel or the single music stream. The shared mixer state notes which source owns
 * which channel, so a source can only halt or adjust a channel it still owns. Clips come from a
 * cache that Shutdown empties before it closes the mixer. The owner tables hold raw pointers,
 * which sources clear as they stop or are destroyed.
 */
#include "platform/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "platform/FileSystem.h"
#include "platform/Log.h"

namespace platform {
namespace {

struct Mixer {
    bool open = false;
    bool failed = false;       // neither the real nor the dummy driver opened: do not retry
    bool forcedDummy = false;  // we overrode the driver choice, and undo it at Shutdown
    unsigned generation = 1;   // moves on at every Shutdown, ending every logical playback
    std::array<const AudioSource*, AudioSystem::kChannels> owners{};  // who plays on each channel
    AudioSource* musicOwner = nullptr;                                // who plays on the music stream
    std::map<std::string, AudioClipPtr> clips;
    std::function<double()> clock;
    bool paused = false;
    double pausedAt = 0.0;   // raw clock when the pause began
    double pausedFor = 0.0;  // raw seconds spent in earlier pauses
};

Mixer& MixerState() {
    static Mixer m;
    return m;
}

// Undoes the subsystem start when the device will not open, so the count of SDL_InitSubSystem
// calls stays balanced and a second attempt can start with another driver.
bool OpenMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(AudioSystem::kChannels);
    return true;
}

// Seconds of sound in a decoded chunk, from the format the mixer converted it to.
double ChunkLength(const Mix_Chunk* chunk) {
    // 16-bit stereo at 44100 Hz has 16 / 8 * 2 = 4 bytes a frame, so a chunk of 176400 bytes lasts
    // 176400 / (4 * 44100) = 1.0 second.
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!chunk || !Mix_QuerySpec(&frequency, &format, &channels)) return 0.0;
    const int bytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    if (frequency <= 0 || bytesPerFrame <= 0) return 0.0;
    return static_cast<double>(chunk->alen) / (static_cast<double>(bytesPerFrame) * frequency);
}

AudioClipPtr LoadClip(const std::string& relativePath) {
    auto silent = [&](const std::string& why) {
        Log::Warning("Audio: cannot load sound '" + relativePath + "' (" + why + "); it stays silent");
        return std::make_shared<AudioClip>(relativePath, nullptr, 0.0);
    };
    if (!AudioSystem::Init()) return silent("no mixer");
    auto bytes = FileSystem::ReadAsset(relativePath);
    if (!bytes) return silent("file not found at " + FileSystem::AssetPath(relativePath));
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    // The 1 makes the mixer close the reader itself. The chunk is decoded whole here, so the
    // file's bytes may go when this function returns.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) return silent(Mix_GetError());
    return std::make_shared<AudioClip>(relativePath, chunk, ChunkLength(chunk));
}

AudioClipPtr LoadStreamClip(const std::string& relativePath) {
    auto silent = [&](const std::string& why) {
        Log::Warning("Audio: cannot open sound '" + relativePath + "' (" + why + "); it stays silent");
        return std::make_shared<AudioClip>(relativePath, nullptr, 0.0);
    };
    if (!AudioSystem::Init()) return silent("no mixer");
    auto bytes = FileSystem::ReadAsset(relativePath);
    if (!bytes) return silent("file not found at " + FileSystem::AssetPath(relativePath));
    // The stream reads the bytes as it plays: the clip keeps them (a moved vector keeps its buffer).
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    Mix_Music* music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (!music) return silent(Mix_GetError());
    const double length = Mix_MusicDuration(music);
    // The mixer gives a negative duration when it cannot tell one; that is stored as 0.
    return std::make_shared<AudioClip>(relativePath, music, std::move(*bytes), length > 0 ? length : 0.0);
}

// Maps 0..1 to the mixer's 0..128, clamping first: 0.5 gives 64, and 1.5 gives 128.
int MixerVolume(float volume, bool mute) {
    if (mute) return 0;
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// The range is tested before the array is indexed, so -1 (no channel) is owned by no source.
bool OwnsChannel(const AudioSource* source, int channel) {
    if (channel == AudioSource::kMusicChannel) return MixerState().musicOwner == source;
    return channel >= 0 && channel < AudioSystem::kChannels && MixerState().owners[channel] == source;
}

}  // namespace

// ---------------------------------------------------------------- AudioClip

AudioClip::AudioClip(std::string name, Mix_Chunk* chunk, double lengthSeconds)
    : name_(std::move(name)), chunk_(chunk), length_(lengthSeconds) {}

AudioClip::AudioClip(std::string name, Mix_Music* music, std::vector<std::uint8_t> bytes, double lengthSeconds)
    : name_(std::move(name)), music_(music), bytes_(std::move(bytes)), length_(lengthSeconds) {}

AudioClip::~AudioClip() { Release(); }

// The music is freed before its bytes are cleared because it reads from them. Nulling the pointers
// makes a second call harmless, as when the destructor runs on a clip that Shutdown already
// released. The length stays.
void AudioClip::Release() {
    if (chunk_ && MixerState().open) Mix_FreeChunk(chunk_);
    if (music_ && MixerState().open) Mix_FreeMusic(music_);
    chunk_ = nullptr;
    music_ = nullptr;
    bytes_.clear();
}

AudioClipPtr AudioClip::Load(const std::string& relativePath) {
    // A silent clip fills the slot too, so a missing file is read and logged once until Shutdown
    // empties the cache.
    AudioClipPtr& slot = MixerState().clips[relativePath];
    if (!slot) slot = LoadClip(relativePath);
    return slot;
}

AudioClipPtr AudioClip::LoadStream(const std::string& relativePath) {
    // The prefix keeps a streamed clip apart from a decoded one of the same path.
    AudioClipPtr& slot = MixerState().clips["stream:" + relativePath];
    if (!slot) slot = LoadStreamClip(relativePath);
    return slot;
}

// ---------------------------------------------------------------- AudioSource

AudioSource::AudioSource(const AudioSource& other)
    : clip(other.clip), volume(other.volume), mute(other.mute), loop(other.loop) {}

// Assigning a source to itself must not stop its sound, hence the test.
AudioSource& AudioSource::operator=(const AudioSource& other) {
    if (this != &other) {
        Stop();
        clip = other.clip;
        volume = other.volume;
        mute = other.mute;
        loop = other.loop;
    }
    return *this;
}

// Stop() takes this source out of the owner tables, which would otherwise keep a pointer to a
// destroyed object for Update() to follow.
AudioSource::~AudioSource() { Stop(); }

void AudioSource::Play() {
    Stop();
    if (!clip || clip->silent()) return;
    ++starts_;
    playing_ = true;
    // The loop flag and the clip are copied, so changing the public fields during playback does
    // not alter when this sound ends. All this is set before a channel is sought, because a sound
    // without one still counts as playing.
    playingLoop_ = loop;
    playingClip_ = clip;
    startedAt_ = AudioSystem::Now();
    mixerGeneration_ = MixerState().generation;
    if (clip->streamed()) {
        PlayStream();
        return;
    }
    // The first -1 lets the mixer pick a free channel; the last argument is -1 to repeat for ever,
    // or 0 to play once.
    channel_ = AudioSystem::Init() ? Mix_PlayChannel(-1, clip->chunk(), loop ? -1 : 0) : -1;
    if (channel_ < 0) {
        // Still playing logically, so the game behaves the same; the player just hears nothing.
        Log::Warning("Audio: no free channel for '" + clip->name() + "'");
        return;
    }
    // This replaces a former owner whose sound has ended. That source may still remember the
    // channel number, but OwnsChannel() now refuses it.
    MixerState().owners[channel_] = this;
    ApplyVolume();
}

void AudioSource::PlayStream() {
    // The mixer has one music stream: whoever played on it before stops.
    if (MixerState().musicOwner && MixerState().musicOwner != this) MixerState().musicOwner->Stop();
    if (!AudioSystem::Init() || Mix_PlayMusic(playingClip_->music(), playingLoop_ ? -1 : 0) != 0) {
        Log::Warning("Audio: cannot play '" + playingClip_->name() + "' (" + Mix_GetError() + ")");
        return;
    }
    channel_ = kMusicChannel;
    MixerState().musicOwner = this;
    ApplyVolume();
}

void AudioSource::Stop() {
    // A finished sound's channel may have gone to another source since: only halt our own.
    if (channel_ == kMusicChannel && OwnsChannel(this, channel_)) {
        if (MixerState().open) Mix_HaltMusic();
        MixerState().musicOwner = nullptr;
    } else if (OwnsChannel(this, channel_)) {
        if (MixerState().open) Mix_HaltChannel(channel_);
        MixerState().owners[channel_] = nullptr;
    }
    channel_ = -1;
    playing_ = false;
    playingClip_.reset();
}

// A 2-second clip started at 10.0 on the audio clock plays until 12.0. The generation test comes
// first, so a sound from before a Shutdown has ended whatever the clock says.
bool AudioSource::isPlaying() const {
    if (!playing_ || mixerGeneration_ != MixerState().generation) return false;
    return playingLoop_ || AudioSystem::Now() - startedAt_ < playingClip_->length();
}

void AudioSource::ApplyVolume() const {
    if (!OwnsChannel(this, channel_) || !MixerState().open) return;
    if (channel_ == kMusicChannel) Mix_VolumeMusic(MixerVolume(volume, mute));
    else Mix_Volume(channel_, MixerVolume(volume, mute));
}

// ---------------------------------------------------------------- AudioSystem

bool AudioSystem::Init() {
    Mixer& m = MixerState();
    if (m.open) return true;
    if (m.failed) return false;
    Mix_Init(MIX_INIT_OGG);  // optional decoders; WAV needs none
    if (!OpenMixer()) {
        Log::Warning(std::string("Audio: no sound device (") + SDL_GetError() + "); playing silently");
        // Override priority is needed for the hint to win over a driver named in the environment.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        m.forcedDummy = true;
        if (!OpenMixer()) {
            Log::Warning(std::string("Audio: the mixer cannot open at all: ") + SDL_GetError());
            m.failed = true;
            return false;
        }
    }
    m.open = true;
    return true;
}

void AudioSystem::Shutdown() {
    Mixer& m = MixerState();
    if (m.open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    m.owners.fill(nullptr);
    m.musicOwner = nullptr;
    // Sources may still share these clips, so emptying the cache alone would not free the sounds.
    // Release() frees only while the mixer is marked open, so this must come before the mixer
    // closes and the flag is cleared.
    for (auto& [path, clip] : m.clips) clip->Release();
    m.clips.clear();
    if (m.open) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (m.forcedDummy) SDL_ResetHint(SDL_HINT_AUDIODRIVER);  // a device may be there next time
    m.forcedDummy = false;
    m.open = false;
    m.failed = false;
    m.paused = false;
    m.pausedFor = 0.0;
    ++m.generation;
}

bool AudioSystem::isOpen() { return MixerState().open; }

void AudioSystem::Update() {
    Mixer& m = MixerState();
    for (int ch = 0; ch < kChannels; ++ch) {
        const AudioSource* owner = m.owners[ch];
        if (!owner) continue;
        if (!owner->isPlaying()) m.owners[ch] = nullptr;  // the mixer has let the channel go too
        else owner->ApplyVolume();
    }
    if (m.musicOwner && !m.musicOwner->isPlaying()) m.musicOwner = nullptr;
    else if (m.musicOwner) m.musicOwner->ApplyVolume();
}

namespace {
double RawNow() {
    if (MixerState().clock) return MixerState().clock();
    return static_cast<double>(SDL_GetTicks64()) / 1000.0;
}
}  // namespace

void AudioSystem::Pause() {
    Mixer& m = MixerState();
    // A repeated Pause must keep the first pausedAt, or the time between the two calls would count
    // as played.
    if (m.paused) return;
    m.pausedAt = RawNow();
    m.paused = true;
    if (!m.open) return;
    Mix_Pause(-1);
    Mix_PauseMusic();
}

void AudioSystem::Resume() {
    Mixer& m = MixerState();
    if (!m.paused) return;
    // Paused at raw time 10 and resumed at 25, this adds 15: Now() stands at 10 throughout the
    // pause, then goes on from there.
    m.pausedFor += RawNow() - m.pausedAt;
    m.paused = false;
    if (!m.open) return;
    Mix_Resume(-1);
    Mix_ResumeMusic();
}

bool AudioSystem::paused() { return MixerState().paused; }

double AudioSystem::Now() {
    const Mixer& m = MixerState();
    return (m.paused ? m.pausedAt : RawNow()) - m.pausedFor;
}

// Sounds already playing keep a start time from the former clock, so change clocks before starting
// them.
void AudioSystem::SetClock(std::function<double()> secondsNow) { MixerState().clock = std::move(secondsNow); }

}  // namespace platform
