#include "scenes/StartupScene.h"

#include "platform/Camera.h"
#include "platform/GameObject.h"

namespace scenes {

void BuildStartupScene(engine::Scene& scene) {
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->AddComponent<engine::Camera>();
    camera->transform().localPosition = {0.0f, 0.0f, -10.0f};
}

}  // namespace scenes
