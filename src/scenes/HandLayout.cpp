/*
 * Reads where nails, rings and wrist lie on the hand picture, and builds the hand's stack of
 * layers from that. The places are read once and kept in picture pixels with y down;
 * PictureToLayer turns them into layer units with y up. The hand, tattoo, decoration and jewellery
 * layers share one size, position and scale, so a picture point falls on the same spot in each.
 * BuildHandLayout creates them from back to front and returns pointers to the parts a scene fills
 * in or wires up. With an unreadable layout the objects are still built, from a default geometry.
 */
#include "scenes/HandLayout.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "nail_editor/GlitterGlints.h"
#include "platform/AssetLoader.h"
#include "platform/JsonData.h"
#include "platform/Log.h"
#include "platform/Mask.h"
#include "platform/Physics.h"
#include "scenes/ShellLayout.h"

namespace scenes {
namespace {

using platform::GameObject;

constexpr const char* kLayoutFile = "hands/layout.json";
constexpr int kMostSkins = 16;  // each skin is a picture loaded with the scene
constexpr int kGlintsPerNail = 3;
// A nail 100 wide gets glints 24 across.
constexpr float kGlintOfNailWidth = 0.24f;
constexpr glm::vec4 kGhost{1.0f, 1.0f, 1.0f, 0.45f};  // a ring place shows the picked ring faintly

// A layout value that is missing, not a number or out of its range; names the key.
struct BadValue : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Places lie on or near the picture, a little way off at most; sizes are positive.
constexpr float kFarthest = 4 * 1300.0f;

// A value in something that is not an object counts as missing. In both cases, as with a wrong
// type or range, the throw ends in FromJson, which then drops the whole layout and not just this
// entry.
float NumberAt(const nlohmann::json& place, const char* key, float lo, float hi) {
    const auto it = place.is_object() ? place.find(key) : place.end();
    const std::optional<float> value = it == place.end() ? std::nullopt : platform::JsonData::InRange(*it, lo, hi);
    if (!value)
        throw BadValue(std::string("\"") + key + "\" is not a number from " + std::to_string(lo) + " to " +
                       std::to_string(hi));
    return *value;
}

// The result is used directly as an array index, so the range check here is what keeps a bad file
// from writing outside the finger arrays.
int FingerOf(const nlohmann::json& place) {
    const auto it = place.is_object() ? place.find("finger") : place.end();
    const std::optional<int> finger = it == place.end() ? std::nullopt
                                                        : platform::JsonData::InRange(*it, 0, kFingers - 1);
    if (!finger) throw BadValue("\"finger\" is not a finger from 0 to " + std::to_string(kFingers - 1));
    return *finger;
}

// Picture pixels from the top-left corner with y down. Negative values are allowed, so a place may
// lie beyond the picture's edge, up to 5200 away.
glm::vec2 Point(const nlohmann::json& place) {
    return {NumberAt(place, "x", -kFarthest, kFarthest), NumberAt(place, "y", -kFarthest, kFarthest)};
}

float Rotation(const nlohmann::json& place) { return NumberAt(place, "rotation", -360.0f, 360.0f); }
float Length(const nlohmann::json& place, const char* key) { return NumberAt(place, key, 0.0f, kFarthest); }

JewelPlace JewelFrom(const nlohmann::json& place) { return {Point(place), Rotation(place), Length(place, "width")}; }

// The pivot of a layer rectangle that lies on `picturePoint`.
glm::vec2 PivotAt(glm::vec2 picturePoint) {
    // Pivots are fractions of the rectangle with y up, hence the flip: the picture's top-left
    // corner (0, 0) becomes (0, 1), and its centre stays (0.5, 0.5).
    return {picturePoint.x / kHandPictureSize.x, 1.0f - picturePoint.y / kHandPictureSize.y};
}

platform::Image* UntouchablePicture(const std::string& name, GameObject* parent, const std::string& art) {
    GameObject* object = FullScreen(name, parent);
    auto* image = object->AddComponent<platform::Image>();
    if (!art.empty()) image->sprite = platform::AssetLoader::LoadSprite(art);
    // It lies over what the user taps, the gloss over the nail for one, and must let the touch
    // through.
    image->raycastTarget = false;
    return image;
}

// --- The layers --------------------------------------------------------------------------------

void BuildNails(HandLayout& layout, const HandGeometry& geometry) {
    GameObject* nails = FullScreen("Nails", layout.hand);
    for (int i = 0; i < kFingers; ++i) {
        const NailPlace& place = geometry.nails[static_cast<std::size_t>(i)];
        // The rectangle is placed and turned first; mask, texture and gloss then go into it and
        // turn with it.
        const NailPicture nail =
            BuildNailPicture(PlaceOnHand("Nail" + N(i), nails, place.centre, place.rotation, place.size));
        layout.nailShapeMasks[static_cast<std::size_t>(i)] = nail.shape;
        layout.nailTextures[static_cast<std::size_t>(i)] = nail.texture;
    }
    // Glints over each nail's glitter: above every nail, outside their masks.
    for (int i = 0; i < kFingers; ++i) {
        const NailPlace& place = geometry.nails[static_cast<std::size_t>(i)];
        GameObject* over = PlaceOnHand("Glints" + N(i), nails, place.centre, place.rotation, place.size);
        // The braces put shape and texture back together as a NailPicture, in that order, from the
        // pointers stored by the first loop.
        layout.glints[static_cast<std::size_t>(i)] = AddGlints(
            over, {layout.nailShapeMasks[static_cast<std::size_t>(i)], layout.nailTextures[static_cast<std::size_t>(i)]});
    }
}

void BuildTattooLayer(HandLayout& layout, GameObject* parent, const HandLayoutOptions& options) {
    // The skin number is not checked here, so this relies on BuildHandLayout passing the corrected
    // options.
    const platform::SpritePtr skin = platform::AssetLoader::LoadSprite("hands/hand_" + N(options.skin) + "_skin.svg");
    // Pivots on the skin anchor instead of the picture's centre. AddHandLayer moves the position
    // to match, so the layer still covers the hand exactly.
    layout.tattooLayer = AddHandLayer("TattooControll", parent, options, kSkinAnchor);
    layout.tattooLayer->layer = platform::LayerMask::NameToLayer("Tattoo");
    // Read for the skin test, never drawn: the holder below shows what the skin lets through.
    layout.skinMask = layout.tattooLayer->AddComponent<platform::Image>();
    layout.skinMask->sprite = skin;
    layout.skinMask->SetEnabled(false);

    // The placed tattoos are clipped to the skin; the one being edited (a child of the layer
    // itself) shows whole, with its controls.
    layout.tattooHolder = Rect("TattooHolder", layout.tattooLayer, kHandPictureSize);
    // A child's position is measured from its parent's pivot to its own. With the same anchor on
    // both and position zero, the two rectangles coincide; a centred pivot would shift the clip
    // off the skin.
    layout.tattooHolder->transform().pivot = PivotAt(kSkinAnchor);
    layout.tattooHolder->transform().localPosition = glm::vec3(0.0f);
    auto* clip = layout.tattooHolder->AddComponent<platform::Image>();
    clip->sprite = skin;
    clip->raycastTarget = false;
    // The skin picture serves as a stencil and is not drawn a second time over the hand.
    layout.tattooHolder->AddComponent<platform::Mask>()->showMaskGraphic = false;
}

void BuildDecorationHolders(HandLayout& layout, const HandGeometry& geometry) {
    for (int i = 0; i < kFingers; ++i) {
        const NailPlace& place = geometry.nails[static_cast<std::size_t>(i)];
        // The holder keeps the nail editor's frame size and is scaled down as a whole, so places
        // and sizes within that frame can be used here without conversion.
        GameObject* holder =
            PlaceOnHand("DecosHolder" + N(i), layout.decorations, place.centre, place.rotation, kNailFrameSize);
        // Taken from the width alone: with a frame 600 wide, a nail 90 wide gives 0.15. The
        // heights agree as well only while the layout's nails keep the frame's proportions.
        const float scale = place.size.x / kNailFrameSize.x;
        holder->transform().localScale = {scale, scale, 1.0f};
        // Over the nail's own rectangle, so the shape picture lies exactly on the nail's.
        auto* shape = holder->AddComponent<platform::Image>();
        // The holder covers the nail, and a tap has to reach the nail's button beneath it. The
        // shape's sprite is not set here; as with the nail's own mask, it is left to whoever uses
        // the layout.
        shape->raycastTarget = false;
        holder->AddComponent<platform::Mask>()->showMaskGraphic = false;
        layout.decosHolders[static_cast<std::size_t>(i)] = holder;
        layout.decoShapeMasks[static_cast<std::size_t>(i)] = shape;
    }
}

void BuildJewellery(HandLayout& layout, const HandGeometry& geometry) {
    const JewelPlace& wrist = geometry.wrist;
    // The height is half the width, so a wrist width of 400 gives a rectangle of 400 by 200.
    GameObject* bracelet =
        PlaceOnHand("Bracelet", layout.jewellery, wrist.centre, wrist.rotation, {wrist.width, wrist.width / 2.0f});
    layout.bracelet = bracelet->AddComponent<platform::Image>();
    layout.bracelet->raycastTarget = false;
    bracelet->SetActive(false);

    GameObject* rings = FullScreen("Rings", layout.jewellery);
    for (int i = 0; i < kFingers; ++i) {
        const JewelPlace& place = geometry.rings[static_cast<std::size_t>(i)];
        GameObject* ringPlace =
            PlaceOnHand("Ring" + N(i), rings, place.centre, place.rotation, {place.width, place.width});
        platform::Image* placeholder = ringPlace->AddComponent<platform::Image>();
        placeholder->sprite = platform::AssetLoader::LoadSprite("ui/controls/ring_placeholder.svg");
        placeholder->color = kGhost;
        // The picture is disabled and not the object, because the worn ring is its child and would
        // vanish along with an inactive place.
        placeholder->SetEnabled(false);
        // Fills the place, so ring and placeholder share position, turn and size.
        platform::Image* ring = FullScreen("RingImage", ringPlace)->AddComponent<platform::Image>();
        ring->SetEnabled(false);
        layout.ringPlaceholders[static_cast<std::size_t>(i)] = placeholder;
        layout.rings[static_cast<std::size_t>(i)] = ring;
    }
}

GameObject* BuildReplicaTemplate(platform::Scene& scene) {
    GameObject* replica = scene.CreatePrefab("DecoReplica");
    platform::Transform& t = replica->transform();
    t.isRect = true;
    t.anchorMin = t.anchorMax = t.pivot = glm::vec2(0.5f);
    // A starting size, with the anchors and pivot at the centre so that a later position counts
    // from the holder's middle.
    t.sizeDelta = glm::vec2(100.0f);
    // A plain picture drawn as the nail editor draws the decoration's; taps go through it
    // to the nail below.
    auto* picture = replica->AddComponent<platform::Image>();
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    return replica;
}

}  // namespace

// --- Geometry ----------------------------------------------------------------------------------

HandGeometry HandGeometry::FromJson(const nlohmann::json& layout) {
    HandGeometry geometry;
    try {
        const nlohmann::json& hand = layout.at("hand");
        // Entries may come in any order, since each names its finger. A finger listed twice keeps
        // the later entry, and one left out keeps its default place; neither is reported.
        for (const nlohmann::json& nail : hand.at("nails"))
            geometry.nails[static_cast<std::size_t>(FingerOf(nail))] = {
                Point(nail), Rotation(nail), {Length(nail, "width"), Length(nail, "height")}};
        for (const nlohmann::json& ring : hand.at("rings"))
            geometry.rings[static_cast<std::size_t>(FingerOf(ring))] = JewelFrom(ring);
        geometry.wrist = JewelFrom(hand.at("wrist"));
        // The count may be left out and is then 1. A count that is present but out of range is an
        // error like any other.
        geometry.skins = 1;
        if (layout.contains("skins")) {
            const std::optional<int> skins = platform::JsonData::InRange(layout["skins"], 1, kMostSkins);
            if (!skins) throw BadValue("\"skins\" is not a count from 1 to " + std::to_string(kMostSkins));
            geometry.skins = *skins;
        }
        // Set after everything has been read, so it is true only for a complete layout.
        geometry.loaded = true;
    } catch (const std::exception& error) {
        platform::Log::Warning(std::string("HandLayout: ") + kLayoutFile + " is not a hand layout (" + error.what() +
                               "); the hand has no nails, rings or wrist");
        // Returns a fresh value, because the one being filled may already hold some of the nails
        // when the error comes.
        return HandGeometry{};
    }
    return geometry;
}

const HandGeometry& HandGeometry::Get() {
    // Read on the first call and kept until the program ends, so a change to the file shows after
    // a restart. A failed read is kept in the same way and is not tried again.
    static const HandGeometry geometry = [] {
        std::optional<nlohmann::json> file = platform::AssetLoader::LoadJson(kLayoutFile);
        return file ? FromJson(*file) : HandGeometry{};
    }();
    return geometry;
}

glm::vec2 PictureToLayer(glm::vec2 picturePoint) {
    // Moves the origin to the picture's centre and turns y up. In a picture of 1000 by 1300 the
    // point (250, 325) becomes (-250, 325).
    return {picturePoint.x - kHandPictureSize.x / 2.0f, kHandPictureSize.y / 2.0f - picturePoint.y};
}

GameObject* AddHandLayer(const std::string& name, GameObject* parent, const HandLayoutOptions& options, glm::vec2 pivot) {
    GameObject* layer = Rect(name, parent, kHandPictureSize);
    platform::Transform& t = layer->transform();
    t.pivot = PivotAt(pivot);
    t.localScale = {options.scale, options.scale, 1.0f};
    // Makes up for the pivot so that the picture does not move with it. At scale 0.5, a pivot 200
    // right of the centre shifts the position by 100, which is just where that point is drawn.
    t.localPosition = glm::vec3(options.position + options.scale * PictureToLayer(pivot), 0.0f);
    return layer;
}

GameObject* PlaceOnHand(const std::string& name, GameObject* layer, glm::vec2 picturePoint, float rotation,
                        glm::vec2 size) {
    GameObject* object = Rect(name, layer, size);
    // Counts from the picture's centre, so the layer, or the holder within it, must have its pivot
    // there. A layer built on another pivot needs its own placing, as the tattoo holder has.
    object->transform().localPosition = glm::vec3(PictureToLayer(picturePoint), 0.0f);
    object->transform().SetLocalEulerAngles({0.0f, 0.0f, rotation});
    return object;
}

NailPicture BuildNailPicture(GameObject* nail) {
    NailPicture picture;
    // The shape picture is the mask; only the texture and the gloss show through it.
    picture.shape = nail->AddComponent<platform::Image>();
    nail->AddComponent<platform::Mask>()->showMaskGraphic = false;
    // Texture before gloss, so that the gloss is drawn over the paint.
    picture.texture = FullScreen("NailTexture", nail)->AddComponent<platform::RawImage>();
    UntouchablePicture("NailGloss", nail, "nails/nail_gloss.svg");
    return picture;
}

lacquerly::GlitterGlints* AddGlints(GameObject* over, const NailPicture& nail) {
    // Loaded at the first call and used again for each later nail.
    static const lacquerly::GlitterTiles tiles = lacquerly::GlitterGlints::LoadGlitterTiles();
    auto* glints = over->AddComponent<lacquerly::GlitterGlints>();
    glints->nail = nail.texture;
    glints->shape = nail.shape;
    glints->glitters = tiles;
    glints->glintSprite = platform::AssetLoader::LoadSprite("nails/glint.svg");
    glints->glintCount = kGlintsPerNail;
    // Read from the object's present size, so it must have been given its rectangle before this
    // call.
    glints->glintSize = kGlintOfNailWidth * over->transform().size().x;
    return glints;
}

// --- The hand ----------------------------------------------------------------------------------

HandLayout BuildHandLayout(platform::Scene& scene, GameObject* parent, const HandLayoutOptions& options) {
    const HandGeometry& geometry = HandGeometry::Get();
    HandLayout layout;
    // At least one skin is loaded even when the layout could not be read, so index 0 exists for
    // the fallback below. The position in the list is the skin's number.
    for (int skin = 0; skin < std::max(geometry.skins, 1); ++skin)
        layout.handSprites.push_back(platform::AssetLoader::LoadSprite("hands/hand_" + N(skin) + ".svg"));
    // A copy, so that a corrected skin reaches the tattoo layer's skin picture as well as the hand
    // picture.
    HandLayoutOptions shown = options;
    if (shown.skin < 0 || shown.skin >= static_cast<int>(layout.handSprites.size())) {
        platform::Log::Warning("HandLayout: there is no skin " + N(shown.skin) + "; showing skin 0");
        shown.skin = 0;
    }

    layout.hand = AddHandLayer("Hand", parent, shown);
    layout.handImage = FullScreen("HandImage", layout.hand)->AddComponent<platform::Image>();
    layout.handImage->sprite = layout.handSprites[static_cast<std::size_t>(shown.skin)];
    BuildNails(layout, geometry);

    // Creation order is drawing order: tattoos over the hand, decorations over both, jewellery on
    // top.
    BuildTattooLayer(layout, parent, shown);
    layout.decorations = AddHandLayer("NailDecorations", parent, shown);
    BuildDecorationHolders(layout, geometry);
    layout.jewellery = AddHandLayer("Jewellery", parent, shown);
    BuildJewellery(layout, geometry);

    layout.decoReplicaTemplate = BuildReplicaTemplate(scene);
    return layout;
}

}  // namespace scenes
