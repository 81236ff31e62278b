#pragma once
// Placement of a scene object: local position, rotation and scale relative to its parent,
// and, for UI objects, a rectangle (size, pivot, anchors) as the UI toolkit lays it out.
//
// Rules:
// - World = parent's world * translate(localPosition) * rotate(localRotation) * scale(localScale).
// - For rectangle objects localPosition is where the pivot sits in the parent's space;
//   anchoredPosition is the same point measured from the parent's anchor reference.
// - Units: the UI's reference pixels (the canvas is 1080 x 1920 units, centred at the origin).
#include <array>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace platform {

class GameObject;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: bottom-left corner
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
};

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    // Local placement.
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};
    // Drawn scaled by this about the rectangle's centre, children included: a look only (a
    // button's squash), which layout, world points and touches never see.
    float drawScale = 1.0f;

    glm::vec3 localEulerAngles() const;  // degrees
    void SetLocalEulerAngles(glm::vec3 degrees);

    // World placement.
    glm::mat4 localMatrix() const;
    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 position() const;
    void SetPosition(glm::vec3 world);
    glm::quat rotation() const;
    void SetRotation(glm::quat world);
    glm::vec3 lossyScale() const;
    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;
    // Sets local values so that the world matrix becomes `world` (used when reparenting).
    void SetWorldMatrix(const glm::mat4& world);

    // Rectangle (UI objects). Non-rectangle objects report a zero rectangle.
    bool isRect = false;
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f};

    // The rectangle in local space, relative to the pivot.
    Rect rect() const;
    glm::vec2 size() const { return rect().size(); }
    // Sets the width and height whatever the anchors are.
    void SetSize(glm::vec2 size);
    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 p);
    // Corner offsets from the anchors, as a stretched rectangle is usually set.
    glm::vec2 offsetMin() const;
    glm::vec2 offsetMax() const;
    void SetOffsets(glm::vec2 offsetMin, glm::vec2 offsetMax);
    // Makes the rectangle fill its parent.
    void StretchToParent();
    // World corners in the order bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec3, 4> GetWorldCorners() const;

private:
    Rect parentRect() const;
    glm::vec2 anchorReference() const;

    GameObject& owner_;
};

}  // namespace platform
