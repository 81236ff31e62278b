#pragma once
// Sits on the selection pop-up: an item button's press goes to the editor operation that
// owns the catalogue group shown (SelectionDispatch), and the pop-up closes.
#include <map>
#include <string>

#include "platform/Component.h"
#include "shell/SelectionDispatch.h"

namespace lacquerly {

class SelectionManager : public platform::Component {
public:
    static constexpr const char* kNoRow = "Nepostojeci string!";

    // The scene's targets of the dispatch rows (PaintSetUp, FingerSceneManager,
    // TattooControll, HandSceneManager), looked up once the scene is built.
    void Awake() override;

    // The press of item `buttonIndex` of GlobalVariables::currentSelectionGroup; ignored
    // while the pop-up is closing (after a pick, until it opens again).
    void SelectionButtonClick(int buttonIndex);

private:
    void Dispatch(const std::string& groupName, int buttonIndex);
    void ClosePopUp();

    std::map<std::string, SelectionDispatch::Operation> operations_;
};

}  // namespace lacquerly
