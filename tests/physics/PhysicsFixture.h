#pragma once
// A headless engine with one empty scene, and helpers that place colliders in it.
#include <string>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Mesh.h"
#include "platform/Physics.h"
#include "platform/SceneManager.h"
#include "support/HeadlessEngineTest.h"

namespace lacquerly::testing {

// The headless view is half the reference size, so a screen pixel spans two world units.
class PhysicsScene : public ::testsupport::HeadlessEngineTest {
protected:
    platform::EngineOptions Options() const override { return {.headless = true, .width = 540, .height = 960}; }
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        LoadScene("PhysicsTest", [](platform::Scene&) {});
    }

    // A width x height quad with a mesh collider, placed by position, rotation and scale.
    static platform::GameObject* AddQuad(const std::string& name, glm::vec2 size, glm::vec3 position,
                                         glm::quat rotation = glm::quat(1, 0, 0, 0), glm::vec3 scale = glm::vec3(1),
                                         platform::GameObject* parent = nullptr) {
        platform::GameObject* o = platform::GameObject::Create(name, parent);
        o->transform().localPosition = position;
        o->transform().localRotation = rotation;
        o->transform().localScale = scale;
        o->AddComponent<platform::MeshCollider>()->SetMesh(platform::Mesh::Quad(size.x, size.y));
        return o;
    }

    // A ray from 10 units in front of `world` (towards the camera), along +z.
    static platform::Ray RayTowards(glm::vec3 world, glm::vec3 direction = {0, 0, 1}) {
        direction = glm::normalize(direction);
        return {world - direction * 10.0f, direction};
    }
};

inline glm::quat RotationZ(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)); }
inline glm::quat RotationX(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)); }

}  // namespace lacquerly::testing
