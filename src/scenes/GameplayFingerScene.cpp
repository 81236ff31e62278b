#include "scenes/GameplayFingerScene.h"

#include <string>
#include <string_view>
#include <vector>

#include "design/ContentDataAsset.h"
#include "design/DesignAutosave.h"
#include "design/GlobalVariables.h"
#include "nail_editor/BrushSound.h"
#include "nail_editor/CornerPin.h"
#include "nail_editor/Deco.h"
#include "nail_editor/DecoHandle.h"
#include "nail_editor/FingerSceneManager.h"
#include "nail_editor/GlitterGlints.h"
#include "nail_editor/PaintHint.h"
#include "nail_editor/PaintSetUp.h"
#include "nail_editor/PaintUndoManager.h"
#include "nail_editor/UndoRedoButtons.h"
#include "nail_editor/paint/Tintwork.h"
#include "platform/AssetLoader.h"
#include "platform/Collider.h"
#include "platform/CommandLine.h"
#include "platform/Log.h"
#include "platform/Mask.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/Physics.h"
#include "platform/RawImage.h"
#include "platform/Scene.h"
#include "scenes/ColourPalette.h"
#include "scenes/NailLayout.h"
#include "scenes/ShellLayout.h"
#include "services/ToastMessage.h"
#include "shell/SelectionDispatch.h"

