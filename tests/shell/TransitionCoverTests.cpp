// The cover of a scene change stays, opaque and taking the taps, until the new scene has been
// drawn with all its pictures (they are decoded on workers, and a frame leaves out one not
// there yet); a picture that never comes keeps it only for a while.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/PictureDecoding.h"
#include "platform/Renderer.h"
#include "platform/Texture2D.h"
#include "scenes/ShellLayout.h"
#include "shell/AnimEvents.h"
#include "shell/ShellTestSupport.h"

using namespace lacquerly::testing;
using platform::GameObject;

namespace {

// A green picture whose decoder waits until `release` is set (half a minute at most).
struct SlowPicture {
    std::atomic<bool> release{false};

    platform::TexturePtr Make() {
        return platform::Texture2D::Deferred(4, 4, [this] {
            for (int i = 0; i < 30000 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::vector<std::uint8_t> pixels;
            for (int i = 0; i < 16; ++i) pixels.insert(pixels.end(), {40, 200, 60, 255});
            return pixels;
        });
    }
};

void WaitForDecoders() {
    for (int i = 0; i < 5000 && platform::PictureDecoding::pending() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

SlowPicture* slow = nullptr;
int taps = 0;

void BuildFrom(platform::Scene&) {
    scenes::ShellLayout shell = scenes::ShellLayout::Begin("");
    shell.Finish({});
}

// The shell and, in the screen's middle, a button showing the slow picture.
void BuildSlow(platform::Scene&) {
    scenes::ShellLayout shell = scenes::ShellLayout::Begin("");
    platform::Image* picture = scenes::Fill("SlowPicture", shell.canvas, {1, 1, 1, 1}, {600, 600});
    picture->sprite = platform::Sprite::Create(slow->Make(), "slow");
    auto* button = picture->gameObject().AddComponent<platform::Button>();
    button->transition = platform::ButtonTransition::None;
    scenes::OnClick(button, [] { ++taps; });
    shell.Finish({});
}

class TransitionCoverTest : public GameTest {
protected:
    // Pictures come in their own time, as in a window: a headless run would wait for them.
    platform::EngineOptions Options() const override {
        platform::EngineOptions options = GameTest::Options();
        options.picturesInRealTime = true;
        return options;
    }
    void SetUp() override {
        GameTest::SetUp();
        slow = &picture;
        taps = 0;
        platform::SceneManager::Register("From", BuildFrom);
        platform::SceneManager::Register("Slow", BuildSlow);
        OpenScene("From");
        Frames(1);
    }
    void TearDown() override {
        picture.release = true;
        WaitForDecoders();
        lacquerly::AnimEvents::holdLimitSeconds = lacquerly::AnimEvents::kHoldLimitSeconds;
        slow = nullptr;
        GameTest::TearDown();
    }
    // The tap lands in the screen's middle, on the slow picture's button.
    void TapMiddle() { Tap({540, 960}); }
    static platform::Animator& Cover() { return *Menus().transitionScreen; }
    // Frames until the scene is shown, each drawn as a window draws it; false if it never is.
    static bool RunUntilShown(int frames) {
        for (int i = 0; i < frames && !platform::SceneManager::sceneShown(); ++i) {
            platform::Engine::RequestRender();
            Frames(1);
        }
        return platform::SceneManager::sceneShown();
    }
    // This frame as a window draws it (pictures still being decoded left out).
    static platform::TexturePtr DrawnFrame() {
        platform::Engine::RequestRender();
        Frames(1);
        return platform::Engine::backend()->ReadPixels();
    }
    SlowPicture picture;
};

TEST_F(TransitionCoverTest, SlowPicturesKeepTheCoverUpAndTheTapsOffUntilTheyAreThereThenTheSceneShowsWhole) {
    // Time enough for the slowest machine: here the picture comes when the case says so.
    lacquerly::AnimEvents::holdLimitSeconds = 60.0;
    Menus().LoadSceneWithTransition("Slow");
    EXPECT_TRUE(platform::SceneManager::sceneCovered()) << "the arriving cover covers the scene";
    Seconds(scenes::ShellLayout::kTransitionSeconds + 0.1);
    ASSERT_EQ(ActiveScene(), "Slow");
    // Longer than the cover takes to leave when nothing holds it.
    Seconds(2 * scenes::ShellLayout::kTransitionSeconds + 0.2);
    EXPECT_FALSE(platform::SceneManager::sceneShown());
    EXPECT_EQ(Cover().currentStateName(), "TransitionDeparting");
    EXPECT_EQ(Cover().normalizedTime(), 0.0f) << "the cover began to fade over a scene with a picture missing";
    TapMiddle();
    EXPECT_EQ(taps, 0) << "a tap went through the cover";

    picture.release = true;
    WaitForDecoders();
    // Every frame the cover fades in shows the whole scene.
    for (int i = 0; i < 200 && !platform::SceneManager::sceneShown(); ++i) {
        platform::Engine::RequestRender();
        Frames(1);
        if (Cover().normalizedTime() > 0.0f) {
            EXPECT_TRUE(platform::Engine::renderer().lastFrameComplete()) << "frame " << i << " left a picture out";
        }
    }
    ASSERT_TRUE(platform::SceneManager::sceneShown());
    // The frame the player sees is the frame of everything drawn, pixel for pixel.
    const platform::TexturePtr drawn = DrawnFrame();
    const platform::TexturePtr whole = platform::Engine::CaptureFrame();  // drawn afresh, waiting for every picture
    EXPECT_TRUE(drawn->RawData() == whole->RawData()) << "the shown frame differs from the whole scene";
    TapMiddle();
    EXPECT_EQ(taps, 1) << "the shown scene did not take the tap";
}

TEST_F(TransitionCoverTest, APictureThatNeverComesLetsTheCoverGoAfterTheLimit) {
    lacquerly::AnimEvents::holdLimitSeconds = 0.05;
    Menus().LoadSceneWithTransition("Slow");
    Seconds(scenes::ShellLayout::kTransitionSeconds + 0.1);
    ASSERT_EQ(ActiveScene(), "Slow");
    // Real time passes for the limit; the frames go on meanwhile.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(RunUntilShown(200)) << "the cover stayed over the scene";
    EXPECT_TRUE(platform::Log::ContainsSubstring("pictures still loading")) << "the player's loss was not logged";
    TapMiddle();
    EXPECT_EQ(taps, 1);
}

// A headless run waits for the pictures in the cover's first frame: the cover goes as it
// always did, however long the decoding takes on this machine.
class FixedStepCoverTest : public TransitionCoverTest {
protected:
    platform::EngineOptions Options() const override { return GameTest::Options(); }
};

TEST_F(FixedStepCoverTest, AHeadlessRunWaitsForThePicturesInTheCoversFirstFrame) {
    std::thread releaser([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        picture.release = true;
    });
    Menus().LoadSceneWithTransition("Slow");
    Seconds(scenes::ShellLayout::kTransitionSeconds + 0.1);
    ASSERT_EQ(ActiveScene(), "Slow");
    releaser.join();
    // The cover's first frame and one more to see it; then the cover leaves as it always did.
    EXPECT_GT(Cover().normalizedTime(), 0.0f) << "the cover still holds";
    EXPECT_TRUE(RunUntilShown(static_cast<int>(60 * scenes::ShellLayout::kTransitionSeconds) + 2));
}

TEST_F(TransitionCoverTest, ASceneWhosePicturesAreThereIsUncoveredAsBefore) {
    picture.release = true;
    Menus().LoadSceneWithTransition("Slow");
    Seconds(scenes::ShellLayout::kTransitionSeconds + 0.1);
    ASSERT_EQ(ActiveScene(), "Slow");
    WaitForDecoders();
    EXPECT_TRUE(RunUntilShown(60)) << "a whole scene kept its cover";
}

}  // namespace
