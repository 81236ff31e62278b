// A PNG from outside the game's own art: a kept design's canvases and thumbnail, a picture
// read back from the gallery. Decoded as the game decodes them.
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/PictureHeader.h"
#include "platform/Texture2D.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::SetUpOnce();
    const std::vector<std::uint8_t> bytes(data, data + size);
    std::string why;
    if (const auto picture = platform::Texture2D::DecodePNG(bytes, why)) {
        if (picture->width() > platform::PictureHeader::kMaxSide ||
            picture->height() > platform::PictureHeader::kMaxSide ||
            picture->RawData().size() != static_cast<std::size_t>(picture->width()) * picture->height() * 4)
            __builtin_trap();
    } else if (why.empty()) {
        __builtin_trap();  // a refusal always says why
    }
    fuzzing::ForgetLog();
    return 0;
}
