// The services' settings ("config/services.json"): advert ids, links, the remote
// configuration's address, limits and types, the connectivity probe.
#include "fuzz/FuzzSupport.h"
#include "platform/sdk/ServicesConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::SetUpOnce();
    const platform::ServicesConfig config = platform::ServicesConfig::Parse(fuzzing::Text(data, size));
    // The numbers are used as the game uses them: converted for the HTTP client and the probe.
    volatile long milliseconds = static_cast<long>(config.remoteConfigTimeLimitSeconds * 1000.0);
    volatile long probe = static_cast<long>(config.probeTimeOutSeconds * 1000.0f);
    (void)milliseconds;
    (void)probe;
    fuzzing::ForgetLog();
    return 0;
}
