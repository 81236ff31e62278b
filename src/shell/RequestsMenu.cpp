/*
 * Keeps one request id on the card and a short list of alternatives, and draws the labels and
 * portrait from them. OpenOn fills the ids for a day, ShowOther trades the card with a list entry,
 * and both call Show to redraw. Take puts the card's id in GlobalVariables::activeRequest and
 * moves on to the hand choice, while OpenBook fills a separate page with text from the request
 * book.
 */
#include "shell/RequestsMenu.h"

#include <algorithm>

#include "design/GlobalVariables.h"
#include "design/RequestBook.h"
#include "platform/AssetLoader.h"
#include "platform/Log.h"
#include "shell/MenuManager.h"

namespace lacquerly {
namespace {

// Indexed by client number; clients beyond the names listed would get an empty name.
constexpr std::array<std::string_view, RequestCard::kClients> kClientNames{"Mia",  "Amara", "Lena", "Priya",
                                                                           "Hana", "Sofia", "Zoe",  "Nora"};

// In words: a display font need not have star glyphs.
std::string Stars(int stars) { return stars == 1 ? "1 star" : std::to_string(stars) + " stars"; }

void SetText(const platform::Ref<platform::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace

void RequestsMenu::RegisterMethods() {
    Method("Open", &RequestsMenu::Open);
    Method("Take", &RequestsMenu::Take);
    Method("OpenBook", &RequestsMenu::OpenBook);
    for (int i = 0; i < RequestCard::kMoreRequests; ++i)
        Method("ShowOther" + std::to_string(i), [this, i] { ShowOther(i); });
}

void RequestsMenu::Open() { OpenOn(RequestCard::Today()); }

void RequestsMenu::OpenOn(CalendarDay day) {
    shown_ = RequestCard::OfTheDay(day).id;
    const auto more = RequestCard::MoreFor(day);
    // others_ has room for kMoreRequests ids, so MoreFor must not give more than that.
    for (std::size_t i = 0; i < more.size(); ++i) others_[i] = more[i]->id;
    Show();
    if (MenuManager* menus = MenuManager::OfScene()) menus->ShowPopUpMenu(&gameObject());
}

void RequestsMenu::ShowOther(int index) {
    if (index < 0 || index >= RequestCard::kMoreRequests) return;
    // With 4 on the card and 7, 9, 2 in the list, index 1 puts 9 on the card and leaves 7, 4, 2;
    // the same index again undoes it.
    std::swap(shown_, others_[static_cast<std::size_t>(index)]);
    Show();
}

void RequestsMenu::Take() {
    MenuManager* menus = MenuManager::OfScene();
    if (!menus) return;
    // Set before the hand choice opens, and it stays set when there is none to open.
    GlobalVariables::activeRequest = shown_;
    platform::Log::Info("request taken " + std::to_string(shown_));
    menus->ClosePopUpMenu(&gameObject());
    if (handSelection) menus->ShowPopUpMenu(handSelection.get());
    else platform::Log::Warning("RequestsMenu: no hand choice to open");
}

void RequestsMenu::OpenBook() {
    SetText(bookText, BookText());
    if (MenuManager* menus = MenuManager::OfScene(); menus && bookPage) menus->ShowPopUpMenu(bookPage.get());
}

void RequestsMenu::Show() {
    const Request* request = RequestCard::Find(shown_);
    // An unknown id leaves the labels and portrait as they were.
    if (!request) return;
    if (portrait) portrait->sprite = platform::AssetLoader::LoadSprite(PortraitArt(request->client));
    SetText(clientLine, std::string(ClientName(request->client)) + " asks:");
    std::string quoted(1, '"');
    quoted += RequestCard::Sentence(*request);
    quoted += '"';
    SetText(sentence, quoted);
    for (std::size_t i = 0; i < others.size(); ++i)
        if (const Request* other = RequestCard::Find(others_[i])) SetText(others[i], RequestCard::Sentence(*other));
}

std::string_view RequestsMenu::ClientName(int client) {
    return kClientNames[static_cast<std::size_t>(std::clamp(client, 0, RequestCard::kClients - 1))];
}

// Clamps as ClientName does, so name and portrait stay with the same client: -2 gives client 0 for
// both.
std::string RequestsMenu::PortraitArt(int client) {
    return "ui/clients/client_" + std::to_string(std::clamp(client, 0, RequestCard::kClients - 1)) + ".svg";
}

std::string RequestsMenu::BookText() {
    const auto& entries = RequestBook::Entries();
    if (entries.empty())
        return "No requests done yet.\n\nTake a request, design for it and save its picture in the showcase.";
    std::string text = std::to_string(RequestBook::TotalStars()) + " stars";
    if (const int extras = RequestBook::UnlockedExtras(); extras > 0)
        text += ", " + std::to_string(extras) +
                (extras == 1 ? " new background and sparkle" : " new backgrounds and sparkles");
    text += "\n";
    const int shownAtMost = 9;
    int shownCount = 0;
    // Walks back from the end of the book: of 12 entries it visits the last nine, from the twelfth
    // to the fourth.
    for (auto it = entries.rbegin(); it != entries.rend() && shownCount < shownAtMost; ++it, ++shownCount) {
        const Request* request = RequestCard::Find(it->request);
        if (!request) continue;
        text += '\n';
        text += Stars(it->stars);
        text += ": ";
        text += RequestCard::Sentence(*request);
    }
    return text;
}

}  // namespace lacquerly