namespace scenes {
namespace {

using lacquerly::Deco;
using lacquerly::FingerSceneManager;
using lacquerly::MenuManager;
using lacquerly::PaintSetUp;
using lacquerly::PaintUndoManager;
using lacquerly::SelectionDispatch;
using lacquerly::Tintwork;
using platform::GameObject;
using platform::Ref;

constexpr int kSkins = 4;                      // hands/finger_<N>.svg
constexpr glm::vec2 kDecoSize{100, 100};       // a new decoration's size, within 30..130
constexpr glm::vec2 kNailControlSize{72, 72};  // handle and delete control
constexpr float kFrameMargin = 14;             // the selection frame around the picture
constexpr int kNailGlints = 5;                 // glints twinkling at once at most, over glitter
constexpr float kNailGlintSize = 48;
// The square of a control that takes touches, and how far its inner corner lies inside the
// frame's corner: less than kFrameMargin, so it stays clear of the decoration's picture.
constexpr float kControlTouchSide = 152;
constexpr float kControlTouchInset = 8;
constexpr glm::vec2 kTopRowCentre{0, 830};
// The chosen-brush ring (colors/swatch_selected.svg) lies just outside the disc of the button
// it marks: a swatch's at the swatch's size, a round button's a little larger.
constexpr glm::vec2 kRoundButtonMark{172, 172};
constexpr const char* kToolNamesSeenKey = "toolNamesSeenNail";
constexpr const char* kMarkArt = "colors/swatch_selected.svg";
// The sheet at the bottom: the two rows of colours, and the brush sizes above them.
constexpr glm::vec2 kColoursPanelSize{1080, 540};
constexpr glm::vec2 kColoursPanelAt{0, -690};
constexpr glm::vec2 kColoursAt{0, -770};
constexpr float kSizeRowY = 190;  // from the sheet's centre
constexpr glm::vec2 kSizeButton{120, 120};
constexpr glm::vec2 kSizeButtonMark{130, 130};
constexpr float kSizePitch = 150;

// The finger picture is placed so that its nail canvas lies on the nail's frame.
glm::vec2 FingerPictureCentre() {
    const glm::vec2 canvasFromCentre{kFingerCanvasCentre.x - kFingerPictureSize.x / 2,
                                     kFingerPictureSize.y / 2 - kFingerCanvasCentre.y};
    return kNailCentreOnScreen - canvasFromCentre;
}

// --- The nail ------------------------------------------------------------------------------

struct NailParts {
    GameObject* frame = nullptr;
    platform::Image* mask = nullptr;
    platform::Mask* shapeClip = nullptr;  // the nail shape, which the decorations' pictures follow
    Tintwork* paint = nullptr;
    PaintUndoManager* undo = nullptr;
    GameObject* drawPoint = nullptr;
    GameObject* decosHolder = nullptr;
    GameObject* tempParent = nullptr;
};

// The canvas: raw image over a 300 x 400 rectangle scaled up to the frame, a mesh collider on
// the same quad for the paint raycasts, the engine and its undo history.
void BuildCanvas(NailParts& nail) {
    GameObject* canvas = Rect("PaintEngine", &nail.mask->gameObject(), kNailCanvasPixels);
    canvas->transform().localScale = {kNailFrameScale, kNailFrameScale, 1.0f};
    canvas->layer = platform::LayerMask::NameToLayer("Paint");
    const platform::MeshPtr quad = platform::Mesh::Quad(kNailCanvasPixels.x, kNailCanvasPixels.y);
    canvas->AddComponent<platform::MeshRenderer>()->mesh = quad;
    canvas->AddComponent<platform::MeshCollider>()->SetMesh(quad);
    canvas->AddComponent<platform::RawImage>()->raycastTarget = false;
    nail.paint = canvas->AddComponent<Tintwork>();
    nail.paint->paintLayerMask = platform::LayerMask::GetMask({"Paint"});
    nail.paint->createCanvasMesh = true;
    nail.undo = canvas->AddComponent<PaintUndoManager>();
    canvas->AddComponent<lacquerly::BrushSound>();
    // A stroke that misses every collider says so in a toast, where the toast service runs.
    nail.paint->showToast = [](std::string_view message) {
        if (lacquerly::ToastMessage::Instance)
            lacquerly::ToastMessage::Instance->ShowToastMessage(std::string(message));
    };

    // One unit of the holder is one canvas pixel, y up.
    GameObject* holder = GameObject::Create("StickerPointHolder", canvas);
    holder->transform().localPosition = {kStickerPointHolder, 0.0f};
    nail.drawPoint = GameObject::Create("DrawPoint", holder);
}

NailParts BuildNail(GameObject* canvas) {
    NailParts nail;
    Picture("FingerImageHolder", canvas, "hands/finger_0.svg", kFingerPictureSize, FingerPictureCentre())->raycastTarget =
        false;
    nail.frame = Rect("Nail", canvas, kNailFrameSize, kNailCentreOnScreen);
    nail.mask = Picture("NailShapeMask", nail.frame, "", kNailFrameSize);
    nail.mask->raycastTarget = false;
    nail.shapeClip = nail.mask->gameObject().AddComponent<platform::Mask>();
    nail.shapeClip->showMaskGraphic = false;
    BuildCanvas(nail);
    Picture("NailGloss", &nail.mask->gameObject(), "nails/nail_gloss.svg", kNailFrameSize)->raycastTarget = false;
    // Over the canvas and its gloss, outside the shape mask; under the decorations.
    auto* glints = Rect("Glints", nail.frame, kNailFrameSize)->AddComponent<lacquerly::GlitterGlints>();
    glints->nail = nail.paint->gameObject().GetComponent<platform::RawImage>();
    glints->shape = nail.mask;
    glints->glitters = lacquerly::GlitterGlints::LoadGlitterTiles();
    glints->glintSprite = platform::AssetLoader::LoadSprite("nails/glint.svg");
    glints->glintCount = kNailGlints;
    glints->glintSize = kNailGlintSize;
    nail.decosHolder = Rect("DecosHolder", nail.frame, kNailFrameSize);
    nail.tempParent = Rect("TempParent", nail.frame, kNailFrameSize);
    return nail;
}

// --- The decoration template ----------------------------------------------------------------

// A control at a corner of the selection frame: its picture where it has always been, just
// outside the corner, over an invisible square that takes the touches. The square reaches
// from just outside the decoration's own corner outward, so a fingertip anywhere on it, or a
// little beside the picture, finds the control, and it never covers the decoration.
platform::Image* Control(const std::string& name, GameObject* frame, const std::string& art, glm::vec2 corner,
                         glm::vec2 outward) {
    const glm::vec2 toHitCentre = outward * (kControlTouchSide / 2 - kControlTouchInset);
    platform::Image* touch = Fill(name, frame, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f), glm::vec2(kControlTouchSide));
    platform::Transform& t = touch->transform();
    t.anchorMin = t.anchorMax = corner;
    auto* pin = touch->gameObject().AddComponent<lacquerly::CornerPin>();
    pin->offset = toHitCentre;
    t.SetAnchoredPosition(toHitCentre);
    const glm::vec2 artCentre = outward * (kNailControlSize.x / 2 - kFrameMargin / 2);
    platform::Image* picture = Picture("Art", &touch->gameObject(), art, kNailControlSize, artCentre - toHitCentre);
    picture->raycastTarget = false;
    return picture;
}

GameObject* BuildDecoTemplate(platform::Scene& scene, MenuManager* menus, platform::Mask* nailShape) {
    GameObject* deco = scene.CreatePrefab("Deco");
    deco->transform().isRect = true;
    deco->transform().sizeDelta = kDecoSize;
    auto* behaviour = deco->AddComponent<Deco>();

    platform::Image* frame = Picture("SelectionFrame", deco, "ui/controls/selection_frame.svg", {0, 0});
    frame->raycastTarget = false;
    frame->transform().anchorMin = glm::vec2(0.0f);
    frame->transform().anchorMax = glm::vec2(1.0f);
    frame->transform().SetOffsets(glm::vec2(-kFrameMargin), glm::vec2(kFrameMargin));
    // Both controls sit just outside their corners, so the picture never covers them.
    Control("Handle", &frame->gameObject(), "ui/controls/handle_rotate.svg", {1, 0}, {1, -1})
        ->gameObject()
        .parent()
        ->AddComponent<lacquerly::DecoHandle>();
    platform::Image* removeArt = Control("Delete", &frame->gameObject(), "ui/controls/delete.svg", {0, 1}, {-1, 1});
    auto* button = removeArt->gameObject().parent()->AddComponent<platform::Button>();
    button->targetGraphic = removeArt;  // the press shows on the picture, not on the invisible square
    ClickSound(button, menus);
    button->onClick.AddListener(*behaviour, "AddDeleteStep");
    button->onClick.AddListener(*behaviour, "DelelteDeco");
    frame->gameObject().SetActive(false);

    // The picture never hangs off the nail; the frame and controls around it show whole.
    platform::Image* picture = Picture("Picture", deco, "", {0, 0}, {}, /*preserveAspect=*/true);
    picture->transform().StretchToParent();
    picture->clipMask = nailShape;
    return deco;
}

// The first-time hint over the nail: a finger sliding to and fro, "drag to paint" below it.
// It takes no touches: the stroke goes through it to the nail.
void BuildPaintHint(GameObject* canvas, Tintwork* paint) {
    // The behaviour stays awake on the holder while the hint itself comes and goes.
    GameObject* holder = Rect("PaintHint", canvas, {600, 420}, kNailCentreOnScreen + glm::vec2(0, -60));
    GameObject* hint = Rect("Hint", holder, {600, 420});
    // The picture's fingertip (81, 40 of 200 x 200) on the hint's centre.
    GameObject* pointer = Rect("Pointer", hint, {1, 1});
    Picture("Finger", pointer, "ui/controls/tap_hand.svg", {200, 200}, {19, -60})->raycastTarget = false;
    Label("TextHint", hint, "drag to paint", 52, {600, 80}, {0, -190}, kWhite);
    auto* behaviour = holder->AddComponent<lacquerly::PaintHint>();
    behaviour->paintEngine = paint;
    behaviour->hint = hint;
    behaviour->pointer = pointer;
}

// --- The controls ----------------------------------------------------------------------------

void BuildTopButtons(GameObject* holder, MenuManager* menus, FingerSceneManager* nail, PaintUndoManager* undo) {
    GameObject* left = Rect("MenuLeft", holder, {400, 200}, {-340, kTopRowCentre.y});
    platform::Button* back = MenuButton("GameplayHand", left, "btn_back", {-90, 0}, menus);
    // The nail goes into the design before the transition starts.
    back->onClick.AddListener(*nail, "SaveNailData");
    OnClick(back, [menus = Ref<MenuManager>(menus)] {
        if (menus) menus->LoadSceneWithTransition("GameplayHand");
    });

    GameObject* right = Rect("MenuRight", holder, {560, 200}, {250, kTopRowCentre.y});
    platform::Button* undoButton = MenuButton("ButtonUndo", right, "btn_undo", {-180, 0}, menus);
    undoButton->onClick.AddListener(*undo, "UndoLastStep");
    platform::Button* redoButton = MenuButton("ButtonRedo", right, "btn_redo", {0, 0}, menus);
    redoButton->onClick.AddListener(*undo, "RedoLastStep");
    AddToolName(undoButton, "Undo", {0, -112}, platform::TextAnchor::MiddleCenter, kToolNamesSeenKey);
    AddToolName(redoButton, "Redo", {0, -112}, platform::TextAnchor::MiddleCenter, kToolNamesSeenKey);
    auto* dimming = right->AddComponent<lacquerly::UndoRedoButtons>();
    dimming->history = undo;
    dimming->undoButton = undoButton;
    dimming->redoButton = redoButton;
    AddToolName(MenuButton("ButtonReset", right, "btn_reset", {180, 0}, menus), "Start over", {-20, -112},
                platform::TextAnchor::MiddleCenter, kToolNamesSeenKey);
}

// Reset wipes the nail and the history: the yes/no dialog asks first.
void WireReset(ShellLayout& shell, GameObject* holder, FingerSceneManager* nail) {
    if (auto* reset = ChildComponent<platform::Button>(holder, "MenuRight/ButtonReset"))
        OnClick(reset, [menus = Ref<MenuManager>(shell.menus)] {
            if (menus) menus->ShowPopUpDialog("Start over?", "Wipe this nail clean and remove its decorations?");
        });
    shell.menus->dialogAnswer = [nail = Ref<FingerSceneManager>(nail)](bool yes) {
        if (yes && nail) nail->ResetButton();
    };
}

// The ring that shows a button's brush is the one in use; hidden until then.
void AddMark(GameObject* button, glm::vec2 size) {
    platform::Image* mark = Picture(PaintSetUp::kMarkName, button, kMarkArt, size);
    mark->raycastTarget = false;
    mark->gameObject().SetActive(false);
}

// The side buttons' names lie toward the nail: right of the left column, left of the right one.
void ToolNameBeside(platform::Button* button, const char* name, bool leftColumn) {
    AddToolName(button, name, {leftColumn ? 230.0f : -230.0f, 0.0f},
                leftColumn ? platform::TextAnchor::MiddleLeft : platform::TextAnchor::MiddleRight, kToolNamesSeenKey);
}

void BuildCatalogueButtons(GameObject* holder, MenuManager* menus, PaintSetUp* paint) {
    GameObject* row = Rect("CatalogueButtons", holder, {1080, 560}, {0, 220});
    struct Group {
        const char* name;
        glm::vec2 at;
        const char* shown;  // the name a player reads
    };
    for (const Group& g : {Group{"glitterynailpolish", {-425, 190}, "Glitter"},
                           Group{"patterns", {-425, 0}, "Patterns"}, Group{"stickers", {-425, -190}, "Stickers"},
                           Group{"decals", {425, 190}, "Decals"}, Group{"rhinestones", {425, 0}, "Gems"}}) {
        platform::Button* button =
            MenuButton(std::string("Button_") + g.name, row, std::string("btn_") + g.name, g.at, menus);
        ToolNameBeside(button, g.shown, g.at.x < 0);
        OnClick(button, [menus = Ref<MenuManager>(menus), group = std::string(g.name)] {
            if (menus) menus->ShowSelectionPopUp(lacquerly::ContentDataAsset::Load(group));
        });
        const std::string name = g.name;
        if (name == "glitterynailpolish" || name == "patterns") AddMark(&button->gameObject(), kRoundButtonMark);
        if (name == "glitterynailpolish") paint->glitterButton = &button->gameObject();
        if (name == "patterns") paint->patternButton = &button->gameObject();
    }
    // The brush puts the selected decoration down and paints again.
    platform::Button* brush = MenuButton("ButtonBrush", row, "btn_brush", {425, -190}, menus);
    ToolNameBeside(brush, "Brush", false);
    OnClick(brush, [paint = Ref<PaintSetUp>(paint)] {
        if (Deco::currentDeco) Deco::currentDeco->DeselectDeco();
        if (paint) paint->SetDrawEnabled(true);
    });
}

// The brush sizes above the colours: three buttons, each a drop as wide as its brush in the
// brushes' ratio, the chosen one ringed like the colour in use.
void BuildBrushSizes(GameObject* panel, MenuManager* menus, PaintSetUp* paint) {
    GameObject* row = Rect("BrushSizes", panel, {480, kSizeButton.y}, {0, kSizeRowY});
    struct Size {
        lacquerly::BrushSize size;
        const char* name;
        const char* method;
    };
    const Size sizes[] = {{lacquerly::BrushSize::Small, "small", "SetBrushSizeSmall"},
                          {lacquerly::BrushSize::Medium, "medium", "SetBrushSizeMedium"},
                          {lacquerly::BrushSize::Large, "large", "SetBrushSizeLarge"}};
    for (int i = 0; i < 3; ++i) {
        const Size& s = sizes[i];
        platform::Button* button = ArtButton(std::string("BrushSize_") + s.name, row,
                                             std::string("ui/buttons/btn_size_") + s.name + ".svg", kSizeButton,
                                             {(i - 1) * kSizePitch, 0});
        ClickSound(button, menus);
        button->onClick.AddListener(*paint, s.method);
        AddMark(&button->gameObject(), kSizeButtonMark);
        paint->sizeButtons[static_cast<std::size_t>(s.size)] = &button->gameObject();
    }
}

// Two rows of eight colours (ColourPalette); button i paints colour i; the brush
// sizes above them.
GameObject* BuildColours(GameObject* holder, MenuManager* menus, PaintSetUp* paint) {
    // An opaque sheet along the bottom edge, where the finger picture ends: it hides that edge
    // whole (its soft shadow lies in its top 20 units, over the finger, far above the end).
    platform::Image* panel =
        Picture("ColorsPanel", holder, "ui/panels/sheet_colours.svg", kColoursPanelSize, kColoursPanelAt);
    BuildBrushSizes(&panel->gameObject(), menus, paint);
    GameObject* colours = Rect("colorsHolder", &panel->gameObject(), {1040, 310}, kColoursAt - kColoursPanelAt);
    const std::vector<glm::vec4> list = ColourPalette::Load().colours;
    constexpr int kPerRow = 8;
    constexpr float kPitch = 128, kSwatch = 118;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        const glm::vec2 at{(i % kPerRow - (kPerRow - 1) / 2.0f) * kPitch, i < kPerRow ? 74.0f : -74.0f};
        GameObject* button = Rect("Color" + std::to_string(i), colours, {kSwatch, kSwatch}, at);
        platform::Image* swatch = Picture("Swatch", button, "colors/swatch.svg", {kSwatch, kSwatch});
        swatch->color = list[static_cast<std::size_t>(i)];
        Picture("Gloss", button, "colors/swatch_gloss.svg", {kSwatch, kSwatch})->raycastTarget = false;
        AddMark(button, {kSwatch, kSwatch});
        auto* press = button->AddComponent<platform::Button>();
        press->targetGraphic = swatch;
        ClickSound(press, menus);
        OnClick(press, [paint = Ref<PaintSetUp>(paint), i] {
            if (paint) paint->SetUpPaintColor(i);
        });
    }
    return colours;
}

