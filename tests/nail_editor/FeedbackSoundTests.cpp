// What the nail scene plays as the player works: the brush loop while a stroke paints (not
// for a touch off the nail, faded once the finger lifts), a stamp for a sticker, a pop for a
// decoration; and nothing of it with the sound switched off.
#include <gtest/gtest.h>

#include "nail_editor/NailSceneFixture.h"
#include "nail_editor/PaintHint.h"
#include "platform/Text.h"
#include "shell/SoundManager.h"
#include "shell/ToolNameTag.h"

namespace lacquerly::testing {
namespace {

class FeedbackSoundTest : public NailScene {
public:
    void TearDown() override {
        SoundManager::ResetForNewRun();
        NailScene::TearDown();
    }
    static SoundManager& Sound() { return *SoundManager::Instance(); }

    // Presses at `from`, moves toward `to` over `frames` frames and reports whether the brush
    // played in the last of them; then releases and lets `after` seconds pass.
    bool BrushWhileDragging(glm::vec2 from, glm::vec2 to, int frames, double after) {
        for (int i = 0; i <= frames; ++i) {
            const glm::vec2 p = from + (to - from) * (float(i) / float(frames));
            Queue([p, i] {
                if (i == 0) platform::Input::PointerDown(p);
                else platform::Input::PointerMove(p);
            });
        }
        while (!input.empty()) platform::Engine::RunFrame();
        const bool playing = Sound().brush->isPlaying();
        Queue([to] { platform::Input::PointerUp(to); });
        platform::Engine::RunFrame();
        platform::Engine::RunSeconds(after);
        return playing;
    }
};

TEST_F(FeedbackSoundTest, TheBrushSoundsWhileAStrokePaintsAndFadesAwayAfterTheFingerLifts) {
    OpenNail();
    ASSERT_NE(SoundManager::Instance(), nullptr);
    EXPECT_TRUE(BrushWhileDragging(ScreenOf({60, 150}), ScreenOf({240, 200}), 20, 0.5))
        << "a stroke across the nail plays the brush";
    EXPECT_FALSE(Sound().brush->isPlaying()) << "half a second after the lift the brush is silent";

    // Beside the nail, over the finger's skin, nothing is painted and nothing sounds.
    EXPECT_FALSE(BrushWhileDragging(ScreenOf({-60, 150}), ScreenOf({-60, 300}), 20, 0.5)) << "a drag off the nail";
}

TEST_F(FeedbackSoundTest, AStickerStampsADecorationPopsAndTheSwitchSilencesEverything) {
    struct Case {
        const char* what;
        std::function<void(FeedbackSoundTest&)> act;
        platform::Ref<platform::AudioSourceComponent> SoundManager::*source;
    } cases[] = {
        {"sticker",
         [](FeedbackSoundTest&) {
             ShowGroup("stickers");
             setUp().DrawSticker(2);
         },
         &SoundManager::stamp},
        {"decal", [](FeedbackSoundTest&) { AddDecal(1); }, &SoundManager::pop},
        {"rhinestone",
         [](FeedbackSoundTest&) {
             ShowGroup("rhinestones");
             nail().InstantiateDeco(0);
         },
         &SoundManager::pop},
        {"stroke",
         [](FeedbackSoundTest& t) {
             t.BrushWhileDragging(ScreenOf({60, 150}), ScreenOf({240, 150}), 10, 0.0);
         },
         &SoundManager::brush},
    };
    OpenNail();
    ASSERT_NE(SoundManager::Instance(), nullptr);
    for (int on : {1, 0}) {
        for (const Case& c : cases) {
            SoundManager::soundOn = on;
            platform::AudioSourceComponent& source = *(Sound().*c.source);
            const int before = source.starts();
            c.act(*this);
            EXPECT_EQ(source.starts(), before + on) << c.what << " with soundOn " << on;
            // Decorations switch painting off while selected: put them down for the stroke.
            FingerSceneManager::SelectDeco(nullptr);
            platform::Engine::RunSeconds(0.3);
        }
    }
}

}  // namespace
}  // namespace lacquerly::testing

