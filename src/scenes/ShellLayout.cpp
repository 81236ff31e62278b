/*
 * Builds the parts that scenes have in common: camera, canvas, menu manager, shared pop-ups,
 * loading overlay, screen cover and sound sources. Begin must run first, since the rest hangs on
 * the canvas, the manager and the pop-up holder it makes. A scene then adds its own content and
 * calls Finish, which fixes the drawing order and hands the pop-ups to the manager. The small
 * helpers at the top make single pictures, labels and buttons. The animation clips find their
 * targets by child name, so names such as "Shade" and "AnimationHolder" must agree between the
 * clips and the panels.
 */
#include "scenes/ShellLayout.h"

#include <utility>

#include <memory>

#include "platform/Animator.h"
#include "platform/AssetLoader.h"
#include "platform/AudioSourceComponent.h"
#include "platform/Camera.h"
#include "platform/GridLayoutGroup.h"
#include "platform/Log.h"
#include "platform/Mask.h"
#include "platform/RawImage.h"
#include "platform/SceneManager.h"
#include "platform/ScrollRect.h"
#include "shell/AnimEvents.h"
#include "shell/FPS_Counter.h"
#include "shell/Menu.h"
#include "shell/SelectionItemsLayout.h"
#include "shell/SelectionManager.h"
#include "shell/SoundManager.h"
#include "shell/ToolNameTag.h"

namespace scenes {

using lacquerly::MenuManager;
using platform::GameObject;

// --- UI kit ------------------------------------------------------------------------------------

GameObject* Rect(const std::string& name, GameObject* parent, glm::vec2 size, glm::vec2 at) {
    return platform::Canvas::CreateRect(name, parent, size, at);
}

GameObject* FullScreen(const std::string& name, GameObject* parent) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform().StretchToParent();
    return object;
}

// With an empty art name the image is made without a sprite, which BuildSelection uses for its
// title.
platform::Image* Picture(const std::string& name, GameObject* parent, const std::string& art, glm::vec2 size,
                         glm::vec2 at, bool preserveAspect) {
    auto* image = Rect(name, parent, size, at)->AddComponent<platform::Image>();
    if (!art.empty()) image->sprite = platform::AssetLoader::LoadSprite(art);
    image->preserveAspect = preserveAspect;
    return image;
}

// No sprite is set, so the rectangle shows as plain colour. Callers that want full cover pass a
// zero size and stretch the transform afterwards.
platform::Image* Fill(const std::string& name, GameObject* parent, glm::vec4 color, glm::vec2 size, glm::vec2 at) {
    auto* image = Rect(name, parent, size, at)->AddComponent<platform::Image>();
    image->color = color;
    return image;
}

platform::Text* Label(const std::string& name, GameObject* parent, const std::string& text, int fontSize,
                      glm::vec2 size, glm::vec2 at, glm::vec4 color, platform::TextAnchor alignment) {
    auto* label = Rect(name, parent, size, at)->AddComponent<platform::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = alignment;
    // Labels often lie on buttons, and as a raycast target a label could take the touch meant for
    // the button under it.
    label->raycastTarget = false;
    // Every label reads on whatever it lies on: light letters get a deep plum outline, dark
    // ones a white halo (a pastel button, a picture, a header all pass 4.5:1 that way).
    const float luminance = 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b;
    // Alpha plays no part in the choice. White scores about 1 and gets the dark outline, while
    // pure red scores 0.2126 and gets the white halo.
    label->outlineWidth = luminance > 0.5f ? kLightTextOutline : kDarkTextHalo;
    label->outlineColor = luminance > 0.5f ? kOutlineInk : kWhite;
    return label;
}

platform::Button* ArtButton(const std::string& name, GameObject* parent, const std::string& art, glm::vec2 size,
                            glm::vec2 at) {
    platform::Image* image = Picture(name, parent, art, size, at);
    return image->gameObject().AddComponent<platform::Button>();
}

