/*
 * Builds the main menu scene: the logo, the play button, the row of round buttons, the pop-ups and
 * the menu's panels, by code alone. BuildMainScene sets up the shell first and hands its canvas
 * and menu manager to the builders. Those that make pop-ups return the root object, which later
 * steps wire to the buttons that open it. The hand choice is shared: play opens it directly, and
 * the requests menu holds a reference to it, so it is built before both. Buttons mostly reach
 * their handlers through method names given as strings. Finish comes last, because it takes the
 * finished pop-ups as a list.
 */
#include "scenes/MainSceneFile.h"

#include "design/GlobalVariables.h"
#include "platform/Animator.h"
#include "platform/GridLayoutGroup.h"
#include "platform/Mask.h"
#include "platform/RawImage.h"
#include "platform/Scene.h"
#include "platform/ScrollRect.h"
#include "scenes/ShellLayout.h"
#include "services/AdsIds.h"
#include "shell/DynamicContentSize.h"
#include "shell/MainMenuButtons.h"
#include "shell/MyDesigns.h"
#include "shell/RandomAnimation.h"
#include "shell/Rate.h"
#include "shell/RequestsMenu.h"
#include "shell/ScrollRectSnapController.h"
#include "shell/SoundSettings.h"

namespace scenes {
namespace {

using lacquerly::MainMenuButtons;
using lacquerly::MenuManager;
using platform::GameObject;
using platform::Ref;

// The rate pop-up's store link: the game's own page.
std::string StoreLink() {
    // The market scheme opens the store app on Android, at the page of the package named after
    // "id=".
    return std::string("market://details?id=") + lacquerly::GlobalVariables::ApplicationIdentifier();
}

constexpr int kHands = 4;  // hands/hand_<N>.svg, one per skin

// The logo idles in one of four ways, picked afresh each time its idle state comes round.
platform::AnimatorControllerPtr LogoController() {
    // A function-local static: the controller is built on the first call, and later calls return
    // the same one.
    static const platform::AnimatorControllerPtr controller = [] {
        auto c = std::make_shared<platform::AnimatorController>("Logo");
        // The hub of the state machine: the idles are entered from here and come back here. The
        // integer added next decides which one follows, so it must lie between 0 and 3 to match a
        // transition.
        c->AddState("Choose").AddBehaviour<lacquerly::RandomAnimation>();
        c->AddInteger(lacquerly::RandomAnimation::kIdleIndex);
        auto bob = std::make_shared<platform::AnimationClip>("Bob", 2.0f);
        // Position keys are absolute, so they repeat the logo's resting place (0, 560) from
        // BuildLogo. Moving the logo there means changing this clip and "Sway" too, or it will
        // jump when they play.
        bob->AddPositionKey("", 0, {0, 560, 0}).AddPositionKey("", 1, {0, 590, 0}).AddPositionKey("", 2, {0, 560, 0});
        auto pulse = std::make_shared<platform::AnimationClip>("Pulse", 2.0f);
        // The clip ends on the scale it starts with, as the other idles do in scale or position,
        // so that any of them can follow another without a jump.
        pulse->AddScaleKey("", 0, glm::vec3(1)).AddScaleKey("", 1, {1.06f, 1.06f, 1}).AddScaleKey("", 2, glm::vec3(1));
        auto sway = std::make_shared<platform::AnimationClip>("Sway", 2.0f);
        // The pace is even: 18 units in the first half second, 36 in the middle second, 18 in the
        // last half, which makes 36 units a second throughout.
        sway->AddPositionKey("", 0, {0, 560, 0})
            .AddPositionKey("", 0.5f, {-18, 560, 0})
            .AddPositionKey("", 1.5f, {18, 560, 0})
            .AddPositionKey("", 2, {0, 560, 0});
        auto squash = std::make_shared<platform::AnimationClip>("Squash", 2.0f);
        // Width and height change against each other, so the area hardly varies: 1.08 x 0.92 is
        // about 0.99. The movement is over at 0.9 s, and the equal last key holds the logo still
        // until 2 s.
        squash->AddScaleKey("", 0, glm::vec3(1))
            .AddScaleKey("", 0.3f, {1.08f, 0.92f, 1})
            .AddScaleKey("", 0.6f, {0.96f, 1.04f, 1})
            .AddScaleKey("", 0.9f, glm::vec3(1))
            .AddScaleKey("", 2, glm::vec3(1));
        const std::shared_ptr<platform::AnimationClip> idles[] = {bob, pulse, sway, squash};
        // The position in the array is the number that picks the clip, for instance 2 for "Sway".
        // A further idle needs a new bound here and a wider range of numbers from RandomAnimation.
        for (int i = 0; i < 4; ++i) {
            c->AddState(idles[i]->name, idles[i]);
            c->AddTransition("Choose", idles[i]->name).WhenEquals(lacquerly::RandomAnimation::kIdleIndex, i);
            // The way back to "Choose" is what brings a new pick; without it the logo would stay
            // with its first idle.
            c->AddTransition(idles[i]->name, "Choose").AfterExitTime(1.0f);
        }
        return platform::AnimatorControllerPtr(c);
    }();
    // Hands out the shared controller, so a change made to it would show on every animator that
    // uses it.
    return controller;
}

// --- The menu itself ------------------------------------------------------------------------

void BuildLogo(GameObject* canvas) {
    // The position must agree with the keys of the "Bob" and "Sway" clips, which set it outright
    // while they play.
    platform::Image* logo = Picture("Logo", canvas, "ui/logo.svg", {900, 480}, {0, 560});
    logo->raycastTarget = false;
    logo->gameObject().AddComponent<platform::Animator>()->controller = LogoController();
}

// Left to right: sound, more games, rate us, privacy. The row lays itself out with the first
// child at its right end, so they are added right to left.
void BuildBottomRow(GameObject* canvas, MenuManager* menus, MainMenuButtons* panels) {
    // Buttons 160 high around y -430 reach up to -350, which leaves 13 units below the "My
    // designs" and "Requests" buttons, whose lower edge is at -337.
    GameObject* row = Rect("BottomButtons", canvas, {1000, 160}, {0, -430});
    auto* layout = row->AddComponent<lacquerly::DynamicContentSize>();
    layout->isVertical = false;
    layout->itemSpacing = 50;

    struct Link {
        const char* name;
        const char* art;
        const char* method;
        const char* caption;
    };
    for (const Link& link : {Link{"ButtonPrivacy", "ui/buttons/btn_privacy.svg", "PrivacyPolicyLink", "Privacy"},
                             Link{"ButtonRateUs", "ui/buttons/btn_rate.svg", "RateUsLink", "Rate us"},
                             Link{"ButtonMoreGames", "ui/buttons/btn_moregames.svg", "MoreGames", "More games"}}) {
        platform::Button* button = ArtButton(link.name, row, link.art, {160, 160});
        ClickSound(button, menus);
        // The handler is found by name, so the compiler does not notice when a method of
        // MainMenuButtons is renamed; the strings in the table above must be changed with it.
        button->onClick.AddListener(*panels, link.method);
        // The caption hangs from the button, not from the row, so the row does not take it for an
        // item. Its box runs from 85 to 135 below the button's centre, 5 units under the edge.
        Label("Caption", &button->gameObject(), link.caption, 32, {220, 50}, {0, -110});
    }

    platform::Button* sound = ArtButton("ButtonSound", row, "", {160, 160});
    sound->gameObject().GetComponent<platform::Image>()->color = {1, 1, 1, 0};  // the pictures are its children
    Picture("SoundOn", &sound->gameObject(), "ui/buttons/btn_sound_on.svg", {160, 160});
    Picture("SoundOff", &sound->gameObject(), "ui/buttons/btn_sound_off.svg", {160, 160});
    Label("Caption", &sound->gameObject(), "Sound", 32, {220, 50}, {0, -110});
    // Added after the two pictures, which lie exactly on top of each other, so that both are there
    // when the component starts its work.
    auto* settings = sound->gameObject().AddComponent<lacquerly::SoundSettings>();
    sound->onClick.AddListener(*settings, "AudioOnOff");

    // Called once the fourth button is in the row, so that the sizes and places take in all four.
    // A button added after this call would not be counted by it.
    layout->SetSizeAndChildern();
}

// --- Pop-ups ----------------------------------------------------------------------------------

// A page of the hand choice: the panel's inner width (1000 less its 18-unit margins).
constexpr glm::vec2 kHandPage{964, 720};
// Width of the soft strip at either side of the hands. It takes the outer 110 units of the page,
// from x 372 to 482.
constexpr float kEdgeFade = 110;

// Builds the hand choice as a strip of pages, one per skin, behind a masked view. The snap
// controller moves the strip and knows the page in front, and "Choose" reads that page as the
// skin. What the hand is chosen for is settled beforehand by whoever opens the pop-up.
GameObject* BuildHandSelection(ShellLayout& shell) {
    PopUp p =
        shell.AddPopUp("PopUpHandSelection", "ui/panels/popup_hand_select.svg", {1000, 1300}, "Choose your hand", 170);
    shell.AddExitButton(p);

    // The view is the panel's whole inner width and each hand has a page of it, so the
    // neighbours wait outside; while the list moves, soft edges fade the hands in and out
    // at the panel's sides instead of cutting them.
    GameObject* view = Rect("HandsView", p.body, {kHandPage.x, kHandPage.y}, {0, 70});
    // The mask takes its shape from this image, so the image has to exist; the alpha of 0.01 keeps
    // it all but invisible.
    view->AddComponent<platform::Image>()->color = {1, 1, 1, 0.01f};
    view->AddComponent<platform::Mask>();
    auto* scroll = view->AddComponent<platform::ScrollRect>();
    GameObject* hands = Rect("Hands", view, kHandPage);
    scroll->content = hands;
    auto* grid = hands->AddComponent<platform::GridLayoutGroup>();
    // The page size is not given here but to the snap controller below, through cellSizeX and
    // cellSizeY.
    grid->cellSize = {0, 0};
    grid->spacing = {0, 0};
    // Each hand comes out of the showcase's sleeve, whose cuff hides the wrist's end at the
    // view's bottom edge (the sleeve's picture is in hand-picture pixels, its top at y 1236).
    constexpr float kHandScale = 470.0f / 900.0f;
    // The scaled hand is 470 x 678.9. Raised by 20, it reaches y 359.4, just under the page's top
    // edge at 360, and ends at -319.4, above the bottom edge at -360.
    constexpr glm::vec2 kHandAt{0, 20};
    const glm::vec2 handTop = kHandAt + glm::vec2(0, 1300 * kHandScale / 2);
    // Pages are added in the order of the skins, because "Choose" passes the controller's current
    // page on as the skin number.
    for (int skin = 0; skin < kHands; ++skin) {
        GameObject* page = Rect("Hand" + std::to_string(skin), hands, kHandPage);
        Picture("HandPicture", page, "hands/hand_" + std::to_string(skin) + ".svg", glm::vec2(900, 1300) * kHandScale,
                kHandAt)
            ->raycastTarget = false;
        // Drawn after the hand, so it covers the wrist. Its centre is 1496 picture pixels below
        // the hand's top, at y -421.8, which puts the cuff's edge at -286, some 33 units above the
        // hand's end. What hangs below -360 is cut off by the mask.
        Picture("Sleeve", page, "showcase/sleeve.svg", glm::vec2(900, 520) * kHandScale,
                handTop - glm::vec2(0, (1236 + 260) * kHandScale))
            ->raycastTarget = false;
    }
    // The strips are siblings of the view, added after it, so they lie over the moving hands and
    // stay in place. Their centres are at x -427 and 427. They take no touches, so a drag may
    // start on them.
    for (float side : {-1.0f, 1.0f}) {
        platform::Image* fade = Picture(side < 0 ? "FadeLeft" : "FadeRight", p.body, "ui/panels/edge_fade.svg",
                                        {kEdgeFade, kHandPage.y}, {side * (kHandPage.x - kEdgeFade) / 2, 70});
        fade->raycastTarget = false;
        if (side > 0) fade->transform().localScale = {-1, 1, 1};  // the picture fades towards its left
    }

    // The arrows come after the fades and so are drawn over them; they span x 340 to 460, inside
    // the strips' range.
    platform::Button* previous =
        ArtButton("ButtonPrevious", p.body, "ui/buttons/btn_arrow_prev.svg", {120, 120}, {-400, 70});
    platform::Button* next = ArtButton("ButtonNext", p.body, "ui/buttons/btn_arrow_next.svg", {120, 120}, {400, 70});
    for (platform::Button* arrow : {previous, next}) {
        arrow->colors.disabledColor = kWhite;  // the list dims an arrow itself
        ClickSound(arrow, shell.menus);
    }

    // The controller sits on the moving content, not on the view.
    auto* snap = hands->AddComponent<lacquerly::ScrollRectSnapController>();
    // Page, view and step must have the same width. With a smaller step the neighbours would show,
    // with a larger one the list would stop beside a hand.
    snap->cellSizeX = kHandPage.x;
    snap->cellSizeY = kHandPage.y;
    snap->spacing = 0;
    // 35 % of the way each frame: on a hand within 0.3 s at 60 frames a second, a page away.
    snap->lerpingSpeed = 0.35f;
    snap->focusedElementScale = 1.0f;
    // A hand 470 wide shrinks to 329 on its way out and grows back as it comes to the front.
    snap->unfocusedElementsScale = 0.7f;
    snap->horizontalList = true;
    snap->flickToNeighbour = true;
    snap->backwardButton = &previous->gameObject();
    snap->forwardButton = &next->gameObject();
    previous->onClick.AddListener(*snap, "BackwardButtonPressed");
    next->onClick.AddListener(*snap, "ForwardButtonPressed");

    platform::Button* choose = WideButton("ButtonChoose", p.body, "pink", "Choose", {0, -500});
    ClickSound(choose, shell.menus);
    // The listener holds Ref handles and tests both before use, so a press does nothing when
    // either object is gone. The hand is selected before the scene change is asked for, so that
    // the choice is made when the next scene is built.
    OnClick(choose, [menus = Ref<MenuManager>(shell.menus), snap = Ref<lacquerly::ScrollRectSnapController>(snap)] {
        if (!menus || !snap) return;
        menus->SelectHand(snap->currentCharacter);
        menus->LoadSceneWithTransition("GameplayHand");
    });
    return p.root;
}

// Builds the rating pop-up around a Rate component on its root. The stars, "No, thanks" and the
// component are tied together by method names.
GameObject* BuildRatePopUp(ShellLayout& shell) {
    PopUp p = shell.AddPopUp("PopUpRate", "ui/panels/popup_rate.svg", {900, 1000}, "Rate us", 170);
    auto* rate = p.root->AddComponent<lacquerly::Rate>();
    rate->rateUrlAndroid = StoreLink();

    // The panel's inner box holds the question and the stars, the answer sits below it.
    GameObject* content = Rect("ContentHolder", p.body, {780, 560}, {0, -10});
    Label("TextMessage", content, "Do you like Lacquerly?\nTap a star to rate us!", 46, {740, 200}, {0, 130});
    GameObject* stars = Rect("StarsHolder", content, {820, 160}, {0, -120});
    for (int i = 1; i <= lacquerly::Rate::kStars; ++i) {
        const std::string n = std::to_string(i);
        // The offset (i - 3) centres a row of five: x runs -320, -160, 0, 160, 320, and the stars
        // fill 790 of the holder's 820 units. Another number of stars needs another offset.
        platform::Button* star =
            ArtButton("StarBG" + n, stars, "ui/rate/star_dim.svg", {150, 150}, {(i - 3) * 160.0f, 0});
        // The lit star lies over the dim one, which is the button's own picture. It starts
        // switched off, and switching it on is enough to cover the dim one.
        Picture("Star" + n, &star->gameObject(), "ui/rate/star_lit.svg", {150, 150})->SetEnabled(false);
        ClickSound(star, shell.menus);
        // Star 1 calls "RateClicked1" and so on, so Rate needs one such method for each number up
        // to kStars.
        star->onClick.AddListener(*rate, "RateClicked" + n);
    }
    platform::Button* noThanks = WideButton("ButtonNoThanks", p.body, "lavender", "No, thanks", {0, -387});
    ClickSound(noThanks, shell.menus);
    noThanks->onClick.AddListener(*rate, "NoThanks");
    // The close button only puts the question off: it comes back six runs later.
    shell.AddExitButton(p);
    return p.root;
}

// --- My designs ---------------------------------------------------------------------------------

// One design: a white card with the thumbnail inset, the delete control on its top-right
// corner. The thumbnails are 3:4, as the hand stands.
GameObject* BuildDesignCell(platform::Scene& scene, MenuManager* menus, glm::vec2 size) {
    // A prefab serves as the pattern for the album's cards. Card and delete button get just their
    // click sounds here, since the pattern stands for no design of its own to open or remove.
    GameObject* cell = scene.CreatePrefab("DesignCell");
    platform::Transform& t = cell->transform();
    t.isRect = true;
    t.anchorMin = t.anchorMax = t.pivot = glm::vec2(0.5f);
    t.sizeDelta = size;
    cell->AddComponent<platform::Image>()->color = kWhite;
    ClickSound(cell->AddComponent<platform::Button>(), menus);
    // 16 units less in both directions leave a white border of 8 units around the thumbnail.
    auto* thumbnail = Rect("Thumbnail", cell, size - glm::vec2(16.0f))->AddComponent<platform::RawImage>();
    thumbnail->raycastTarget = false;
    // On a 260 x 347 card the centre is at (100, 143.5). With a half size of 38 the control stands
    // out 8 units past the top and right edges.
    platform::Button* remove =
        ArtButton("Delete", cell, "ui/controls/delete.svg", {76, 76}, {size.x / 2 - 30, size.y / 2 - 30});
    ClickSound(remove, menus);
    return cell;
}

// Builds the album: a vertically scrolling grid in a masked view, and a MyDesigns component on the
// root that is given the grid, the card pattern, the count and the note for an empty album.
GameObject* BuildMyDesigns(ShellLayout& shell, platform::Scene& scene) {
    PopUp p = shell.AddPopUp(lacquerly::MyDesigns::kObjectName, "ui/panels/popup_selection.svg", {1000, 1560},
                             "My designs", 230);
    auto* album = p.root->AddComponent<lacquerly::MyDesigns>();
    album->countText = Label("TextCount", p.body, "", 36, {600, 50}, {0, 488});

    constexpr glm::vec2 kCell{260, 347};
    constexpr float kGap = 40;
    constexpr glm::vec2 kView{900, 1150};
    // The view runs from y 435 down to -715, so its top is 28 units below the count's box.
    GameObject* view = Rect("ScrollView", p.body, kView, {0, -140});
    view->AddComponent<platform::Image>()->color = {1, 1, 1, 0.01f};  // the mask's picture: its rectangle
    view->AddComponent<platform::Mask>();
    auto* scroll = view->AddComponent<platform::ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = platform::ScrollRect::MovementType::Elastic;

    // The width is that of the columns and the gaps between them: three columns would take 3 x 260
    // + 2 x 40 = 860 of the view's 900 units, a fourth would no longer fit.
    GameObject* designs = Rect("Designs", view, {album->columns * kCell.x + (album->columns - 1) * kGap, kView.y});
    platform::Transform& content = designs->transform();
    // Anchors and pivot are at the top centre, so when the content gets taller it grows downwards
    // and the first row keeps its place.
    content.anchorMin = content.anchorMax = {0.5f, 1.0f};
    content.pivot = {0.5f, 1.0f};
    content.SetAnchoredPosition({0, 0});
    scroll->content = designs;
    auto* grid = designs->AddComponent<platform::GridLayoutGroup>();
    grid->cellSize = kCell;
    grid->spacing = {kGap, kGap};
    grid->padding.top = 20;  // room for the delete controls of the first row
    grid->constraint = platform::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = album->columns;
    grid->childAlignment = platform::TextAnchor::UpperCenter;

    platform::Text* empty = Label("TextEmpty", p.body,
                                  "No designs yet.\n\nSave a picture of your hand in the showcase and it is kept here.",
                                  44, {760, 400}, {0, 80});
    album->grid = designs;
    // The pattern and the grid's cells both take their size from kCell; they have to match, or the
    // delete controls would leave the cards' corners.
    album->cellTemplate = BuildDesignCell(scene, shell.menus, kCell);
    album->emptyNote = &empty->gameObject();
    shell.AddExitButton(p);
    return p.root;
}

// --- Requests -----------------------------------------------------------------------------------

GameObject* BuildRequestBook(ShellLayout& shell) {
    // Builds the page for the book's text. RequestsMenu gets hold of "TextBook" by its path, so
    // the name must stay the same in both places.
    PopUp p = shell.AddPopUp("PopUpRequestBook", "ui/panels/popup_selection.svg", {1000, 1400}, "Request book", 230);
    Label("TextBook", p.body, "", 38, {840, 1000}, {0, -90}, kInk, platform::TextAnchor::UpperLeft);
    shell.AddExitButton(p);
    return p.root;
}

// Today's card: the client's portrait, what she asks, the way to take it; below it the other
// requests of the day, each a button that brings it onto the card.
GameObject* BuildRequests(ShellLayout& shell, GameObject* handSelection) {
    // Builds the requests card and, after it, the book that opens above it. RequestsMenu on the
    // root receives the texts, the portrait and both pop-ups it leads to. The root alone is
    // returned; callers reach the book through the component's bookPage.
    PopUp p = shell.AddPopUp(lacquerly::RequestsMenu::kObjectName, "ui/panels/popup_selection.svg", {1000, 1560},
                             "Requests", 230);
    auto* menu = p.root->AddComponent<lacquerly::RequestsMenu>();
    menu->portrait = Picture("Portrait", p.body, lacquerly::RequestsMenu::PortraitArt(0), {300, 300}, {0, 360});
    menu->clientLine = Label("TextClient", p.body, "", 40, {800, 56}, {0, 180});
    menu->sentence = Label("TextRequest", p.body, "", 50, {840, 170}, {0, 70});
    platform::Button* take = WideButton("ButtonTake", p.body, "pink", "Take it!", {0, -100}, {480, 150});
    ClickSound(take, shell.menus);
    take->onClick.AddListener(*menu, "Take");
    Label("TextOthers", p.body, "Or another request:", 38, {800, 56}, {0, -225});
    // Rows are 118 apart and 108 high, which leaves gaps of 10. The third ends at y -615, above
    // the book button's top at -648; a fourth would reach -733 and run into it.
    for (int i = 0; i < lacquerly::RequestCard::kMoreRequests; ++i) {
        platform::Button* other =
            WideButton("ButtonOther" + N(i), p.body, "lavender", "", {0, -325 - i * 118.0f}, {880, 108});
        ClickSound(other, shell.menus);
        other->onClick.AddListener(*menu, "ShowOther" + N(i));
        menu->others[static_cast<std::size_t>(i)] = ChildComponent<platform::Text>(&other->gameObject(), "Text");
        // The label is looked up by name and may not be found, so it is tested before its size is
        // set.
        if (platform::Text* label = menu->others[static_cast<std::size_t>(i)].get()) label->fontSize = 30;
    }
    platform::Button* openBook = WideButton("ButtonBook", p.body, "mint", "Request book", {0, -700}, {420, 104});
    ClickSound(openBook, shell.menus);
    openBook->onClick.AddListener(*menu, "OpenBook");
    menu->handSelection = handSelection;
    shell.AddExitButton(p);
    // The book opens over the card, so it comes after it.
    GameObject* book = BuildRequestBook(shell);
    menu->bookPage = book;
    menu->bookText = ChildComponent<platform::Text>(book, "AnimationHolder/Body/TextBook");
    return p.root;
}

// --- The menu's panels ----------------------------------------------------------------------

PopUp Panel(ShellLayout& shell, const std::string& name, const std::string& art, glm::vec2 size,
            const std::string& title, const std::string& text, float textY) {
    // Made with MakePanel, not AddPopUp, and left out of the list given to Finish: these panels
    // are reached through the fields of MainMenuButtons. The text is 80 units narrower than the
    // panel on either side.
    PopUp p = ShellLayout::MakePanel(shell.popUps, name, art, size, title, 150, AppearController());
    Label("TextMessage", p.body, text, 44, {size.x - 160, 340}, {0, textY});
    // Starts hidden; it shows once something activates its root.
    p.root->SetActive(false);
    return p;
}

// Builds the leave, rate and privacy panels and hands their roots to MainMenuButtons, whose
// methods their buttons call.
void BuildPanels(ShellLayout& shell, MainMenuButtons* panels) {
    MenuManager* menus = shell.menus;
    // Captures by reference are enough, as the helper is used within this function alone; the
    // button keeps the listener, not the lambda.
    auto wire = [&](platform::Button* button, const char* method) {
        ClickSound(button, menus);
        button->onClick.AddListener(*panels, method);
    };

    // Each panel's inner box holds its text (and the buttons that fit); the rest sit below.
    PopUp exit = Panel(shell, "PanelExit", "ui/panels/panel_exit.svg", {900, 760}, "Leaving?",
                       "Do you really want to leave the nail salon?", 0);
    wire(ArtButton("ButtonYes", exit.body, "ui/buttons/btn_yes.svg", {160, 160}, {-140, -267}), "ExitApplication");
    wire(ArtButton("ButtonNo", exit.body, "ui/buttons/btn_no.svg", {160, 160}, {140, -267}), "ClosePanel");

    PopUp rateUs = Panel(shell, "PanelRateUs", "ui/panels/panel_rateus.svg", {900, 900}, "Enjoying it?",
                         "If you like Lacquerly,\nplease rate us.\nIt helps us a lot!", 110);
    platform::Button* rateNow = WideButton("ButtonRate", rateUs.body, "pink", "Rate us", {0, -120});
    wire(rateNow, "RateUsLink");
    // A second listener on the same press: the link is opened and the panel closes as well.
    rateNow->onClick.AddListener(*panels, "ClosePanel");
    wire(WideButton("ButtonLeave", rateUs.body, "lavender", "Leave the game", {0, -337}, {560, 160}), "ExitApplication");
    wire(ArtButton("ButtonClose", rateUs.body, "ui/buttons/btn_close.svg", {120, 120}, {370, 370}), "ClosePanel");

    PopUp privacy = Panel(shell, "PanelPrivacy", "ui/panels/panel_privacy.svg", {900, 1300}, "Your privacy",
                          "Your designs stay on this phone.\n\nThe free version shows adverts; the advert "
                          "services may use your device's advertising identifier to choose them.\n\n"
                          "Our privacy policy tells you more.",
                          140);
    // Unlike "Rate us" above, this button has no closing listener, so the panel stays up for the
    // answer below. There is no close button here either.
    wire(WideButton("ButtonPolicy", privacy.body, "lavender", "Privacy policy", {0, -320}, {560, 150}),
         "PrivacyPolicyLink");
    wire(WideButton("ButtonAccept", privacy.body, "mint", "OK, got it", {0, -537}, {560, 160}), "CloseGDPRPanel");

    panels->ExistPanel = exit.root;
    panels->RateUs = rateUs.root;
    panels->GDPRPanel = privacy.root;
}

}  // namespace

// Sets up the scene in the order its parts depend on one another: shell and menu component first,
// then the pop-ups with the buttons that open them, and the closing list last.
void BuildMainScene(platform::Scene& scene) {
    ShellLayout shell = ShellLayout::Begin("ui/backgrounds/bg_main.svg");
    EnsureSoundManager();
    GameObject* canvas = shell.canvas;
    MenuManager* menus = shell.menus;

    auto* panels = canvas->AddComponent<MainMenuButtons>();
    // The menu's links are the advert settings' (read when pressed).
    panels->moreGamesLink = [] { return lacquerly::AdsIds::more_games; };
    panels->rateUsLink = [] { return lacquerly::AdsIds::rates_us; };
    panels->privacyPolicyLink = [] { return lacquerly::AdsIds::privacy_policy; };
    menus->mainMenuPanels = panels;

    BuildLogo(canvas);
    GameObject* handSelection = BuildHandSelection(shell);
    platform::Button* play = ArtButton("ButtonPlay", canvas, "ui/buttons/btn_play.svg", {280, 280}, {0, -60});
    ClickSound(play, menus);
    // The request is cleared before the hand choice opens; otherwise one taken earlier would still
    // count in free play.
    OnClick(play, [menus = Ref<MenuManager>(menus), popUp = Ref<GameObject>(handSelection)] {
        lacquerly::GlobalVariables::activeRequest = -1;  // the free road: nobody to please
        if (menus) menus->ShowPopUpMenu(popUp.get());
    });
    GameObject* myDesigns = BuildMyDesigns(shell, scene);
    // With 440 units of width at x -235 and 235, this button and "Requests" stand 30 units apart.
    platform::Button* album = WideButton("ButtonMyDesigns", canvas, "lavender", "My designs", {-235, -275}, {440, 124});
    ClickSound(album, menus);
    // Relies on the builder having put MyDesigns on the returned root: the result is dereferenced
    // without a test.
    album->onClick.AddListener(*myDesigns->GetComponent<lacquerly::MyDesigns>(), "Open");
    GameObject* requests = BuildRequests(shell, handSelection);
    // The book is fetched here because Finish has to know it as a pop-up of its own.
    GameObject* book = requests->GetComponent<lacquerly::RequestsMenu>()->bookPage.get();
    platform::Button* openRequests = WideButton("ButtonRequests", canvas, "pink", "Requests", {235, -275}, {440, 124});
    ClickSound(openRequests, menus);
    openRequests->onClick.AddListener(*requests->GetComponent<lacquerly::RequestsMenu>(), "Open");
    BuildBottomRow(canvas, menus, panels);
    GameObject* rate = BuildRatePopUp(shell);
    BuildPanels(shell, panels);

    // The hand choice is element 0: the back key closes it first, at once.
    shell.Finish({handSelection, rate, myDesigns, requests, book});  // the book opens over the card
}

}  // namespace scenes
