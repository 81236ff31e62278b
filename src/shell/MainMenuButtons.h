#pragma once
// The main menu's panels and outside links. The back key offers the rate-us panel to a
// player who has not yet followed the rate-us link, and the leave-the-game panel once they
// have; the next press closes it. The privacy notice shows at the start until the player has
// closed it once; while it is up the back key opens no panel.
//
// In a scene with a MenuManager the back key reaches these panels through it, once no
// pop-up is open (MenuManager::AnswerBackPress); without one, the panels read the key.
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

namespace lacquerly {

class MainMenuButtons : public platform::Component {
public:
    static constexpr const char* kRateUsKey = "rateus";
    static constexpr const char* kPrivacyKey = "privacy";

    platform::Ref<platform::GameObject> ExistPanel;  // leave the game
    platform::Ref<platform::GameObject> RateUs;
    platform::Ref<platform::GameObject> GDPRPanel;  // the privacy notice
    bool ispanel = false;                           // a back-key panel or the notice is up

    // The three links, read when pressed (settings of the advert configuration).
    std::function<std::string()> moreGamesLink;
    std::function<std::string()> rateUsLink;
    std::function<std::string()> privacyPolicyLink;

    // The back key: closes a panel that is up, or offers one.
    void AnswerBackKey();

    void ClosePanel();
    void ExitApplication();
    void RateUsPanelOpen();
    void CloseGDPRPanel();
    void MoreGames();
    void RateUsLink();
    void PrivacyPolicyLink();

    void RegisterMethods() override;
    void Start() override;
    void Update() override;

private:
    static void Show(const platform::Ref<platform::GameObject>& panel, bool show);
    // True when the link was handed to the system.
    static bool Open(const std::function<std::string()>& link, const char* what);
};

}  // namespace lacquerly