// The colour becomes part of the picture's file name, so it must match a picture that exists. The
// label scales with the button: at a height of 160 the font size is 48 and the text sits 4.8 units
// above the centre.
platform::Button* WideButton(const std::string& name, GameObject* parent, const std::string& colour,
                             const std::string& label, glm::vec2 at, glm::vec2 size) {
    platform::Button* button = ArtButton(name, parent, "ui/buttons/button_" + colour + ".svg", size, at);
    Label("Text", &button->gameObject(), label, static_cast<int>(size.y * 0.3f), {size.x * 0.83f, size.y * 0.8f},
          {0, size.y * 0.03f}, kWhite);
    return button;
}

// The label starts switched off, so the name stays unseen until something turns it on. The tag
// component on the button holds the label's object and the key.
void AddToolName(platform::Button* button, const std::string& name, glm::vec2 at, platform::TextAnchor alignment,
                 const std::string& seenKey) {
    platform::Text* label = Label("ToolName", &button->gameObject(), name, 34, {280, 56}, at, kWhite, alignment);
    label->gameObject().SetActive(false);
    auto* tag = button->gameObject().AddComponent<lacquerly::ToolNameTag>();
    tag->tag = &label->gameObject();
    tag->seenKey = seenKey;
}

// Adds to the button's listeners and replaces none, so a click sound and one or more actions can
// share a button.
void OnClick(platform::Button* button, std::function<void()> action) { button->onClick.AddListener(std::move(action)); }

// The handler is bound by its method name as text, so renaming that method on the manager needs
// the same change here. The manager is dereferenced at once and must not be null.
void ClickSound(platform::Button* button, MenuManager* menus) {
    button->onClick.AddListener(*menus, "ButtonClickSound");
}

platform::Button* MenuButton(const std::string& name, GameObject* parent, const std::string& art, glm::vec2 at,
                             MenuManager* menus) {
    platform::Button* button = ArtButton(name, parent, "ui/buttons/" + art + ".svg", kRoundButton, at);
    ClickSound(button, menus);
    return button;
}

std::string N(int i) { return std::to_string(i); }

// Only logs, so the caller has to skip the wiring itself. For path "Body/Text" below "Canvas" with
// objectFound false, the message reads: Scene: no "Body/Text" below "Canvas"; what it wires is
// left out. A null parent is reported as "nothing".
void MissingChild(const GameObject* parent, const std::string& path, bool objectFound) {
    const std::string where = "\"" + path + "\" below \"" + (parent ? parent->name : std::string("nothing")) + "\"";
    platform::Log::Error("Scene: " + (objectFound ? where + " lacks the component it is wired by" : "no " + where) +
                         "; what it wires is left out");
}

// --- Animations ----------------------------------------------------------------------------------

namespace {

// The clips write this value over the shade's own alpha, so it has to change together with kShade
// or an opened pop-up ends with a different shade from the one it was made with.
constexpr float kShadeAlpha = 0.55f;  // kShade's alpha

std::shared_ptr<platform::AnimationClip> Clip(const std::string& name, float length, bool loop = false) {
    return std::make_shared<platform::AnimationClip>(name, length, loop);
}

}  // namespace

