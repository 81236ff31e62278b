/*
 * Takes a snapshot of an object's picture and placement. A missing image costs only the picture:
 * the placement is captured all the same.
 */
#include "design/PlacedPicture.h"

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"

namespace lacquerly {
namespace {

constexpr int kPictureChild = 1;  // child 0 is the selection frame

platform::SpritePtr PictureOf(const platform::GameObject& object) {
    const platform::GameObject* child = object.GetChild(kPictureChild);
    // A missing second child and a second child without an Image end alike, with the warning and
    // no picture. An Image whose sprite is null gives no picture either, but without the warning.
    const platform::Image* image = child ? child->GetComponent<platform::Image>() : nullptr;
    if (!image) {
        platform::Log::Warning("\"" + object.name + "\" has no image on its second child; its record has no picture");
        return nullptr;
    }
    return image->sprite;
}

}  // namespace

PlacedPicture PlacedPicture::Capture(const platform::GameObject& object) {
    PlacedPicture captured;
    captured.picture = PictureOf(object);
    captured.localPosition = object.transform().localPosition;
    captured.localRotation = object.transform().localRotation;
    captured.size = object.transform().size();
    return captured;
}

}  // namespace lacquerly
