#pragma once
// A scene shown before the splash moves on to it through LoadSpashScreen.
#include "platform/Component.h"

namespace lacquerly {

class IntroLoading : public platform::Component {
public:
    void RegisterMethods() override;
    // Loads "Splash" at once.
    void LoadSpashScreen();
};

}  // namespace lacquerly
