#pragma once
// Fixtures for the shell's tests: the shared headless engine (a data folder of each case's
// own), and "runs of the game" that keep the settings store between them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "design/GlobalVariables.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "shell/Menu.h"
#include "shell/MenuManager.h"
#include "shell/Rate.h"
#include "shell/SoundManager.h"
#include "support/GameSceneTest.h"
#include "support/HeadlessEngineTest.h"

namespace lacquerly::testing {

namespace fs = std::filesystem;

// Whether the pop-up is shown and its menu open.
inline bool MenuOpen(platform::GameObject* popUp) {
    return popUp && popUp->activeInHierarchy() && popUp->GetComponent<Menu>()->IsOpen();
}

// A graphic that draws nothing: the segments and pictures of fixture scenes.
class TestGraphic : public platform::Graphic {};

// A headless engine with no scenes registered; each case registers its own.
using EngineTest = ::testsupport::HeadlessEngineTest;

// The game's own scenes (scenes::RegisterAll), with everything a run of the game starts
// from put back before each case. NewRun() is a restart: the settings store is saved and
// read back, everything else starts over.
class GameTest : public ::testsupport::GameSceneTest {
protected:
    void SetUp() override {
        ResetRunState();
        GameSceneTest::SetUp();
    }
    void TearDown() override {
        GameSceneTest::TearDown();
        ResetRunState();
    }

    static void ResetRunState() {
        GlobalVariables::ResetToLaunchState();
        SoundManager::ResetForNewRun();
        Rate::appStartedNumber = 0;
        Rate::alreadyRated = 0;
    }
    void NewRun() {
        StopEngine();
        ResetRunState();
        StartEngine();
    }

    // The main menu as the splash leaves it: loaded and started.
    static void OpenMainMenu() {
        OpenScene("MainScene");
        Frames(1);
    }
    static MenuManager& Menus() {
        MenuManager* menus = MenuManager::OfScene();
        EXPECT_NE(menus, nullptr) << "no MenuManager on \"Canvas\"";
        return *menus;
    }
};

}  // namespace lacquerly::testing
