// Linked into every test program: tests never open a window or a sound card, whatever the
// runner passes on (ctest's discovered tests take only one environment variable).
#include <cstdlib>

namespace {

struct HeadlessEnvironment {
    HeadlessEnvironment() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
};

const HeadlessEnvironment environment;

}  // namespace
