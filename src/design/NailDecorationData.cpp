/*
 * Fills a decoration's saved values from a live object through PlacedPicture::Capture; the picture
 * stays null when the object shows none.
 */
#include "design/NailDecorationData.h"

#include "design/PlacedPicture.h"
#include "platform/GameObject.h"

namespace lacquerly {

NailDecorationData::NailDecorationData(const platform::GameObject& decoration) {
    const PlacedPicture captured = PlacedPicture::Capture(decoration);
    decoSprite = captured.picture;
    decoPosition = captured.localPosition;
    decoRotation = captured.localRotation;
    decoSizeDelta = captured.size;
}

}  // namespace lacquerly
