/*
 * Moves a content object within a view by drag, by leftover speed and by normalized position. View
 * and content are both measured as boxes in the frame of the content's parent, so a gap between
 * them can be added straight to the content's local position. A drag records its start, then
 * places the content from the total pointer travel, while LateUpdate turns the movement into
 * velocity. Once the drag ends, LateUpdate spends that velocity on coasting or on the spring back
 * to the edge. OutOfBounds supplies the correction for both paths.
 */
#include "platform/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

namespace platform {
namespace {

// Resistance of an elastic content pulled `overshoot` past its edge: it follows less and
// less the farther it is pulled, never more than one view size.
float RubberBand(float overshoot, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // With a view of 1000, a pull of 100 gives 1 - 1/1.055, about 52 units, and a pull of 1000
    // gives about 355. The sign of the pull is put back afterwards.
    const float pulled = 1.0f - 1.0f / (std::abs(overshoot) * 0.55f / viewSize + 1.0f);
    return pulled * viewSize * (overshoot < 0.0f ? -1.0f : 1.0f);
}

// One step of a critically damped spring from `current` toward `target` (the classic
// closed-form approximation); `velocity` is carried between steps.
float SpringToward(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float push = (velocity + omega * change) * dt;
    velocity = (velocity - omega * push) * decay;
    float next = target + (change + push) * decay;
    // True when the step has crossed the target from either side. Dropping the velocity as well
    // keeps the next step from carrying on beyond it.
    if ((target - current > 0.0f) == (next > target)) {  // never overshoot the rest position
        next = target;
        velocity = 0.0f;
    }
    return next;
}

// A world point in the content's parent frame (the world, when the content has no parent).
glm::vec2 InFrame(const Transform* frame, glm::vec3 world) {
    glm::vec2 local(world);
    if (frame) Canvas::WorldPointToLocalPoint(*frame, world, local);
    return local;
}

}  // namespace

// ---------------------------------------------------------------- frames and bounds

const Transform& ScrollRect::viewTransform() const { return viewport ? viewport->transform() : transform(); }

const Transform* ScrollRect::contentParent() const { return content ? content->transform().parent() : nullptr; }

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const Transform* frame = contentParent();
    // Starts inside out, so the first corner sets both ends. Taking the min and max over the
    // corners gives an upright box even when the view is rotated relative to the frame.
    Bounds b{glm::vec2(1e30f), glm::vec2(-1e30f)};
    for (const glm::vec3& corner : viewTransform().GetWorldCorners()) {
        const glm::vec2 p = InFrame(frame, corner);
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

// Needs a content; callers check for null first.
ScrollRect::Bounds ScrollRect::ContentBounds() const {
    const Transform* frame = contentParent();
    const Transform& c = content->transform();
    Bounds b{glm::vec2(1e30f), glm::vec2(-1e30f)};
    for (const glm::vec3& corner : c.GetWorldCorners()) {
        const glm::vec2 p = InFrame(frame, corner);
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    // A content smaller than the view counts as view-sized, grown around its pivot, so that it
    // may sit anywhere inside the view.
    const Bounds view = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = view.size()[axis] - b.size()[axis];
        if (excess > 0.0f) {
            // With a view of 500, a content of 300 and a pivot of 0.5, the excess of 200 moves min
            // down by 100 and max up by 100. A pivot of 0 leaves min alone and extends max only.
            b.min[axis] -= excess * c.pivot[axis];
            b.max[axis] = b.min[axis] + view.size()[axis];
        }
    }
    return b;
}

// Returns the shift that would bring the content back to the edge if it were first moved by
// `delta`; zero on an axis that is within bounds or not scrollable.
glm::vec2 ScrollRect::OutOfBounds(glm::vec2 delta) const {
    glm::vec2 back(0.0f);
    if (movementType == MovementType::Unrestricted || !content) return back;
    const Bounds view = ViewBounds();
    const Bounds moved = [&] {
        Bounds b = ContentBounds();
        b.min += delta;
        b.max += delta;
        return b;
    }();
    const bool axes[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!axes[axis]) continue;
        const float gapAtMin = view.min[axis] - moved.min[axis];  // < 0: the view shows past the content's start
        const float gapAtMax = view.max[axis] - moved.max[axis];  // > 0: the view shows past its end
        // The tolerance keeps rounding errors from counting as a gap, which would keep the spring
        // running. Both gaps cannot occur at once, because ContentBounds is at least as large as
        // the view.
        if (gapAtMin < -0.001f) back[axis] = gapAtMin;
        else if (gapAtMax > 0.001f) back[axis] = gapAtMax;
    }
    return back;
}

bool ScrollRect::PointerInContentFrame(glm::vec2 screen, glm::vec2& local) const {
    // The parent stays put while the content scrolls, so pointer positions taken at different
    // moments of a drag can be subtracted.
    const Transform* frame = contentParent();
    if (frame) return Canvas::ScreenPointToLocalPoint(*frame, screen, local);
    return Canvas::ScreenPointToLocalPoint(viewTransform(), screen, local);
}

glm::vec2 ScrollRect::contentPosition() const {
    return content ? glm::vec2(content->transform().localPosition) : glm::vec2(0.0f);
}

void ScrollRect::SetContentPosition(glm::vec2 position) {
    if (!content) return;
    glm::vec3& p = content->transform().localPosition;
    if (horizontal) p.x = position.x;
    if (vertical) p.y = position.y;
}

// ---------------------------------------------------------------- position

glm::vec2 ScrollRect::normalizedPosition() const {
    if (!content) return glm::vec2(0.0f);
    const Bounds view = ViewBounds();
    const Bounds bounds = ContentBounds();
    glm::vec2 result;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = bounds.size()[axis] - view.size()[axis];
        if (hidden <= 0.001f) result[axis] = view.min[axis] > bounds.min[axis] + 0.001f ? 1.0f : 0.0f;
        else result[axis] = (view.min[axis] - bounds.min[axis]) / hidden;
    }
    return result;
}

