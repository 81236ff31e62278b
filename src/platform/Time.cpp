#include "platform/Time.h"

namespace platform {

void Time::BeginFrame(double unscaledDelta) {
    // The first frame starts the clock at 0 but still reports a frame's duration.
    delta_ = unscaledDelta;
    if (frame_ > 0) {
        time_ += delta_ * scale_;
        unscaledTime_ += delta_;
    }
    ++frame_;
}

void Time::Reset() {
    delta_ = 0;
    scale_ = 1;
    time_ = 0;
    unscaledTime_ = 0;
    frame_ = 0;
}

}  // namespace platform
