#pragma once
// A one-row (or one-column) list that shows one element at a time: it snaps to the element
// under the view once the list is let go and slow, scales the centred element up, and
// offers previous/next buttons.
//
// It sits on the content object of a scroll view: the parent carries the ScrollRect and a
// rectangle (the view, sized here to one cell), the content a GridLayoutGroup with the
// elements as children. Positions are the content's local position along the list axis,
// with the content's anchors and pivot at the view's centre.
//
// Snap position i is where the content sits when element i is centred (vertical lists: the
// element n-1-i). Window i, which a position p snaps to, is snap[i] - h - 1 < p <= snap[i] + h
// with h half a pitch (cell size + spacing); neighbouring windows overlap by one unit and
// the lower index wins.
#include <vector>

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/GridLayoutGroup.h"
#include "platform/Object.h"
#include "platform/ScrollRect.h"

namespace lacquerly {

class ScrollRectSnapController : public platform::Component {
public:
    static constexpr float kSnapBelowSpeed = 100.0f;  // units per second
    static constexpr float kButtonLockSeconds = 0.4f;
    static constexpr float kDimmedAlpha = 0.3f;

    // --- Scene-editor fields
    float cellSizeX = 0.0f;
    float cellSizeY = 0.0f;
    float spacing = 0.0f;
    float lerpingSpeed = 0.1f;            // share of the remaining way moved per frame
    float focusedElementScale = 1.0f;     // F
    float unfocusedElementsScale = 1.0f;  // U
    bool horizontalList = true;
    // Let go while still moving at kSnapBelowSpeed or more, the list goes on to the element
    // after the one the press began on, in the way it was moving, at once (the scroll view's
    // own glide is stopped); off, it glides and snaps once slow. A list a page wide wants it.
    bool flickToNeighbour = false;
    platform::Ref<platform::GameObject> backwardButton;
    platform::Ref<platform::GameObject> forwardButton;

    // --- State
    std::vector<float> snapPositions;
    std::vector<platform::Ref<platform::GameObject>> listOfCharacters;
    int currentCharacter = 0;
    float currentCharCheckTemp = 0.0f;  // h, half a pitch
    glm::vec3 newLerpPosition{0.0f};
    bool lerping = false;
    bool holdingRect = false;
    bool buttonPressed = false;

    void BackwardButtonPressed();
    void ForwardButtonPressed();
    void SetLerpPositionToClosestSnapPoint();
    void SetCurrentCharacter();
    platform::Routine ButtonPressed();
    static void SetButtonActive(platform::GameObject* button);
    static void SetButtonInactive(platform::GameObject* button);

    void RegisterMethods() override;
    void Awake() override;
    void Update() override;

private:
    int axis() const { return horizontalList ? 0 : 1; }
    float cellAlongList() const { return horizontalList ? cellSizeX : cellSizeY; }
    float position() const;          // p
    int SnapIndexUnderView() const;  // -1 when no window holds p
    int ElementOfSnap(int snapIndex) const;
    float SnapOfElement(int element) const;
    void SetUpGridAndView();
    void SetUpContent();
    void FollowPointer();
    void FlickToNeighbour();
    void ScaleAroundCurrent();
    void MoveTowardTarget();
    void UpdateButtons();
    void MoveTo(int element);
    static void SetScale(platform::GameObject* element, float s);

    platform::Ref<platform::ScrollRect> scrollRect_;
    platform::Ref<platform::GridLayoutGroup> grid_;
    int pressedOnSnap_ = -1;  // the snap index under the view when the press began
};

}  // namespace lacquerly
