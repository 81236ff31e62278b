// The catalogue's manifest ("catalogue/catalogue.json"): groups and their item pictures,
// loaded from the game's own assets.
#include "design/ContentDataAsset.h"
#include "fuzz/FuzzSupport.h"
#include "platform/JsonData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::SetUpOnce();
    // The last input's groups are held, so that their pictures stay loaded (the loader
    // keeps a picture while it is held) and the next input pays only for pictures of its own.
    static std::vector<lacquerly::ContentDataAssetPtr> held;
    if (const auto manifest = platform::JsonData::Parse(fuzzing::Text(data, size))) {
        held = lacquerly::ContentDataAsset::FromManifest(*manifest);
        for (const auto& group : held)
            if (!group) __builtin_trap();  // a group is never missing from the list it was put in
    }
    fuzzing::ForgetLog();
    return 0;
}
