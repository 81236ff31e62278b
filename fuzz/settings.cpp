// The settings file as the game reads it at launch, then read and changed as a scene would
// (the change stays in memory: writing it is the file system's business, not the reader's).
#include "fuzz/FuzzSupport.h"
#include "platform/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::SetUpOnce();
    fuzzing::WriteFile(platform::SettingsStore::FilePath(), data, size);
    platform::SettingsStore::ResetForTests();
    for (const char* key : {"SoundOn", "appStartedNumber", "alreadyRated", "rateus", "privacy"}) {
        const int value = platform::SettingsStore::GetInt(key, 7);
        platform::SettingsStore::SetInt(key, value);
        (void)platform::SettingsStore::GetString(key, "");
    }
    fuzzing::ForgetLog();
    return 0;
}
