/*
 * Tests clips, sources and the mixer behind them on SDL's dummy audio driver, without waiting for
 * real time. A source's end is worked out from the audio clock, which the fixture replaces with a
 * number the cases advance, while the SDL_mixer calls check that the real channel or music stream
 * was told the same. Decoded clips play on channels and streamed clips on the single music stream.
 * Field changes on a playing source reach the mixer through AudioSystem::Update, and pausing,
 * resuming and shutting down act on all sources at once.
 */
#include <SDL_mixer.h>

#include "platform/Audio.h"
#include "platform_leaves/LeafTestSupport.h"

namespace {

using leaves::SilentWav;
using leaves::WarnedAbout;
using platform::AudioClip;
using platform::AudioSource;
using platform::AudioSystem;

// Runs on the dummy audio driver with a clock the test moves by hand.
class AudioTest : public leaves::LeafTest {
protected:
    // The clock reads this fixture's own member, so it is only valid while the fixture lives. The
    // two files differ in length, 0.5 s and 2 s, and the cases time their steps by that.
    void SetUp() override {
        LeafTest::SetUp();
        AudioSystem::SetClock([this] { return now; });
        leaves::WriteBytes(AssetFile("sounds/click.wav"), SilentWav(0.5));
        leaves::WriteBytes(AssetFile("sounds/music.wav"), SilentWav(2.0));
    }
    void TearDown() override {
        // Shutdown comes while the fixture's clock is still in place. The clock must then be taken
        // away, since it points into an object that is destroyed after this.
        AudioSystem::Shutdown();
        AudioSystem::SetClock({});
        LeafTest::TearDown();
    }
    // Returning by value is fine because the source has not started: a copy takes the settings,
    // and there is no playback yet to lose.
    AudioSource SourceWith(const char* path, bool loop = false) {
        AudioSource s;
        s.clip = AudioClip::Load(path);
        s.loop = loop;
        return s;
    }

