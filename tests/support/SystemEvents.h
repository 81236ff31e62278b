#pragma once
// The operating system's word to the app, as SDL delivers it: going to the background and
// back, ending, running short of memory. Events go through SDL's own queue and watchers,
// as on a phone, so a test sees what the game does with them.
#include <SDL.h>

#include "platform/AppLifecycle.h"

namespace testsupport {

class SystemEvents {
public:
    SystemEvents() {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // a test's Ctrl-C must still end it
        started_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
        EXPECT_TRUE(started_) << "SDL's event loop did not start: " << SDL_GetError();
        platform::AppLifecycle::Install();  // the window back-end does this on a phone
    }
    ~SystemEvents() {
        platform::AppLifecycle::Uninstall();
        if (started_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    SystemEvents(const SystemEvents&) = delete;
    SystemEvents& operator=(const SystemEvents&) = delete;

    static void Send(Uint32 type) {
        SDL_Event event{};
        event.type = type;
        EXPECT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    // What Android sends when the player switches to another app, and when they come back.
    static void ToBackground() {
        Send(SDL_APP_WILLENTERBACKGROUND);
        Send(SDL_APP_DIDENTERBACKGROUND);
    }
    static void ToForeground() {
        Send(SDL_APP_WILLENTERFOREGROUND);
        Send(SDL_APP_DIDENTERFOREGROUND);
    }

private:
    bool started_ = false;
};

}  // namespace testsupport