// The pop-up stays switched on for 1.2 s after it is closed (the back key still finds it),
// so its closing clip ends by moving it away: it takes no touches meanwhile.
platform::AnimatorControllerPtr PopUpController() {
    // Built on the first call and shared from then on, so a change to these clips or states
    // reaches every pop-up that uses the controller.
    static const platform::AnimatorControllerPtr controller = [] {
        auto closed = Clip("Closed", 0.0f);
        // The resting pose is hidden three times over: out of the way, shrunk to nothing and with
        // a clear shade. The last keys of the closing clip reach the same pose.
        closed->AddPositionKey("", 0, kAway).AddScaleKey("AnimationHolder", 0, glm::vec3(0.0f)).AddAlphaKey("Shade", 0, 0);

        auto open = Clip("Open", 0.3f);
        // The pop-up is put back in place at time 0, before anything grows. The panel then
        // overshoots to 1.06 and settles at 1, while the shade is already full at 0.2 s.
        open->AddPositionKey("", 0, glm::vec3(0.0f))
            .AddScaleKey("AnimationHolder", 0.0f, glm::vec3(0.6f))
            .AddScaleKey("AnimationHolder", 0.18f, glm::vec3(1.06f))
            .AddScaleKey("AnimationHolder", 0.3f, glm::vec3(1.0f))
            .AddAlphaKey("Shade", 0.0f, 0.0f)
            .AddAlphaKey("Shade", 0.2f, kShadeAlpha);

        auto close = Clip("Close", 0.3f);
        // The second position key holds the pop-up still until 0.28 s. Without it the move would
        // be spread over the whole clip and the panel would slide off while shrinking. By 0.28 s
        // the scale and the shade are both at zero, so the jump in the last 0.02 s is not seen.
        close->AddPositionKey("", 0.0f, glm::vec3(0.0f))
            .AddPositionKey("", 0.28f, glm::vec3(0.0f))
            .AddPositionKey("", 0.3f, kAway)
            .AddScaleKey("AnimationHolder", 0.0f, glm::vec3(1.0f))
            .AddScaleKey("AnimationHolder", 0.08f, glm::vec3(1.05f))
            .AddScaleKey("AnimationHolder", 0.28f, glm::vec3(0.0f))
            .AddAlphaKey("Shade", 0.0f, kShadeAlpha)
            .AddAlphaKey("Shade", 0.28f, 0.0f);

        auto c = std::make_shared<platform::AnimatorController>("PopUp");
        c->AddState("Closed", closed);
        c->AddState("Open", open);
        c->AddState("Close", close);
        // One flag drives all the transitions. Close leads straight to Open, so a pop-up can be
        // opened again while it is still closing. Nothing leads from Close back to Closed: a
        // closed pop-up rests on the last keys of Close, which equal the Closed pose.
        c->AddBool(lacquerly::Menu::kIsOpen);
        c->AddTransition("Closed", "Open").WhenTrue(lacquerly::Menu::kIsOpen);
        c->AddTransition("Close", "Open").WhenTrue(lacquerly::Menu::kIsOpen);
        c->AddTransition("Open", "Close").WhenFalse(lacquerly::Menu::kIsOpen);
        return platform::AnimatorControllerPtr(c);
    }();
    return controller;
}

platform::AnimatorControllerPtr TransitionController() {
    static const platform::AnimatorControllerPtr controller = [] {
        const float t = ShellLayout::kTransitionSeconds;
        auto idle = Clip("Idle", 0.0f);
        idle->AddPositionKey("", 0, kAway).AddAlphaKey("", 0, 0);

        auto arriving = Clip("TransitionArriving", t);
        // The cover is brought into place while still fully clear, then fades in. The LoadScene
        // event sits at the clip's end, so it comes when the cover is opaque and the change of
        // scene is hidden behind it.
        arriving->AddPositionKey("", 0, glm::vec3(0.0f)).AddAlphaKey("", 0, 0).AddAlphaKey("", t, 1);
        arriving->AddEndEvent("LoadScene");

        auto departing = Clip("TransitionDeparting", t + 0.02f);
        // The cover stays in place for the whole fade and leaves only in the extra 0.02 s, when it
        // is already clear. The CoverLifted event therefore comes after the cover is out of the
        // way, not merely invisible.
        departing->AddPositionKey("", 0, glm::vec3(0.0f))
            .AddPositionKey("", t, glm::vec3(0.0f))
            .AddPositionKey("", t + 0.02f, kAway)
            .AddAlphaKey("", 0, 1)
            .AddAlphaKey("", t, 0);
        departing->AddEndEvent("CoverLifted");

        // There are no parameters or transitions here, so no state leads to another by itself.
        // Each clip has to be started by its state name, and these names are part of what other
        // code relies on.
        auto c = std::make_shared<platform::AnimatorController>("Transition");
        c->AddState("Idle", idle);
        c->AddState("TransitionArriving", arriving);
        c->AddState("TransitionDeparting", departing);
        return platform::AnimatorControllerPtr(c);
    }();
    return controller;
}

