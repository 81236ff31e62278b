// A kept design's index file ("index.json" in its folder), read as My designs reads it:
// with its thumbnail, then the whole design it names.
#include "design/DesignFiles.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::SetUpOnce();
    static const std::filesystem::path folder = fuzzing::PrivateFolder() / "design";
    fuzzing::WriteFile(folder / lacquerly::DesignFiles::kIndexFile, data, size);
    (void)lacquerly::DesignFiles::ReadIndex(folder.string(), true);
    (void)lacquerly::DesignFiles::ReadDesign(folder.string());
    fuzzing::ForgetLog();
    return 0;
}
