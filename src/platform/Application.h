#pragma once
// The application as the operating system sees it: where it may keep files, where its
// assets are, whether it runs on a phone, and the few requests it makes of the system
// (quit, open a link, keep the screen awake). All static: there is one application.
//
// Rules:
// - persistentDataPath() never ends with a separator: the game appends "/TWK_cashe" etc.
//   It is, in this order of precedence: the folder given by SetDataDirOverride (the
//   --data-dir DIR flag), the environment variable LACQUERLY_DATA_DIR (tests always set
//   it, so they never touch a player's data), and on the Linux desktop <XDG data home>/
//   lacquerly ($XDG_DATA_HOME or ~/.local/share), where the folder of earlier versions
//   (<XDG data home>/Lacquerly/Lacquerly) is moved on first use (DataFolderMove); elsewhere
//   SDL's per-user folder. It is created when missing.
// - assetRoot() is the one folder every asset path is relative to. In this order: the
//   folder given by SetAssetRoot, the environment variable LACQUERLY_ASSETS, the assets of
//   share/lacquerly/ found from the program's own folder (../share/lacquerly when installed,
//   share/lacquerly beside the game in the build tree), "assets". On Android the root is
//   empty: paths are read from the package's own assets.
// - OpenURL never launches a browser from tests or the headless runner: with a handler
//   set the URL goes to it, and with the dummy video driver it is only logged.
#include <functional>
#include <string>

namespace platform {

class Application {
public:
    // --- Files
    static std::string persistentDataPath();
    static void SetDataDirOverride(std::string dir);  // "" forgets the override

    static std::string assetRoot();
    static void SetAssetRoot(std::string path);  // "" goes back to the default

    // --- Platform
    static constexpr bool isAndroid() {
#ifdef __ANDROID__
        return true;
#else
        return false;
#endif
    }

    // --- Requests to the system
    // Quit asks the frame loop to stop after the current frame; the loop polls quitRequested().
    static void Quit();
    static bool quitRequested();
    static void ResetQuitRequest();

    // True when the link was handed on: to the handler, to the system, or (headless) to the log.
    static bool OpenURL(const std::string& url);
    // Receives every URL instead of the system; an empty function restores the system.
    static void SetOpenUrlHandler(std::function<void(std::string)> handler);

    static void SetKeepScreenOn(bool keepOn);
    static bool keepScreenOn();
};

}  // namespace platform
