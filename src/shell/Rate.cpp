/*
 * Decides when a rating pop-up is due and handles its answers. RatePromptDue checks the stored
 * flag and the start counter; a star press or a no-thanks stores the flag through StoreAnswered,
 * which ends the schedule. A star press also starts a routine that lights the stars, opens the
 * link and closes the pop-up after a short wait.
 */
#include "shell/Rate.h"

#include "platform/Animator.h"
#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "shell/MenuManager.h"

namespace lacquerly {

// Asking changes the counter: at 6 it goes back to 0 and the answer is true, so a second call
// straight after gives false; at 5 nothing is written.
bool Rate::RatePromptDue() {
    alreadyRated = platform::SettingsStore::GetInt(kAlreadyRatedKey, 0);
    if (alreadyRated != 0) return false;
    appStartedNumber = platform::SettingsStore::GetInt(kStartCounterKey, 0);
    if (appStartedNumber <= 5) return false;
    appStartedNumber = 0;
    platform::SettingsStore::SetInt(kStartCounterKey, 0);
    platform::SettingsStore::Save();
    return true;
}

std::string Rate::StarPath(int star) {
    const std::string i = std::to_string(star);
    return "Canvas/PopUps/PopUpRate/AnimationHolder/Body/ContentHolder/StarsHolder/StarBG" + i + "/Star" + i;
}

void Rate::RegisterMethods() {
    Method("NoThanks", &Rate::NoThanks);
    Method("ShowRateMenu", &Rate::ShowRateMenu);
    for (int star = 1; star <= kStars; ++star)
        Method("RateClicked" + std::to_string(star), [this, star] { RateClicked(star); });
}

// Until this has run rateURL is empty, and a star press logs a warning instead of opening a link.
void Rate::Start() { rateURL = rateUrlAndroid; }

void Rate::StoreAnswered() {
    alreadyRated = 1;
    platform::SettingsStore::SetInt(kAlreadyRatedKey, 1);
    platform::SettingsStore::Save();
}

void Rate::RateClicked(int star) {
    // Stored before the routine starts, so the answer is kept even if the wait is cut short.
    StoreAnswered();
    StartCoroutine(ActivateStars(star), "ActivateStars");
}

platform::Routine Rate::ActivateStars(int star) {
    ShowStars(star);
    if (rateURL.empty()) platform::Log::Warning("Rate: no store link is set");
    else platform::Application::OpenURL(rateURL);
    co_await platform::WaitForSeconds(kCloseDelay);
    HideRateMenu(platform::GameObject::Find("PopUpRate"));
    co_await platform::NextFrame();
    StoreAnswered();
}

// A star number above 5 names a star that does not exist: logged and skipped.
void Rate::ShowStars(int lit) {
    auto setStar = [](int star, bool on) {
        platform::GameObject* object = platform::GameObject::Find(StarPath(star));
        auto* image = object ? object->GetComponent<platform::Image>() : nullptr;
        if (image) image->SetEnabled(on);
        else platform::Log::Warning("Rate: no star image at \"" + StarPath(star) + "\"");
    };
    // All off first, so a 3 after an earlier 5 leaves only 1 to 3 lit.
    for (int star = 1; star <= kStars; ++star) setStar(star, false);
    for (int star = 1; star <= lit; ++star) setStar(star, true);
}

void Rate::NoThanks() {
    StoreAnswered();
    HideRateMenu(platform::GameObject::Find("PopUpRate"));
}

void Rate::ShowRateMenu() {
    if (auto* animator = gameObject().GetComponent<platform::Animator>()) animator->Play("Open");
}

void Rate::HideRateMenu(platform::GameObject* popUp) {
    if (MenuManager* menus = MenuManager::OfScene()) menus->ClosePopUpMenu(popUp);
}

}  // namespace lacquerly
