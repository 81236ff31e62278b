#pragma once
// The shell of every scene after the splash, on the UI root "Canvas": scene changes behind
// the transition cover, menus, pop-ups, messages and yes/no dialogs, the back key, the
// design reset on coming back to the main menu, the selection pop-up's filling, and the
// small operations the scenes' buttons are bound to. Others reach it with OfScene().
//
// Objects it finds below its own object: "PopUps/PopUpMessage" and "PopUps/PopUpDialog"
// with their texts at "AnimationHolder/Body/HeaderHolder/TextHeader" and
// "AnimationHolder/Body/ContentHolder/TextBG/TextMessage", "LoadingMenu" and
// "LoadingMenu/AnimationHolder" (state "Arriving"), and in the main menu "PopUps/PopUpRate".
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "design/ContentDataAsset.h"
#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "shell/Menu.h"

namespace lacquerly {

class HandSceneHooks;
class MainMenuButtons;

class MenuManager : public platform::Component {
public:
    static constexpr float kPopUpCloseSeconds = 1.2f;
    // The message of a settings write that failed, shown once per run.
    static constexpr const char* kSettingsNotSavedTitle = "SETTINGS NOT SAVED";
    static constexpr const char* kSettingsNotSavedText =
        "Your settings could not be written to the device. They hold until the game is closed.";

    // --- Scene-editor fields
    platform::Ref<platform::Animator> transitionScreen;                // "TransitionArriving", "TransitionDeparting"
    platform::Ref<Menu> currentMenu;                                   // the menu last opened with ShowMenu
    std::vector<platform::Ref<platform::GameObject>> disabledObjects;  // the pop-ups; in the main menu [0] is hand selection
    platform::Ref<platform::GameObject> selectionPopUp;
    platform::Ref<platform::GameObject> itemsHolder;  // N children: N-1 item buttons and a spare last one
    // The main menu's back-key panels (leave the game / rate us), when the scene has them.
    platform::Ref<MainMenuButtons> mainMenuPanels;

    // --- Looked up when the scene starts
    HandSceneHooks* handSceneManager() const;       // "GameplayHand" only
    platform::Ref<platform::GameObject> ratePopUp;  // "MainScene" only
    platform::RoutineHandle crtn;                   // the selection fill still running

    // The MenuManager on "Canvas" of the running scene, or nullptr (logged unless quiet).
    static MenuManager* OfScene(bool logMissing = true);

    // --- Scene changes
    void LoadSceneWithTransition(const std::string& sceneName);
    void LoadSceneWithFingerIndex(int fingerIndex);
    void LoadScene(const std::string& sceneName);       // at once, no transition
    void LoadSceneAsync(const std::string& sceneName);  // in the background, no transition

    // --- Menus and pop-ups
    void ShowMenu(platform::GameObject* menu);
    void CloseMenu(platform::GameObject* menu);
    // A pop-up closed with ClosePopUpMenu stays on for 1.2 s while its closing animation
    // plays. Opening it again in that time (ShowPopUpMenu, ShowMenu) cancels the pending
    // switch-off; closing it again leaves the first one's time standing.
    void ShowPopUpMenu(platform::GameObject* popUp);
    void ClosePopUpMenu(platform::GameObject* popUp);  // closing animation, off 1.2 s later
    platform::Routine HidePopUp(platform::Ref<platform::GameObject> popUp);
    // True from ClosePopUpMenu until the pop-up is switched off or opened again: its buttons
    // are still on the screen but its answer has been given.
    bool IsClosing(const platform::GameObject* popUp) const;
    void EnableObject(platform::GameObject* object);
    void DisableObject(platform::GameObject* object);

    // --- Messages and dialogs
    void ShowMessage(const std::string& text);  // to the log
    void ShowPopUpMessage(const std::string& title, const std::string& text);
    void ShowPopUpMessageTitleText(const std::string& title);
    void ShowPopUpMessageCustomMessageText(const std::string& text);
    void ShowPopUpDialog(const std::string& title, const std::string& text);
    void ShowPopUpDialogTitleText(const std::string& title);
    void ShowPopUpDialogCustomMessageText(const std::string& text);
    void StartLoading();

    // A question in the yes/no dialog whose answers are these two (either may be empty).
    // It stands until it is answered: the dialog's buttons, or the back key, which presses
    // no. A dialog opened with ShowPopUpDialog while it stands replaces it.
    void Ask(const std::string& title, const std::string& text, std::function<void()> yes, std::function<void()> no = {});
    bool questionPending() const { return static_cast<bool>(question_); }
    // The dialog's buttons: the standing question's answer, or else the scene's own answer
    // to the dialogs it opens with ShowPopUpDialog (dialogAnswer).
    void AnswerDialog(bool yes);
    std::function<void(bool)> dialogAnswer;

    // --- Selection pop-up
    void ShowSelectionPopUp(const ContentDataAssetPtr& group);

    // --- Design
    void ShowHandSelection(bool show);
    void SelectHand(int handIndex);
    void SetNailShapeIndex(int shapeIndex);
    static void ResetVariables();
    // Start over in the hand scene: asks first when the design has work on it that the album
    // does not hold ("Start over?"), then clears the design and reloads the scene.
    void HandSceneResetButon();
    // The same without asking.
    void StartOver();
    // The main menu after the splash, when the last run was ended with a design in progress
    // unkept: "Continue your design?" (yes: it opens in the hand scene; no: it goes).
    void OfferToContinue();
    // The player leaves the game through its own buttons: nothing is offered next time.
    static void QuitByPlayer();

    // --- Sounds and adverts
    void ButtonClickSound();
    void ButtonItemSelectSound();
    void ActionForwardBack();
    void ActionHomeButton();
    void ActionStartOver();
    void ActionChangeBackground();

    // --- Back key
    // Answers one back press by the table of BackPressTable.h.
    void AnswerBackPress();

    void RegisterMethods() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StartMainMenu();
    platform::Routine FillSelectionPopUp(ContentDataAssetPtr group);
    void SetPopUpText(const std::string& popUp, const char* textPath, const std::string& text);
    void OpenPopUpAt(const std::string& popUp);
    void PressButton(platform::GameObject* button, const std::string& where);
    void PlayTransition(const char* state);
    void UncoverWhenPicturesShown();
    static bool IsMainScene();

    // Stops and forgets the pending switch-off of `popUp`, if it has one.
    void CancelPendingHide(const platform::GameObject* popUp);

    platform::Ref<platform::GameObject> handSceneObject_;
    struct PendingHide {
        platform::Ref<platform::GameObject> popUp;
        platform::RoutineHandle routine;
    };
    std::vector<PendingHide> pendingHides_;
    struct Question {
        std::function<void()> yes;
        std::function<void()> no;
    };
    std::unique_ptr<Question> question_;
};

}  // namespace lacquerly
