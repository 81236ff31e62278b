// The settings file as the game reads it at launch, then read and changed as a scene would
// (the change stays in memory: writing it is the file system's business, not the reader's).
#include "fuzz/FuzzSupport.h"
#include "platform/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::SetUpOnce();
    fuzzing::WriteFile(engine::SettingsStore::FilePath(), data, size);
    engine::SettingsStore::ResetForTests();
    for (const char* key : {"SoundOn", "appStartedNumber", "alreadyRated", "rateus", "privacy"}) {
        const int value = engine::SettingsStore::GetInt(key, 7);
        engine::SettingsStore::SetInt(key, value);
        (void)engine::SettingsStore::GetString(key, "");
    }
    fuzzing::ForgetLog();
    return 0;
}
