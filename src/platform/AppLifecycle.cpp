/*
 * Turns SDL's app events into saved settings, paused sound and calls to listeners. The event watch
 * saves at once on the raising thread; HandleEvent does the rest when the event loop passes the
 * event on. The flag and the listener map have no lock, so the watch must stay away from them.
 */
#include "platform/AppLifecycle.h"

#include <SDL.h>

#include <map>
#include <vector>

#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"

namespace platform {
namespace {

bool background = false;

std::map<int, std::function<void()>>& Listeners() {
    static std::map<int, std::function<void()>> listeners;
    return listeners;
}
int lastListenerId = 0;

bool EndsTheProcessSoon(Uint32 type) {
    return type == SDL_APP_WILLENTERBACKGROUND || type == SDL_APP_DIDENTERBACKGROUND || type == SDL_APP_TERMINATING ||
           type == SDL_APP_LOWMEMORY;
}

// Called by SDL as the event is raised, on the raising thread, before any frame sees it.
int SaveBeforeTheProcessMayEnd(void*, SDL_Event* event) {
    if (event && EndsTheProcessSoon(event->type)) SettingsStore::Save();
    return 0;
}

}  // namespace

void AppLifecycle::Install() {
    SDL_DelEventWatch(SaveBeforeTheProcessMayEnd, nullptr);  // never twice
    SDL_AddEventWatch(SaveBeforeTheProcessMayEnd, nullptr);
}

void AppLifecycle::Uninstall() {
    SDL_DelEventWatch(SaveBeforeTheProcessMayEnd, nullptr);
    // Otherwise the next EnterBackground after a new Install would return early.
    background = false;
}

bool AppLifecycle::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: EnterBackground(); return true;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND: EnterForeground(); return true;
        case SDL_APP_TERMINATING:
            // Saves again, as settings may have changed since the watch ran.
            SettingsStore::Save();
            Application::Quit();
            return true;
        case SDL_APP_LOWMEMORY: SettingsStore::Save(); return true;
        default: return false;
    }
}

void AppLifecycle::EnterBackground() {
    // WILLENTER sets the flag, so the DIDENTER that follows stops here and listeners are told once
    // per trip.
    if (background) return;
    background = true;
    SettingsStore::Save();
    AudioSystem::Pause();
    Log::Info("Application: in the background, sound and game paused");
    // Ids first: a listener may remove itself, or another, while the others are told.
    std::vector<int> ids;
    // The map is ordered by id, so listeners run in the order added; one added during the calls
    // waits for the next trip.
    for (const auto& [id, listener] : Listeners()) ids.push_back(id);
    for (int id : ids) {
        auto it = Listeners().find(id);
        if (it == Listeners().end()) continue;
        // Runs a copy, because a listener that removes itself would destroy the function while it
        // is still running.
        const std::function<void()> listener = it->second;
        if (listener) listener();
    }
}

void AppLifecycle::EnterForeground() {
    if (!background) return;
    background = false;
    AudioSystem::Resume();
    Log::Info("Application: back from the background, sound and game resumed");
}

bool AppLifecycle::inBackground() { return background; }

int AppLifecycle::AddBackgroundListener(std::function<void()> listener) {
    // Ids start at 1, and a removed one is not handed out again, so a stale id cannot remove a
    // newer listener.
    Listeners()[++lastListenerId] = std::move(listener);
    return lastListenerId;
}

void AppLifecycle::RemoveBackgroundListener(int id) { Listeners().erase(id); }

}  // namespace platform
