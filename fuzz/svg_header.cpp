// The size an SVG declares, read before the rasteriser is given the file.
#include "fuzz/FuzzSupport.h"
#include "platform/PictureHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string why;
    if (const auto declared = platform::PictureHeader::ReadSvg({data, size}, why)) {
        if (!platform::PictureHeader::Allowed(declared->width, declared->height)) __builtin_trap();
    } else if (why.empty()) {
        __builtin_trap();
    }
    return 0;
}
