#pragma once
// What the device's back key does in a scene, decided row by row (first row that applies):
//
//   1  "MainScene", its hand-selection pop-up (disabledObjects[0]) open  close it at once
//   2  any pop-up of disabledObjects open (the last listed wins)           press its answer
//   3  "MainScene", nothing open                                           quit (or panels)
//   4  "GameplayHand", nothing open                                        press ButtonBack
//   5  "GameplayFinger", nothing open                                      press GameplayHand
//   6  "FinalScene", nothing open                                          press ButtonHome
//
// A pop-up's answer is the button a tap on it would press: OK on messages, No on yes/no
// dialogs, the exit button on every other pop-up.
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Object.h"

namespace lacquerly {

struct BackPressAction {
    enum class Kind { CloseHandSelection, AnswerPopUp, QuitMainMenu, PressSceneButton, Nothing };
    Kind kind = Kind::Nothing;
    platform::GameObject* popUp = nullptr;  // rows 1 and 2
    std::string buttonPath;                 // row 2: below the pop-up; rows 4-6: from the scene root
};

class BackPressTable {
public:
    static BackPressAction Choose(const std::string& sceneName,
                                  const std::vector<platform::Ref<platform::GameObject>>& disabledObjects);
    // The button below a pop-up that a back press presses.
    static std::string AnswerButtonPath(const std::string& popUpName);
    // The scene's own back, return or home button; "" for scenes without one.
    static std::string SceneButtonPath(const std::string& sceneName);
};

}  // namespace lacquerly
