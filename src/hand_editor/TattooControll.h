#pragma once
// The tattoo controller on "Canvas/TattooControll": it knows where the skin is and keeps
// the tattoos of the design.
//
// Rules:
// - At start-up the hand mask (targetMask: an image whose picture's alpha marks the skin)
//   becomes a four-corner quad with texture coordinates and a mesh collider, so a raycast
//   from the camera through a screen point says which mask pixel lies under it. The mask
//   must stand in an unrotated hierarchy, on a layer of tattooLayerMask, and its picture
//   must cover its whole texture.
// - A point is on the skin when the first hit is the mask's own collider and the mask
//   pixel there has alpha above 0.5 (a coordinate of exactly 1 reads the last column or
//   row). The search of AproxPosition accepts a hit on any collider of the layer mask.
// - AproxPosition walks from the touch toward the controller's own screen point (which the
//   scene puts on the skin) and stops at the first skin point; when the line holds none it
//   stops at the controller's point and leaves the tattoo where it was.
// - Unselected tattoos are children of targetParent, the selected one is a child of this
//   object. Saved records are local to targetParent, in child (drawing) order; inactive
//   (deleted) tattoos are left out. The design then holds this controller's own list.
// - The making-of record: after each placement, move, resize or turn the tattoos as they lie
//   are noted (NoteTattoos), and saving puts the notes into the record before the saved list,
//   each without the tattoos the saved list does not hold (deleted later), so the record's
//   last tattoos are always the design's. Notes of a visit never saved go nowhere.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <utility>
#include <vector>

#include "design/HandTattooData.h"
#include "design/MakingOfRecord.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Physics.h"
#include "platform/Texture2D.h"

namespace lacquerly {

class TattooControll : public platform::Component {
public:
    static constexpr float kSkinAlpha = 0.5f;  // a mask pixel must be above this to be skin

    // --- Scene-set
    platform::Ref<platform::GameObject> targetMask;
    platform::Ref<platform::GameObject> targetParent;
    int tattooLayerMask = 0;
    platform::Ref<platform::GameObject> tattooTemplate;  // root rectangle with a Tattoo; child 0 controls, child 1 picture

    TattooControll() = default;
    // A copy starts with a list of its own, as a new controller does.
    TattooControll(const TattooControll& other);

    void Start() override;

    // Builds the canvas quad of `target` (its mesh, or a new one) and its mesh collider.
    void CreateCanvasQuad(platform::GameObject& target);
    // True when the mask pixel at a texture coordinate of the quad is skin (both raycasts' rule).
    bool IsSkinAt(glm::vec2 textureCoord) const;
    // True when screen point (x, y; the depth is not used) lies on the skin.
    bool IsRaycastInsideMask(glm::vec3 screenPoint);
    // Moves the tattoo to the first skin point from the touch toward this object's screen point.
    void AproxPosition(platform::GameObject& tattoo);
    // A new, selected tattoo showing item `buttonIndex` of the open catalogue group.
    void InstantiateTattoo(int buttonIndex);
    // The design's tattoos, in their order; none selected.
    void InstantiateSavedTattooData();
    // Replaces the design's tattoo list with this controller's, refilled from the tattoos shown.
    void SaveTattooData();
    // The tattoos shown, in drawing order, with the selection put down first; the design is
    // left as it is.
    HandTattooList LyingTattoos();
    // A placement, move, resize or turn just ended: the tattoos as they lie now, the selected
    // one last (where putting it down puts it), are noted with the time.
    void NoteTattoos();
    // The notes and then `saved` (the tattoos lying now) into `record`, as saving puts them.
    void RecordTattoos(MakingOfRecord& record, const HandTattooList& saved) const;
    std::size_t notedCount() const { return noted_.size(); }

    // --- State, as tests read it
    const platform::TexturePtr& mask() const { return maskTexture; }
    const HandTattooListPtr& savedList() const { return tattooData; }
    glm::vec3 lastCheckPoint() const { return posToCheck; }
    platform::GameObject* lastCreated() const { return clone.get(); }

private:
    using TattooAt = std::pair<const platform::GameObject*, HandTattooData>;  // the object, for its identity only
    struct Noted {
        std::int64_t madeAt = 0;
        std::vector<TattooAt> tattoos;
    };
    // The active tattoos in drawing order, each as a record local to targetParent; with the
    // selection last when `selectionToo`.
    std::vector<TattooAt> TattoosShown(bool selectionToo) const;
    bool RaycastLayers(glm::vec2 screenPoint);
    platform::GameObject* MakeTattoo();

    platform::TexturePtr maskTexture;
    platform::Ref<platform::GameObject> clone;
    platform::RaycastHit hit;
    HandTattooListPtr tattooData = std::make_shared<HandTattooList>();
    HandTattooData tempTattoo;
    glm::vec3 posToCheck{0.0f};
    std::vector<Noted> noted_;
};

}  // namespace lacquerly
