#include "platform/Input.h"

#include <algorithm>

namespace platform {

void Input::BeginFrame() {
    down_ = false;
    up_ = false;
    back_ = false;
    frameTouches_ = touches_;
}

void Input::PointerDown(glm::vec2 screen) {
    position_ = downPosition_ = screen;
    down_ = true;
    held_ = true;
}

void Input::PointerMove(glm::vec2 screen) { position_ = screen; }

void Input::PointerUp(glm::vec2 screen) {
    position_ = screen;
    up_ = true;
    held_ = false;
}

void Input::Back() { back_ = true; }

void Input::TouchDown() {
    ++touches_;
    frameTouches_ = std::max(frameTouches_, touches_);
}

// An up without its down (a finger already on the screen when the game started) is ignored.
void Input::TouchUp() { touches_ = std::max(touches_ - 1, 0); }

void Input::Reset() {
    BeginFrame();
    held_ = false;
    position_ = downPosition_ = glm::vec2(0.0f);
    touches_ = frameTouches_ = 0;
}

}  // namespace platform
