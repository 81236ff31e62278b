// How many fingers a frame saw: the most down at once since the frame began.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/Input.h"

namespace {

using platform::Input;

// frames and counts run side by side: counts[i] is checked after frames[i], so both need the same
// length.
struct FingerCase {
    const char* name;
    std::vector<std::function<void()>> frames;  // each frame's finger events
    std::vector<int> counts;                    // touchCount() after each frame's events
};

TEST(InputTest, TouchCountIsTheMostFingersDownAtOnceInTheFrame) {
    const auto down = [] { Input::TouchDown(); };
    const auto up = [] { Input::TouchUp(); };
    const auto none = [] {};
    // When a second finger leaves, its frame starts with two down and still reports 2; the next
    // frame starts from the one left and reports 1. An up without its down must not take the count
    // below zero, or the down after it would give 0 where 1 is expected.
    const FingerCase cases[] = {
        {"one finger down, held, lifted", {down, none, up, none}, {1, 1, 1, 0}},
        {"down and up within one frame",
         {[] {
              Input::TouchDown();
              Input::TouchUp();
          },
          none},
         {1, 0}},
        {"a second finger joins and leaves", {down, down, up, none, up, none}, {1, 2, 2, 1, 1, 0}},
        {"two fingers that never overlap in one frame",
         {[] {
              Input::TouchDown();
              Input::TouchUp();
              Input::TouchDown();
          },
          up},
         {1, 1}},
        {"an up without its down", {up, down}, {0, 1}},
        {"the mouse is no finger",
         {[] {
              Input::PointerDown({10, 10});
          },
          [] {
              Input::PointerUp({10, 10});
          }},
         {0, 0}},
    };
    for (const FingerCase& c : cases) {
        // Fingers would carry over between cases otherwise: the case of an up without its down
        // ends with one finger still down.
        Input::Reset();
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            Input::BeginFrame();
            c.frames[i]();
            EXPECT_EQ(Input::touchCount(), c.counts[i]) << c.name << ", frame " << i;
        }
    }
    Input::Reset();
    EXPECT_EQ(Input::touchCount(), 0) << "a reset forgets every finger";
}

}  // namespace
