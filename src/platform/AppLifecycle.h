#pragma once
// The application going to the background and coming back, as the operating system reports
// it (SDL's app events: on Android, the activity being paused, resumed or ended).
//
// Rules:
// - The settings store reaches the disk the moment the system says that the app is about
//   to go to the background, is in it, is ending or is short of memory: Android may end a
//   background process without another frame. That part runs on the thread that raises
//   the event (Android's own) and touches only the store, which has a lock of its own.
// - On the main thread, entering the background pauses the sound (music included) and the
//   game: the engine runs no frame and no time passes, so the waits of step routines go on
//   after the return as if the app had never left. Returning resumes both.
// - Entering twice (about to, then done) counts once; so does returning.
// - Listeners hear each trip to the background on the main thread, after the settings are
//   saved and before the next frame could run: the game writes there what a process ended in
//   the background would otherwise lose. A listener may remove itself or others meanwhile.
#include <functional>

union SDL_Event;

namespace platform {

class AppLifecycle {
public:
    // Hooks the system's events once SDL's event loop runs (the window back-end does);
    // Engine::Shutdown unhooks them.
    static void Install();
    static void Uninstall();

    // The event loop hands every event here; true when it was one of the app's own.
    static bool HandleEvent(const SDL_Event& event);

    // Main thread only.
    static void EnterBackground();
    static void EnterForeground();
    static bool inBackground();

    // Main thread only; the id removes the listener again.
    static int AddBackgroundListener(std::function<void()> listener);
    static void RemoveBackgroundListener(int id);
};

}  // namespace platform
