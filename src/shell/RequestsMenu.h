#pragma once
// "Requests": the main menu's pop-up of client requests. It shows today's request card (a
// client's portrait and what she asks for) and three more requests to choose from; taking
// one starts a new design for it on the usual road (the hand choice, the hand, the nails,
// the showcase, where she rates it). Its "Request book" page lists what was completed.
//
// Rules:
// - The requests on offer depend on the day only (RequestCard); tapping another request
//   makes it the card, and the card takes its place in the list.
// - Taking a request is taking up a new design: the design in progress is treated as the
//   Play button treats it (the hand choice opens as it does from there).
// - The book page is filled from the request book each time it opens.
#include <array>
#include <string>

#include "design/RequestCard.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/Text.h"

namespace lacquerly {

class RequestsMenu : public platform::Component {
public:
    static constexpr const char* kObjectName = "PopUpRequests";

    // --- Scene-set
    platform::Ref<platform::Image> portrait;
    platform::Ref<platform::Text> clientLine;  // "Mia asks:"
    platform::Ref<platform::Text> sentence;
    std::array<platform::Ref<platform::Text>, RequestCard::kMoreRequests> others;  // the other requests' labels
    platform::Ref<platform::GameObject> handSelection;                             // opened by Take
    platform::Ref<platform::GameObject> bookPage;                                  // a pop-up of its own
    platform::Ref<platform::Text> bookText;

    // Opens the pop-up on today's request.
    void Open();
    void OpenOn(CalendarDay day);
    void ShowOther(int index);
    // Designs for the shown request: the request becomes the active one, the hand choice opens.
    void Take();
    void OpenBook();

    int shownRequest() const { return shown_; }
    const std::array<int, RequestCard::kMoreRequests>& otherRequests() const { return others_; }

    static std::string_view ClientName(int client);
    static std::string PortraitArt(int client);  // "ui/clients/client_<N>.svg"
    // One line per book entry, newest first ("2 stars: Pink nails..."), and the stars.
    static std::string BookText();

    void RegisterMethods() override;

private:
    void Show();

    int shown_ = 0;
    std::array<int, RequestCard::kMoreRequests> others_{};
};

}  // namespace lacquerly
