#include "shell/SelectionManager.h"

#include "design/GlobalVariables.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "shell/MenuManager.h"

namespace lacquerly {

void SelectionManager::Awake() {
    for (const SelectionDispatch::Row& row : SelectionDispatch::rows())
        operations_[row.groupName] = row.bind ? row.bind() : SelectionDispatch::Operation{};
}

void SelectionManager::SelectionButtonClick(int buttonIndex) {
    // The items stay under the finger while the closing animation plays: only the first
    // pick of an opening counts, until the pop-up opens again.
    MenuManager* menus = MenuManager::OfScene(/*logMissing=*/false);
    if (menus && menus->IsClosing(&gameObject())) {
        platform::Log::Info("SelectionManager: the pop-up is closing; item " + std::to_string(buttonIndex) + " not taken");
        return;
    }
    platform::Log::Info("click on SelectionButtonClickNo Is:: " + std::to_string(buttonIndex));
    const ContentDataAssetPtr& group = GlobalVariables::currentSelectionGroup;
    const std::string name = SelectionDispatch::ToLower(group ? group->name : std::string());
    Dispatch(name, buttonIndex);
    platform::Log::Info("Case No::" + name);
    ClosePopUp();
}

void SelectionManager::Dispatch(const std::string& groupName, int buttonIndex) {
    const SelectionDispatch::Row* row = SelectionDispatch::Find(groupName);
    if (!row) {
        platform::Log::Info(kNoRow);
        return;
    }
    // A row added after this scene was built is bound on its first use.
    auto bound = operations_.find(groupName);
    if (bound == operations_.end())
        bound = operations_.emplace(groupName, row->bind ? row->bind() : SelectionDispatch::Operation{}).first;
    if (!bound->second) {
        platform::Log::Warning("SelectionManager: the group \"" + groupName +
                               "\" belongs to an editor that is not in this scene; item skipped");
        return;
    }
    bound->second(buttonIndex);
}

void SelectionManager::ClosePopUp() {
    if (MenuManager* menus = MenuManager::OfScene()) menus->ClosePopUpMenu(&gameObject());
}

}  // namespace lacquerly