    // Seconds on the audio clock. The cases only ever add to it, so what counts is the time passed
    // and not the value.
    double now = 100.0;
};

TEST_F(AudioTest, ClipsKnowTheirLengthAndAreShared) {
    auto click = AudioClip::Load("sounds/click.wav");
    ASSERT_FALSE(click->silent()) << "the dummy driver must still decode sounds";
    EXPECT_TRUE(AudioSystem::isOpen());
    EXPECT_NEAR(click->length(), 0.5, 0.005);
    EXPECT_NEAR(AudioClip::Load("sounds/music.wav")->length(), 2.0, 0.005);
    EXPECT_EQ(AudioClip::Load("sounds/click.wav"), click);
}

TEST_F(AudioTest, APlayedClipStopsByItselfAtItsEnd) {
    AudioSource s = SourceWith("sounds/click.wav");
    EXPECT_FALSE(s.isPlaying());
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_GE(s.channel(), 0) << "the dummy mixer has channels";
    now += 0.45;
    EXPECT_TRUE(s.isPlaying());
    now += 0.1;
    EXPECT_FALSE(s.isPlaying()) << "a 0.5 s clip must be over after 0.55 s";
    EXPECT_EQ(s.starts(), 1) << "a clip that ended still counts as started";
    s.Play();
    EXPECT_EQ(s.starts(), 2);
}

// The app in the background: the mixer holds every sound, and the audio clock stands
// still, so a sound paused half way plays its other half after the return.
TEST_F(AudioTest, APauseHoldsEverySoundWhereItIs) {
    AudioSource click = SourceWith("sounds/click.wav");
    AudioSource music = SourceWith("sounds/music.wav", true);
    click.Play();
    music.Play();
    // The click has 0.25 s behind it when the pause begins. The 30 s that follow must not count,
    // so the later steps of 0.2 s and 0.1 s bring it to 0.45 s and 0.55 s, on either side of its
    // 0.5 s length.
    now += 0.25;
    AudioSystem::Pause();
    EXPECT_TRUE(AudioSystem::paused());
    EXPECT_EQ(Mix_Paused(click.channel()), 1) << "the click's channel must be paused in the mixer";
    EXPECT_EQ(Mix_Paused(music.channel()), 1) << "the music's channel must be paused in the mixer";
    now += 30.0;  // in the background
    EXPECT_TRUE(click.isPlaying()) << "time in the background used up the click";

    AudioSystem::Resume();
    EXPECT_FALSE(AudioSystem::paused());
    EXPECT_EQ(Mix_Paused(click.channel()), 0);
    EXPECT_EQ(Mix_Paused(music.channel()), 0);
    now += 0.2;
    EXPECT_TRUE(click.isPlaying()) << "0.45 s of a 0.5 s click have been heard";
    now += 0.1;
    EXPECT_FALSE(click.isPlaying()) << "the click ends 0.5 s of heard time after it began";
    EXPECT_TRUE(music.isPlaying());
}

TEST_F(AudioTest, LoopingPlaysUntilStopped) {
    AudioSource music = SourceWith("sounds/music.wav", true);
    music.Play();
    now += 60.0;
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(Mix_Playing(music.channel()), 1) << "the mixer channel must loop as well";
    // Taken before Stop, so that the mixer can be asked about the channel the sound really had,
    // whatever the source reports afterwards.
    const int channel = music.channel();
    music.Stop();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(Mix_Playing(channel), 0) << "Stop must halt the mixer channel";
}

TEST_F(AudioTest, LoopIsReadWhenPlayStarts) {
    AudioSource s = SourceWith("sounds/click.wav", false);
    s.Play();
    s.loop = true;  // too late for this playback
    // The first playback took loop as false and is over after 0.6 s. The second Play reads true,
    // and 5 s is ten times the clip's length.
    now += 0.6;
    EXPECT_FALSE(s.isPlaying());
    s.Play();
    now += 5.0;
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioTest, PlayAgainRestartsFromTheBeginning) {
    AudioSource s = SourceWith("sounds/click.wav");
    s.Play();
    // 0.8 s pass in all, more than the clip's 0.5 s, so the source can only still be playing if
    // the second Play set its start anew.
    now += 0.4;
    s.Play();
    now += 0.4;
    EXPECT_TRUE(s.isPlaying()) << "0.4 s into the second playback";
    s.Stop();
    s.Play();
    EXPECT_TRUE(s.isPlaying()) << "a stopped source plays again";
}

TEST_F(AudioTest, StoppingOneSourceLeavesTheOthers) {
    AudioSource music = SourceWith("sounds/music.wav", true);
    AudioSource click = SourceWith("sounds/click.wav", true);
    music.Play();
    click.Play();
    // Two sources on one channel would make the rest meaningless. Both loop, so neither can end by
    // itself and blur what Stop did.
    ASSERT_NE(music.channel(), click.channel());
    click.Stop();
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(Mix_Playing(music.channel()), 1);
    click.Stop();  // twice is harmless
    EXPECT_EQ(Mix_Playing(music.channel()), 1);
}

TEST_F(AudioTest, VolumeAndMuteReachTheMixer) {
    AudioSource s = SourceWith("sounds/music.wav", true);
    s.volume = 0.5f;
    s.Play();
    // A volume of -1 makes SDL_mixer report the current value without changing it.
    EXPECT_EQ(Mix_Volume(s.channel(), -1), MIX_MAX_VOLUME / 2) << "Play applies the volume";
    const struct {
        float volume;
        bool mute;
        int mixer;
    } cases[] = {{1.0f, false, MIX_MAX_VOLUME},
                 {0.25f, false, MIX_MAX_VOLUME / 4},
                 {0.8f, true, 0},
                 {3.0f, false, MIX_MAX_VOLUME},
                 {-1.0f, false, 0}};
    // Volumes are clamped to 0..1 and scaled to MIX_MAX_VOLUME, and mute wins over any volume. The
    // order helps: the negative volume follows one at full, so a value that the mixer ignored
    // would read as the maximum and not as 0.
    for (const auto& c : cases) {
        s.volume = c.volume;
        s.mute = c.mute;
        AudioSystem::Update();  // the frame loop pushes field changes
        EXPECT_EQ(Mix_Volume(s.channel(), -1), c.mixer) << "volume " << c.volume << " mute " << c.mute;
    }
}

TEST_F(AudioTest, WithoutASoundNothingPlays) {
    // A missing sound still gives a clip object, only a silent one, so callers can read it without
    // a null check.
    auto missing = AudioClip::Load("sounds/none.wav");
    EXPECT_TRUE(missing->silent());
    EXPECT_TRUE(WarnedAbout("sounds/none.wav"));

    leaves::WriteText(AssetFile("sounds/bad.wav"), "RIFF but not really");
    EXPECT_TRUE(AudioClip::Load("sounds/bad.wav")->silent());
    EXPECT_TRUE(WarnedAbout("sounds/bad.wav"));

    AudioSource silent;
    silent.clip = missing;
    silent.Play();
    EXPECT_FALSE(silent.isPlaying()) << "a silent clip plays nothing";
    EXPECT_EQ(silent.starts(), 0) << "nor counts as started";
    AudioSource none;
    none.Play();
    EXPECT_FALSE(none.isPlaying()) << "a source without a clip never plays";
    EXPECT_EQ(none.starts(), 0);
}

TEST_F(AudioTest, CopiesTakeSettingsNotTheSound) {
    AudioSource original = SourceWith("sounds/music.wav", true);
    original.volume = 0.3f;
    original.Play();
    // The copy shares the clip and takes volume and loop, but not the channel. Were the channel
    // copied too, stopping or destroying the copy would cut off the original.
    AudioSource copy = original;
    EXPECT_FALSE(copy.isPlaying());
    EXPECT_EQ(copy.clip, original.clip);
    EXPECT_EQ(copy.volume, 0.3f);
    EXPECT_TRUE(copy.loop);
    copy.Stop();
    EXPECT_TRUE(original.isPlaying()) << "stopping the copy must not stop the original";
}

TEST_F(AudioTest, ADestroyedSourceFallsSilent) {
    // Kept outside the block because the source is gone when the mixer is asked. A looping sound
    // would play on for ever if the destructor did not halt it.
    int channel = -1;
    {
        AudioSource s = SourceWith("sounds/music.wav", true);
        s.Play();
        channel = s.channel();
        ASSERT_EQ(Mix_Playing(channel), 1);
    }
    EXPECT_EQ(Mix_Playing(channel), 0);
}

// The music is streamed: it plays on the mixer's music stream, not on a channel, and
// everything a decoded clip does (length, looping, stop, pause, volume) holds for it too.
TEST_F(AudioTest, AStreamedClipPlaysOnTheMusicStream) {
    // A path can have two clips, one decoded and one streamed. Each kind is shared among its own
    // callers, and asking for one never returns the other.
    auto stream = AudioClip::LoadStream("sounds/music.wav");
    ASSERT_FALSE(stream->silent());
    EXPECT_TRUE(stream->streamed());
    EXPECT_FALSE(AudioClip::Load("sounds/music.wav")->streamed()) << "the decoded clip of a path is its own";
    EXPECT_NEAR(stream->length(), 2.0, 0.005);
    EXPECT_EQ(AudioClip::LoadStream("sounds/music.wav"), stream);

    AudioSource music;
    music.clip = stream;
    music.loop = true;
    music.volume = 0.5f;
    music.Play();
    // A streamed source has no mixer channel, so it reports this fixed value, and the music calls
    // of SDL_mixer have to be used to look at it.
    EXPECT_EQ(music.channel(), AudioSource::kMusicChannel);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2) << "Play applies the volume";
    music.mute = true;
    AudioSystem::Update();
    EXPECT_EQ(Mix_VolumeMusic(-1), 0) << "the frame loop pushes mute to the stream";
    now += 60.0;
    EXPECT_TRUE(music.isPlaying()) << "a looping stream plays on";

