#pragma once
// Triangle meshes: what a MeshRenderer draws and a MeshCollider is hit on.
//
// Rules:
// - Vertices are in the owning object's local space; `uv` has one entry per vertex, in 0..1
//   with v = 0 at the bottom of the texture (as Texture2D rows are stored).
// - `triangles` holds three vertex indices per triangle. Triangles face both ways: a raycast
//   hits them from either side and the renderer draws them whatever their winding.
// - Meshes are shared (std::shared_ptr): a renderer and a collider on the same object usually
//   hold the same one, and a change to it shows in both at once.
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace platform {

class Mesh {
public:
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec2> uv;
    std::vector<int> triangles;
    std::vector<glm::vec3> normals;   // one per vertex; only RecalculateNormals fills them
    std::vector<glm::vec4> tangents;  // one per vertex; set by whoever needs them

    // Empties every list.
    void Clear();
    // Per-vertex normals: the average of the faces around each vertex.
    void RecalculateNormals();
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
    // True when the lists fit together: whole triangles, indices in range, one uv per vertex.
    bool IsValid() const;

    // A width x height rectangle centred on the origin in the xy plane. Vertices in the order
    // bottom-left, top-left, top-right, bottom-right; uv (0,0), (0,1), (1,1), (1,0);
    // triangles 0,1,2 and 0,2,3.
    static std::shared_ptr<Mesh> Quad(float width, float height);
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace platform
