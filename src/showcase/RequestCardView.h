#pragma once
// The showcase's request card, shown while the player designs for a client's request: her
// portrait and request, and her rating of the design on show, one to three stars with a
// line for each wish. Saving the picture completes the request into the request book.
//
// Rules:
// - Without an active request the card is switched off and nothing is rated.
// - The design is rated once, when the scene starts (the showcase does not change it), on
//   the canvases measured against the bare nail and the design's nail-shape mask.
// - The card sits in the showcase's menu layer, so the saved picture never shows it.
#include <array>
#include <string>

#include "design/ContentDataAsset.h"
#include "design/RequestRating.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/Texture2D.h"

namespace lacquerly {

class RequestCardView : public platform::Component {
public:
    static constexpr const char* kObjectName = "RequestCard";
    static constexpr const char* kSeparator = " \u00b7 ";  // between her lines, which share one strip

    // --- Scene-set
    platform::Ref<platform::Image> portrait;
    platform::Ref<platform::Text> request;
    platform::Ref<platform::Text> lines;
    std::array<platform::Ref<platform::Image>, 3> litStars;  // shown for the stars earned
    platform::SpritePtr bareNail;                            // the nail editor's bare canvas picture
    ContentDataAssetPtr nailShapes;

    // The design held now, rated against the active request (none: 0 stars, no lines).
    RequestRating RateCurrentDesign() const;
    // After the picture was kept as design `designId`: the request goes into the book.
    void Complete(const std::string& designId);

    const RequestRating& rating() const { return rating_; }

    void Start() override;

private:
    void ShowRating();

    RequestRating rating_;
};

}  // namespace lacquerly