    AudioSystem::Pause();
    EXPECT_EQ(Mix_PausedMusic(), 1) << "the background holds the music";
    AudioSystem::Resume();
    EXPECT_EQ(Mix_PausedMusic(), 0);

    // An effect started beside the music must only ever halt its own channel.
    AudioSource click = SourceWith("sounds/click.wav");
    click.Play();
    click.Stop();
    EXPECT_EQ(Mix_PlayingMusic(), 1) << "stopping an effect must leave the music";
    music.Stop();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(Mix_PlayingMusic(), 0) << "Stop must halt the music stream";
}

TEST_F(AudioTest, AStreamPlaysOnceToItsEndAndOneStreamPlaysAtATime) {
    leaves::WriteBytes(AssetFile("sounds/other.wav"), SilentWav(1.0));
    AudioSource first, second;
    first.clip = AudioClip::LoadStream("sounds/music.wav");
    second.clip = AudioClip::LoadStream("sounds/other.wav");
    // The stream is 2 s long: 1.9 s leaves it playing and 2.1 s does not.
    first.Play();
    now += 1.9;
    EXPECT_TRUE(first.isPlaying());
    now += 0.2;
    EXPECT_FALSE(first.isPlaying()) << "a 2 s stream must be over after 2.1 s";

    // SDL_mixer has one music stream, so the later Play takes it over. No time passes here, which
    // means that first stops because it lost the stream and not because it ran out.
    first.Play();
    second.Play();
    EXPECT_FALSE(first.isPlaying()) << "the second stream takes the music stream from the first";
    EXPECT_TRUE(second.isPlaying());
    // Stop has to check who owns the stream before halting it, as first no longer does.
    first.Stop();
    EXPECT_EQ(Mix_PlayingMusic(), 1) << "stopping a source that lost the stream must not halt the other";
}

