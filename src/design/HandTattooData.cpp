/*
 * Fills a tattoo record from a scene object, leaving the reading of it to PlacedPicture.
 */
#include "design/HandTattooData.h"

#include "design/PlacedPicture.h"
#include "platform/GameObject.h"

namespace lacquerly {

HandTattooData::HandTattooData(const platform::GameObject& tattoo) {
    // One capture feeds all four fields, so picture and placement come from the same reading.
    const PlacedPicture captured = PlacedPicture::Capture(tattoo);
    tattooSprite = captured.picture;
    tattooPosition = captured.localPosition;
    tattooRotation = captured.localRotation;
    tattooSizeDelta = captured.size;
}

}  // namespace lacquerly
