#pragma once
// Raycasts against colliders, and the physics layers that masks are made of.
//
// Rules:
// - Physics::Raycast has no distance limit and gives the NEAREST hit among the enabled
//   colliders on active objects (active scene and objects that survive scene loads) whose
//   object's layer is in the mask. Hits behind the ray's origin do not count.
// - On a miss `hit` is reset to an empty hit.
// - Layers are numbered 0..31; a mask holds bit (1 << layer) for each layer it sees.
//   The table of layer names is fixed (see LayerMask).
#include <initializer_list>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/Camera.h"
#include "platform/Collider.h"

namespace platform {

class GameObject;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;  // valid for this frame
    glm::vec3 point{0.0f};         // world space
    float distance = 0.0f;         // from the ray's origin, world units
    glm::vec2 textureCoord{0.0f};  // mesh colliders: the uv under the hit; boxes: (0, 0)

    GameObject* gameObject() const;
    Transform* transform() const;
};

class Physics {
public:
    // Every layer.
    static constexpr int kAllLayers = ~0;

    static bool Raycast(const Ray& ray, RaycastHit& hit, int layerMask = kAllLayers);
};

// The layer table: "Default" = 0, "UI" = 5, "Paint" = 8 (the nail canvas the paint engine
// strokes on), "Tattoo" = 9 (the hand mask tattoos are placed against).
class LayerMask {
public:
    // The layer's number, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // The layer's name, or "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // The mask of the named layers; an unknown name is logged and adds nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace platform
