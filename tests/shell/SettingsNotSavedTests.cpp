// Settings that cannot reach the disk (a full disk here): the player is told once per run,
// in the scene where it happens, and the game goes on with them in memory.
#include <gtest/gtest.h>

#include "platform/SettingsStore.h"
#include "platform/Text.h"
#include "platform_leaves/LeafTestSupport.h"
#include "shell/ShellTestSupport.h"

namespace lacquerly::testing {
namespace {

class SettingsNotSaved : public GameTest {};

TEST_F(SettingsNotSaved, ThePlayerIsToldOncePerRunAndTheGameGoesOn) {
    platform::SettingsStore::SetInt("privacy", 1);
    OpenMainMenu();
    platform::GameObject* message = At("Canvas/PopUps/PopUpMessage");
    ASSERT_FALSE(message->activeSelf());
    {
        leaves::FileSizeLimit diskFull(4);
        platform::SettingsStore::SetInt("SoundOn", 0);
        Frames(2);  // the end of each frame saves, and fails
        ASSERT_TRUE(message->activeSelf()) << "the player is told";
        EXPECT_EQ(At("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader")
                      ->GetComponent<platform::Text>()
                      ->text,
                  MenuManager::kSettingsNotSavedTitle);
        Menus().ClosePopUpMenu(message);
        Seconds(1.5);
        ASSERT_FALSE(message->activeSelf());

        platform::SettingsStore::SetInt("SoundOn", 1);
        Frames(30);
        EXPECT_FALSE(message->activeSelf()) << "once per run, not once per failed write";
        platform::SceneManager::LoadNow("MainScene");
        Frames(30);
        EXPECT_FALSE(At("Canvas/PopUps/PopUpMessage")->activeSelf()) << "nor once per scene";
    }
    EXPECT_EQ(platform::SettingsStore::GetInt("SoundOn", 0), 1) << "the value held in memory";
    Frames(1);
    platform::SettingsStore::ResetForTests();
    EXPECT_EQ(platform::SettingsStore::GetInt("SoundOn", 0), 1) << "and reached the disk once it took writes again";
}

}  // namespace
}  // namespace lacquerly::testing