platform::AnimatorControllerPtr LoadingController() {
    static const platform::AnimatorControllerPtr controller = [] {
        auto arriving = Clip("Arriving", 0.3f);
        // The empty path scales the object that carries the animator, which BuildLoading makes the
        // overlay's holder. "Spinner" in the next clip is that holder's child, so the pulse moves
        // the picture and leaves the text still.
        arriving->AddScaleKey("", 0.0f, glm::vec3(0.5f)).AddScaleKey("", 0.3f, glm::vec3(1.0f));
        auto pulse = Clip("Pulse", 1.2f, /*loop=*/true);
        // The first and last keys are equal, so the loop has no jump where it starts again.
        pulse->AddScaleKey("Spinner", 0.0f, glm::vec3(1.0f))
            .AddScaleKey("Spinner", 0.6f, glm::vec3(1.12f))
            .AddScaleKey("Spinner", 1.2f, glm::vec3(1.0f));
        auto c = std::make_shared<platform::AnimatorController>("Loading");
        c->AddState("Arriving", arriving);
        c->AddState("Pulse", pulse);
        // The exit time is a share of the clip's length, so 1.0 lets the 0.3 s arrival play to its
        // end before the pulse begins.
        c->AddTransition("Arriving", "Pulse").AfterExitTime(1.0f);
        return platform::AnimatorControllerPtr(c);
    }();
    return controller;
}

platform::AnimatorControllerPtr AppearController() {
    static const platform::AnimatorControllerPtr controller = [] {
        // The same growth and shade curves as the pop-up's opening, but with no flag, no closing
        // and no position keys: a panel with this controller plays its entrance and stays where it
        // was laid out.
        auto appear = Clip("Appear", 0.3f);
        appear->AddScaleKey("AnimationHolder", 0.0f, glm::vec3(0.6f))
            .AddScaleKey("AnimationHolder", 0.18f, glm::vec3(1.06f))
            .AddScaleKey("AnimationHolder", 0.3f, glm::vec3(1.0f))
            .AddAlphaKey("Shade", 0.0f, 0.0f)
            .AddAlphaKey("Shade", 0.2f, kShadeAlpha);
        auto c = std::make_shared<platform::AnimatorController>("Appear");
        c->AddState("Appear", appear);
        return platform::AnimatorControllerPtr(c);
    }();
    return controller;
}

// --- Pop-ups -----------------------------------------------------------------------------------

PopUp ShellLayout::MakePanel(GameObject* parent, const std::string& name, const std::string& panelArt,
                             glm::vec2 panelSize, const std::string& title, float headerHeight,
                             const platform::AnimatorControllerPtr& controller) {
    PopUp p;
    p.root = FullScreen(name, parent);
    // Made before the holder, so it draws behind the panel and is the root's first child. Its name
    // and the holder's are the paths that the clips use.
    platform::Image* shade = Fill("Shade", p.root, kShade, {0, 0});
    shade->transform().StretchToParent();
    p.holder = Rect("AnimationHolder", p.root, panelSize);
    p.body = &Picture("Body", p.holder, panelArt, panelSize)->gameObject();
    if (!title.empty()) {
        // The header band starts 18 units below the panel's top edge (its shadow margin).
        const float bandCentre = panelSize.y / 2.0f - 18.0f - headerHeight / 2.0f;
        // The centre is measured up from the panel's middle. For a panel 700 high with a header of
        // 100 it is 350 - 18 - 50 = 282. The header hangs on the body, so it grows and shrinks
        // with the panel.
        GameObject* header = Rect("HeaderHolder", p.body, {panelSize.x - 80.0f, headerHeight}, {0, bandCentre});
        Label("TextHeader", header, title, 60, {panelSize.x - 200.0f, headerHeight - 20.0f}, {}, kWhite);
    }
    p.root->AddComponent<platform::Animator>()->controller = controller;
    return p;
}

