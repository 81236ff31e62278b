#include "design/PlacedPicture.h"

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"

namespace lacquerly {
namespace {

constexpr int kPictureChild = 1;  // child 0 is the selection frame

engine::SpritePtr PictureOf(const engine::GameObject& object) {
    const engine::GameObject* child = object.GetChild(kPictureChild);
    const engine::Image* image = child ? child->GetComponent<engine::Image>() : nullptr;
    if (!image) {
        engine::Log::Warning("\"" + object.name + "\" has no image on its second child; its record has no picture");
        return nullptr;
    }
    return image->sprite;
}

}  // namespace

PlacedPicture PlacedPicture::Capture(const engine::GameObject& object) {
    PlacedPicture captured;
    captured.picture = PictureOf(object);
    captured.localPosition = object.transform().localPosition;
    captured.localRotation = object.transform().localRotation;
    captured.size = object.transform().size();
    return captured;
}

}  // namespace lacquerly