// --- Scene set-up --------------------------------------------------------------------------

void AddDispatchRows() {
    SelectionDispatch::AddRow("glitterynailpolish", SelectionDispatch::ComponentOn<PaintSetUp>(
                                                        "PaintSetUpManager", &PaintSetUp::SetGlitteryNailPolish));
    SelectionDispatch::AddRow("patterns",
                              SelectionDispatch::ComponentOn<PaintSetUp>("PaintSetUpManager", &PaintSetUp::SetPattern));
    SelectionDispatch::AddRow(
        "stickers", SelectionDispatch::ComponentOn<PaintSetUp>("PaintSetUpManager", &PaintSetUp::DrawSticker));
    SelectionDispatch::AddRow("decals", SelectionDispatch::ComponentOn<FingerSceneManager>(
                                            "FingerSceneManager", &FingerSceneManager::InstantiateDeco));
    SelectionDispatch::AddRow("rhinestones", SelectionDispatch::ComponentOn<FingerSceneManager>(
                                                 "FingerSceneManager", &FingerSceneManager::InstantiateDeco));
}

// Started as `--scene GameplayFinger --finger N`, the first visit edits finger N; later visits
// edit the finger the hand scene chose.
void TakeFingerFromCommandLine() {
    static bool taken = false;
    const platform::CommandLine& line = platform::CommandLine::current();
    if (taken || line.scene != "GameplayFinger") return;
    taken = true;
    if (line.finger >= 0 && line.finger < lacquerly::GlobalVariables::kFingerCount)
        lacquerly::GlobalVariables::currentFingerIndex = line.finger;
}

}  // namespace

