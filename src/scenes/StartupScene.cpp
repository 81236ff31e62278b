#include "scenes/StartupScene.h"

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "shell/IntroLoading.h"

namespace scenes {

void BuildStartupScene(engine::Scene& scene) {
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->AddComponent<engine::Camera>();
    camera->transform().localPosition = {0.0f, 0.0f, -10.0f};

    // Until the start-up services arrive, the first frame moves straight on to the splash.
    auto* intro = engine::GameObject::Create("IntroLoading")->AddComponent<lacquerly::IntroLoading>();
    intro->Invoke("LoadSpashScreen", 0.0f);
}

}  // namespace scenes
