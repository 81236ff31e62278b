// The polish colours ("colors/colors.json").
#include "fuzz/FuzzSupport.h"
#include "platform/JsonData.h"
#include "scenes/ColourPalette.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::SetUpOnce();
    if (const auto file = platform::JsonData::Parse(fuzzing::Text(data, size))) {
        const scenes::ColourPalette palette = scenes::ColourPalette::FromJson(*file);
        // As many colours as there are buttons, each channel one a texture can hold.
        if (palette.colours.size() > scenes::ColourPalette::kMostColours) __builtin_trap();
        for (const auto& c : palette.colours)
            for (int i = 0; i < 4; ++i)
                if (!(c[i] >= 0.0f && c[i] <= 1.0f)) __builtin_trap();
    }
    fuzzing::ForgetLog();
    return 0;
}
