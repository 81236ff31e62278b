#pragma once
// The rate prompt: a pop-up with five stars, a no-thanks answer and the store link, shown on
// a schedule counted in game starts until the player answers.
//
// Schedule (RatePromptDue, run by the main menu's start without a hand-selection request):
// with no answer stored, a start counter above 5 is set back to 0 and the prompt opens, so
// it shows on the 6th run and then every 6th run after, until a star or no-thanks is pressed.
//
// Star i (1-5) is the image at
// "Canvas/PopUps/PopUpRate/AnimationHolder/Body/ContentHolder/StarsHolder/StarBG<i>/Star<i>".
#include <string>

#include "platform/Component.h"

namespace platform {
class GameObject;
}

namespace lacquerly {

class Rate : public platform::Component {
public:
    static constexpr const char* kStartCounterKey = "appStartedNumber";
    static constexpr const char* kAlreadyRatedKey = "alreadyRated";
    static constexpr int kStars = 5;
    static constexpr float kCloseDelay = 0.5f;

    // Copies of the stored values, taken by the schedule and written by the answers.
    static inline int appStartedNumber = 0;
    static inline int alreadyRated = 0;

    // Store links (scene-editor values); only the Android one is used.
    std::string rateUrlAndroid;
    std::string rateUrlIOS;
    std::string rateUrlWinPhone;
    std::string rateUrlWinStore;
    std::string rateUrlMAC;

    // The schedule: true when the prompt should open now (and the counter was set back).
    static bool RatePromptDue();
    static std::string StarPath(int star);

    void RateClicked(int star);  // the star buttons, 1-5
    platform::Routine ActivateStars(int star);
    void NoThanks();
    void ShowRateMenu();                             // plays "Open" on its own object
    void HideRateMenu(platform::GameObject* popUp);  // closes through the scene's MenuManager

    void RegisterMethods() override;
    void Start() override;

private:
    static void StoreAnswered();
    static void ShowStars(int lit);

    std::string rateURL;
};

}  // namespace lacquerly
