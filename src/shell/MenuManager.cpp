/*
 * Opens and closes a scene's menus, pop-ups and dialogs, moves between scenes and turns the back
 * key into an action. Whatever must outlast a scene, such as the scene to load, the chosen finger
 * or the hand-selection flag, travels in GlobalVariables. Messages and questions share a path: the
 * texts are written first, then OpenPopUpAt passes the pop-up to ShowPopUpMenu. ClosePopUpMenu
 * leaves the switch-off to a coroutine listed in pendingHides_, so that a reopening can stop it. A
 * yes or no goes to the standing question_ if there is one, otherwise to dialogAnswer.
 */
#include "shell/MenuManager.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "design/DesignAutosave.h"
#include "design/DesignInProgress.h"
#include "design/GlobalVariables.h"
#include "design/MakingOf.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Scheduler.h"
#include "platform/ScrollRect.h"
#include "platform/SettingsStore.h"
#include "platform/Text.h"
#include "shell/AnimEvents.h"
#include "shell/BackPressTable.h"
#include "shell/HandSceneHooks.h"
#include "shell/MainMenuButtons.h"
#include "shell/Rate.h"
#include "shell/SelectionItemsLayout.h"
#include "shell/SoundManager.h"

namespace lacquerly {
namespace {

// Paths below this component's own object, as FindChild takes them. The message and the dialog
// have their texts at the same inner paths, so kHeaderText and kBodyText serve both.
constexpr const char* kMessage = "PopUps/PopUpMessage";
constexpr const char* kDialog = "PopUps/PopUpDialog";
constexpr const char* kHeaderText = "AnimationHolder/Body/HeaderHolder/TextHeader";
constexpr const char* kBodyText = "AnimationHolder/Body/ContentHolder/TextBG/TextMessage";

// A null object gives null without a word; an object that has no Menu is logged. Callers still
// switch such an object on or off, only without its animation.
Menu* MenuOf(platform::GameObject* object) {
    Menu* menu = object ? object->GetComponent<Menu>() : nullptr;
    if (object && !menu) platform::Log::Warning("MenuManager: '" + object->path() + "' has no Menu to open or close");
    return menu;
}

// The child at a path of child indexes, or nullptr.
platform::GameObject* ChildByIndexes(platform::GameObject* object, std::initializer_list<int> indexes) {
    // {1, 0, 0} means the second child, then that one's first child, then the first child again. A
    // step past the last child ends the walk with nullptr; the indexes must not be negative, as
    // only the upper end is tested.
    for (int index : indexes) {
        if (!object || index >= object->childCount()) return nullptr;
        object = object->GetChild(index);
    }
    return object;
}

platform::Image* ImageOf(platform::GameObject* object) {
    return object ? object->GetComponent<platform::Image>() : nullptr;
}

}  // namespace

// Looked up anew on each call and never cached, so a caller gets the manager of the scene running
// now and not one left from an earlier scene.
MenuManager* MenuManager::OfScene(bool logMissing) {
    platform::GameObject* canvas = platform::GameObject::Find("Canvas");
    MenuManager* menus = canvas ? canvas->GetComponent<MenuManager>() : nullptr;
    if (!menus && logMissing) platform::Log::Warning("MenuManager: no \"Canvas\" with a MenuManager in this scene");
    return menus;
}

HandSceneHooks* MenuManager::handSceneManager() const { return HandSceneHooks::On(handSceneObject_.get()); }

bool MenuManager::IsMainScene() { return platform::SceneManager::GetActiveScene().name == "MainScene"; }

// The strings are the names these operations are asked for by, so a C++ method can be renamed
// freely while its string must stay. ResetVariables is static and needs no captured object.
void MenuManager::RegisterMethods() {
    Method("ResetVariables", [] { ResetVariables(); });
    Method("HandSceneResetButon", [this] { HandSceneResetButon(); });
    Method("ButtonClickSound", [this] { ButtonClickSound(); });
    Method("ButtonItemSelectSound", [this] { ButtonItemSelectSound(); });
    Method("StartLoading", [this] { StartLoading(); });
    Method("ActionForwardBack", [this] { ActionForwardBack(); });
    Method("ActionHomeButton", [this] { ActionHomeButton(); });
    Method("ActionStartOver", [this] { ActionStartOver(); });
    Method("ActionChangeBackground", [this] { ActionChangeBackground(); });
}

// --- Scene start ---------------------------------------------------------------------------

// The game follows one pointer: the engine's input has no second touch to switch off.
void MenuManager::Start() {
    if (IsMainScene()) {
        // Counted before the test: starting from 0, the first arrival makes it 1 and plays no
        // uncovering, the second makes it 2 and does.
        ++GlobalVariables::mainSceneLoadCount;
        // The first arrival comes from the splash, which has no cover to take away.
        if (GlobalVariables::mainSceneLoadCount >= 2) UncoverWhenPicturesShown();
        ratePopUp = gameObject().FindChild("PopUps/PopUpRate");
    } else {
        UncoverWhenPicturesShown();
    }
    // This has to come before StartMainMenu, which may open the hand selection or the rate prompt;
    // run afterwards, it would switch off a listed pop-up that had just been opened.
    for (const auto& popUp : disabledObjects)
        if (popUp) popUp->SetActive(false);
    if (IsMainScene()) StartMainMenu();
    if (platform::SceneManager::GetActiveScene().name == "GameplayHand")
        handSceneObject_ = platform::GameObject::Find("HandSceneManager");
    // The player hears once per run that the settings do not reach the disk, in the scene
    // where it happens; the game goes on with them in memory.
    platform::SettingsStore::SetSaveFailureListener([self = platform::Ref<MenuManager>(this)](const std::string&) {
        // The settings store holds this listener, so it keeps a Ref rather than a bare this and
        // does nothing once the manager is gone.
        if (!self) return;
        // The title call only writes its text; the body call after it also opens the pop-up, so
        // the pop-up appears with both texts in place.
        self->ShowPopUpMessageTitleText(kSettingsNotSavedTitle);
        self->ShowPopUpMessageCustomMessageText(kSettingsNotSavedText);
    });
}

// Replaces the listener set in Start with an empty one, so a later failed write is not reported to
// a destroyed manager.
void MenuManager::OnDestroy() { platform::SettingsStore::SetSaveFailureListener({}); }

void MenuManager::StartMainMenu() {
    // Music that is already playing is left alone, so coming back to the menu does not start it
    // again from the beginning.
    if (SoundManager* sound = SoundManager::Instance(); sound && !sound->menuMusicPlaying()) sound->Play_MenuMusic();
    // A one-time request made through ShowHandSelection. It is cleared as soon as it is served,
    // and the early return skips the reset below, so the design variables stay as they are and
    // neither the continue question nor the rate prompt appears.
    if (GlobalVariables::showHandSelection) {
        if (!disabledObjects.empty()) ShowPopUpMenu(disabledObjects.front().get());
        GlobalVariables::showHandSelection = false;
        return;
    }
    ResetVariables();
    GlobalVariables::activeRequest = -1;
    // A new, bare design; a design left unsaved by the last run is asked about first (the
    // rate prompt waits for another start rather than open under the question).
    DesignInProgress::Forget();
    if (DesignInProgress::ContinueOffered()) {
        OfferToContinue();
        return;
    }
    if (Rate::RatePromptDue()) {
        if (ratePopUp) ShowPopUpMenu(ratePopUp.get());
        else platform::Log::Warning("MenuManager: the rate prompt is due but there is no \"PopUps/PopUpRate\"");
    }
}

void MenuManager::OfferToContinue() {
    Ask(
        "Continue your design?", "Your last design was not finished. Pick it up where you left it?",
        [menus = platform::Ref<MenuManager>(this)] {
            // Runs when the player answers, perhaps long after the question was asked, hence the
            // checks on the Ref. The hand scene is loaded only when Continue reports success;
            // otherwise the player stays here and sees a message.
            if (!DesignInProgress::Continue()) {
                if (menus) menus->ShowPopUpMessage("Sorry", "Your last design could not be opened.");
                return;
            }
            if (menus) menus->LoadSceneWithTransition("GameplayHand");
        },
        [] { DesignInProgress::Decline(); });
}

void MenuManager::QuitByPlayer() {
    // Recorded before Quit is requested, so the note that the player chose to leave does not
    // depend on anything running afterwards.
    DesignInProgress::EndedByPlayer();
    platform::Application::Quit();
}

// With no cover in the scene this logs a warning and marks nothing as covered. The state is
// compared as a string_view because comparing two const char* would compare addresses, not
// letters.
void MenuManager::PlayTransition(const char* state) {
    if (transitionScreen) transitionScreen->Play(state);
    else platform::Log::Warning(std::string("MenuManager: no transition cover to play \"") + state + "\"");
    if (transitionScreen && std::string_view(state) == "TransitionArriving")
        platform::SceneManager::SetSceneCovered(true);
}

// The new scene starts behind the opaque cover, which stays until the scene's pictures have
// all been drawn: a scene shown with pictures still being decoded would pop them in.
void MenuManager::UncoverWhenPicturesShown() {
    // The departing state is started first and then put on hold. A cover without AnimEvents has
    // nothing to hold it and departs without waiting for the pictures.
    PlayTransition("TransitionDeparting");
    if (!transitionScreen) return;
    if (auto* events = transitionScreen->gameObject().GetComponent<AnimEvents>()) events->HoldUntilPicturesShown();
}

// --- Scene changes -----------------------------------------------------------------------------

void MenuManager::LoadSceneWithTransition(const std::string& sceneName) {
    // The scene is not loaded here: its name is left in GlobalVariables and the arriving animation
    // is started. The name is stored first so that it is in place for whatever the animation sets
    // off.
    GlobalVariables::sceneToLoad = sceneName;
    PlayTransition("TransitionArriving");
}

void MenuManager::LoadSceneWithFingerIndex(int fingerIndex) {
    // The finger is stored together with the scene name, before the cover starts, so both are set
    // by the time the finger scene is loaded.
    GlobalVariables::currentFingerIndex = fingerIndex;
    GlobalVariables::sceneToLoad = "GameplayFinger";
    PlayTransition("TransitionArriving");
}

// An empty name is turned away before the scene manager is asked. A failed load is reported in the
// log only; the caller gets no result to test.
void MenuManager::LoadScene(const std::string& sceneName) {
    if (sceneName.empty()) {
        platform::Log::Info("Can't load scene: Level name to set");
        return;
    }
    std::string error;
    if (!platform::SceneManager::LoadScene(sceneName, &error)) platform::Log::Info("Can't load scene: " + error);
}

void MenuManager::LoadSceneAsync(const std::string& sceneName) {
    if (sceneName.empty()) {
        platform::Log::Info("Can't load scene: Level name to set");
        return;
    }
    std::string error;
    if (!platform::SceneManager::LoadSceneAsync(sceneName, &error)) platform::Log::Info("Can't load scene: " + error);
}

// --- Menus and pop-ups -------------------------------------------------------------------------

void MenuManager::ShowMenu(platform::GameObject* menu) {
    // One menu is current at a time: the old one goes off at once, with no wait for its closing
    // animation. Passing null therefore closes the current menu and opens nothing.
    if (currentMenu) {
        currentMenu->SetIsOpen(false);
        currentMenu->gameObject().SetActive(false);
    }
    if (!menu) return;
    // The object may also have been closed as a pop-up less than 1.2 s ago; its pending switch-off
    // would otherwise hide the menu just shown.
    CancelPendingHide(menu);
    currentMenu = MenuOf(menu);
    menu->SetActive(true);
    if (currentMenu) currentMenu->SetIsOpen(true);
}

// Switches the object off in the same call, unlike ClosePopUpMenu, which waits for the animation.
// A switch-off still pending is dropped because it has nothing left to do.
void MenuManager::CloseMenu(platform::GameObject* menu) {
    if (!menu) return;
    CancelPendingHide(menu);
    if (Menu* m = MenuOf(menu)) m->SetIsOpen(false);
    menu->SetActive(false);
}

void MenuManager::ShowPopUpMenu(platform::GameObject* popUp) {
    if (!popUp) {
        platform::Log::Warning("MenuManager: ShowPopUpMenu without a pop-up");
        return;
    }
    platform::Log::Info("ShowPopUpMenu::" + popUp->name);
    // Reopened while its closing animation plays: the switch-off due at its end would
    // otherwise take away the pop-up just opened.
    CancelPendingHide(popUp);
    popUp->SetActive(true);
    if (Menu* menu = MenuOf(popUp)) menu->SetIsOpen(true);
}

void MenuManager::ClosePopUpMenu(platform::GameObject* popUp) {
    if (!popUp) return;
    // Closed again while it closes: it still goes off when the first close ends.
    if (IsClosing(popUp)) return;
    // Entries whose coroutine no longer runs are cleared out first. As IsClosing has just returned
    // false, an entry left for this pop-up is such a dead one, so after the push it has exactly
    // one entry.
    std::erase_if(pendingHides_,
                  [](const PendingHide& pending) { return !platform::Scheduler::IsRunning(pending.routine); });
    pendingHides_.push_back({popUp, StartCoroutine(HidePopUp(popUp), "HidePopUp")});
}

// The Ref is taken by value so that it lives in the coroutine across the wait; a pop-up destroyed
// in those 1.2 s is then caught by the test before the switch-off.
platform::Routine MenuManager::HidePopUp(platform::Ref<platform::GameObject> popUp) {
    if (Menu* menu = MenuOf(popUp.get())) menu->SetIsOpen(false);
    co_await platform::WaitForSeconds(kPopUpCloseSeconds);
    // The entry goes before the object is switched off, so anything that runs because of the
    // switch-off already finds IsClosing false.
    std::erase_if(pendingHides_, [&](const PendingHide& pending) { return pending.popUp == popUp; });
    if (popUp) popUp->SetActive(false);
}

// An entry alone is not enough. If its coroutine was stopped elsewhere, no switch-off is coming,
// and counting it as closing would make ClosePopUpMenu return early and leave the pop-up on.
bool MenuManager::IsClosing(const platform::GameObject* popUp) const {
    return popUp && std::any_of(pendingHides_.begin(), pendingHides_.end(), [&](const PendingHide& pending) {
               return pending.popUp.get() == popUp && platform::Scheduler::IsRunning(pending.routine);
           });
}

void MenuManager::CancelPendingHide(const platform::GameObject* popUp) {
    // The predicate also does the stopping, which works because erase_if calls it once for each
    // entry. Forgetting an entry without stopping its coroutine would still switch the pop-up off
    // later.
    std::erase_if(pendingHides_, [&](const PendingHide& pending) {
        if (pending.popUp.get() != popUp) return false;
        StopCoroutine(pending.routine);
        return true;
    });
}

void MenuManager::EnableObject(platform::GameObject* object) {
    if (object && !object->activeSelf()) object->SetActive(true);
}

void MenuManager::DisableObject(platform::GameObject* object) {
    platform::Log::Info("Disable Object");
    if (object && object->activeSelf()) object->SetActive(false);
}

// --- Messages and dialogs ----------------------------------------------------------------------

void MenuManager::ShowMessage(const std::string& text) { platform::Log::Info(text); }

// Joins the two parts into one path, for example
// "PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader". A missing label is logged
// and skipped, so the pop-up still opens with whatever text it had.
void MenuManager::SetPopUpText(const std::string& popUp, const char* textPath, const std::string& text) {
    const std::string path = popUp + "/" + textPath;
    platform::GameObject* object = gameObject().FindChild(path);
    platform::Text* label = object ? object->GetComponent<platform::Text>() : nullptr;
    if (!label) {
        platform::Log::Warning("MenuManager: no text at \"" + path + "\"");
        return;
    }
    label->text = text;
}

void MenuManager::OpenPopUpAt(const std::string& popUp) {
    platform::GameObject* object = gameObject().FindChild(popUp);
    if (!object) {
        platform::Log::Warning("MenuManager: no pop-up \"" + popUp + "\"");
        return;
    }
    ShowPopUpMenu(object);
}

void MenuManager::ShowPopUpMessage(const std::string& title, const std::string& text) {
    SetPopUpText(kMessage, kHeaderText, title);
    SetPopUpText(kMessage, kBodyText, text);
    OpenPopUpAt(kMessage);
}

// Does not open the pop-up. Call it before ShowPopUpMessageCustomMessageText, which writes the
// body and opens it.
void MenuManager::ShowPopUpMessageTitleText(const std::string& title) { SetPopUpText(kMessage, kHeaderText, title); }

void MenuManager::ShowPopUpMessageCustomMessageText(const std::string& text) {
    SetPopUpText(kMessage, kBodyText, text);
    OpenPopUpAt(kMessage);
}

void MenuManager::ShowPopUpDialog(const std::string& title, const std::string& text) {
    // Drops a standing question with neither of its answers called, so the buttons of this dialog
    // reach dialogAnswer and not the callbacks of the question it replaces.
    question_.reset();
    SetPopUpText(kDialog, kHeaderText, title);
    SetPopUpText(kDialog, kBodyText, text);
    OpenPopUpAt(kDialog);
}

void MenuManager::ShowPopUpDialogTitleText(const std::string& title) { SetPopUpText(kDialog, kHeaderText, title); }

void MenuManager::ShowPopUpDialogCustomMessageText(const std::string& text) {
    question_.reset();
    SetPopUpText(kDialog, kBodyText, text);
    OpenPopUpAt(kDialog);
}

void MenuManager::Ask(const std::string& title, const std::string& text, std::function<void()> yes,
                      std::function<void()> no) {
    SetPopUpText(kDialog, kHeaderText, title);
    SetPopUpText(kDialog, kBodyText, text);
    platform::Log::Info("MenuManager: asked \"" + title + "\"");
    OpenPopUpAt(kDialog);
    // Overwrites an earlier question that was never answered; neither of its callbacks runs.
    question_ = std::make_unique<Question>(Question{std::move(yes), std::move(no)});
}

void MenuManager::AnswerDialog(bool yes) {
    if (question_) {
        // Taken off first: an answer may ask the next question.
        const std::unique_ptr<Question> answered = std::move(question_);
        platform::Log::Info(std::string("MenuManager: answered ") + (yes ? "yes" : "no"));
        // The local pointer keeps both callbacks alive while one runs, even if that one calls Ask
        // and fills question_ again. An empty callback is skipped: "Start over?" passes no second
        // one, so answering no changes nothing.
        if (const std::function<void()>& answer = yes ? answered->yes : answered->no) answer();
        return;
    }
    // Reached only with no question standing, so a dialog opened by Ask never falls through to the
    // scene's own handler.
    if (dialogAnswer) dialogAnswer(yes);
}

// Nothing closes the overlay: the next scene load takes it away.
void MenuManager::StartLoading() {
    platform::GameObject* loading = gameObject().FindChild("LoadingMenu");
    if (!loading) {
        platform::Log::Warning("MenuManager: no \"LoadingMenu\"");
        return;
    }
    loading->SetActive(true);
    platform::GameObject* holder = gameObject().FindChild("LoadingMenu/AnimationHolder");
    if (auto* animator = holder ? holder->GetComponent<platform::Animator>() : nullptr) animator->Play("Arriving");
}

// --- Selection pop-up --------------------------------------------------------------------------

void MenuManager::ShowSelectionPopUp(const ContentDataAssetPtr& group) {
    platform::Log::Info("ShowSelectionPopUp");
    // Stops a fill that is still under way; otherwise two coroutines would take turns writing
    // different groups into the same buttons.
    if (crtn) StopCoroutine(crtn);
    crtn = StartCoroutine(FillSelectionPopUp(group), "FillSelectionPopUp");
}

// One step per frame end, so the pop-up opens already filled four frame ends later.
platform::Routine MenuManager::FillSelectionPopUp(ContentDataAssetPtr group) {
    // The group is a by-value parameter, so the coroutine holds its own pointer to it across all
    // the waits below.
    GlobalVariables::currentSelectionGroup = group;
    co_await platform::EndOfFrame();

    platform::GameObject* popUp = selectionPopUp.get();
    platform::GameObject* titleHolder = ChildByIndexes(popUp, {1, 0, 0});
    // Without a group the title picture is cleared, and the loop further down hides every item
    // button.
    if (platform::Image* title = ImageOf(titleHolder)) title->sprite = group ? group->title : nullptr;
    else platform::Log::Warning("MenuManager: the selection pop-up has no title image at child 1/0/0");
    co_await platform::EndOfFrame();

    if (itemsHolder) {
        // With 13 children there are 12 item buttons; a group of 9 pictures fills 0 to 8 and hides
        // 9 to 11. Pictures beyond the last button are not placed by this loop. An empty holder
        // gives -1 and the loop does not run.
        const int items = itemsHolder->childCount() - 1;  // the last child is not an item
        for (int k = 0; k < items; ++k) {
            platform::GameObject* item = itemsHolder->GetChild(k);
            const bool hasPicture = group && k < static_cast<int>(group->content.size());
            // A group with fewer pictures than buttons hides the buttons it cannot fill.
            item->SetActive(hasPicture);
            if (!hasPicture) continue;
            if (platform::Image* image = ImageOf(item)) image->sprite = group->content[static_cast<std::size_t>(k)];
            if (auto* button = item->GetComponent<platform::Button>()) {
                // Makes a filled button pressable again, whatever state it was left in before.
                button->SetEnabled(true);
                button->interactable = true;
            }
        }
        // Runs after the buttons have been filled and switched on or off, and only with a group,
        // because the pointer is dereferenced.
        if (auto* layout = itemsHolder->GetComponent<SelectionItemsLayout>(); layout && group) layout->Arrange(*group);
    }
    co_await platform::EndOfFrame();

    // Tied to the group's name: renaming the "Bracelets" group would silently stop the remove mark
    // from being shown.
    if (group && group->name == "Bracelets")
        if (HandSceneHooks* hand = handSceneManager(); hand && hand->BraceletWorn()) hand->ShowBraceletRemoveMark();
    co_await platform::EndOfFrame();

    ShowPopUpMenu(popUp);

    // Each group opens at its first row, wherever the list was left the last time. The list
    // is measured on the screen, so this waits for the opening to put the pop-up there.
    co_await platform::EndOfFrame();
    if (platform::GameObject* view = itemsHolder ? itemsHolder->parent() : nullptr)
        if (auto* scroll = view->GetComponent<platform::ScrollRect>()) scroll->SetVerticalNormalizedPosition(1.0f);
    // Cleared at the end so that the next ShowSelectionPopUp does not try to stop a coroutine that
    // has already finished.
    crtn = {};
}

// --- Design ------------------------------------------------------------------------------------

void MenuManager::ShowHandSelection(bool show) { GlobalVariables::showHandSelection = show; }

void MenuManager::SelectHand(int handIndex) {
    GlobalVariables::currentSkin = handIndex;
    GlobalVariables::handTattooData->clear();
    // The removal is passed to MakingOf only if a bracelet was on, so this must be tested before
    // the pointer is reset on the next line.
    if (GlobalVariables::currentBracelet) MakingOf::Bracelet(nullptr);
    GlobalVariables::currentBracelet.reset();
    MakingOf::Tattoos({});
}

void MenuManager::SetNailShapeIndex(int shapeIndex) {
    GlobalVariables::currentNailShape = shapeIndex;
    for (const auto& texture : GlobalVariables::nailTextures)
        if (texture) {
            // A single nail with a texture is enough to ask. ShowPopUpDialog clears question_, so
            // the answer goes to dialogAnswer, and this method returns without resetting the
            // nails.
            ShowPopUpDialog("Warning!", "Changing nail shapes will cause all nails to be reset! Continue?");
            return;
        }
    // Reached when no nail has a texture: nothing painted would be lost, so the hand is reset
    // without asking.
    HandSceneHooks* hand = HandSceneHooks::On(platform::GameObject::Find("HandSceneManager"));
    if (hand) hand->ResetNailShapesAndTextures();
    else platform::Log::Warning("MenuManager: no \"HandSceneManager\" to reset the nail shapes");
}

// Empties the design shared through GlobalVariables but leaves currentSkin alone, so the chosen
// hand survives a reset. The decoration and tattoo lists are emptied in place, not replaced, so
// their pointers stay valid for whoever holds them.
void MenuManager::ResetVariables() {
    GlobalVariables::currentNailShape = 0;
    for (int finger = 0; finger < GlobalVariables::kFingerCount; ++finger) {
        GlobalVariables::nailTextures[finger].reset();
        GlobalVariables::nailFinishes[finger] = {};
        if (auto& decorations = GlobalVariables::nailDecoDataPerFinger[finger]) decorations->clear();
        GlobalVariables::savedRings[finger].reset();
    }
    if (GlobalVariables::handTattooData) GlobalVariables::handTattooData->clear();
    GlobalVariables::currentBracelet.reset();
    MakingOf::StartAfresh();
}

void MenuManager::HandSceneResetButon() {
    // With no work at risk there is nothing to ask about and the hand is wiped at once. Otherwise
    // only a yes reaches StartOver.
    if (!DesignInProgress::WorkAtRisk(DesignAutosave::LiveEditsOfScene())) {
        StartOver();
        return;
    }
    Ask("Start over?", "This design is not in My designs. Wipe the whole hand and start again?",
        [menus = platform::Ref<MenuManager>(this)] {
            if (menus) menus->StartOver();
        });
}

void MenuManager::StartOver() {
    // The variables are cleared before the load so that the reloaded hand scene starts from an
    // empty design. LoadScene is called directly, so no transition cover is played.
    ResetVariables();
    DesignInProgress::Forget();
    LoadScene("GameplayHand");
}

// --- Sounds and adverts ------------------------------------------------------------------------

void MenuManager::ButtonClickSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_ButtonClick();
}

