#pragma once
// The one hand layout that the hand scene and the showcase both build: the hand picture,
// the five nails (texture under the nail-shape mask, with the gloss), the five decoration
// holders, the tattoo layer with the skin mask, the ring places and the wrist.
//
//   HandLayout hand = BuildHandLayout(scene, shell.canvas, {.skin = GlobalVariables::currentSkin});
//   manager->nailImageHolders[i] = hand.nailTextures[i]; ...   // the scene wires what it needs
//
// Geometry: hands/layout.json gives each place on the 900 x 1300 hand picture (centre from
// the top-left, y down, rotation in degrees counter-clockwise). BuildHandLayout makes
// several layers under `parent`, in drawing order, that share one frame: a 900 x 1300
// rectangle at `position`, scaled by `scale`, so that below each layer one unit is one
// picture pixel (y up, origin at the picture's centre):
//
//   "Hand"             hand picture, nails ("Nails/Nail<i>": shape mask, "NailTexture", "NailGloss";
//                      then "Nails/Glints<i>", the glints over each nail's glitter)
//   "TattooControll"   skin picture (read, not drawn), "TattooHolder" (its skin mask clips
//                      the placed tattoos to the skin; the one being edited shows whole)
//   "NailDecorations"  "DecosHolder<i>", one per nail, each clipped to its nail's shape
//   "Jewellery"        "Bracelet" at the wrist, "Rings/Ring<i>" (placeholder, child 0 the ring)
//
// THE FRAME CONTRACT with the nail editor: there a decoration holder is a rectangle of
// exactly kNailFrameSize (NailLayout.h) over the nail canvas as shown, centred, unrotated, unscaled. Here
// holder i sits at nail i's centre, turned by its rotation, with that same rectangle and
// the local scale (nail width) / kNailFrameSize.x; a record's local values therefore land
// on the same point of the nail, over the same painted pixels.
//
// The tattoo layer and its holder have their pivot, and so their origin, on the skin
// (kSkinAnchor): new tattoos appear there, and the tattoo controller's search for skin
// ends there at the latest. Tattoo records are local to the holder, so both scenes
// restore them in the same place.
#include <array>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

#include "nail_editor/GlitterGlints.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RawImage.h"
#include "platform/Scene.h"
#include "scenes/NailLayout.h"

namespace scenes {

inline constexpr int kFingers = 5;
inline constexpr glm::vec2 kHandPictureSize{900.0f, 1300.0f};
// A point on the back of the hand, in picture pixels from the top-left: skin on every skin mask.
inline constexpr glm::vec2 kSkinAnchor{470.0f, 900.0f};

// --- Geometry of hands/layout.json, in picture pixels from the top-left (y down)
struct NailPlace {
    glm::vec2 centre{0.0f};
    float rotation = 0.0f;  // degrees, counter-clockwise; the tip points that way
    glm::vec2 size{0.0f};
};
struct JewelPlace {
    glm::vec2 centre{0.0f};
    float rotation = 0.0f;
    float width = 0.0f;
};
struct HandGeometry {
    std::array<NailPlace, kFingers> nails;
    std::array<JewelPlace, kFingers> rings;
    JewelPlace wrist;
    int skins = 0;
    bool loaded = false;

    // Read from "hands/layout.json"; a missing or malformed file is logged and gives
    // empty places (nothing shows), never a crash.
    static const HandGeometry& Get();
    static HandGeometry FromJson(const nlohmann::json& layout);
};

// A picture point (pixels from the top-left, y down) in a layer's frame (y up, centred).
glm::vec2 PictureToLayer(glm::vec2 picturePoint);

struct HandLayoutOptions {
    int skin = 0;
    glm::vec2 position{0.0f, 0.0f};  // where the picture's centre sits in the parent
    float scale = 1.0f;              // parent units per picture pixel
};

// Where "GameplayHand" puts the hand: between the top and the bottom row of buttons, one unit
// per picture pixel. (The showcase places it its own way; records are local to their
// holders, so they land on the same point of the hand wherever it is.)
constexpr HandLayoutOptions kHandPlace{.skin = 0, .position = {0.0f, -25.0f}, .scale = 1.0f};
// The rows of round buttons above and below it.
constexpr float kTopRow = 830;
constexpr float kBottomRow = -830;

struct HandLayout {
    platform::GameObject* hand = nullptr;
    platform::Image* handImage = nullptr;
    std::array<platform::Image*, kFingers> nailShapeMasks{};
    std::array<platform::RawImage*, kFingers> nailTextures{};
    std::array<lacquerly::GlitterGlints*, kFingers> glints{};
    platform::GameObject* tattooLayer = nullptr;   // "TattooControll", on layer "Tattoo"
    platform::Image* skinMask = nullptr;           // its skin picture, disabled
    platform::GameObject* tattooHolder = nullptr;  // the placed tattoos, clipped to the skin
    platform::GameObject* decorations = nullptr;
    std::array<platform::GameObject*, kFingers> decosHolders{};
    // The nail-shape picture on each decoration holder: a mask that keeps its decorations on
    // the nail. The scenes give it the shape they give the nails.
    std::array<platform::Image*, kFingers> decoShapeMasks{};
    platform::GameObject* jewellery = nullptr;
    std::array<platform::Image*, kFingers> ringPlaceholders{};  // disabled; child 0: the ring
    std::array<platform::Image*, kFingers> rings{};
    platform::Image* bracelet = nullptr;
    platform::GameObject* decoReplicaTemplate = nullptr;  // a prefab: rectangle with an image on its root
    std::vector<platform::SpritePtr> handSprites;         // hands/hand_<N>.svg, one per skin

    // The layers in drawing order.
    std::array<platform::GameObject*, 4> layers() const { return {hand, tattooLayer, decorations, jewellery}; }
};

HandLayout BuildHandLayout(platform::Scene& scene, platform::GameObject* parent, const HandLayoutOptions& options);

// A nail as the hand shows it, on a rectangle of the nail canvas's shape: the nail-shape
// picture as the mask, the texture ("NailTexture") and the gloss ("NailGloss") through it.
struct NailPicture {
    platform::Image* shape = nullptr;
    platform::RawImage* texture = nullptr;
};
NailPicture BuildNailPicture(platform::GameObject* nail);
// Glints over the glitter of `nail`, on `over` (a rectangle lying on the nail, drawn after it).
lacquerly::GlitterGlints* AddGlints(platform::GameObject* over, const NailPicture& nail);

// Another layer with the hand's frame, drawn above everything added so far (the hand
// scene's arrows and copy controls). `pivot` in picture pixels from the top-left.
platform::GameObject* AddHandLayer(const std::string& name, platform::GameObject* parent,
                                   const HandLayoutOptions& options, glm::vec2 pivot = kHandPictureSize * 0.5f);
// A rectangle of `size` under a layer, centred on a picture point and turned by `rotation`.
platform::GameObject* PlaceOnHand(const std::string& name, platform::GameObject* layer, glm::vec2 picturePoint,
                                  float rotation, glm::vec2 size);

}  // namespace scenes
