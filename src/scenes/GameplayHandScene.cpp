/*
 * Builds the scene in which the whole hand is dressed, and connects each tap target to the object
 * that answers it. The hand layout is made first; the scene manager is then given pointers into
 * it, and the buttons are wired to that manager and to the shell's MenuManager. Per-finger arrays
 * share one index, so arrow, copy control, nail, ring place and worn ring i all belong to finger
 * i. Canvas children are created from back to front, which makes the order of the build calls part
 * of the picture. Hint and ring panel are shown by animators whose clips address children by name.
 */
#include "scenes/GameplayHandScene.h"

#include <memory>
#include <string>
#include <tuple>

#include "design/ContentDataAsset.h"
#include "design/DesignAutosave.h"
#include "design/GlobalVariables.h"
#include "hand_editor/HandSceneManager.h"
#include "hand_editor/NailDoneBurst.h"
#include "hand_editor/NailShapeMark.h"
#include "hand_editor/Tattoo.h"
#include "hand_editor/TattooControll.h"
#include "hand_editor/TattooHandle.h"
#include "platform/Animator.h"
#include "platform/AssetLoader.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "scenes/HandLayout.h"
#include "scenes/ShellLayout.h"
#include "services/AdCaller.h"

namespace scenes {
namespace {

using lacquerly::HandSceneManager;
using lacquerly::MenuManager;
using lacquerly::TattooControll;
using platform::GameObject;
using platform::Ref;

// In canvas units. The ring panel uses it as it is, while the copy text sits in the scaled hand
// layer and has to convert it first.
constexpr float kHintRow = 705;           // above the hand: ring and copy instructions
constexpr glm::vec2 kArrowSize{80, 100};  // picture pixels
constexpr glm::vec2 kShadowOffset{3, -4};
constexpr glm::vec4 kShadow{0.55f, 0.22f, 0.42f, 0.8f};
constexpr float kArrowGap = 14;  // between a nail's tip and its arrow
constexpr float kArrowBob = 18;
constexpr glm::vec2 kTattooSize{100, 100};     // a new tattoo, within 30..130
constexpr glm::vec2 kHandControlSize{56, 56};  // handle and delete control
constexpr glm::vec4 kShapeTint{0.96f, 0.55f, 0.70f, 1.0f};

// --- The tap-here arrows -----------------------------------------------------------------------

// Layer point of a nail's tip, and the way its tip points (y up).
glm::vec2 TipDirection(const NailPlace& nail) {
    // Rotation is counter-clockwise in degrees: 0 gives (0, 1), straight up, and 90 gives (-1, 0),
    // to the left. The result has length 1, so callers can multiply it by a distance.
    const float turn = glm::radians(nail.rotation);
    return {-std::sin(turn), std::cos(turn)};
}
glm::vec2 ArrowPlace(const NailPlace& nail) {
    // The distance runs from the nail's centre to the arrow's centre. A nail 120 high gives 60 +
    // 14 + 50 = 124 along the tip's direction, which leaves the arrow's near edge 14 clear of the
    // tip.
    const glm::vec2 way = TipDirection(nail);
    return PictureToLayer(nail.centre) + way * (nail.size.y / 2 + kArrowGap + kArrowSize.y / 2);
}

// "Hidden" until the hint: then the arrows bob toward their nails, for as long as the scene
// lasts. Each arrow has a dark copy behind it, so that the white arrow reads on the light
// background.
platform::AnimatorControllerPtr TapHereController(const HandGeometry& geometry) {
    // The clips animate by path below the object that carries the animator, so "Arrows/Arrow" and
    // "Shadows/Shadow" plus the index must stay equal to the names BuildArrows gives. A renamed
    // child would no longer be moved or hidden.
    auto hidden = std::make_shared<platform::AnimationClip>("Hidden", 0.0f);
    auto tapHere = std::make_shared<platform::AnimationClip>("TapHere", 1.0f, /*loop=*/true);
    for (int i = 0; i < kFingers; ++i) {
        const NailPlace& nail = geometry.nails[static_cast<std::size_t>(i)];
        // Points from the arrow back to its nail. The bob of 18 is larger than the gap of 14, so
        // at the middle of the loop the arrow reaches 4 over the nail's tip.
        const glm::vec3 bob(-TipDirection(nail) * kArrowBob, 0.0f);
        for (const auto& [path, rest, alpha] :
             {std::tuple{"Arrows/Arrow" + N(i), glm::vec3(ArrowPlace(nail), 0.0f), 1.0f},
              std::tuple{"Shadows/Shadow" + N(i), glm::vec3(ArrowPlace(nail) + kShadowOffset, 0.0f), kShadow.a}}) {
            // Alpha 0 in "Hidden" is what keeps the arrows out of sight, since the objects
            // themselves stay active.
            hidden->AddAlphaKey(path, 0, 0);
            // The clip writes the alpha itself, so a shadow's own 0.8 has to be given again here
            // or it would turn as opaque as the arrow. The fade from 0 belongs to the loop and is
            // repeated each second.
            tapHere->AddAlphaKey(path, 0, 0).AddAlphaKey(path, 0.2f, alpha);
            // The first and last keys are equal, so the loop closes without a jump. A shadow's
            // rest place already holds its offset, and with the same bob it keeps a constant
            // distance to its arrow.
            tapHere->AddPositionKey(path, 0, rest).AddPositionKey(path, 0.5f, rest + bob).AddPositionKey(path, 1.0f, rest);
        }
    }
    auto controller = std::make_shared<platform::AnimatorController>("TapHere");
    controller->AddState("Hidden", hidden);
    controller->AddState("TapHere", tapHere);
    return controller;
}

platform::Image* Arrow(const std::string& name, GameObject* parent, const NailPlace& nail, glm::vec2 offset,
                       glm::vec2 size) {
    platform::Image* arrow = Picture(name, parent, "ui/controls/tap_arrow.svg", size);
    // The arrows reach over the nails while bobbing; as touch targets they would take taps meant
    // for the nail below.
    arrow->raycastTarget = false;
    arrow->transform().localPosition = glm::vec3(ArrowPlace(nail) + offset, 0.0f);
    arrow->transform().SetLocalEulerAngles({0, 0, nail.rotation});
    return arrow;
}

// The hint's animator sits on "TapHere"; its "Arrows" are the arrows HandSceneManager colours.
platform::Animator* BuildArrows(GameObject* canvas, const HandGeometry& geometry, GameObject*& arrowsHolder) {
    // The layer takes the same place and scale as the hand, so ArrowPlace can work in picture
    // pixels and still land on the nails.
    GameObject* hint = AddHandLayer("TapHere", canvas, kHandPlace);
    // Shadows come before arrows because later siblings are drawn on top.
    GameObject* shadows = FullScreen("Shadows", hint);
    arrowsHolder = FullScreen("Arrows", hint);
    for (int i = 0; i < kFingers; ++i) {
        const NailPlace& nail = geometry.nails[static_cast<std::size_t>(i)];
        // The shadow is 12 percent larger, 89.6 by 112 against 80 by 100, so a dark rim shows
        // around the arrow as well as the offset edge.
        Arrow("Shadow" + N(i), shadows, nail, kShadowOffset, kArrowSize * 1.12f)->color = kShadow;
        Arrow("Arrow" + N(i), arrowsHolder, nail, {0, 0}, kArrowSize);
    }
    auto* animator = hint->AddComponent<platform::Animator>();
    animator->controller = TapHereController(geometry);
    return animator;
}

// --- Copy mode and ring selection ----------------------------------------------------------------

GameObject* BuildCopyLayer(GameObject* canvas, const HandGeometry& geometry, HandSceneManager* manager,
                           MenuManager* menus) {
    GameObject* layer = AddHandLayer("CopyNails", canvas, kHandPlace);
    for (int i = 0; i < kFingers; ++i) {
        const NailPlace& nail = geometry.nails[static_cast<std::size_t>(i)];
        // A square with 1.25 times the nail's height as its side: a nail 120 high gets a control
        // of 150 by 150, wider than the nail and so easier to hit.
        const float ring = nail.size.y * 1.25f;
        GameObject* control = PlaceOnHand("CopyNail" + N(i), layer, nail.centre, nail.rotation, {ring, ring});
        control->AddComponent<platform::Image>()->sprite =
            platform::AssetLoader::LoadSprite("ui/controls/copy_active_bg.svg");
        auto* button = control->AddComponent<platform::Button>();
        ClickSound(button, menus);
        // The index is captured by value, so each handler keeps its own finger after the loop has
        // ended.
        OnClick(button, [manager = Ref<HandSceneManager>(manager), i] {
            if (manager) manager->CopyNailButton(i);
        });
    }
    // Turns the canvas height into the layer's own units by undoing the layer's offset and scale.
    // With the layer at y 100 and scale 0.5, 705 becomes 1210, which the layer brings back to 1210
    // * 0.5 + 100 = 705.
    Label("TextCopy", layer, "Pick a nail to copy, then tap the others", 44, {1000, 70},
          {0.0f, (kHintRow - kHandPlace.position.y) / kHandPlace.scale});
    return layer;
}

platform::AnimatorControllerPtr RingsController() {
    // Built on the first call and shared by later builds of the scene. That works because the
    // clips hold fixed paths and numbers and nothing that belongs to one scene's objects.
    static const platform::AnimatorControllerPtr controller = [] {
        auto idle = std::make_shared<platform::AnimationClip>("RingsIdle", 0.0f);
        // The empty path is the panel that carries the animator. Idling therefore moves text and
        // done button away together, and "RingsSelect" puts the panel back at the origin.
        idle->AddPositionKey("", 0, kAway);
        auto select = std::make_shared<platform::AnimationClip>("RingsSelect", 1.2f, /*loop=*/true);
        // The text swells by 6 percent and returns to its first size at 1.2 seconds, where the
        // loop starts again without a step. The path must match the label made in
        // BuildRingSelection.
        select->AddPositionKey("", 0, glm::vec3(0.0f))
            .AddScaleKey("TextRings", 0.0f, glm::vec3(1.0f))
            .AddScaleKey("TextRings", 0.6f, glm::vec3(1.06f))
            .AddScaleKey("TextRings", 1.2f, glm::vec3(1.0f));
        auto c = std::make_shared<platform::AnimatorController>("Rings");
        c->AddState("RingsIdle", idle);
        c->AddState("RingsSelect", select);
        return platform::AnimatorControllerPtr(c);
    }();
    return controller;
}

GameObject* BuildRingSelection(GameObject* canvas, HandSceneManager* manager, MenuManager* menus) {
    GameObject* panel = FullScreen("RingsSelection", canvas);
    // Shifted left to leave room for the done button: 860 wide around -60 ends at x 370, and the
    // button, 110 wide around 450, begins at 395.
    Label("TextRings", panel, "Tap a finger to put the ring on", 44, {860, 70}, {-60, kHintRow});
    // A little below the hint's row: level with it, it would touch the next button above.
    platform::Button* done = MenuButton("ButtonRingsDone", panel, "btn_ok", {450, kHintRow - 15}, menus);
    done->transform().SetSize({110, 110});
    // The method is given by name as a string, so the compiler does not notice when it is renamed.
    // The same holds for the other listeners added this way.
    done->onClick.AddListener(*manager, "ExitRingSelection");
    panel->AddComponent<platform::Animator>()->controller = RingsController();
    return panel;
}

// --- The hand's own taps -------------------------------------------------------------------------

void WireHand(const HandLayout& hand, HandSceneManager* manager, MenuManager* menus) {
    // A tap on the hand itself ends ring selection and puts the selected tattoo down.
    auto* handButton = hand.handImage->gameObject().AddComponent<platform::Button>();
    // The whole hand is the button's picture, and without this it would change its look at each
    // tap beside a nail.
    handButton->transition = platform::ButtonTransition::None;
    handButton->onClick.AddListener(*manager, "ExitRingSelection");
    for (int i = 0; i < kFingers; ++i) {
        auto* nail = hand.nailShapeMasks[static_cast<std::size_t>(i)]->gameObject().AddComponent<platform::Button>();
        // The button sits on the mask object, whose own graphic is not shown. Aiming the press
        // effect at the texture makes it visible on the painted nail.
        nail->targetGraphic = hand.nailTextures[static_cast<std::size_t>(i)];
        ClickSound(nail, menus);
        OnClick(nail, [manager = Ref<HandSceneManager>(manager), i] {
            if (manager) manager->OpenNail(i);
        });

        // Place and worn ring are separate pictures with separate buttons: a tap on the place asks
        // to put the picked ring on, a tap on the worn ring goes to TapWornRing.
        platform::Image* place = hand.ringPlaceholders[static_cast<std::size_t>(i)];
        auto* putOn = place->gameObject().AddComponent<platform::Button>();
        ClickSound(putOn, menus);
        OnClick(putOn, [manager = Ref<HandSceneManager>(manager), i] {
            if (manager) manager->SetSelectedRing(i);
        });
        // The worn ring is a child that fills its place, so it lies above the place and gets the
        // tap when both are showing.
        auto* worn = hand.rings[static_cast<std::size_t>(i)]->gameObject().AddComponent<platform::Button>();
        ClickSound(worn, menus);
        OnClick(worn, [manager = Ref<HandSceneManager>(manager), i] {
            if (manager) manager->TapWornRing(i);
        });
    }
}

// --- Tattoos -------------------------------------------------------------------------------------

platform::Image* Control(const std::string& name, GameObject* controls, const std::string& art, glm::vec2 corner) {
    platform::Image* control = Picture(name, controls, art, kHandControlSize);
    // Both anchors on one corner pin the control there without stretching it: the tattoo can be
    // resized and the control stays 56 by 56 on its corner. (1, 0) is bottom right and (0, 1) top
    // left.
    control->transform().anchorMin = control->transform().anchorMax = corner;
    control->transform().SetAnchoredPosition({0, 0});
    return control;
}

// Root: the tattoo's rectangle, an invisible picture that takes the presses (drawn under the
// controls, so the handle wins where they overlap) and the Tattoo. Child 0 the controls,
// child 1 the picture.
GameObject* BuildTattooTemplate(platform::Scene& scene, MenuManager* menus) {
    GameObject* tattoo = scene.CreatePrefab("Tattoo");
    platform::Transform& t = tattoo->transform();
    t.isRect = true;
    t.anchorMin = t.anchorMax = t.pivot = glm::vec2(0.5f);
    t.sizeDelta = kTattooSize;
    tattoo->AddComponent<platform::Image>()->color = {1, 1, 1, 0};
    auto* behaviour = tattoo->AddComponent<lacquerly::Tattoo>();

    GameObject* controls = Rect("Controls", tattoo, kTattooSize);
    // Replaces the fixed size given above. From here on the controls take the tattoo's size, so
    // resizing the root is enough to move the frame, handle and delete control.
    controls->transform().StretchToParent();
    platform::Image* frame = Picture("SelectionFrame", controls, "ui/controls/selection_frame.svg", kTattooSize);
    frame->transform().StretchToParent();
    frame->raycastTarget = false;
    Control("Handle", controls, "ui/controls/handle_rotate.svg", {1, 0})
        ->gameObject()
        .AddComponent<lacquerly::TattooHandle>();
    auto* remove =
        Control("Delete", controls, "ui/controls/delete.svg", {0, 1})->gameObject().AddComponent<platform::Button>();
    ClickSound(remove, menus);
    // The string is the method's name exactly as it is looked up, spelling included.
    remove->onClick.AddListener(*behaviour, "DelelteTattoo");
    // Switched off in the template, so a copy starts without its frame and controls until
    // something activates them.
    controls->SetActive(false);

    platform::Image* picture = Picture("Picture", tattoo, "", kTattooSize, {}, /*preserveAspect=*/true);
    picture->transform().StretchToParent();
    // The picture comes after the controls and so lies over the inner part of the handle and the
    // delete control. If it took touches, presses there would not reach them.
    picture->raycastTarget = false;
    return tattoo;
}

TattooControll* BuildTattooController(platform::Scene& scene, const HandLayout& hand, MenuManager* menus) {
    auto* controller = hand.tattooLayer->AddComponent<TattooControll>();
    // Layer and holder have different parts: the layer carries the skin picture for the test and
    // the tattoo being edited, while the holder clips the placed ones.
    controller->targetMask = hand.tattooLayer;
    controller->targetParent = hand.tattooHolder;
    // Must name the same layer that BuildTattooLayer puts the tattoo layer's object on, or the two
    // would no longer match.
    controller->tattooLayerMask = platform::LayerMask::GetMask({"Tattoo"});
    controller->tattooTemplate = BuildTattooTemplate(scene, menus);
    return controller;
}

// --- The menu ------------------------------------------------------------------------------------

void BuildTopButtons(GameObject* holder, HandSceneManager* manager, MenuManager* menus) {
    GameObject* top = Rect("TopButtons", holder, {1080, 200}, {0, kTopRow});
    platform::Button* back = MenuButton("ButtonBack", top, "btn_back", {-430, 0}, menus);
    // Back and next each pair a MenuManager action with the manager's method that leaves the
    // scene. Restart goes to MenuManager alone.
    back->onClick.AddListener(*menus, "ActionForwardBack");
    back->onClick.AddListener(*manager, "BackToHandSelection");
    platform::Button* restart = MenuButton("ButtonRestart", top, "btn_restart", {-240, 0}, menus);
    restart->onClick.AddListener(*menus, "ActionStartOver");
    restart->onClick.AddListener(*menus, "HandSceneResetButon");
    platform::Button* next = MenuButton("ButtonNext", top, "btn_next", {430, 0}, menus);
    next->onClick.AddListener(*menus, "ActionForwardBack");
    next->onClick.AddListener(*manager, "GoToShowcase");
}

platform::Image* BuildBottomButtons(GameObject* holder, HandSceneManager* manager, MenuManager* menus,
                                    GameObject* nailShapes) {
    GameObject* bottom = Rect("BottomButtons", holder, {1080, 200}, {0, kBottomRow});
    struct Group {
        const char* button;
        const char* art;
        const char* group;
        float x;
        const char* shown;
    };
    constexpr glm::vec2 kNameAbove{0, 112};
    // One key is passed for all five buttons of the row, so the names count as seen together and
    // not one by one.
    constexpr const char* kSeen = "toolNamesSeenHand";
    // The buttons stand 200 apart, from -400 to 400 with the two added below. The third string is
    // the content group's name, handed to Load exactly as written, capitals included.
    for (const Group& g : {Group{"ButtonRings", "btn_rings", "rings", -400, "Rings"},
                           Group{"ButtonBracelets", "btn_bracelets", "Bracelets", -200, "Bracelets"},
                           Group{"ButtonTattoos", "btn_tattoos", "tattoos", 0, "Tattoos"}}) {
        platform::Button* button = MenuButton(g.button, bottom, g.art, {g.x, 0}, menus);
        AddToolName(button, g.shown, kNameAbove, platform::TextAnchor::MiddleCenter, kSeen);
        // The group's name is copied into the handler because the list being looped over is gone
        // by the time of a tap. The content is loaded at the tap, not while the scene is built.
        OnClick(button, [menus = Ref<MenuManager>(menus), group = std::string(g.group)] {
            if (menus) menus->ShowSelectionPopUp(lacquerly::ContentDataAsset::Load(group));
        });
    }
    platform::Button* shapes = MenuButton("ButtonNailShapes", bottom, "btn_nailshapes", {200, 0}, menus);
    AddToolName(shapes, "Shapes", kNameAbove, platform::TextAnchor::MiddleCenter, kSeen);
    OnClick(shapes, [menus = Ref<MenuManager>(menus), popUp = Ref<GameObject>(nailShapes)] {
        if (menus) menus->ShowPopUpMenu(popUp.get());
    });
    // Created before the copy button so that it lies behind it. It starts disabled and is
    // returned, so that the manager can switch it with copy mode.
    platform::Image* glow = Picture("CopyButtonBg", bottom, "ui/controls/copy_active_bg.svg", {200, 200}, {400, 0});
    glow->raycastTarget = false;
    glow->SetEnabled(false);
    platform::Button* copy = MenuButton("ButtonCopy", bottom, "btn_copy", {400, 0}, menus);
    copy->onClick.AddListener(*manager, "ToggleCopyNailsMode");
    AddToolName(copy, "Copy", kNameAbove, platform::TextAnchor::MiddleCenter, kSeen);
    return glow;
}

// The eight shapes in two rows; a pick changes the shape through MenuManager (which warns
// when a nail is painted) and closes the pop-up.
// The shapes on slots, two rows of four filling the panel's inner box, the one the nails
// have ringed.
GameObject* BuildNailShapes(ShellLayout& shell, const lacquerly::ContentDataAssetPtr& shapes) {
    PopUp p = shell.AddPopUp("PopUpNailShapes", "ui/panels/popup_shapes.svg", {900, 660}, "Nail shape", 150);
    shell.AddExitButton(p);
    // Without the shape list the pop-up is still built, with its title and exit button but no
    // slots.
    const int count = shapes ? static_cast<int>(shapes->content.size()) : 0;
    constexpr int kPerRow = 4;
    // Slots of 170 at a pitch of 190 leave 20 between columns, and rows 186 apart leave 16 between
    // them.
    constexpr float kPitchX = 190, kRowY = 93, kBoxY = -75;  // the inner box: y 208..602 of the 660
    constexpr glm::vec2 kSlot{170, 170};
    auto* mark = p.root->AddComponent<lacquerly::NailShapeMark>();
    for (int i = 0; i < count; ++i) {
        // Columns fall at x -285, -95, 95 and 285, rows at y 18 and -168. Shape 5 is column 1 of
        // the second row, (-95, -168). There is room for eight: index 8 would land on the slot of
        // index 4.
        const glm::vec2 at{(i % kPerRow - (kPerRow - 1) / 2.0f) * kPitchX, kBoxY + (i < kPerRow ? kRowY : -kRowY)};
        platform::Image* slot = Picture("Shape" + N(i), p.body, "ui/panels/item_slot.svg", kSlot, at);
        GameObject* choice = &slot->gameObject();
        platform::Image* shape = Picture("ShapePicture", choice, "", {96, 128}, {0, 4}, /*preserveAspect=*/true);
        // The position in the content list is also the number passed to SetNailShapeIndex and the
        // place in the mark's choices, so the three must keep the same order.
        shape->sprite = shapes->content[static_cast<std::size_t>(i)];
        shape->color = kShapeTint;
        shape->raycastTarget = false;
        auto* button = choice->AddComponent<platform::Button>();
        ClickSound(button, shell.menus);
        OnClick(button, [menus = Ref<MenuManager>(shell.menus), popUp = Ref<GameObject>(p.root), i] {
            if (!menus) return;
            // Closing comes first because setting the index can raise the warning, and the two
            // would otherwise be open at once.
            menus->ClosePopUpMenu(popUp.get());
            menus->SetNailShapeIndex(i);
        });
        mark->choices.emplace_back(choice);
    }
    // Made after the slots so that it is drawn over them. It is 186 wide and stands out 8 on each
    // side of a slot; since it covers the whole slot, it must let touches through.
    platform::Image* ring = Picture("CurrentShape", p.body, "ui/panels/item_slot_selected.svg", kSlot + glm::vec2(16.0f));
    ring->raycastTarget = false;
    mark->mark = &ring->gameObject();
    return p.root;
}

// --- The controller ------------------------------------------------------------------------------

HandSceneManager* BuildManager(const HandLayout& hand) {
    auto* manager = GameObject::Create("HandSceneManager")->AddComponent<HandSceneManager>();
    // Arriving at the hand (from the menu, or back from a nail) is a break between edits.
    manager->gameObject().AddComponent<lacquerly::AdCaller>()->preference = lacquerly::Adspref::admob;
    manager->handSprites = hand.handSprites;
    manager->handImageHolder = hand.handImage;
    manager->defaultNailSprite = platform::AssetLoader::LoadSprite("nails/default_nail.svg");
    manager->nailShapeSprites = lacquerly::ContentDataAsset::Load("nailshapes");
    // The nails' masks are all appended here, before the decorations' masks below. In the finished
    // list entry i is nail i's mask and entry kFingers + i is that of its decorations.
    for (int i = 0; i < kFingers; ++i) {
        const auto f = static_cast<std::size_t>(i);
        manager->nailImageHolders[f] = hand.nailTextures[f];
        manager->nailShapeMaskHolders.emplace_back(hand.nailShapeMasks[f]);
        manager->decosHolders[f] = hand.decosHolders[f];
        manager->ringsImageHoolders[f] = hand.ringPlaceholders[f];
    }
    // The decorations take the nails' shape too: they never hang off onto the skin.
    for (platform::Image* shape : hand.decoShapeMasks) manager->nailShapeMaskHolders.emplace_back(shape);
    manager->decoReplicaTemplate = hand.decoReplicaTemplate;
    manager->braceletImageHolder = hand.bracelet;
    manager->xSprite = platform::AssetLoader::LoadSprite("ui/controls/bracelet_remove.svg");
    return manager;
}

}  // namespace

void BuildGameplayHandScene(platform::Scene& scene) {
    HandSceneManager::AddSelectionRows();
    auto* autosave =
        GameObject::Create(lacquerly::DesignAutosave::kObjectName)->AddComponent<lacquerly::DesignAutosave>();
    // The hook captures nothing and calls a static method, so it does not depend on the manager,
    // which is created further down.
    autosave->liveEdits = [](lacquerly::StoredDesign& parts) { HandSceneManager::PutTattoosInto(parts); };
    ShellLayout shell = ShellLayout::Begin("ui/backgrounds/bg_hand.svg");
    EnsureSoundManager();
    MenuManager* menus = shell.menus;
    const HandGeometry& geometry = HandGeometry::Get();

    // Differs from kHandPlace in the skin alone. The arrows and copy controls use kHandPlace
    // directly, so a change of position or scale made just here would pull them off the nails.
    HandLayoutOptions place = kHandPlace;
    place.skin = lacquerly::GlobalVariables::currentSkin;
    const HandLayout hand = BuildHandLayout(scene, shell.canvas, place);
    // The layout has to exist before this, as the manager stores pointers to its pictures, and the
    // wiring below needs both.
    HandSceneManager* manager = BuildManager(hand);
    BuildTattooController(scene, hand, menus);
    WireHand(hand, manager, menus);

    // Over the hand and its jewellery, under the arrows and the menus.
    auto* burst = Rect("NailDoneBurst", shell.canvas, {10, 10})->AddComponent<lacquerly::NailDoneBurst>();
    for (int i = 0; i < kFingers; ++i)
        burst->nails[static_cast<std::size_t>(i)] = &hand.nailTextures[static_cast<std::size_t>(i)]->gameObject();
    burst->star = platform::AssetLoader::LoadSprite("showcase/sparkles/particle_star.svg");
    burst->glow = platform::AssetLoader::LoadSprite("showcase/sparkles/particle_glow.svg");

    // Filled by BuildArrows through its reference parameter, because its return value is already
    // taken by the animator.
    GameObject* arrows = nullptr;
    manager->tapHereAnimator = BuildArrows(shell.canvas, geometry, arrows);
    manager->tapHereArrowsHolder = arrows;
    // Added after the arrows, and before the menu, so the copy controls lie over the nails and
    // arrows but under the buttons.
    manager->copyNailsLayer = BuildCopyLayer(shell.canvas, geometry, manager, menus);
    GameObject* rings = BuildRingSelection(shell.canvas, manager, menus);
    manager->ringsAnimator = rings->GetComponent<platform::Animator>();
    manager->selectionButtonsHolder = shell.itemsHolder;

    // Needs the shape list loaded in BuildManager, and must come before the bottom row, whose
    // shapes button opens this pop-up.
    GameObject* nailShapes = BuildNailShapes(shell, manager->nailShapeSprites);
    GameObject* menu = FullScreen("Menu", shell.canvas);
    GameObject* holder = Rect("AnimationHolder", Rect("ButtonsHolder", menu, {1080, 1920}), {1080, 1920});
    // The bottom row sits on an opaque sheet along the screen's edge, as the nail editor's
    // colours do; it hides where the hand picture ends, below the wrist (the sheet's body
    // starts 35 units above that end). Touches go through it to the hand.
    Picture("BottomSheet", holder, "ui/panels/sheet_tools.svg", {1080, 340}, {0, -790})->raycastTarget = false;
    BuildTopButtons(holder, manager, menus);
    manager->copyButtonBg = BuildBottomButtons(holder, manager, menus, nailShapes);

    // The warning of MenuManager.SetNailShapeIndex is this scene's only question.
    menus->dialogAnswer = [manager = Ref<HandSceneManager>(manager)](bool yes) {
        if (manager) manager->AnswerNailShapeWarning(yes);
    };

    shell.Finish({nailShapes});
}

}  // namespace scenes
