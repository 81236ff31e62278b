#pragma once
// The UI root, and the geometry every UI component shares.
//
// Rules:
// - A canvas is a rectangle of the reference size (1080 x 1920 units) centred on the world
//   origin, which the default camera shows exactly; 1 unit = 1 reference pixel.
// - UI objects are rectangles (Transform::isRect) below it. Nothing requires a Canvas
//   ancestor: the event system and the renderer walk every active object.
// - Screen points are the Input's: pixels of the letterboxed view from its bottom-left.
// - Hit-testing happens in the element's own frame: the ray through the screen point is
//   intersected with the element's plane, so rotated and scaled parents work.
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Transform.h"

namespace platform {

class GameObject;

// Where content sits inside a rectangle: text alignment, the grid's child alignment.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
// 0 = left, 0.5 = centre, 1 = right.
float HorizontalFraction(TextAnchor anchor);
// 0 = bottom, 0.5 = middle, 1 = top.
float VerticalFraction(TextAnchor anchor);

class Canvas : public Component {
public:
    // --- Building UI (scene files)
    // A root object with a Canvas: a reference-sized rectangle at the world origin.
    static GameObject* Create(const std::string& name = "Canvas", GameObject* parent = nullptr);
    // A rectangle object of `size` under `parent`, centred on its parent's centre and
    // moved by `anchoredPosition`.
    static GameObject* CreateRect(const std::string& name, GameObject* parent, glm::vec2 size,
                                  glm::vec2 anchoredPosition = glm::vec2(0.0f));

    // --- Geometry
    // The point of `rect`'s plane under a screen point, in its local frame (relative to the
    // pivot). False when the plane is seen edge-on or the transform is degenerate.
    static bool ScreenPointToLocalPoint(const Transform& rect, glm::vec2 screen, glm::vec2& local);
    // The point of `rect`'s plane that the camera sees at a world point (projected along the
    // view direction), in its local frame. False when the plane is edge-on or collapsed.
    static bool WorldPointToLocalPoint(const Transform& rect, glm::vec3 world, glm::vec2& local);
    // True when the screen point falls inside the rectangle (edges included).
    static bool RectContainsScreenPoint(const Transform& rect, glm::vec2 screen);
};

}  // namespace platform