namespace lacquerly::testing {
namespace {

// The hand celebrates a nail only when this visit did something to it.
TEST_F(FeedbackSoundTest, ANailIsFinishedWhenItsVisitLeftWorkOnIt) {
    OpenNail(1);
    nail().SaveNailData();
    EXPECT_EQ(FingerSceneManager::finishedFinger, -1) << "a nail only looked at";
    Stroke({60, 150}, {240, 150});
    nail().SaveNailData();
    EXPECT_EQ(FingerSceneManager::finishedFinger, 1) << "a painted nail";
    nail().ResetButton();
    nail().SaveNailData();
    EXPECT_EQ(FingerSceneManager::finishedFinger, -1) << "wiped clean again";
    FingerSceneManager::finishedFinger = -1;
}

// "drag to paint" slides over the nail until the first stroke paints, and never again after.
TEST_F(FeedbackSoundTest, DragToPaintShowsUntilTheFirstStrokeAndNotOnTheNextVisit) {
    OpenNail();
    platform::GameObject* hint = At("Canvas/PaintHint/Hint");
    ASSERT_TRUE(hint->activeInHierarchy()) << "a first visit shows the hint";
    EXPECT_EQ(hint->FindChild("TextHint")->GetComponent<platform::Text>()->text, "drag to paint");
    platform::GameObject* pointer = hint->FindChild("Pointer");
    const float x = pointer->transform().localPosition.x;
    platform::Engine::RunSeconds(0.3);
    EXPECT_NE(pointer->transform().localPosition.x, x) << "the finger shows the drag";

    AddDecal(0);
    platform::Engine::RunFrames(2);
    EXPECT_FALSE(hint->activeInHierarchy()) << "hidden while a decoration is selected (no painting)";
    FingerSceneManager::SelectDeco(nullptr);
    platform::Engine::RunFrames(2);
    EXPECT_TRUE(hint->activeInHierarchy()) << "back with painting";

    Stroke({60, 150}, {240, 150});
    EXPECT_FALSE(hint->activeInHierarchy()) << "the first stroke ends the hint";
    EXPECT_EQ(platform::SettingsStore::GetInt(PaintHint::kSeenKey, 0), 1);
    OpenNail();
    EXPECT_FALSE(At("Canvas/PaintHint/Hint")->activeInHierarchy()) << "a later visit has no hint";
}

// The side tools show their names at the first visit and give way; a long press shows a name
// again without pressing the tool.
TEST_F(FeedbackSoundTest, ToolNamesShowAtTheFirstVisitAndOnALongPress) {
    OpenNail();
    const std::string decals = Menu("CatalogueButtons/Button_decals");
    platform::GameObject* name = At(decals + "/ToolName");
    EXPECT_TRUE(name->activeInHierarchy()) << "first visit";
    EXPECT_EQ(name->GetComponent<platform::Text>()->text, "Decals");
    platform::Engine::RunSeconds(3.0);
    EXPECT_FALSE(name->activeInHierarchy()) << "the names give way";

    const glm::vec2 at = ScreenOfWorld(Find(decals)->transform().position());
    Queue([at] { platform::Input::PointerDown(at); });
    for (int i = 0; i < 40; ++i) Queue([] {});
    while (!input.empty()) platform::Engine::RunFrame();
    EXPECT_TRUE(name->activeInHierarchy()) << "a long press shows the name";
    Queue([at] { platform::Input::PointerUp(at); });
    platform::Engine::RunFrames(3);
    EXPECT_FALSE(At("Canvas/PopUps/SelectionPopUp")->activeInHierarchy()) << "a long press opens nothing";
    EXPECT_TRUE(name->activeInHierarchy()) << "the name lingers a moment after the release";
    platform::Engine::RunSeconds(1.2);
    EXPECT_FALSE(name->activeInHierarchy());
}

}  // namespace
}  // namespace lacquerly::testing
