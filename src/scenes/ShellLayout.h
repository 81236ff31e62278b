#pragma once
// The shell every scene after the splash is built in, and the small UI kit its scene files
// share.
//
//   ShellLayout shell = ShellLayout::Begin("ui/backgrounds/bg_main.svg");
//   ... the scene's own UI under shell.canvas (its "Menu", buttons, pop-ups via AddPopUp) ...
//   shell.Finish({handSelection, rate});   // the scene's pop-ups, in back-key order
//
// Begin makes the camera, "Canvas" with its MenuManager, the background, the frame-rate
// read-out "FPS" (shown only when asked for), and below the
// canvas "PopUps" with "PopUpMessage", "PopUpDialog" and "SelectionPopUp" (its
// SelectionManager, the title image at child path 1/0/0 and "ItemsHolder"), "LoadingMenu"
// and the transition cover "TransitionScreen" with AnimEvents. Finish moves the pop-ups,
// the loading overlay and the cover above everything the scene added, and lists the
// pop-ups in MenuManager.disabledObjects: the scene's own first, then the selection pop-up,
// the dialog and the message (a message opens over anything, so the back key answers it
// first).
//
// Every pop-up has the layout the back key expects: a "Shade" over the scene, and
// "AnimationHolder/Body" with the panel, under which sit its texts and buttons; its Menu
// opens and closes it through the animator's "IsOpen".
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/AnimatorController.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "shell/MenuManager.h"

namespace scenes {

// Where a closed pop-up or an idle control waits: below the screen, drawn nowhere, hit by nothing.
inline constexpr glm::vec3 kAway{0.0f, -4000.0f, 0.0f};

// --- Colours of the art
inline constexpr glm::vec4 kInk{0.353f, 0.165f, 0.290f, 1.0f};  // #5a2a4a, body text
inline constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kOutlineInk{0.243f, 0.086f, 0.196f, 1.0f};  // #3e1632, round light letters
inline constexpr float kLightTextOutline = 5.0f;                       // reference pixels
inline constexpr float kDarkTextHalo = 4.0f;
inline constexpr glm::vec4 kShade{0.227f, 0.106f, 0.188f, 0.55f};  // dims the scene under a pop-up

// --- UI kit: rectangles centred on their parent, moved by `at` (reference units, y up)
platform::GameObject* Rect(const std::string& name, platform::GameObject* parent, glm::vec2 size, glm::vec2 at = {});
platform::GameObject* FullScreen(const std::string& name, platform::GameObject* parent);
platform::Image* Picture(const std::string& name, platform::GameObject* parent, const std::string& art, glm::vec2 size,
                         glm::vec2 at = {}, bool preserveAspect = false);
platform::Image* Fill(const std::string& name, platform::GameObject* parent, glm::vec4 color, glm::vec2 size,
                      glm::vec2 at = {});
platform::Text* Label(const std::string& name, platform::GameObject* parent, const std::string& text, int fontSize,
                      glm::vec2 size, glm::vec2 at = {}, glm::vec4 color = kInk,
                      platform::TextAnchor alignment = platform::TextAnchor::MiddleCenter);
// A button drawn by its picture.
platform::Button* ArtButton(const std::string& name, platform::GameObject* parent, const std::string& art,
                            glm::vec2 size, glm::vec2 at = {});
// A wide button (ui/buttons/button_<colour>.svg) with a label drawn by the game.
platform::Button* WideButton(const std::string& name, platform::GameObject* parent, const std::string& colour,
                             const std::string& label, glm::vec2 at = {}, glm::vec2 size = {480, 160});
// The round buttons of the scenes' menus.
inline constexpr glm::vec2 kRoundButton{160, 160};
// A round menu button drawn by ui/buttons/<art>.svg, with the click sound of `menus`.
platform::Button* MenuButton(const std::string& name, platform::GameObject* parent, const std::string& art,
                             glm::vec2 at, lacquerly::MenuManager* menus);
// A tool button's name beside it (`at` from the button's centre, `alignment` within its
// rectangle), shown the first time the scene's tools are seen (settings key `seenKey`) and
// on a long press.
void AddToolName(platform::Button* button, const std::string& name, glm::vec2 at, platform::TextAnchor alignment,
                 const std::string& seenKey);
// Adds a click listener (a lambda: capture platform::Ref, not plain pointers).
void OnClick(platform::Button* button, std::function<void()> action);
// Adds the click sound of the scene's MenuManager to a button.
void ClickSound(platform::Button* button, lacquerly::MenuManager* menus);
// The component T of the object at `path` below `parent`, for wiring what an earlier step
// built. A missing object or component is an error that names the path; it gives nullptr.
template <class T>
T* ChildComponent(platform::GameObject* parent, const std::string& path);

// A number as text, for numbered names of objects and files ("Nail" + N(i)).
std::string N(int i);

// --- Animations
// Pop-ups: "Closed" (default), "Open" and "Close", driven by the bool "IsOpen".
platform::AnimatorControllerPtr PopUpController();
// The transition cover: "Idle" (default, away), "TransitionArriving" (ends with the event
// "LoadScene"), "TransitionDeparting" (ends with the event "CoverLifted").
platform::AnimatorControllerPtr TransitionController();
// "Arriving": the loading overlay coming in.
platform::AnimatorControllerPtr LoadingController();
// A panel that pops in each time it is switched on.
platform::AnimatorControllerPtr AppearController();

struct PopUp {
    platform::GameObject* root = nullptr;    // has the Menu
    platform::GameObject* holder = nullptr;  // "AnimationHolder"
    platform::GameObject* body = nullptr;    // "AnimationHolder/Body", the panel picture
};

class ShellLayout {
public:
    static constexpr float kTransitionSeconds = 0.45f;
    static constexpr int kSelectionItems = 15;  // item buttons; the holder has one more child

