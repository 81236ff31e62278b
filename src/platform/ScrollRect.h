#pragma once
// A scroll view: content larger than its viewport, moved by dragging, coasting on after a
// fling and held inside the viewport.
//
// Rules:
// - Positions, bounds and `velocity` are measured in the content's parent frame (usually the
//   viewport itself), in reference units and units per second: the content's localPosition
//   is what moves. Only the enabled axes (`horizontal`, `vertical`) move.
// - Dragging moves the content with the pointer. Released, it keeps `velocity` (measured while
//   dragging), which decays by `decelerationRate` per second (0.135: to 13.5 % in one
//   second) when `inertia` is on; below 1 unit per second it stops.
// - Bounds: the content's rectangle must cover the viewport's (a content smaller than the
//   viewport must stay within it). Elastic lets it be pulled past the edge with resistance
//   and springs back in about `elasticity` seconds; Clamped stops it at the edge; Unrestricted
//   lets it go anywhere.
// - Touching the view stops a coasting content at once.
// - normalizedPosition: 0 shows the left / bottom end of the content, 1 the right / top end.
// - Time is unscaled: a paused game still scrolls.
// - Runs after every frame's updates (LateUpdate); without content it does nothing.
#include <glm/vec2.hpp>

#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/Object.h"

namespace platform {

class CloneMap;
class GameObject;
class Transform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<GameObject> content;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second
    Ref<GameObject> viewport;         // none: this object's rectangle
    glm::vec2 velocity{0.0f};

    // --- Position
    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);  // also stops any coasting
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);
    void StopMovement() { velocity = glm::vec2(0.0f); }
    bool dragging() const { return dragging_; }

    void LateUpdate() override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;

    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;

private:
    struct Bounds {
        glm::vec2 min{0.0f}, max{0.0f};
        glm::vec2 size() const { return max - min; }
    };
    const Transform& viewTransform() const;
    const Transform* contentParent() const;
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    // How far the content, moved by `delta`, must move back to be inside its bounds.
    glm::vec2 OutOfBounds(glm::vec2 delta) const;
    bool PointerInContentFrame(glm::vec2 screen, glm::vec2& local) const;
    glm::vec2 contentPosition() const;
    void SetContentPosition(glm::vec2 position);
    void CoastAndSpring(float dt);
    void SetNormalizedAxis(int axis, float value);

    bool dragging_ = false;
    glm::vec2 pointerStart_{0.0f};
    glm::vec2 contentStart_{0.0f};
    glm::vec2 previousPosition_{0.0f};
};

}  // namespace platform