TEST_F(AudioTest, AStreamThatCannotOpenIsSilent) {
    EXPECT_TRUE(AudioClip::LoadStream("sounds/none.ogg")->silent());
    EXPECT_TRUE(WarnedAbout("sounds/none.ogg"));
    // Begins with the marker of an Ogg file but holds no valid page, so opening it must fail on
    // the content.
    leaves::WriteText(AssetFile("sounds/bad.ogg"), "OggS but not really");
    EXPECT_TRUE(AudioClip::LoadStream("sounds/bad.ogg")->silent());
    EXPECT_TRUE(WarnedAbout("sounds/bad.ogg"));
}

// A machine without a sound card (a driver that cannot open) still plays logically.
TEST_F(AudioTest, WithoutASoundDeviceTheMixerFallsBackToTheDummyDriver) {
    // SDL chooses its audio driver when audio is initialised, so the mixer must be closed and the
    // variable set before Init. Init then still has to succeed, and playback keeps time by the
    // clock as usual.
    AudioSystem::Shutdown();
    leaves::ScopedEnv driver("SDL_AUDIODRIVER", "no-such-sound-card");
    ASSERT_TRUE(AudioSystem::Init());
    EXPECT_TRUE(WarnedAbout("no sound device"));
    AudioSource s = SourceWith("sounds/click.wav");
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    now += 0.6;
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, ShutdownEndsEveryPlayback) {
    AudioSource music = SourceWith("sounds/music.wav", true);
    music.Play();
    AudioSystem::Shutdown();
    EXPECT_FALSE(AudioSystem::isOpen());
    EXPECT_FALSE(music.isPlaying());
    // The source still holds the clip object, so the object survives but its sound does not. It
    // turns silent and does not come back by itself.
    EXPECT_TRUE(music.clip->silent()) << "clips are freed with the mixer";
    music.Stop();  // after shutdown, still harmless

    // Loading again must not return the emptied clip: it opens the mixer once more and decodes the
    // file anew. TearDown closes that mixer too.
    auto again = AudioClip::Load("sounds/music.wav");
    EXPECT_FALSE(again->silent()) << "the mixer reopens on the next use";
}

}  // namespace
