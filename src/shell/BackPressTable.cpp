/*
 * Turns a scene name and its list of pop-ups into one back-key action, without carrying it out.
 * Choose tries the open pop-ups first and the scene's own button last, returning at the first
 * match, so the order of its tests is the priority. The two path functions supply the button to
 * press.
 */
#include "shell/BackPressTable.h"

namespace lacquerly {
namespace {

// A pop-up that is itself switched on but sits under an inactive parent counts as closed.
bool IsOpen(const platform::Ref<platform::GameObject>& popUp) { return popUp && popUp->activeInHierarchy(); }

platform::GameObject* LastOpen(const std::vector<platform::Ref<platform::GameObject>>& popUps) {
    for (auto it = popUps.rbegin(); it != popUps.rend(); ++it)
        if (IsOpen(*it)) return it->get();
    return nullptr;
}

}  // namespace

BackPressAction BackPressTable::Choose(const std::string& sceneName,
                                       const std::vector<platform::Ref<platform::GameObject>>& disabledObjects) {
    using Kind = BackPressAction::Kind;
    const bool mainMenu = sceneName == "MainScene";
    // Only the main menu treats the first entry specially. There, with entries 0 and 2 both open,
    // entry 0 is closed first; in another scene the same list answers entry 2.
    if (mainMenu && !disabledObjects.empty() && IsOpen(disabledObjects.front()))
        return {Kind::CloseHandSelection, disabledObjects.front().get(), {}};
    if (platform::GameObject* popUp = LastOpen(disabledObjects))
        return {Kind::AnswerPopUp, popUp, AnswerButtonPath(popUp->name)};
    if (mainMenu) return {Kind::QuitMainMenu, nullptr, {}};
    std::string button = SceneButtonPath(sceneName);
    if (!button.empty()) return {Kind::PressSceneButton, nullptr, button};
    // A scene with no button of its own ends here with the default kind, Nothing.
    return {};
}

std::string BackPressTable::AnswerButtonPath(const std::string& popUpName) {
    if (popUpName == "PopUpMessage") return "AnimationHolder/Body/ButtonsHolder/ButtonOk";
    if (popUpName == "PopUpDialogSavePicture" || popUpName == "PopUpDialog")
        return "AnimationHolder/Body/ButtonsHolder/ButtonNo";
    return "AnimationHolder/Body/ButtonExit";
}

std::string BackPressTable::SceneButtonPath(const std::string& sceneName) {
    if (sceneName == "GameplayHand") return "Canvas/Menu/ButtonsHolder/AnimationHolder/TopButtons/ButtonBack";
    if (sceneName == "GameplayFinger") return "Canvas/Menu/ButtonsHolder/AnimationHolder/MenuLeft/GameplayHand";
    if (sceneName == "FinalScene") return "Canvas/Menu/ButtonsHolder/AnimationHolder/ButtonHome";
    return {};
}

}  // namespace lacquerly
