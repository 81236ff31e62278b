/*
 * Exposes a by-name method that asks for the "Splash" scene and, if that fails, logs the error and
 * stays put.
 */
#include "shell/IntroLoading.h"

#include <string>

#include "platform/Log.h"
#include "platform/SceneManager.h"

namespace lacquerly {

void IntroLoading::RegisterMethods() { Method("LoadSpashScreen", &IntroLoading::LoadSpashScreen); }

void IntroLoading::LoadSpashScreen() {
    std::string error;
    if (!platform::SceneManager::LoadScene("Splash", &error)) platform::Log::Info("Can't load scene: " + error);
}

}  // namespace lacquerly
