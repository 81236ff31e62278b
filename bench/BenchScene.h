#pragma once
// Ends a benchmark's scene so that the next benchmark starts from a bare engine, as a test does.
#include "platform/Engine.h"
#include "platform/SceneManager.h"

namespace bench {

inline void EndBenchScene() {
    platform::Engine::Shutdown();
    platform::SceneManager::ClearRegistry();
}

}  // namespace bench
