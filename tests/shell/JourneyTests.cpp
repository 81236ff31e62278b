// The game from its first scene, played by a script as `lacquerly --headless --script`
// plays it: the splash fills its bar and hands over to the main menu with music; the
// privacy notice, the hand choice with its snapping list, the back key and the panels, and
// the sound switch answer as a player would use them.
#include <gtest/gtest.h>

#include "platform/ScriptRunner.h"
#include "shell/ScrollRectSnapController.h"
#include "shell/ShellTestSupport.h"

namespace lacquerly {
namespace {

using namespace lacquerly::testing;

constexpr const char* kJourney = R"(
wait-log "MenuMusic Played" 20
scene MainScene
expect-active Canvas/PopUps/PanelPrivacy
click Canvas/PopUps/PanelPrivacy/AnimationHolder/Body/ButtonAccept
frames 2
expect-inactive Canvas/PopUps/PanelPrivacy
click Canvas/ButtonPlay
wait 0.6
expect-log ShowPopUpMenu::PopUpHandSelection
# one hand to the left, dragged across the list
drag 700 1030 300 1030 over 0.8
wait 1.5
click Canvas/PopUps/PopUpHandSelection/AnimationHolder/Body/ButtonNext
wait 1
back
expect-inactive Canvas/PopUps/PopUpHandSelection
expect-log Back pressed
# the privacy notice left its panel flag up: this press only clears it
back
back
expect-active Canvas/PopUps/PanelRateUs
back
expect-inactive Canvas/PopUps/PanelRateUs
click Canvas/BottomButtons/ButtonSound
frames 1
)";

class JourneyTest : public GameTest {};

TEST_F(JourneyTest, FromTheFirstSceneToAQuietMainMenu) {
    platform::ScriptRunner script;
    std::string error;
    ASSERT_TRUE(script.LoadText(kJourney, "journey.txt", &error)) << error;
    script.Attach();
    platform::SceneManager::LoadNow(platform::SceneManager::SceneNameAt(0));
    platform::Engine::Run();
    ASSERT_EQ(script.Finish(), 0) << script.failure();

    EXPECT_EQ(platform::SettingsStore::GetInt("appStartedNumber"), 1) << "the splash counted this start";
    EXPECT_EQ(platform::SettingsStore::GetInt("privacy"), 1);
    EXPECT_EQ(platform::SettingsStore::GetInt(SoundManager::kSoundOnKey, -1), 0);
    EXPECT_FALSE(SoundManager::Instance()->menuMusic->isPlaying());
    auto* hands = At("Canvas/PopUps/PopUpHandSelection/AnimationHolder/Body/HandsView/Hands");
    EXPECT_EQ(hands->GetComponent<ScrollRectSnapController>()->currentCharacter, 2) << "dragged one on, then next";
}

}  // namespace
}  // namespace lacquerly
