// The audio source component: playing tied to the object's life.
#include "platform/Application.h"
#include "platform/AssetLoader.h"
#include "platform/Audio.h"
#include "platform/AudioSourceComponent.h"
#include "platform_leaves/LeafTestSupport.h"
#include "ui/UiTestSupport.h"

namespace {

using platform::AudioSourceComponent;
using platform::GameObject;

// Sound time is set by hand here: the audio system reads `now`, so a case ages a clip by adding to
// `now`, and running frames does not change it. The one sound file is a half-second silent WAV in
// a temporary asset root.
class AudioSourceComponentTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        platform::Application::SetAssetRoot(assets.path());
        leaves::WriteBytes(assets / "sounds/click.wav", leaves::SilentWav(0.5));
        platform::AudioSystem::SetClock([this] { return now; });
    }
    void TearDown() override {
        UiTest::TearDown();
        platform::AudioSystem::Shutdown();
        // The clock lambda holds `this`, so an empty function replaces it before the fixture is
        // destroyed and the pointer dangles.
        platform::AudioSystem::SetClock({});
        platform::Application::SetAssetRoot("");
    }
    // A source on its own object; built inactive so that its fields are set before it wakes.
    AudioSourceComponent* MakeSource(bool playOnAwake, const char* clip = "sounds/click.wav") {
        GameObject* object = GameObject::Create("Sound");
        object->SetActive(false);
        auto* source = object->AddComponent<AudioSourceComponent>();
        // A null `clip` leaves the source without a clip, while a path with no file behind it
        // still goes through Load.
        source->clip = clip ? platform::AudioClip::Load(clip) : nullptr;
        source->playOnAwake = playOnAwake;
        return source;
    }

    leaves::TempFolder assets;
    double now = 10.0;
};

// No frame runs between the action and the check, so isPlaying has to follow each change at once.
// The last row moves the clock from 10.0 to 10.6, past the end of the 0.5 s clip.
TEST_F(AudioSourceComponentTest, ThePlayingFollowsTheObjectsLife) {
    struct Case {
        const char* name;
        bool playOnAwake;
        std::function<void(AudioSourceComponent*)> then;
        bool playing;
    };
    const Case cases[] = {
        {"play on awake starts when the object becomes active", true, [](AudioSourceComponent*) {}, true},
        {"without it nothing plays by itself", false, [](AudioSourceComponent*) {}, false},
        {"Play starts it", false, [](AudioSourceComponent* s) { s->Play(); }, true},
        {"Stop ends it", true, [](AudioSourceComponent* s) { s->Stop(); }, false},
        {"switching the object off stops it", true, [](AudioSourceComponent* s) { s->gameObject().SetActive(false); },
         false},
        {"disabling the component stops it", true, [](AudioSourceComponent* s) { s->SetEnabled(false); }, false},
        {"a short clip ends by itself", true, [this](AudioSourceComponent*) { now += 0.6; }, false},
    };
    for (const Case& c : cases) {
        AudioSourceComponent* source = MakeSource(c.playOnAwake);
        source->gameObject().SetActive(true);
        c.then(source);
        EXPECT_EQ(source->isPlaying(), c.playing) << c.name;
        GameObject::Destroy(&source->gameObject());
        platform::Engine::RunFrame();
    }
}

TEST_F(AudioSourceComponentTest, LoopIsReadWhenPlayingStarts) {
    AudioSourceComponent* source = MakeSource(false);
    source->gameObject().SetActive(true);
    source->loop = true;
    source->Play();
    // Thirty seconds is sixty lengths of the clip, so only a looping sound can still be playing.
    now += 30.0;
    EXPECT_TRUE(source->isPlaying()) << "a looping clip plays on";
    source->loop = false;  // only for the next Play
    now += 30.0;
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceComponentTest, WithoutASoundNothingPlays) {
    for (const char* clip : {static_cast<const char*>(nullptr), "sounds/missing.wav"}) {
        AudioSourceComponent* source = MakeSource(true, clip);
        source->gameObject().SetActive(true);
        // Waking has already had its chance to play, since playOnAwake is true; the explicit Play
        // covers the other way in.
        source->Play();
        EXPECT_FALSE(source->isPlaying()) << (clip ? clip : "no clip");
    }
}

}  // namespace