void BuildGameplayFingerScene(platform::Scene& scene) {
    TakeFingerFromCommandLine();
    AddDispatchRows();
    auto* autosave =
        GameObject::Create(lacquerly::DesignAutosave::kObjectName)->AddComponent<lacquerly::DesignAutosave>();
    ShellLayout shell = ShellLayout::Begin("ui/backgrounds/bg_finger.svg");
    EnsureSoundManager();
    MenuManager* menus = shell.menus;

    NailParts nail = BuildNail(shell.canvas);

    GameObject::Create("ToastMessage")->AddComponent<lacquerly::ToastMessage>();

    auto* setUp = GameObject::Create("PaintSetUpManager")->AddComponent<PaintSetUp>();
    setUp->paintEngine = nail.paint;
    setUp->mainTexture = platform::AssetLoader::LoadSprite("nails/bare_nail.svg");
    setUp->drawPoint = nail.drawPoint;

    auto* manager = GameObject::Create("FingerSceneManager")->AddComponent<FingerSceneManager>();
    manager->paintSetUpManager = setUp;
    manager->paintUndoManager = nail.undo;
    manager->nailShapeMask = nail.mask;
    manager->decosHolder = nail.decosHolder;
    manager->tempParent = nail.tempParent;
    manager->nailShapeSprites = lacquerly::ContentDataAsset::Load("nailshapes");
    for (int skin = 0; skin < kSkins; ++skin)
        manager->fingerSprites.push_back(
            platform::AssetLoader::LoadSprite("hands/finger_" + std::to_string(skin) + ".svg"));
    manager->fingerImageHolder = ChildComponent<platform::Image>(shell.canvas, "FingerImageHolder");
    manager->decoTemplate = BuildDecoTemplate(scene, menus, nail.shapeClip);
    autosave->liveEdits = [manager = Ref<FingerSceneManager>(manager)](lacquerly::StoredDesign& parts) {
        if (manager) manager->PutNailInto(parts);
    };

    BuildPaintHint(shell.canvas, nail.paint);

    GameObject* menu = FullScreen("Menu", shell.canvas);
    GameObject* holder = Rect("AnimationHolder", Rect("ButtonsHolder", menu, {1080, 1920}), {1080, 1920});
    BuildTopButtons(holder, menus, manager, nail.undo);
    WireReset(shell, holder, manager);
    BuildCatalogueButtons(holder, menus, setUp);
    setUp->colorsHolder = BuildColours(holder, menus, setUp);

    shell.Finish({});
}

}  // namespace scenes