PopUp ShellLayout::AddPopUp(const std::string& name, const std::string& panelArt, glm::vec2 panelSize,
                            const std::string& title, float headerHeight) {
    // Needs the popUps holder, so it can only run after Begin has made it. MakePanel has already
    // put the animator on the root when the menu component joins it, and the controller's flag
    // takes its name from that component.
    PopUp p = MakePanel(popUps, name, panelArt, panelSize, title, headerHeight, PopUpController());
    p.root->AddComponent<lacquerly::Menu>();
    return p;
}

platform::Button* ShellLayout::AddExitButton(const PopUp& popUp) {
    // The button's centre lies 80 units in from the panel's right and top edges, which leaves a
    // margin of 20 around its half size of 60. On the 1000 by 1560 selection panel that gives
    // {420, 700}.
    const glm::vec2 panel = popUp.body->transform().size();
    platform::Button* exit = ArtButton("ButtonExit", popUp.body, "ui/buttons/btn_close.svg", {120, 120},
                                       {panel.x / 2.0f - 80.0f, panel.y / 2.0f - 80.0f});
    ClickSound(exit, menus);
    // The handler keeps references of its own instead of capturing this, because the layout is
    // returned by value from Begin and may be gone long before a click. With no manager left, the
    // click does nothing.
    OnClick(exit, [menus = platform::Ref<MenuManager>(menus), root = platform::Ref<GameObject>(popUp.root)] {
        if (menus) menus->ClosePopUpMenu(root.get());
    });
    return exit;
}

// --- The shell -----------------------------------------------------------------------------------

ShellLayout ShellLayout::Begin(const std::string& backgroundArt) {
    // The order matters. The manager must exist before the pop-ups are built, because their
    // buttons bind to it, and the popUps holder must exist before AddPopUp uses it. The background
    // comes first on the canvas, so it draws behind everything added later.
    ShellLayout shell;
    GameObject* camera = GameObject::Create("Main Camera");
    camera->AddComponent<platform::Camera>();
    camera->transform().localPosition = {0.0f, 0.0f, -10.0f};

    shell.canvas = platform::Canvas::Create("Canvas");
    shell.menus = shell.canvas->AddComponent<MenuManager>();
    if (!backgroundArt.empty()) Picture("Background", shell.canvas, backgroundArt, {1080, 1920})->raycastTarget = false;

    // The frame-rate read-out, for those who ask for it (--show-fps), in the top-left corner.
    Label("FPS", shell.canvas, "", 36, {300, 60}, {-370, 915}, kInk, platform::TextAnchor::MiddleLeft)
        ->gameObject()
        .AddComponent<lacquerly::FPS_Counter>();

    shell.popUps = FullScreen("PopUps", shell.canvas);
    shell.BuildSelection();
    shell.BuildDialog();
    shell.BuildMessage();
    shell.BuildLoading();
    shell.BuildTransition();
    return shell;
}

void ShellLayout::BuildMessage() {
    // The title is a single space, not an empty string, so MakePanel still builds the header and
    // its label; an empty title would leave both out. The dialog does the same.
    message = AddPopUp("PopUpMessage", "ui/panels/popup_message.svg", {900, 700}, " ");
    // The panel's inner box holds the text; the buttons sit below it.
    GameObject* content = Rect("ContentHolder", message.body, {780, 280});
    GameObject* textBg = Rect("TextBG", content, {780, 280});
    Label("TextMessage", textBg, "", 44, {740, 260});
    GameObject* buttons = Rect("ButtonsHolder", message.body, {800, 180}, {0, -237});
    platform::Button* ok = ArtButton("ButtonOk", buttons, "ui/buttons/btn_ok.svg", {160, 160});
    ClickSound(ok, menus);
    OnClick(ok, [menus = platform::Ref<MenuManager>(menus), root = platform::Ref<GameObject>(message.root)] {
        if (menus) menus->ClosePopUpMenu(root.get());
    });
}

