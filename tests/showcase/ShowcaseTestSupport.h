#pragma once
// Fixtures of the showcase's tests: a headless engine on a 540 x 960 surface (half the
// reference size, so a capture's pixels and the UI's units differ), a data folder and a
// gallery folder of each case's own, the design back at its launch state, and input fed
// one step per frame as the player gives it.
#include <gtest/gtest.h>
#include <unistd.h>
#include "support/TempFolder.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "design/GlobalVariables.h"
#include "design/NailDecorationData.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/FileSystem.h"
#include "platform/Gallery.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "platform/Text.h"
#include "platform/Texture2D.h"
#include "platform/sdk/Sdk.h"
#include "scenes/SceneList.h"
#include "shell/MenuManager.h"
#include "shell/SoundManager.h"
#include "showcase/DialogSavePictureManager.h"
#include "showcase/FinalSceneManager.h"
#include "support/GameSceneTest.h"
#include "support/PlacedRecords.h"
#include "support/PlainPicture.h"

namespace lacquerly::showcasetest {

namespace fs = std::filesystem;

constexpr int kSurfaceWidth = 540;
constexpr int kSurfaceHeight = 960;

struct TempFolder : ::testsupport::TempFolder {
    explicit TempFolder(const std::string& kind) : ::testsupport::TempFolder("showcase-" + kind) {}
};

// Every regular file below `folder`, relative to it, sorted.
inline std::vector<std::string> FilesBelow(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file()) files.push_back(fs::relative(it->path(), folder).string());
    std::sort(files.begin(), files.end());
    return files;
}

inline std::tm LocalTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

using ::testsupport::Picture;

using ::testsupport::TurnZ;

// A decoration's record: the named picture at `position` on the hand, turned and sized.
inline NailDecorationData Deco(const std::string& name, glm::vec3 position, float degrees, glm::vec2 size) {
    return ::testsupport::DecorationRecord(Picture(name), position, degrees, size);
}

// The game's scenes on the shared headless engine; "FinalScene" is loaded by the cases.
class ShowcaseTest : public ::testsupport::GameSceneTest {
protected:
    platform::EngineOptions Options() const override {
        return {.headless = true, .width = kSurfaceWidth, .height = kSurfaceHeight};
    }
    void SetUp() override {
        platform::Gallery::SetFolderOverride(gallery.path());
        platform::Sdk::SetAndroid(nullptr);
        SoundManager::ResetForNewRun();
        platform::Random::InitState(7);
        GameSceneTest::SetUp();
    }
    void TearDown() override {
        GameSceneTest::TearDown();
        platform::Sdk::SetAndroid(nullptr);
        SoundManager::ResetForNewRun();
        platform::Gallery::SetFolderOverride(std::nullopt);
    }

    // Loads the showcase and lets it start and its arrival cover go away.
    void OpenShowcase() {
        OpenScene("FinalScene");
        Frames(1);
        Seconds(1.0);
    }

    // A click on the button at `path` in the next frame's input step, as a tap gives it.
    void Click(const std::string& path) {
        input.push_back([path] {
            platform::GameObject* object = platform::GameObject::Find(path);
            auto* button = object ? object->GetComponent<platform::Button>() : nullptr;
            ASSERT_NE(button, nullptr) << "no button at " << path;
            EXPECT_TRUE(button->InvokeClick()) << "the button at " << path << " did not take the click";
        });
        Frames(1);
    }

    // An object by its path under the canvas, or nullptr: unlike GameSceneTest::At, no failure,
    // as cases look for what should be gone.
    static platform::GameObject* At(const std::string& path) {
        platform::GameObject* canvas = platform::GameObject::Find("Canvas");
        const std::string below = path.starts_with("Canvas/") ? path.substr(7) : path;
        return canvas ? canvas->FindChild(below) : nullptr;
    }
    static FinalSceneManager* Showcase() {
        platform::GameObject* object = platform::GameObject::Find(FinalSceneManager::kObjectName);
        return object ? object->GetComponent<FinalSceneManager>() : nullptr;
    }
    static DialogSavePictureManager* Pictures() {
        platform::GameObject* object = platform::GameObject::Find(DialogSavePictureManager::kObjectName);
        return object ? object->GetComponent<DialogSavePictureManager>() : nullptr;
    }

    static constexpr const char* kMenu = "Canvas/Menu/ButtonsHolder";
    static constexpr const char* kCamera = "Canvas/Menu/ButtonsHolder/AnimationHolder/ButtonCamera";
    static constexpr const char* kDialog = "Canvas/PopUps/PopUpDialogSavePicture";
    static constexpr const char* kYes =
        "Canvas/PopUps/PopUpDialogSavePicture/AnimationHolder/Body/ButtonsHolder/ButtonYes";
    static constexpr const char* kNo = "Canvas/PopUps/PopUpDialogSavePicture/AnimationHolder/Body/ButtonsHolder/ButtonNo";
    static constexpr const char* kMessage = "Canvas/PopUps/PopUpMessage";
    static constexpr const char* kMessageTitle =
        "Canvas/PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader";
    static constexpr const char* kMessageText =
        "Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage";

    static std::string TextAt(const std::string& path) {
        platform::GameObject* object = At(path);
        auto* text = object ? object->GetComponent<platform::Text>() : nullptr;
        return text ? text->text : "(no text at " + path + ")";
    }
    static bool Active(const std::string& path) {
        platform::GameObject* object = At(path);
        return object && object->activeInHierarchy();
    }

    TempFolder gallery{"gallery"};
};

}  // namespace lacquerly::showcasetest
