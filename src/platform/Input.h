#pragma once
// One pointer (the mouse on the desktop, the first touch on a phone), how many fingers are on
// the screen, and the Android back key (Escape on the desktop). Positions are screen pixels
// from the bottom-left corner of the game's letterboxed view.
#include <glm/vec2.hpp>

namespace platform {

class Input {
public:
    static bool pointerDown() { return down_; }  // pressed this frame
    static bool pointerHeld() { return held_; }  // held now (true on the frame of the press)
    static bool pointerUp() { return up_; }      // released this frame
    static glm::vec2 pointerPosition() { return position_; }
    // Where the pointer last went down: a press and a move in one frame show the move's
    // position as pointerPosition, and this one the press's.
    static glm::vec2 pointerDownPosition() { return downPosition_; }
    static bool backPressed() { return back_; }  // the back key went down this frame
    // Fingers on the screen in this frame: the most that were down at once since the frame
    // began, a finger lifted in this frame included. The mouse is no finger.
    static int touchCount() { return frameTouches_; }

    // Engine and script runner.
    static void BeginFrame();
    static void PointerDown(glm::vec2 screen);
    static void PointerMove(glm::vec2 screen);
    static void PointerUp(glm::vec2 screen);
    static void Back();
    static void TouchDown();  // a finger went down (any finger, the pointer's included)
    static void TouchUp();
    static void Reset();

private:
    static inline bool down_ = false, held_ = false, up_ = false, back_ = false;
    static inline glm::vec2 position_{0.0f}, downPosition_{0.0f};
    static inline int touches_ = 0, frameTouches_ = 0;  // down now; most down at once this frame
};

}  // namespace platform
