/*
 * Moves a scroll view's content so that one element comes to rest in the middle. Awake settles
 * cell size and spacing, then computes a snap position for each child. Each Update reads the
 * pointer, either picks a snap target or tracks the element under the view, scales the elements
 * near it, moves the content while lerping is set and refreshes the buttons. Drags, flicks and
 * button presses meet in newLerpPosition, lerping and currentCharacter, and buttonPressed keeps
 * the pointer from overwriting a button's target.
 */
#include "shell/ScrollRectSnapController.h"

#include <algorithm>
#include <cmath>

#include "platform/Button.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/UiGraphic.h"

namespace lacquerly {

void ScrollRectSnapController::RegisterMethods() {
    Method("BackwardButtonPressed", &ScrollRectSnapController::BackwardButtonPressed);
    Method("ForwardButtonPressed", &ScrollRectSnapController::ForwardButtonPressed);
    // MoveTo starts this routine by name, so the name here must match the one there.
    RoutineMethod("ButtonPressed", &ScrollRectSnapController::ButtonPressed);
}

// --- Creation ------------------------------------------------------------------------------

void ScrollRectSnapController::Awake() {
    lerping = false;
    buttonPressed = false;
    currentCharacter = 0;
    grid_ = gameObject().GetComponent<platform::GridLayoutGroup>();
    platform::GameObject* view = gameObject().parent();
    scrollRect_ = view ? view->GetComponent<platform::ScrollRect>() : nullptr;
    if (!grid_ || !scrollRect_) {
        platform::Log::Warning("ScrollRectSnapController: '" + gameObject().path() +
                               "' needs a grid layout and a scroll view on its parent");
        // snapPositions stays empty, which makes Update return at once.
        return;
    }
    SetUpGridAndView();
    currentCharCheckTemp = (cellAlongList() + spacing) / 2.0f;
    SetUpContent();
}

void ScrollRectSnapController::SetUpGridAndView() {
    platform::GridLayoutGroup& grid = *grid_;
    // The grid's own size wins unless it is zero, and is copied into the fields, from which the
    // snap positions are computed.
    if (grid.cellSize == glm::vec2(0.0f)) grid.cellSize = {cellSizeX, cellSizeY};
    else {
        cellSizeX = grid.cellSize.x;
        cellSizeY = grid.cellSize.y;
    }
    gameObject().parent()->transform().SetSize({cellSizeX, cellSizeY});

    scrollRect_->horizontal = horizontalList;
    scrollRect_->vertical = !horizontalList;
    if (grid.spacing == glm::vec2(0.0f)) grid.spacing = horizontalList ? glm::vec2(spacing, 0) : glm::vec2(0, spacing);
    else if (grid.spacing[axis()] != 0.0f) spacing = grid.spacing[axis()];
    // One row filled column by column (a horizontal list), or one column row by row.
    grid.startAxis = horizontalList ? platform::GridLayoutGroup::Axis::Vertical
                                    : platform::GridLayoutGroup::Axis::Horizontal;
    grid.constraint = horizontalList ? platform::GridLayoutGroup::Constraint::FixedRowCount
                                     : platform::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 1;
}

void ScrollRectSnapController::SetUpContent() {
    snapPositions.clear();
    listOfCharacters.clear();
    for (int i = 0; i < gameObject().childCount(); ++i) listOfCharacters.emplace_back(gameObject().GetChild(i));
    const int n = static_cast<int>(listOfCharacters.size());
    if (n == 0) return;

    const float length = cellAlongList() * static_cast<float>(n) + spacing * static_cast<float>(n - 1);
    platform::Transform& content = transform();
    content.SetSize(horizontalList ? glm::vec2(length, cellSizeY) : glm::vec2(cellSizeX, length));
    glm::vec2 anchored = content.anchoredPosition();
    anchored[axis()] = length - 2.0f * spacing;
    content.SetAnchoredPosition(anchored);

    const float pitch = cellAlongList() + spacing;
    // Four cells of 200 with spacing 20 are 860 long: the first snap is 430 - 100 = 330, and steps
    // of 220 give 110, -110 and -330.
    float snap = length / 2.0f - cellAlongList() / 2.0f;
    for (int i = 0; i < n; ++i, snap -= pitch) snapPositions.push_back(snap);
    for (int i = 0; i < n; ++i)
        SetScale(listOfCharacters[i].get(), i == 0 ? focusedElementScale : unfocusedElementsScale);
}

// --- Where the list is ------------------------------------------------------------------------

float ScrollRectSnapController::position() const { return transform().localPosition[axis()]; }

int ScrollRectSnapController::SnapIndexUnderView() const {
    const float p = position();
    const float h = currentCharCheckTemp;
    // With h = 110 and snaps 330 and 110, a position of 219.5 lies in both windows and gives 0;
    // 450 is past the first window and gives -1.
    for (int i = 0; i < static_cast<int>(snapPositions.size()); ++i)
        if (snapPositions[i] - h - 1.0f < p && p <= snapPositions[i] + h) return i;
    return -1;
}

int ScrollRectSnapController::ElementOfSnap(int snapIndex) const {
    // A vertical list must move up to show its lower elements, so the highest snap belongs to the
    // last one: of four, snap 0 is element 3.
    return horizontalList ? snapIndex : static_cast<int>(snapPositions.size()) - 1 - snapIndex;
}

float ScrollRectSnapController::SnapOfElement(int element) const {
    return snapPositions[static_cast<std::size_t>(ElementOfSnap(element))];  // the mapping is its own inverse
}

void ScrollRectSnapController::SetCurrentCharacter() {
    if (int i = SnapIndexUnderView(); i >= 0) currentCharacter = ElementOfSnap(i);
}

void ScrollRectSnapController::SetLerpPositionToClosestSnapPoint() {
    const int i = SnapIndexUnderView();
    if (i < 0) return;
    newLerpPosition = glm::vec3(0.0f);
    newLerpPosition[axis()] = snapPositions[static_cast<std::size_t>(i)];
    currentCharacter = ElementOfSnap(i);
    lerping = true;
}

// --- Each frame -------------------------------------------------------------------------------

void ScrollRectSnapController::Update() {
    if (!scrollRect_ || snapPositions.empty()) return;
    FollowPointer();
    // At rest the first branch runs every frame; its target is where the list already is, so
    // MoveTowardTarget ends the lerp in the same frame. While lerping, currentCharacter follows
    // the position, not the target.
    if (!lerping && !holdingRect && std::abs(scrollRect_->velocity[axis()]) < kSnapBelowSpeed)
        SetLerpPositionToClosestSnapPoint();
    else SetCurrentCharacter();
    ScaleAroundCurrent();
    if (lerping) MoveTowardTarget();
    UpdateButtons();
}

void ScrollRectSnapController::FollowPointer() {
    if (platform::Input::pointerDown() && !buttonPressed) pressedOnSnap_ = SnapIndexUnderView();
    if ((platform::Input::pointerDown() || platform::Input::pointerHeld()) && !buttonPressed) {
        holdingRect = true;
        SetCurrentCharacter();
        // Aiming at the present position makes MoveTowardTarget end a running lerp at once, so the
        // list does not pull against the finger.
        newLerpPosition = transform().localPosition;
    }
    if (platform::Input::pointerUp()) {
        holdingRect = false;
        if (flickToNeighbour) FlickToNeighbour();
    }
}

// Snap positions fall as the index rises: a list moving down its axis goes to the next index.
void ScrollRectSnapController::FlickToNeighbour() {
    const float speed = scrollRect_->velocity[axis()];
    const int from = pressedOnSnap_;
    // Used up by one release, so a release whose press was not recorded, as during the button
    // lock, does not flick.
    pressedOnSnap_ = -1;
    if (from < 0 || std::abs(speed) < kSnapBelowSpeed) return;
    const int last = static_cast<int>(snapPositions.size()) - 1;
    // Counted from where the press began, not from where the drag got to: from 1 a speed of -400
    // goes to 2, +400 to 0, and the ends hold.
    const int to = std::clamp(from + (speed < 0.0f ? 1 : -1), 0, last);
    scrollRect_->StopMovement();
    newLerpPosition = glm::vec3(0.0f);
    newLerpPosition[axis()] = snapPositions[static_cast<std::size_t>(to)];
    currentCharacter = ElementOfSnap(to);
    lerping = true;
}

// The centred element has scale F, one a pitch away U, linearly in between.
void ScrollRectSnapController::ScaleAroundCurrent() {
    const float F = focusedElementScale, U = unfocusedElementsScale, h = currentCharCheckTemp;
    const float p = position();
    const int n = static_cast<int>(listOfCharacters.size());
    for (int e = currentCharacter - 1; e <= currentCharacter + 1; ++e) {
        if (e < 0 || e >= n) continue;
        const float d = std::abs(SnapOfElement(e) - p);
        // With F = 1.2, U = 1 and h = 110, a distance of 0 gives 1.2, 110 gives |0.1 - 1.2| = 1.1
        // and 220 gives 1; the max holds U as the floor.
        SetScale(listOfCharacters[e].get(), std::max(U, std::abs(d * (F - U) / (2.0f * h) - F)));
    }
}

void ScrollRectSnapController::MoveTowardTarget() {
    platform::Transform& content = transform();
    // With a speed of 0.1, a gap of 220 becomes 198, then 178.2. Such steps only shrink the gap,
    // hence the jump once less than one unit is left.
    content.localPosition += (newLerpPosition - content.localPosition) * lerpingSpeed;
    if (glm::length(newLerpPosition - content.localPosition) >= 1.0f) return;
    content.localPosition = newLerpPosition;
    scrollRect_->StopMovement();
    lerping = false;
    // ScaleAroundCurrent reaches only the current element and its neighbours, so those passed on
    // the way are reset here.
    for (int e = 0; e < static_cast<int>(listOfCharacters.size()); ++e)
        if (e != currentCharacter) SetScale(listOfCharacters[e].get(), unfocusedElementsScale);
}

void ScrollRectSnapController::UpdateButtons() {
    const float p = position();
    const float first = snapPositions.front(), last = snapPositions.back();
    // Half a spacing of slack: with spacing 20 and snaps from 330 to -330, the ends begin at 320
    // and -320. A single element is both ends, so at rest both buttons are off.
    const bool atLastSnap = p <= last + spacing / 2.0f;
    const bool atFirstSnap = p >= first - spacing / 2.0f;
    // A horizontal list ends at the last snap; a vertical one at the first.
    const bool atEnd = horizontalList ? atLastSnap : atFirstSnap;
    const bool atStart = horizontalList ? atFirstSnap : atLastSnap;
    if (atEnd) SetButtonInactive(forwardButton.get());
    else SetButtonActive(forwardButton.get());
    if (atStart) SetButtonInactive(backwardButton.get());
    else SetButtonActive(backwardButton.get());
}

// --- Previous / next --------------------------------------------------------------------------

void ScrollRectSnapController::BackwardButtonPressed() {
    if (currentCharacter > 0 && !buttonPressed) MoveTo(currentCharacter - 1);
}

void ScrollRectSnapController::ForwardButtonPressed() {
    // The cast to int makes an empty list compare with -1; in size_t the subtraction would wrap
    // round.
    if (currentCharacter < static_cast<int>(listOfCharacters.size()) - 1 && !buttonPressed)
        MoveTo(currentCharacter + 1);
}

// The other axis keeps the content's current position.
void ScrollRectSnapController::MoveTo(int element) {
    currentCharacter = element;
    // Locks out both buttons and the pointer tracking in FollowPointer; without it, the press on
    // the button itself could count as a hold and replace the target set below.
    buttonPressed = true;
    newLerpPosition = transform().localPosition;
    newLerpPosition.z = 0.0f;
    newLerpPosition[axis()] = SnapOfElement(element);
    lerping = true;
    StartCoroutine("ButtonPressed");
}

platform::Routine ScrollRectSnapController::ButtonPressed() {
    co_await platform::WaitForSeconds(kButtonLockSeconds);
    buttonPressed = false;
}

void ScrollRectSnapController::SetButtonActive(platform::GameObject* button) {
    if (!button) return;
    if (auto* graphic = button->GetComponent<platform::UiGraphic>()) graphic->color = {1, 1, 1, 1};
    if (auto* b = button->GetComponent<platform::Button>()) b->interactable = true;
}

void ScrollRectSnapController::SetButtonInactive(platform::GameObject* button) {
    if (!button) return;
    if (auto* graphic = button->GetComponent<platform::UiGraphic>()) graphic->color = {1, 1, 1, kDimmedAlpha};
    if (auto* b = button->GetComponent<platform::Button>()) b->interactable = false;
}

void ScrollRectSnapController::SetScale(platform::GameObject* element, float s) {
    if (element) element->transform().localScale = {s, s, 1.0f};
}

}  // namespace lacquerly