    platform::GameObject* canvas = nullptr;
    lacquerly::MenuManager* menus = nullptr;
    platform::GameObject* popUps = nullptr;
    PopUp message;
    PopUp dialog;
    platform::Button* dialogYes = nullptr;  // the scene wires what yes means
    platform::Button* dialogNo = nullptr;   // closes the dialog
    PopUp selection;
    platform::GameObject* itemsHolder = nullptr;
    platform::GameObject* loadingMenu = nullptr;
    platform::GameObject* transitionScreen = nullptr;

    // Camera, canvas, MenuManager, background (none when `backgroundArt` is empty) and the
    // shared pop-ups.
    static ShellLayout Begin(const std::string& backgroundArt);
    // A pop-up under "PopUps": shade, AnimationHolder/Body with the panel picture, a Menu
    // and the pop-up animations. With `title`, a title text in the header band
    // (AnimationHolder/Body/HeaderHolder/TextHeader) `headerHeight` tall.
    PopUp AddPopUp(const std::string& name, const std::string& panelArt, glm::vec2 panelSize,
                   const std::string& title = {}, float headerHeight = 150.0f);
    // The same layout under any parent, animated by `controller`, without a Menu (panels
    // that are simply switched on and off).
    static PopUp MakePanel(platform::GameObject* parent, const std::string& name, const std::string& panelArt,
                           glm::vec2 panelSize, const std::string& title, float headerHeight,
                           const platform::AnimatorControllerPtr& controller);
    // The close button every pop-up but the message and the dialog has, at the panel's top
    // right: "AnimationHolder/Body/ButtonExit", closing the pop-up with its animation.
    platform::Button* AddExitButton(const PopUp& popUp);
    // Puts the shell's objects on top and lists the pop-ups for the back key.
    void Finish(const std::vector<platform::GameObject*>& scenePopUps);

private:
    void BuildMessage();
    void BuildDialog();
    void BuildSelection();
    void BuildLoading();
    void BuildTransition();
};

// The one sound manager of the run: made (kept across scene loads) when none exists yet.
void EnsureSoundManager();

// Logs the error of ChildComponent: no object at `path` below `parent`, or one without the
// component asked for.
void MissingChild(const platform::GameObject* parent, const std::string& path, bool objectFound);

template <class T>
T* ChildComponent(platform::GameObject* parent, const std::string& path) {
    platform::GameObject* child = parent ? parent->FindChild(path) : nullptr;
    T* component = child ? child->GetComponent<T>() : nullptr;
    if (!component) MissingChild(parent, path, child != nullptr);
    return component;
}

}  // namespace scenes
