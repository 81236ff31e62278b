// How a scene file builds UI, as the game's scene files do: a canvas, a full-screen image, a
// button with its picture and label, and the button wired to a method of a component by
// name. The tests then use the scene the way a player and the back key would.
#include "platform/Application.h"
#include "platform/AssetLoader.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform_leaves/LeafTestSupport.h"
#include "ui/UiTestSupport.h"

namespace {

using platform::GameObject;

// A stand-in for a scene's menu component: the button calls it by method name.
class ExampleMenu : public platform::Component {
public:
    void RegisterMethods() override { Method("Play", &ExampleMenu::Play); }
    void Play() { platform::Log::Info("Play pressed"); }
};

// ---- the pattern a scene file follows --------------------------------------------------
void BuildExampleMenu(platform::Scene&) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->AddComponent<platform::Camera>();
    camera->transform().localPosition = {0.0f, 0.0f, -10.0f};

    GameObject* canvas = platform::Canvas::Create("Canvas");
    auto* menu = canvas->AddComponent<ExampleMenu>();

    GameObject* background = platform::Canvas::CreateRect("Background", canvas, {1080.0f, 1920.0f});
    background->transform().StretchToParent();
    auto* backgroundImage = background->AddComponent<platform::Image>();
    backgroundImage->sprite = platform::AssetLoader::LoadSprite("ui/menu_background.png");
    backgroundImage->raycastTarget = false;  // decoration only: touches go through

    GameObject* play = platform::Canvas::CreateRect("ButtonPlay", canvas, {400.0f, 160.0f}, {0.0f, -600.0f});
    auto* playImage = play->AddComponent<platform::Image>();
    playImage->sprite = platform::AssetLoader::LoadSprite("ui/button_play.png");
    playImage->preserveAspect = true;
    auto* playButton = play->AddComponent<platform::Button>();  // tints the image on its object
    playButton->onClick.AddListener(*menu, "Play");

    GameObject* label = platform::Canvas::CreateRect("Text", play, {400.0f, 160.0f});
    label->transform().StretchToParent();
    auto* text = label->AddComponent<platform::Text>();
    text->text = "PLAY";
    text->fontSize = 64;
    text->alignment = platform::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
}
// -----------------------------------------------------------------------------------------

class ExampleSceneTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        platform::Application::SetAssetRoot(emptyAssets.path());  // every picture is missing
        platform::AssetLoader::ClearCache();
        platform::SceneManager::Register("ExampleMenu", BuildExampleMenu);
        platform::SceneManager::LoadNow("ExampleMenu");
        platform::Engine::RunFrame();
    }
    void TearDown() override {
        UiTest::TearDown();
        platform::AssetLoader::ClearCache();
        platform::Application::SetAssetRoot("");
    }
    leaves::TempFolder emptyAssets;
};

TEST_F(ExampleSceneTest, TappingThePlayButtonCallsTheMenu) {
    GameObject* play = GameObject::Find("Canvas/ButtonPlay");
    ASSERT_NE(play, nullptr) << "scene files are looked up by path";
    Tap(ScreenOf(play->transform().position()));
    EXPECT_TRUE(platform::Log::Contains("Play pressed"));
}

TEST_F(ExampleSceneTest, TheBackKeyWayClicksTheSameButton) {
    auto* button = GameObject::Find("Canvas/ButtonPlay")->GetComponent<platform::Button>();
    ASSERT_TRUE(button->InvokeClick());
    EXPECT_TRUE(platform::Log::Contains("Play pressed"));
}

TEST_F(ExampleSceneTest, MissingPicturesShowAsPlaceholdersAndTheSceneStillWorks) {
    EXPECT_TRUE(platform::Log::ContainsSubstring("ui/button_play.png")) << "a missing picture is logged";
    auto* image = GameObject::Find("Canvas/ButtonPlay")->GetComponent<platform::Image>();
    ASSERT_NE(image->sprite, nullptr) << "and replaced by a visible placeholder";
    EXPECT_EQ(platform::EventSystem::Raycast(ScreenOf(glm::vec3(0.0f))), nullptr) << "the background takes no touches";
}

}  // namespace
