/*
 * Places nodes relative to their parents and lays out rectangles by anchors. World matrices,
 * rotations and scales are worked out anew on each call by recursing up the parents, so a moved
 * parent carries its children without being told, and the cost grows with depth. The world setters
 * go the other way, turning their argument into the parent's space before storing it. A rectangle
 * is measured from its own pivot, and localPosition says where that pivot lies in the parent's
 * space.
 */
#include "platform/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/matrix_decompose.hpp>

#include "platform/GameObject.h"

namespace platform {

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

glm::vec3 Transform::localEulerAngles() const { return glm::degrees(glm::eulerAngles(localRotation)); }

void Transform::SetLocalEulerAngles(glm::vec3 degrees) { localRotation = glm::quat(glm::radians(degrees)); }

glm::mat4 Transform::localMatrix() const {
    // Scale acts on a point first, then rotation, then translation, so the position is not scaled
    // by the node's own localScale.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

glm::mat4 Transform::localToWorldMatrix() const {
    const Transform* p = parent();
    return p ? p->localToWorldMatrix() * localMatrix() : localMatrix();
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }

void Transform::SetPosition(glm::vec3 world) {
    const Transform* p = parent();
    localPosition = p ? p->InverseTransformPoint(world) : world;
}

glm::quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(glm::quat world) {
    const Transform* p = parent();
    localRotation = p ? glm::inverse(p->rotation()) * world : world;
}

glm::vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    // Multiplied per axis with rotations ignored: under a parent scaled (2, 1, 1), a child turned
    // 90 degrees about z still reports x as 2.
    return p ? p->lossyScale() * localScale : localScale;
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

void Transform::SetWorldMatrix(const glm::mat4& world) {
    const Transform* p = parent();
    glm::mat4 local = p ? p->worldToLocalMatrix() * world : world;
    glm::vec3 skew;
    glm::vec4 perspective;
    // Skew and perspective are dropped, so a sheared matrix is not reproduced exactly.
    glm::decompose(local, localScale, localRotation, localPosition, skew, perspective);
    localRotation = glm::normalize(localRotation);
}

Rect Transform::parentRect() const {
    const Transform* p = parent();
    return p ? p->rect() : Rect{};
}

Rect Transform::rect() const {
    if (!isRect) return {};
    // sizeDelta is added to the anchored span: a parent 100 wide, anchors 0 to 1 and sizeDelta -20
    // give 80.
    glm::vec2 size = parentRect().size() * (anchorMax - anchorMin) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void Transform::SetSize(glm::vec2 size) { sizeDelta = size - parentRect().size() * (anchorMax - anchorMin); }

glm::vec2 Transform::anchorReference() const {
    Rect pr = parentRect();
    // The pivot picks the point between the anchors: 0.2 and 0.6 with pivot 0.5 give 0.4.
    glm::vec2 anchor = anchorMin + (anchorMax - anchorMin) * pivot;
    return pr.min() + pr.size() * anchor;
}

glm::vec2 Transform::anchoredPosition() const { return glm::vec2(localPosition) - anchorReference(); }

void Transform::SetAnchoredPosition(glm::vec2 p) {
    glm::vec2 local = anchorReference() + p;
    // Only x and y are set; z keeps its depth.
    localPosition.x = local.x;
    localPosition.y = local.y;
}

glm::vec2 Transform::offsetMin() const {
    Rect pr = parentRect();
    glm::vec2 anchorCorner = pr.min() + pr.size() * anchorMin;
    return glm::vec2(localPosition) + rect().min() - anchorCorner;
}

glm::vec2 Transform::offsetMax() const {
    Rect pr = parentRect();
    glm::vec2 anchorCorner = pr.min() + pr.size() * anchorMax;
    return glm::vec2(localPosition) + rect().max() - anchorCorner;
}

void Transform::SetOffsets(glm::vec2 offMin, glm::vec2 offMax) {
    Rect pr = parentRect();
    glm::vec2 lo = pr.min() + pr.size() * anchorMin + offMin;
    glm::vec2 hi = pr.min() + pr.size() * anchorMax + offMax;
    // The size depends on the anchors, so they must be final before this call. With a parent
    // spanning -50 to 50, anchors 0 and 1 and offsets 10 and -10, lo is -40, hi is 40 and
    // sizeDelta becomes -20.
    SetSize(hi - lo);
    glm::vec2 pivotPoint = lo + (hi - lo) * pivot;
    localPosition.x = pivotPoint.x;
    localPosition.y = pivotPoint.y;
}

void Transform::StretchToParent() {
    isRect = true;
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    SetOffsets(glm::vec2(0.0f), glm::vec2(0.0f));
}

std::array<glm::vec3, 4> Transform::GetWorldCorners() const {
    Rect r = rect();
    glm::mat4 m = localToWorldMatrix();
    auto corner = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    return {corner(r.x, r.y), corner(r.x, r.y + r.height), corner(r.x + r.width, r.y + r.height),
            corner(r.x + r.width, r.y)};
}

}  // namespace platform
