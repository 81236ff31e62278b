#include "shell/MainMenuButtons.h"

#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "shell/MenuManager.h"

namespace lacquerly {

void MainMenuButtons::RegisterMethods() {
    Method("ClosePanel", &MainMenuButtons::ClosePanel);
    Method("ExitApplication", &MainMenuButtons::ExitApplication);
    Method("RateUsPanelOpen", &MainMenuButtons::RateUsPanelOpen);
    Method("CloseGDPRPanel", &MainMenuButtons::CloseGDPRPanel);
    Method("MoreGames", &MainMenuButtons::MoreGames);
    Method("RateUsLink", &MainMenuButtons::RateUsLink);
    Method("PrivacyPolicyLink", &MainMenuButtons::PrivacyPolicyLink);
}

void MainMenuButtons::Start() {
    if (platform::SettingsStore::GetInt(kPrivacyKey, 0) == 0) {
        Show(GDPRPanel, true);
        ispanel = true;
    }
}

void MainMenuButtons::Update() {
    if (platform::Input::backPressed() && !MenuManager::OfScene(/*logMissing=*/false)) AnswerBackKey();
}

void MainMenuButtons::AnswerBackKey() {
    if (ispanel) {
        ClosePanel();
        return;
    }
    // Nothing opens under the privacy notice, where it would wait unseen for the notice to go.
    if (GDPRPanel && GDPRPanel->activeInHierarchy()) return;
    ispanel = true;
    if (platform::SettingsStore::GetInt(kRateUsKey, 0) != 0) Show(ExistPanel, true);
    else Show(RateUs, true);
}

// The privacy notice stays: only its own button closes it.
void MainMenuButtons::ClosePanel() {
    Show(RateUs, false);
    Show(ExistPanel, false);
    ispanel = false;
}

void MainMenuButtons::ExitApplication() { MenuManager::QuitByPlayer(); }

void MainMenuButtons::RateUsPanelOpen() { Show(RateUs, true); }

void MainMenuButtons::CloseGDPRPanel() {
    platform::SettingsStore::SetInt(kPrivacyKey, 1);
    Show(GDPRPanel, false);
}

void MainMenuButtons::MoreGames() { Open(moreGamesLink, "more games"); }

// Only a player who really reached the store counts as having followed the link: with no
// link set, or one the system could not open, the rate-us panel keeps coming back.
void MainMenuButtons::RateUsLink() {
    if (Open(rateUsLink, "rate us")) platform::SettingsStore::SetInt(kRateUsKey, 1);
}

void MainMenuButtons::PrivacyPolicyLink() { Open(privacyPolicyLink, "privacy policy"); }

void MainMenuButtons::Show(const platform::Ref<platform::GameObject>& panel, bool show) {
    if (panel) panel->SetActive(show);
}

bool MainMenuButtons::Open(const std::function<std::string()>& link, const char* what) {
    const std::string url = link ? link() : std::string();
    if (url.empty()) {
        platform::Log::Warning(std::string("MainMenuButtons: no ") + what + " link is set");
        return false;
    }
    return platform::Application::OpenURL(url);
}

}  // namespace lacquerly
