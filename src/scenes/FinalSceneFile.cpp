#include "scenes/FinalSceneFile.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "design/ContentDataAsset.h"
#include "design/GlobalVariables.h"
#include "design/RequestBook.h"
#include "platform/AssetLoader.h"
#include "platform/Mask.h"
#include "platform/RawImage.h"
#include "platform/Scene.h"
#include "scenes/HandLayout.h"
#include "scenes/NailLayout.h"
#include "scenes/ShellLayout.h"
#include "services/AdCaller.h"
#include "showcase/DialogBackPressResult.h"
#include "showcase/DialogSavePictureManager.h"
#include "showcase/FinalSceneManager.h"
#include "showcase/HandShadow.h"
#include "showcase/RequestCardView.h"
#include "showcase/Share.h"
#include "showcase/SparkleEffect.h"
#include "showcase/TimeLapse.h"

namespace scenes {
namespace {

using lacquerly::DialogBackPressResult;
using lacquerly::DialogSavePictureManager;
using lacquerly::FinalSceneManager;
using lacquerly::MenuManager;
using platform::GameObject;
using platform::Ref;

constexpr float kButtonPitch = 200;

constexpr int kBackgrounds = 7;
constexpr const char* kBackgroundArt[kBackgrounds] = {
    "showcase/bg_01_pink_bokeh.svg",   "showcase/bg_02_starry_night.svg", "showcase/bg_03_mint_garden.svg",
    "showcase/bg_04_peach_sunset.svg", "showcase/bg_05_sky_hearts.svg",   "showcase/bg_06_marble_gold.svg",
    "showcase/bg_07_candy_waves.svg"};

// What a client's stars unlock (RequestBook::UnlockedExtras), one of each per step.
constexpr const char* kExtraBackgroundArt[lacquerly::RequestBook::kExtras] = {
    "showcase/bg_08_lilac_glitter.svg", "showcase/bg_09_ocean_pearls.svg", "showcase/bg_10_golden_hour.svg",
    "showcase/bg_11_rainbow_confetti.svg"};

// The composed shot, in reference units (1080 x 1920, y up from the centre): the close-up
// card of the five nails under the top row, the hand below it, a little smaller than in the
// hand scene, with its sleeve running off the bottom edge, and the mark in the top-right
// corner. In a 1080 x 1920 picture each nail of the close-up is 272 px tall.
constexpr HandLayoutOptions kShowcaseHandPlace{.skin = 0, .position = {0.0f, -174.0f}, .scale = 0.86f};
constexpr glm::vec2 kCloseUpCard{1064, 340};
constexpr glm::vec2 kCloseUpAt{0, 565};
constexpr glm::vec2 kCloseUpNail{204, 272};  // the nail canvas's 3 : 4
constexpr float kCloseUpPitch = 198;         // 28 units between two nails, 35 to the card's edges
constexpr glm::vec2 kMarkSize{340, 96};
constexpr glm::vec2 kMarkAt{360, 830};
// The sleeve's picture, in hand-picture pixels: its top edge at y 1236, above the wrist's
// end (y 1300) and below the bracelet's band.
constexpr glm::vec2 kSleeveSize{900, 520};
constexpr glm::vec2 kSleeveCentre{450, 1236 + 260};
// The shadow under the hand: copies of its silhouette, each a little further down and right,
// faint, so that together they read as one soft shadow on the background.
struct ShadowStep {
    glm::vec2 offset;  // reference units
    float grow;        // scale on top of the hand's
    float alpha;
};
constexpr std::array<ShadowStep, 3> kShadowSteps{
    {{{14, -20}, 1.00f, 0.10f}, {{22, -30}, 1.02f, 0.07f}, {{30, -40}, 1.04f, 0.05f}}};
constexpr glm::vec3 kShadowColour{0.227f, 0.106f, 0.188f};

// Sparkles: three effects of eight frames (and one more per unlock); each plays on copies
// scattered around the hand, at these picture points (pixels from the top-left of the hand
// picture) and sizes. Every place lies off the hand, its sleeve and the close-up card: a
// sparkle in the picture never sits on the design.
constexpr int kSparkleEffects = 3;
constexpr int kSparkleFrames = 8;
struct SparklePlace {
    glm::vec2 at;
    float size;
};
constexpr std::array<SparklePlace, 8> kSparklePlaces{{{{-40, 160}, 200},
                                                      {{960, 150}, 190},
                                                      {{800, 430}, 150},
                                                      {{-60, 640}, 180},
                                                      {{1000, 640}, 170},
                                                      {{40, 1040}, 200},
                                                      {{930, 1120}, 200},
                                                      {{800, 1330}, 160}}};

// The save dialog's panel (ui/panels/popup_save_picture.svg) and its photo area.
constexpr glm::vec2 kDialogPanel{960, 1500};
constexpr glm::vec2 kPhotoArea{870.0f * 9.0f / 16.0f, 870};  // the picture's own shape: no bars
constexpr float kPhotoCentreY = 85;                          // x 235..725, y 230..1100 from the panel's top-left
constexpr float kQuestionY = -478;                           // between the photo and the buttons
constexpr float kDialogButtonsY = -640;

// --- Sparkles ------------------------------------------------------------------------------------

std::vector<Ref<GameObject>> BuildSparkles(GameObject* canvas) {
    GameObject* layer = AddHandLayer("Sparkles", canvas, kShowcaseHandPlace);
    std::vector<Ref<GameObject>> effects;
    const int effectCount = kSparkleEffects + lacquerly::RequestBook::UnlockedExtras();
    for (int k = 1; k <= effectCount; ++k) {
        GameObject* effect = FullScreen("Sparkle" + N(k), layer);
        auto* sparkle = effect->AddComponent<lacquerly::SparkleEffect>();
        for (int f = 0; f < kSparkleFrames; ++f)
            sparkle->frames.push_back(
                platform::AssetLoader::LoadSprite("showcase/sparkles/sparkle_" + N(k) + "_" + N(f) + ".svg"));
        // Each effect leaves out every third place, a different third each, so the three differ.
        for (std::size_t i = 0; i < kSparklePlaces.size(); ++i) {
            if (static_cast<int>(i) % kSparkleEffects == (k - 1) % kSparkleEffects) continue;
            const SparklePlace& place = kSparklePlaces[i];
            GameObject* spot =
                PlaceOnHand("Copy" + N(static_cast<int>(i)), effect, place.at, 0, {place.size, place.size});
            auto* copy = spot->AddComponent<platform::Image>();
            copy->raycastTarget = false;
            sparkle->copies.emplace_back(copy);
        }
        effect->SetActive(false);
        effects.emplace_back(effect);
    }
    return effects;
}

// --- The hand --------------------------------------------------------------------------------

// Drawn before the hand: its silhouette (the same on every skin), and the sleeve's, faint,
// made into one picture (see HandShadow).
void BuildHandShadow(GameObject* canvas, const HandLayoutOptions& place) {
    const platform::SpritePtr hand = platform::AssetLoader::LoadSprite("hands/hand_0.svg");
    const platform::SpritePtr sleeve = platform::AssetLoader::LoadSprite("showcase/sleeve.svg");
    lacquerly::HandShadowShape shape;
    shape.hand = hand ? hand->texture.get() : nullptr;
    shape.handSize = kHandPictureSize;
    shape.sleeve = sleeve ? sleeve->texture.get() : nullptr;
    shape.sleeveCentre = kSleeveCentre;
    shape.sleeveSize = kSleeveSize;
    shape.pivot = kHandPictureSize * 0.5f;  // where AddHandLayer scales the hand about
    shape.colour = kShadowColour;
    for (const ShadowStep& step : kShadowSteps)  // reference units, y up, to picture pixels, y down
        shape.steps.push_back({{step.offset.x / place.scale, -step.offset.y / place.scale}, step.grow, step.alpha});
    const lacquerly::HandShadowPicture shadow = lacquerly::MakeHandShadow(shape);
    GameObject* layer = AddHandLayer("HandShadow", canvas, place);
    if (!shadow.texture) return;
    platform::Image* picture =
        PlaceOnHand("Shadow", layer, shadow.centre, 0, shadow.size)->AddComponent<platform::Image>();
    picture->sprite = platform::Sprite::Create(shadow.texture, "HandShadow");
    picture->raycastTarget = false;
}

// The sleeve over the wrist's end, under the jewellery (a bracelet's charms hang over it).
void BuildSleeve(GameObject* canvas, const HandLayout& hand, const HandLayoutOptions& place) {
    GameObject* layer = AddHandLayer("Sleeve", canvas, place);
    Picture("SleeveImage", PlaceOnHand("Place", layer, kSleeveCentre, 0, kSleeveSize), "showcase/sleeve.svg", kSleeveSize)
        ->raycastTarget = false;
    layer->SetSiblingIndex(hand.jewellery->GetSiblingIndex());
}

// The close-up: the five nails side by side on a card, in the hand's order from the left
// (little finger to thumb), each a nail picture with its glints and its decorations' holder
// in the nail editor's frame.
void BuildCloseUp(GameObject* canvas, FinalSceneManager* showcase) {
    GameObject* card = &Picture("CloseUp", canvas, "showcase/closeup_card.svg", kCloseUpCard, kCloseUpAt)->gameObject();
    card->GetComponent<platform::Image>()->raycastTarget = false;
    for (int i = 0; i < kFingers; ++i) {
        const auto f = static_cast<std::size_t>(i);
        const glm::vec2 at{(2 - i) * kCloseUpPitch, 0};  // the thumb, finger 0, on the right
        const NailPicture nail = BuildNailPicture(Rect("Nail" + N(i), card, kCloseUpNail, at));
        AddGlints(Rect("Glints" + N(i), card, kCloseUpNail, at), nail);
        showcase->closeUpNailImageHolders[f] = nail.texture;
        showcase->nailShapeMaskHolders.emplace_back(nail.shape);
    }
    for (int i = 0; i < kFingers; ++i) {
        const glm::vec2 at{(2 - i) * kCloseUpPitch, 0};
        GameObject* holder = Rect("DecosHolder" + N(i), card, kNailFrameSize, at);
        const float scale = kCloseUpNail.x / kNailFrameSize.x;
        holder->transform().localScale = {scale, scale, 1.0f};
        auto* shape = holder->AddComponent<platform::Image>();
        shape->raycastTarget = false;
        holder->AddComponent<platform::Mask>()->showMaskGraphic = false;
        showcase->closeUpDecosHolders[static_cast<std::size_t>(i)] = holder;
        showcase->nailShapeMaskHolders.emplace_back(shape);
    }
}

void BuildMark(GameObject* canvas) {
    Picture("Mark", canvas, "showcase/mark.svg", kMarkSize, kMarkAt)->raycastTarget = false;
}

// A plain picture on a rectangle: the tattoo as it looks in the hand scene, without its
// controls and gestures.
GameObject* BuildTattooReplicaTemplate(platform::Scene& scene) {
    GameObject* replica = scene.CreatePrefab("TattooReplica");
    platform::Transform& t = replica->transform();
    t.isRect = true;
    t.anchorMin = t.anchorMax = t.pivot = glm::vec2(0.5f);
    t.sizeDelta = glm::vec2(100.0f);
    auto* image = replica->AddComponent<platform::Image>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    return replica;
}

FinalSceneManager* BuildManager(platform::Scene& scene, const HandLayout& hand, platform::Image* background) {
    auto* manager = GameObject::Create(FinalSceneManager::kObjectName)->AddComponent<FinalSceneManager>();
    for (const char* art : kBackgroundArt) manager->bgSprites.push_back(platform::AssetLoader::LoadSprite(art));
    for (int i = 0; i < lacquerly::RequestBook::UnlockedExtras(); ++i)
        manager->bgSprites.push_back(platform::AssetLoader::LoadSprite(kExtraBackgroundArt[i]));
    manager->bgImageHolder = background;
    manager->handSprites = hand.handSprites;
    manager->handImageHolder = hand.handImage;
    manager->tattooReplicaTemplate = BuildTattooReplicaTemplate(scene);
    manager->tattoosHolder = hand.tattooHolder;
    manager->defaultNailSprite = platform::AssetLoader::LoadSprite("nails/default_nail.svg");
    manager->nailShapeSprites = lacquerly::ContentDataAsset::Load("nailshapes");
    manager->decoReplicaTemplate = hand.decoReplicaTemplate;
    for (int i = 0; i < kFingers; ++i) {
        const auto f = static_cast<std::size_t>(i);
        manager->nailImageHolders.emplace_back(hand.nailTextures[f]);
        manager->nailShapeMaskHolders.emplace_back(hand.nailShapeMasks[f]);
        manager->decosHolders[f] = hand.decosHolders[f];
        // The ring picture itself, not its place: nothing is put on here.
        manager->ringsImageHoolders[f] = hand.rings[f];
    }
    // The decorations take the nails' shape too: they never hang off onto the skin.
    for (platform::Image* shape : hand.decoShapeMasks) manager->nailShapeMaskHolders.emplace_back(shape);
    // Shown or hidden by its picture alone.
    hand.bracelet->gameObject().SetActive(true);
    manager->braceletImageHolder = hand.bracelet;
    return manager;
}

// --- The save dialog ---------------------------------------------------------------------------

void Answer(platform::Button* button, bool save) {
    auto* result = button->gameObject().AddComponent<DialogBackPressResult>();
    OnClick(button, [result = Ref<DialogBackPressResult>(result), save] {
        if (!result) return;
        result->SetResult(save);
        result->SetState(false);
    });
}

GameObject* BuildSaveDialog(ShellLayout& shell) {
    PopUp p = shell.AddPopUp("PopUpDialogSavePicture", "ui/panels/popup_save_picture.svg", kDialogPanel,
                             DialogSavePictureManager::kDialogTitle, 150);
    GameObject* content = Rect("ContentHolder", p.body, kPhotoArea, {0, kPhotoCentreY});
    GameObject* photo = Rect("TextBG", content, kPhotoArea);
    // The preview is sized in units of the capture's height (500); this scale fits it to the photo.
    const float fit = kPhotoArea.y / DialogSavePictureManager::kPreviewHeight;
    photo->transform().localScale = {fit, fit, 1.0f};
    Rect("Preview", photo, {0, 0})->AddComponent<platform::RawImage>()->raycastTarget = false;
    Label("TextQuestion", p.body, "Save this picture to your gallery?", 44, {780, 100}, {0, kQuestionY});

    GameObject* buttons = Rect("ButtonsHolder", p.body, {800, 180}, {0, kDialogButtonsY});
    platform::Button* yes = ArtButton("ButtonYes", buttons, "ui/buttons/btn_save.svg", kRoundButton, {-140, 0});
    platform::Button* no = ArtButton("ButtonNo", buttons, "ui/buttons/btn_no.svg", kRoundButton, {140, 0});
    for (auto [button, save] : {std::pair{yes, true}, std::pair{no, false}}) {
        ClickSound(button, shell.menus);
        Answer(button, save);
    }
    return p.root;
}

// --- The request card ------------------------------------------------------------------------------

// Beside home and back-to-the-hand, over the corner mark: who asked, what, and her stars; her
// words in a strip between the nails' close-up and the fingertips. Both stay clear of the
// design, and the saved picture has neither.
lacquerly::RequestCardView* BuildRequestCard(GameObject* menu) {
    GameObject* root = Rect(lacquerly::RequestCardView::kObjectName, menu, {1080, 1920});
    auto* view = root->AddComponent<lacquerly::RequestCardView>();
    GameObject* banner = &Picture("Banner", root, "ui/panels/request_banner.svg", {600, 160}, {230, 830})->gameObject();
    view->portrait = Picture("Portrait", banner, "ui/clients/client_0.svg", {120, 120}, {-228, 4});
    view->request = Label("TextRequest", banner, "", 27, {320, 128}, {-8, 4}, kInk, platform::TextAnchor::MiddleLeft);
    for (int i = 0; i < 3; ++i) {
        const glm::vec2 at{178.0f + i * 44.0f, 4};
        Picture("Star" + N(i), banner, "ui/rate/star_dim.svg", {46, 46}, at);
        view->litStars[static_cast<std::size_t>(i)] = Picture("Lit" + N(i), banner, "ui/rate/star_lit.svg", {46, 46}, at);
    }
    GameObject* strip = &Picture("Strip", root, "ui/panels/request_strip.svg", {920, 84}, {0, 357})->gameObject();
    view->lines = Label("TextRating", strip, "", 26, {860, 72}, {0, 3}, kInk);
    view->bareNail = platform::AssetLoader::LoadSprite("nails/bare_nail.svg");
    view->nailShapes = lacquerly::ContentDataAsset::Load("nailshapes");
    return view;
}

// --- The time-lapse -------------------------------------------------------------------------------

// The player, the tap that skips it (the whole screen, shown while it plays) and the bar that
// shows a save's progress.
lacquerly::TimeLapse* BuildTimeLapse(GameObject* canvas, FinalSceneManager* showcase, MenuManager* menus) {
    auto* timeLapse = GameObject::Create(lacquerly::TimeLapse::kObjectName)->AddComponent<lacquerly::TimeLapse>();
    timeLapse->showcase = showcase;
    timeLapse->bareNail = platform::AssetLoader::LoadSprite("nails/bare_nail.svg");
    timeLapse->nailShapes = lacquerly::ContentDataAsset::Load("nailshapes");
    platform::Image* catcher = Fill("TimeLapseSkip", canvas, {0, 0, 0, 0}, {1080, 1920});
    platform::Button* skip = catcher->gameObject().AddComponent<platform::Button>();
    ClickSound(skip, menus);
    OnClick(skip, [t = Ref<lacquerly::TimeLapse>(timeLapse)] {
        if (t) t->Skip();
    });
    catcher->gameObject().SetActive(false);
    timeLapse->skipCatcher = &catcher->gameObject();
    GameObject* bar = &Fill("TimeLapseProgress", canvas, {1, 1, 1, 0.85f}, {860, 150}, {0, -700})->gameObject();
    Fill("Track", bar, {0.353f, 0.165f, 0.290f, 0.25f}, {800, 36}, {0, -30});
    platform::Image* fill = Fill("Fill", bar, {0.9f, 0.35f, 0.6f, 1.0f}, {800, 36}, {-400, -30});
    fill->transform().pivot = {0.0f, 0.5f};
    timeLapse->progressFill = fill;
    timeLapse->progressText = Label("Text", bar, "", 40, {800, 60}, {0, 30});
    bar->SetActive(false);
    timeLapse->progress = bar;
    return timeLapse;
}

// --- The menu ------------------------------------------------------------------------------------

GameObject* BuildMenu(GameObject* canvas, FinalSceneManager* showcase, DialogSavePictureManager* picture,
                      lacquerly::TimeLapse* timeLapse, MenuManager* menus) {
    GameObject* buttons = Rect("ButtonsHolder", FullScreen("Menu", canvas), {1080, 1920});
    GameObject* holder = Rect("AnimationHolder", buttons, {1080, 1920});
    platform::Button* home = MenuButton("ButtonHome", holder, "btn_home", {-430, kTopRow}, menus);
    home->onClick.AddListener(*menus, "ActionHomeButton");
    home->onClick.AddListener(*showcase, "GoHome");
    // Beside home: back to the hand, the design as it is.
    platform::Button* edit = MenuButton("ButtonEdit", holder, "btn_hand", {-240, kTopRow}, menus);
    edit->onClick.AddListener(*showcase, "KeepEditing");

    // Where sharing does nothing, or no animated picture can be made, there is nothing to
    // offer: the others close up. The row ends with the time-lapse: play it, save it (a
    // saved time-lapse offers its own share where sharing works).
    const bool sharing = lacquerly::Share::CanShare();
    const bool savingTimeLapse = lacquerly::TimeLapse::CanSave();
    const int count = 4 + (sharing ? 1 : 0) + (savingTimeLapse ? 1 : 0);
    const float pitch = count > 5 ? kButtonPitch * 0.88f : kButtonPitch;
    const float left = -pitch * static_cast<float>(count - 1) / 2.0f;
    float at = left;
    auto next = [&at, pitch] {
        const glm::vec2 place{at, kBottomRow};
        at += pitch;
        return place;
    };
    platform::Button* background = MenuButton("ButtonBackground", holder, "btn_background", next(), menus);
    background->onClick.AddListener(*menus, "ActionChangeBackground");
    background->onClick.AddListener(*showcase, "NextBg");
    MenuButton("ButtonSparkles", holder, "btn_sparkles", next(), menus)->onClick.AddListener(*showcase, "FireSparkles");
    MenuButton("ButtonCamera", holder, "btn_camera", next(), menus)->onClick.AddListener(*picture, "TakeScreenShot");
    platform::Button* share =
        MenuButton("ButtonShare", holder, "btn_share", sharing ? next() : glm::vec2{0, kBottomRow}, menus);
    share->onClick.AddListener(*picture, "ShareImage");
    share->gameObject().SetActive(sharing);
    MenuButton("ButtonTimeLapse", holder, "btn_play", next(), menus)->onClick.AddListener(*timeLapse, "Play");
    platform::Button* save = MenuButton("ButtonSaveTimeLapse", holder, "btn_save",
                                        savingTimeLapse ? next() : glm::vec2{0, kBottomRow}, menus);
    save->onClick.AddListener(*timeLapse, "SaveAnimation");
    save->gameObject().SetActive(savingTimeLapse);
    return buttons;
}

}  // namespace

void BuildFinalScene(platform::Scene& scene) {
    ShellLayout shell = ShellLayout::Begin(kBackgroundArt[0]);
    EnsureSoundManager();
    MenuManager* menus = shell.menus;
    auto* background = ChildComponent<platform::Image>(shell.canvas, "Background");

    HandLayoutOptions place = kShowcaseHandPlace;
    place.skin = lacquerly::GlobalVariables::currentSkin;
    BuildHandShadow(shell.canvas, place);
    const HandLayout hand = BuildHandLayout(scene, shell.canvas, place);
    BuildSleeve(shell.canvas, hand, place);
    FinalSceneManager* showcase = BuildManager(scene, hand, background);
    BuildCloseUp(shell.canvas, showcase);
    BuildMark(shell.canvas);
    showcase->sparkles = BuildSparkles(shell.canvas);
    // Arriving with the finished hand is a break a player expects an advert in.
    showcase->gameObject().AddComponent<lacquerly::AdCaller>()->preference = lacquerly::Adspref::admob;

    auto* picture = GameObject::Create("DialogSavePicture")->AddComponent<DialogSavePictureManager>();
    lacquerly::TimeLapse* timeLapse = BuildTimeLapse(shell.canvas, showcase, menus);
    GameObject* menu = BuildMenu(shell.canvas, showcase, picture, timeLapse, menus);
    timeLapse->menus.emplace_back(menu);
    // Over the menu: the tap that skips, and the saving bar.
    timeLapse->skipCatcher->SetAsLastSibling();
    timeLapse->progress->SetAsLastSibling();
    picture->menusToClose.emplace_back(menu);
    picture->requestCard = BuildRequestCard(menu);
    GameObject* dialog = BuildSaveDialog(shell);

    shell.Finish({dialog});
}

}  // namespace scenes