void ShellLayout::BuildDialog() {
    dialog = AddPopUp("PopUpDialog", "ui/panels/popup_dialog.svg", {900, 800}, " ");
    GameObject* content = Rect("ContentHolder", dialog.body, {780, 380});
    GameObject* textBg = Rect("TextBG", content, {780, 380});
    Label("TextMessage", textBg, "", 44, {740, 360});
    GameObject* buttons = Rect("ButtonsHolder", dialog.body, {800, 180}, {0, -287});
    dialogYes = ArtButton("ButtonYes", buttons, "ui/buttons/btn_yes.svg", {160, 160}, {-140, 0});
    dialogNo = ArtButton("ButtonNo", buttons, "ui/buttons/btn_no.svg", {160, 160}, {140, 0});
    // One loop wires both buttons, and each handler keeps its own copy of the answer.
    for (auto [answer, yes] : {std::pair{dialogYes, true}, std::pair{dialogNo, false}}) {
        ClickSound(answer, menus);
        OnClick(answer, [menus = platform::Ref<MenuManager>(menus), root = platform::Ref<GameObject>(dialog.root), yes] {
            if (!menus) return;
            // The pop-up is closed before the answer is passed on. In the opposite order, a dialog
            // opened by the answer could be closed again by this call.
            menus->ClosePopUpMenu(root.get());
            menus->AnswerDialog(yes);
        });
    }
}

// Child 0 of the pop-up is its shade and child 1 its AnimationHolder, so the title picture
// on the panel's first child is at child path 1/0/0.
void ShellLayout::BuildSelection() {
    selection = AddPopUp("SelectionPopUp", "ui/panels/popup_selection.svg", {1000, 1560});
    selection.root->AddComponent<lacquerly::SelectionManager>();
    // Has to be the first child added to the body, because its place in the child path depends on
    // it. The scroll view and the exit button follow for that reason.
    Picture("Title", selection.body, "", {720, 180}, {0, 662}, /*preserveAspect=*/true)->raycastTarget = false;

    // The list starts clear of the header's scallops and ends above the panel's bottom edge.
    GameObject* view = Rect("ScrollView", selection.body, {900, 1200}, {0, -115});
    view->AddComponent<platform::Image>()->color = {1, 1, 1, 0.01f};  // the mask's picture: its rectangle
    view->AddComponent<platform::Mask>();
    auto* scroll = view->AddComponent<platform::ScrollRect>();
    // The items are 3 x 260 + 2 x 36 = 852 wide and fit the view's 900, so only vertical scrolling
    // is needed.
    scroll->horizontal = false;
    scroll->movementType = platform::ScrollRect::MovementType::Elastic;

    constexpr float kCell = 260, kGap = 36, kPadding = 24;
    constexpr int kColumns = 3;
    // Rounds up, so a last row that is only partly filled still gets its height. Ten items, for
    // example, give (10 + 2) / 3 = 4 rows and a height of 4 x 260 + 3 x 36 + 2 x 24 = 1196.
    const int rows = (kSelectionItems + kColumns - 1) / kColumns;
    const float height = rows * kCell + (rows - 1) * kGap + 2 * kPadding;
    itemsHolder = Rect("ItemsHolder", view, {kColumns * kCell + (kColumns - 1) * kGap, height});
    platform::Transform& content = itemsHolder->transform();
    // Anchor and pivot both sit at the top centre, so the list hangs from the view's top edge and
    // any extra height runs downwards. The position is set after them because it is measured from
    // the anchor to the pivot.
    content.anchorMin = content.anchorMax = {0.5f, 1.0f};
    content.pivot = {0.5f, 1.0f};
    content.SetAnchoredPosition({0, 0});
    scroll->content = itemsHolder;
    auto* grid = itemsHolder->AddComponent<platform::GridLayoutGroup>();
    grid->cellSize = {kCell, kCell};
    grid->spacing = {kGap, kGap};
    grid->constraint = platform::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = kColumns;
    grid->childAlignment = platform::TextAnchor::UpperCenter;
    grid->padding = {0, 0, kPadding, kPadding};
    // Every item sits on a slot; wide items (the bracelets) two to a row on wide slots.
    auto* layout = itemsHolder->AddComponent<lacquerly::SelectionItemsLayout>();
    layout->square = {
        {kCell, kCell}, kColumns, platform::AssetLoader::LoadSprite("ui/panels/item_slot.svg")->texture, {36, 36}};
    // Two wide cells fill the row of three square ones: (3 x 260 + 2 x 36 - 36) / 2 = 408.
    constexpr glm::vec2 kWideCell{(kColumns * kCell + (kColumns - 2) * kGap) / 2, kCell - 40};
    // Two wide cells and one gap make 2 x 408 + 36 = 852, the same width as a row of three square
    // cells, so the holder's width suits both. They are 220 high instead of 260.
    layout->wide = {kWideCell, 2, platform::AssetLoader::LoadSprite("ui/panels/item_slot_wide.svg")->texture, {20, 18}};

    auto* selector = selection.root->GetComponent<lacquerly::SelectionManager>();
    // All cells are made here once, and the index given to the selection manager is the cell's
    // place among the holder's children. Adding another child before or between them would break
    // that match.
    for (int k = 0; k < kSelectionItems; ++k) {
        // The slot first, so it draws under the picture the fill puts on the item.
        GameObject* cell = Rect("Item" + std::to_string(k), itemsHolder, {kCell, kCell});
        auto* slot = cell->AddComponent<platform::RawImage>();
        slot->texture = layout->square.slot;
        // The slot and the item picture share one object; only the slot is taken out of touch
        // handling, since it is mere backing.
        slot->raycastTarget = false;
        auto* item = cell->AddComponent<platform::Image>();
        item->preserveAspect = true;
        item->inset = layout->square.itemInset;
        auto* button = cell->AddComponent<platform::Button>();
        // Items have their own selection sound, so ClickSound is not used here. The general click
        // sound stays on the exit button.
        button->onClick.AddListener(*menus, "ButtonItemSelectSound");
        OnClick(button, [selector = platform::Ref<lacquerly::SelectionManager>(selector), k] {
            if (selector) selector->SelectionButtonClick(k);
        });
    }
    // The holder's last child is no item: filling the pop-up leaves it alone.
    Rect("Spare", itemsHolder, {kCell, kCell})->SetActive(false);
    AddExitButton(selection);

    menus->selectionPopUp = selection.root;
    menus->itemsHolder = itemsHolder;
}