void ScrollRect::SetNormalizedAxis(int axis, float value) {
    if (!content) return;
    const Bounds view = ViewBounds();
    const Bounds bounds = ContentBounds();
    const float hidden = bounds.size()[axis] - view.size()[axis];
    // The inverse of normalizedPosition. The value is not clamped, and the axis moves even if
    // `horizontal` or `vertical` is off.
    const float wantedMin = view.min[axis] - value * hidden;
    glm::vec3& p = content->transform().localPosition;
    p[axis] += wantedMin - bounds.min[axis];
    velocity[axis] = 0.0f;
    // Keeps a jump made during a drag from being read as speed by the next LateUpdate.
    previousPosition_[axis] = p[axis];
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    SetNormalizedAxis(0, position.x);
    SetNormalizedAxis(1, position.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetNormalizedAxis(0, x); }
void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalizedAxis(1, y); }

// ---------------------------------------------------------------- each frame

void ScrollRect::CoastAndSpring(float dt) {
    const glm::vec2 back = OutOfBounds(glm::vec2(0.0f));
    if (back == glm::vec2(0.0f) && velocity == glm::vec2(0.0f)) return;
    const glm::vec2 current = contentPosition();
    glm::vec2 next = current;
    for (int axis = 0; axis < 2; ++axis) {
        if (movementType == MovementType::Elastic && back[axis] != 0.0f) {
            // The fling's remaining velocity feeds the spring, so a content let go at speed runs
            // on past the edge before it returns.
            next[axis] = SpringToward(current[axis], current[axis] + back[axis], velocity[axis], elasticity, dt);
            if (std::abs(velocity[axis]) < 1.0f) velocity[axis] = 0.0f;
        } else if (inertia) {
            // The rate is the share of speed kept per second, whatever the frame rate: at 0.25,
            // half a second leaves half the speed. Below 1 unit per second it snaps to zero, which
            // lets the early return above take effect.
            velocity[axis] *= std::pow(decelerationRate, dt);
            if (std::abs(velocity[axis]) < 1.0f) velocity[axis] = 0.0f;
            next[axis] += velocity[axis] * dt;
        } else {
            velocity[axis] = 0.0f;
        }
    }
    // Bounds are measured at the current position, so the step is passed as a delta and its excess
    // taken off before anything is written.
    if (movementType == MovementType::Clamped) next += OutOfBounds(next - current);
    SetContentPosition(next);
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    const float dt = Time::unscaledDeltaTime();
    if (dt > 0.0f) {
        if (!dragging_) CoastAndSpring(dt);
        // While dragging, the velocity follows the content's recent speed (smoothed over
        // about a tenth of a second), so that a fling carries on at the speed it was let go.
        if (dragging_ && inertia) {
            const glm::vec2 speed = (contentPosition() - previousPosition_) / dt;
            // At a dt of 0.02 this closes a fifth of the difference. The cap makes frames longer
            // than 0.1 seconds take the new speed outright instead of overshooting it.
            velocity += (speed - velocity) * std::min(1.0f, dt * 10.0f);
        }
    }
    // Must come after the speed is computed, which needs the previous frame's position.
    previousPosition_ = contentPosition();
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity = glm::vec2(0.0f);
}

void ScrollRect::OnCloned(const CloneMap& map) {
    map.Remap(content);
    map.Remap(viewport);
    // A clone taken in mid-drag would otherwise skip CoastAndSpring.
    dragging_ = false;
}

// ---------------------------------------------------------------- dragging

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity = glm::vec2(0.0f); }

void ScrollRect::OnBeginDrag(PointerEventData& event) {
    // If the pointer cannot be placed in the frame, no drag starts and OnDrag ignores the moves
    // that follow.
    if (!content || !PointerInContentFrame(event.position, pointerStart_)) return;
    contentStart_ = contentPosition();
    previousPosition_ = contentStart_;
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& event) {
    glm::vec2 pointer;
    if (!dragging_ || !content || !PointerInContentFrame(event.position, pointer)) return;
    // Measured from the drag's start rather than the last event, so edge resistance does not build
    // up and the content meets the pointer again when it returns.
    glm::vec2 next = contentStart_ + (pointer - pointerStart_);
    const glm::vec2 back = OutOfBounds(next - contentPosition());
    // Puts the content exactly at the edge, where Clamped leaves it. Elastic then gives back part
    // of the pull: 100 too far in a view of 1000 makes `back` -100, and subtracting about -52
    // leaves the content 52 past the edge.
    next += back;
    if (movementType == MovementType::Elastic) {
        const glm::vec2 viewSize = ViewBounds().size();
        for (int axis = 0; axis < 2; ++axis)
            if (back[axis] != 0.0f) next[axis] -= RubberBand(back[axis], viewSize[axis]);
    }
    SetContentPosition(next);
}

// The velocity is kept, so the next LateUpdate starts coasting from it.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

}  // namespace platform
