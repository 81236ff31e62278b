#include "shell/Rate.h"

#include "platform/Animator.h"
#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "shell/MenuManager.h"

namespace lacquerly {

bool Rate::RatePromptDue() {
    alreadyRated = engine::SettingsStore::GetInt(kAlreadyRatedKey, 0);
    if (alreadyRated != 0) return false;
    appStartedNumber = engine::SettingsStore::GetInt(kStartCounterKey, 0);
    if (appStartedNumber <= 5) return false;
    appStartedNumber = 0;
    engine::SettingsStore::SetInt(kStartCounterKey, 0);
    engine::SettingsStore::Save();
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

void Rate::Start() { rateURL = rateUrlAndroid; }

void Rate::StoreAnswered() {
    alreadyRated = 1;
    engine::SettingsStore::SetInt(kAlreadyRatedKey, 1);
    engine::SettingsStore::Save();
}

void Rate::RateClicked(int star) {
    StoreAnswered();
    StartCoroutine(ActivateStars(star), "ActivateStars");
}

engine::Routine Rate::ActivateStars(int star) {
    ShowStars(star);
    if (rateURL.empty()) engine::Log::Warning("Rate: no store link is set");
    else engine::Application::OpenURL(rateURL);
    co_await engine::WaitForSeconds(kCloseDelay);
    HideRateMenu(engine::GameObject::Find("PopUpRate"));
    co_await engine::NextFrame();
    StoreAnswered();
}

// A star number above 5 names a star that does not exist: logged and skipped.
void Rate::ShowStars(int lit) {
    auto setStar = [](int star, bool on) {
        engine::GameObject* object = engine::GameObject::Find(StarPath(star));
        auto* image = object ? object->GetComponent<engine::Image>() : nullptr;
        if (image) image->SetEnabled(on);
        else engine::Log::Warning("Rate: no star image at \"" + StarPath(star) + "\"");
    };
    for (int star = 1; star <= kStars; ++star) setStar(star, false);
    for (int star = 1; star <= lit; ++star) setStar(star, true);
}

void Rate::NoThanks() {
    StoreAnswered();
    HideRateMenu(engine::GameObject::Find("PopUpRate"));
}

void Rate::ShowRateMenu() {
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->Play("Open");
}

void Rate::HideRateMenu(engine::GameObject* popUp) {
    if (MenuManager* menus = MenuManager::OfScene()) menus->ClosePopUpMenu(popUp);
}

}  // namespace lacquerly