void ShellLayout::BuildLoading() {
    // Hangs on the canvas and not on popUps, and carries no menu component, so it is no pop-up and
    // Finish can place it above all of them.
    loadingMenu = FullScreen("LoadingMenu", canvas);
    Fill("Shade", loadingMenu, {kShade.r, kShade.g, kShade.b, 0.8f}, {0, 0})->transform().StretchToParent();
    GameObject* holder = Rect("AnimationHolder", loadingMenu, {600, 500});
    Picture("Spinner", holder, "ui/controls/loading_spinner.svg", {200, 200}, {0, 80});
    Label("TextLoading", holder, "Loading...", 56, {560, 100}, {0, -110}, kWhite);
    // The animator sits on the holder, not on the overlay's root, so the growth on arrival leaves
    // the full-screen shade at its size.
    holder->AddComponent<platform::Animator>()->controller = LoadingController();
    loadingMenu->SetActive(false);
}

void ShellLayout::BuildTransition() {
    platform::Image* cover = Picture("TransitionScreen", canvas, "ui/transition_cover.svg", {1080, 1920});
    transitionScreen = &cover->gameObject();
    // The animator is on the cover itself because the transition clips move and fade their own
    // object. The events component sits on the same object, beside the animator whose clips end
    // with LoadScene and CoverLifted. The manager gets the animator, through which the clips can
    // be started.
    auto* animator = transitionScreen->AddComponent<platform::Animator>();
    animator->controller = TransitionController();
    transitionScreen->AddComponent<lacquerly::AnimEvents>();
    menus->transitionScreen = animator;
}

