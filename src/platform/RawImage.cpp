#include "platform/RawImage.h"

namespace engine {

std::optional<UiPicture> RawImage::CurrentPicture() {
    const glm::vec4 uv{uvRect.x, uvRect.y, uvRect.x + uvRect.width, uvRect.y + uvRect.height};
    return UiPicture{texture, uv, transform().rect()};
}

}  // namespace engine
