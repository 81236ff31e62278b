/*
 * Turns uvRect's corner and size into the two uv corners a UiPicture takes.
 */
#include "platform/RawImage.h"

namespace platform {

std::optional<UiPicture> RawImage::CurrentPicture() {
    const glm::vec4 uv{uvRect.x, uvRect.y, uvRect.x + uvRect.width, uvRect.y + uvRect.height};
    return UiPicture{texture, uv, transform().rect()};
}

}  // namespace platform
