#include "platform/Input.h"

namespace engine {

void Input::BeginFrame() {
    down_ = false;
    up_ = false;
    back_ = false;
}

void Input::PointerDown(glm::vec2 screen) {
    position_ = screen;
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

void Input::Reset() {
    BeginFrame();
    held_ = false;
    position_ = glm::vec2(0.0f);
}

}  // namespace engine
