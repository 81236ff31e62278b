#pragma once
// On the picture dialog's buttons: passes the player's answer to the scene's
// DialogSavePictureManager, found by its object name. The confirming button calls
// SetResult(true) then SetState(false); the refusing one ("ButtonNo", which the back key
// presses) SetResult(false) then SetState(false).
#include "platform/Component.h"

namespace lacquerly {

class DialogSavePictureManager;

class DialogBackPressResult : public platform::Component {
public:
    void SetResult(bool result);
    void SetState(bool state);

private:
    static DialogSavePictureManager* Manager();
};

}  // namespace lacquerly