void ShellLayout::Finish(const std::vector<GameObject*>& scenePopUps) {
    // Call this after the scene has added its content, since each call moves an object to the end
    // of its siblings and later siblings draw on top. The result, from back to front, is scene
    // content, the scene's own pop-ups, selection, dialog, message, loading overlay and cover. A
    // question or message therefore shows above an open selection, and the cover hides everything.
    popUps->SetAsLastSibling();
    for (GameObject* shared : {selection.root, dialog.root, message.root}) shared->SetAsLastSibling();
    loadingMenu->SetAsLastSibling();
    transitionScreen->SetAsLastSibling();
    auto& list = menus->disabledObjects;
    // Cleared first, so a second call does not list a pop-up twice.
    list.clear();
    for (GameObject* popUp : scenePopUps) list.emplace_back(popUp);
    list.emplace_back(selection.root);
    list.emplace_back(dialog.root);
    list.emplace_back(message.root);
    // The menu manager closes the pop-ups as the scene starts; the loading overlay and the
    // cover wait hidden.
    platform::Scene& scene = platform::SceneManager::GetActiveScene();
    // Goes through the manager's own list, so the pop-ups it closes and those hidden at the start
    // are the same set. The overlay and the cover are not in that list and need their own calls.
    for (const auto& popUp : list) scene.HiddenAtStart(popUp.get());
    scene.HiddenAtStart(loadingMenu);
    scene.HiddenAtStart(transitionScreen);
}

// --- Sound -------------------------------------------------------------------------------------

namespace {

platform::Ref<platform::AudioSourceComponent> Source(GameObject* manager, const std::string& name,
                                                     platform::AudioClipPtr clip, bool loop, float volume) {
    // Each sound gets a child object of its own under the manager. Playing on awake is switched
    // off below, so creating the sources makes no sound.
    auto* source = GameObject::Create(name, manager)->AddComponent<platform::AudioSourceComponent>();
    source->clip = std::move(clip);
    source->loop = loop;
    source->volume = volume;
    source->playOnAwake = false;
    return source;
}

}  // namespace

void EnsureSoundManager() {
    // Every scene may ask for the manager; while one exists the call changes nothing, so its
    // sources are not made twice. Only the music and the brush loop, so those two go on until they
    // are stopped.
    if (lacquerly::SoundManager::Instance()) return;
    GameObject* object = GameObject::Create("SoundManager");
    auto* sound = object->AddComponent<lacquerly::SoundManager>();
    // The music is long: streamed, never decoded whole. The effects are short and decoded.
    sound->menuMusic =
        Source(object, "MenuMusic", platform::AudioClip::LoadStream("sounds/menu_music.ogg"), /*loop=*/true, 0.6f);
    sound->buttonClick = Source(object, "ButtonClick", platform::AudioClip::Load("sounds/click.wav"), false, 1.0f);
    sound->itemSelect = Source(object, "ItemSelect", platform::AudioClip::Load("sounds/select.wav"), false, 1.0f);
    sound->takePhoto = Source(object, "TakePhoto", platform::AudioClip::Load("sounds/camera.wav"), false, 1.0f);
    // The feedback effects are made soft in their files; they play at their own level.
    sound->brush = Source(object, "Brush", platform::AudioClip::Load("sounds/brush.wav"), /*loop=*/true, 1.0f);
    sound->stamp = Source(object, "Stamp", platform::AudioClip::Load("sounds/stamp.wav"), false, 1.0f);
    sound->pop = Source(object, "Pop", platform::AudioClip::Load("sounds/pop.wav"), false, 1.0f);
    sound->swish = Source(object, "Swish", platform::AudioClip::Load("sounds/swish.wav"), false, 1.0f);
    sound->chime = Source(object, "Chime", platform::AudioClip::Load("sounds/chime.wav"), false, 1.0f);
    sound->sparkle = Source(object, "Sparkle", platform::AudioClip::Load("sounds/sparkle.wav"), false, 1.0f);
}

}  // namespace scenes
