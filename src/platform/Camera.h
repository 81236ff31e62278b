#pragma once
// The one orthographic main camera. It looks along +z; `orthographicSize` is half the
// visible height in world units. With no camera in the scene the default view (centred at
// the origin, half-height 960) shows the 1080 x 1920 canvas exactly.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/Component.h"

namespace platform {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct CameraView {
    glm::vec3 position{0.0f, 0.0f, -10.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float orthographicSize = 960.0f;
    float aspect = 1080.0f / 1920.0f;

    // Screen: pixels from the bottom-left of the view; z = distance in front of the camera.
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    glm::vec2 WorldToViewport(glm::vec3 world) const;  // 0..1 across the view
    Ray ScreenPointToRay(glm::vec2 screen) const;
};

class Camera : public Component {
public:
    float orthographicSize = 960.0f;
    glm::vec4 backgroundColor{0.96f, 0.93f, 0.95f, 1.0f};

    void OnEnable() override;
    void OnDisable() override;

    CameraView view() const;
    float aspect() const;

    // The first enabled camera, or nullptr.
    // Not "main": SDL renames every main to SDL_main on Android, in the sources that include
    // SDL.h only, so callers and the definition would disagree.
    static Camera* Main();
    // The main camera's view, or the default view.
    static CameraView MainView();
};

}  // namespace platform