void MenuManager::ButtonItemSelectSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_ItemSelect();
}

void MenuManager::ActionForwardBack() { platform::Log::Info("Call Ads"); }
void MenuManager::ActionHomeButton() { platform::Log::Info("Call Ads"); }
void MenuManager::ActionStartOver() { platform::Log::Info("Call Ads"); }
void MenuManager::ActionChangeBackground() { platform::Log::Info("Call Ads"); }

// --- Back key ----------------------------------------------------------------------------------

void MenuManager::Update() {
    if (platform::Input::backPressed()) AnswerBackPress();
}

void MenuManager::AnswerBackPress() {
    const BackPressAction action = BackPressTable::Choose(platform::SceneManager::GetActiveScene().name, disabledObjects);
    switch (action.kind) {
        case BackPressAction::Kind::CloseHandSelection: CloseMenu(action.popUp); break;
        case BackPressAction::Kind::AnswerPopUp:
            // Here buttonPath is relative to the pop-up, so it is looked up below it and joined to
            // the pop-up's path only for the log. For PressSceneButton the same field is searched
            // in the whole scene.
            PressButton(action.popUp->FindChild(action.buttonPath), action.popUp->path() + "/" + action.buttonPath);
            break;
        case BackPressAction::Kind::QuitMainMenu:
            // With the main menu's panels in the scene, leaving goes through them: the first
            // press offers the rate-us or leave-the-game panel, whose buttons quit.
            if (mainMenuPanels && mainMenuPanels->isActiveAndEnabled()) mainMenuPanels->AnswerBackKey();
            else QuitByPlayer();
            break;
        case BackPressAction::Kind::PressSceneButton:
            PressButton(platform::GameObject::Find(action.buttonPath), action.buttonPath);
            break;
        case BackPressAction::Kind::Nothing: break;
    }
    platform::Log::Info("Back pressed");
}

// Goes through the button's own click, so the back key does what is bound to that button instead
// of repeating it here. The text in where is used only for the warning.
void MenuManager::PressButton(platform::GameObject* object, const std::string& where) {
    auto* button = object ? object->GetComponent<platform::Button>() : nullptr;
    if (!button) {
        platform::Log::Warning("MenuManager: no button at \"" + where + "\" for the back key");
        return;
    }
    button->InvokeClick();
}

}  // namespace lacquerly
