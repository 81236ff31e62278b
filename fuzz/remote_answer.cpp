// The remote configuration's answer, and its cache file, which passes the same checks: the
// document is parsed, checked against the types the game expects, read for the advert
// switch and written back as the cache is.
#include "fuzz/FuzzSupport.h"
#include "platform/JsonData.h"
#include "platform/sdk/HttpRemoteConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::SetUpOnce();
    static const std::map<std::string, platform::ConfigValueType> kTypes = {
        {"Ads_Enable", platform::ConfigValueType::Bool}};
    std::string why;
    auto document = platform::JsonData::Parse(fuzzing::Text(data, size), &why);
    if (document && platform::HttpRemoteConfig::Acceptable(*document, kTypes, &why)) {
        const std::string cached = document->dump();
        const platform::ConfigValues values(std::move(*document));
        (void)values.GetBool("Ads_Enable", true);
        // What the cache keeps must be taken again at the next launch.
        auto again = platform::JsonData::Parse(cached);
        if (!again || !platform::HttpRemoteConfig::Acceptable(*again, kTypes)) __builtin_trap();
    }
    fuzzing::ForgetLog();
    return 0;
}
