#pragma once
// How the desktop knows the game's windows: the application id its menu entry is named after
// (given to the window as its class, by which the desktop pairs the window with the entry and
// its icon), and the icon the window itself shows (an SVG asset, rasterised when the window
// opens). Set once by main before the engine starts; without them a window has the system's.
#include <string>

namespace platform {

class AppIdentity {
public:
    static void Set(std::string appId, std::string iconAsset);
    static std::string appId();      // "com.lacquerly.game"; "" when not set
    static std::string iconAsset();  // "ui/icon/icon.svg"; "" when not set
};

}  // namespace platform
