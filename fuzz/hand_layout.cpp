// The hand's layout ("hands/layout.json"): where each nail, ring and the bracelet lie.
#include <cmath>

#include "fuzz/FuzzSupport.h"
#include "platform/JsonData.h"
#include "scenes/HandLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::SetUpOnce();
    if (const auto layout = platform::JsonData::Parse(fuzzing::Text(data, size))) {
        const scenes::HandGeometry geometry = scenes::HandGeometry::FromJson(*layout);
        // Places are drawn as sizes and angles: they must be numbers the renderer can take.
        for (const auto& nail : geometry.nails)
            if (!std::isfinite(nail.centre.x + nail.centre.y + nail.rotation + nail.size.x + nail.size.y))
                __builtin_trap();
    }
    fuzzing::ForgetLog();
    return 0;
}
