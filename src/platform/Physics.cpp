/*
 * Finds the nearest collider a ray hits on the layers a mask lets through, and converts between
 * layer names, numbers and masks with one fixed table. The hit test itself belongs to each
 * collider; Raycast filters by layer and compares distances.
 */
#include "platform/Physics.h"

#include <array>

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace platform {
namespace {

struct NamedLayer {
    std::string_view name;
    int layer;
};

constexpr std::array<NamedLayer, 4> kLayers{{{"Default", 0}, {"UI", 5}, {"Paint", 8}, {"Tattoo", 9}}};

bool MaskSees(int layerMask, int layer) {
    // The range is tested first because shifting by a negative number or by 32 and more is
    // undefined. The unsigned cast keeps bit 31 an ordinary bit.
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(layerMask) & (1u << layer)) != 0;
}

}  // namespace

GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, int layerMask) {
    hit = RaycastHit{};
    RaycastHit candidate;
    for (Collider* collider : Collider::enabledColliders()) {
        if (!MaskSees(layerMask, collider->gameObject().layer)) continue;
        // Strictly nearer wins, so of two hits at the same distance the collider earlier in the
        // list is kept: distances 5, 3, 3 give the second.
        if (collider->Raycast(ray, candidate) && (!hit.collider || candidate.distance < hit.distance)) hit = candidate;
    }
    return hit.collider != nullptr;
}

int LayerMask::NameToLayer(std::string_view name) {
    for (const NamedLayer& l : kLayers)
        if (l.name == name) return l.layer;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    for (const NamedLayer& l : kLayers)
        if (l.layer == layer) return std::string(l.name);
    return {};
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warning("LayerMask: no layer named \"" + std::string(name) + "\"");
            continue;
        }
        // "Paint" and "Tattoo" together give 256 | 512 = 768.
        mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

}  // namespace platform
