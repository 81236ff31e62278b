/*
 * Rates the design against the active request once at start, keeps the result, and later writes
 * that same result into the request book. The active request is looked up afresh by its id each
 * time, so each entry point copes with there being none.
 */
#include "showcase/RequestCardView.h"

#include "design/DesignFacts.h"
#include "design/GlobalVariables.h"
#include "design/RequestBook.h"
#include "platform/AssetLoader.h"
#include "platform/Log.h"
#include "shell/RequestsMenu.h"

namespace lacquerly {
namespace {

const Request* ActiveRequest() { return RequestCard::Find(GlobalVariables::activeRequest); }

// Borrowed from the sprite, which must outlive the use of the pointer.
const platform::Texture2D* PixelsOf(const platform::SpritePtr& sprite) {
    return sprite ? sprite->texture.get() : nullptr;
}

}  // namespace

void RequestCardView::Start() {
    const Request* active = ActiveRequest();
    // Decided before anything is loaded, so without a request the card costs no portrait and
    // rating_ keeps its initial value.
    gameObject().SetActive(active != nullptr);
    if (!active) return;
    if (portrait) portrait->sprite = platform::AssetLoader::LoadSprite(RequestsMenu::PortraitArt(active->client));
    if (request)
        request->text = std::string(RequestsMenu::ClientName(active->client)) + ": " + RequestCard::Sentence(*active);
    rating_ = RateCurrentDesign();
    ShowRating();
    platform::Log::Info("request rated " + std::to_string(rating_.stars) + " stars");
}

RequestRating RequestCardView::RateCurrentDesign() const {
    const Request* active = ActiveRequest();
    if (!active) return {0, 0, {}};
    const int shape = GlobalVariables::currentNailShape;
    // A shape index outside the list gives no mask instead of a bad read. The local also keeps the
    // sprite alive while its texture is being measured.
    const platform::SpritePtr mask = nailShapes && shape >= 0 && shape < static_cast<int>(nailShapes->content.size())
                                         ? nailShapes->content[static_cast<std::size_t>(shape)]
                                         : nullptr;
    return RequestRating::Rate(*active, DesignFacts::OfCurrentDesign(PixelsOf(bareNail), PixelsOf(mask)));
}

// Records the stars found by Start and does not rate again, so Start must have run first.
void RequestCardView::Complete(const std::string& designId) {
    const Request* active = ActiveRequest();
    if (!active) return;
    RequestBook::Record({active->id, rating_.stars, RequestBook::DayText(RequestCard::Today()), designId});
    platform::Log::Info("request done " + std::to_string(active->id) + " with " + std::to_string(rating_.stars) +
                        " stars");
    if (lines)
        lines->text = std::string("In your request book! ") + std::to_string(rating_.stars) +
                      (rating_.stars == 1 ? " star" : " stars");
}

void RequestCardView::ShowRating() {
    // Two stars light indexes 0 and 1 and switch index 2 off.
    for (std::size_t i = 0; i < litStars.size(); ++i)
        if (litStars[i]) litStars[i]->SetEnabled(static_cast<int>(i) < rating_.stars);
    if (!lines) return;
    std::string text;
    for (const std::string& line : rating_.lines) {
        if (!text.empty()) text += kSeparator;
        text += line;
    }
    lines->text = text;
}

}  // namespace lacquerly
