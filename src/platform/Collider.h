#pragma once
// Colliders: the surfaces Physics::Raycast hits.
//
// Rules:
// - Only enabled colliders on objects active in the hierarchy take part; the object's
//   `layer` decides which layer masks see them.
// - A MeshCollider is hit on its mesh's triangles, from either side, and gives the hit's
//   texture coordinate by interpolating the mesh's uvs. It reads the mesh as it is at the
//   moment of the raycast, so a mesh rebuilt in place needs no second SetMesh.
// - A BoxCollider is a box in its object's local space; its hits have texture coordinate
//   (0, 0). As in common engines, a ray that starts inside a box does not hit it.
// - Placement is the object's full world transform: rotation and non-uniform scale of every
//   parent count.
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Mesh.h"

namespace platform {

struct RaycastHit;

class Collider : public Component {
public:
    Collider() = default;
    Collider(const Collider& other) : Component(other) {}
    ~Collider() override;

    // The nearest hit of `ray` on this collider alone (layers and activity not considered);
    // on a miss `hit` is left as it was.
    virtual bool Raycast(const Ray& ray, RaycastHit& hit) = 0;

    void OnEnable() final;
    void OnDisable() final;

    // Engine: colliders that are enabled on active objects, in the order they became so.
    static const std::vector<Collider*>& enabledColliders();
};

class MeshCollider : public Collider {
public:
    void SetMesh(MeshPtr mesh);
    const MeshPtr& mesh() const { return mesh_; }

    bool Raycast(const Ray& ray, RaycastHit& hit) override;

private:
    MeshPtr mesh_;
};

class BoxCollider : public Collider {
public:
    glm::vec3 center{0.0f};  // local space
    glm::vec3 size{1.0f};    // local space, full extent along each axis

    bool Raycast(const Ray& ray, RaycastHit& hit) override;
};

}  // namespace platform
