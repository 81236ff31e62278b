/*
 * Fills, clears and checks the lists of a triangle mesh. The lists do not follow one another:
 * after vertices or triangles change, the normals stay as they were until RecalculateNormals runs
 * again.
 */
#include "platform/Mesh.h"

#include <glm/geometric.hpp>

namespace platform {

void Mesh::Clear() {
    vertices.clear();
    uv.clear();
    triangles.clear();
    normals.clear();
    tangents.clear();
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), glm::vec3(0.0f));
    const int count = static_cast<int>(vertices.size());
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        // A triangle with an index out of range is skipped, so this can run on a mesh that IsValid
        // rejects.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        // Unnormalised: larger faces weigh more, as they should for a smooth average.
        const glm::vec3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (glm::vec3& n : normals) {
        const float length = glm::length(n);
        // The sum is zero for a vertex in no triangle, or when its faces cancel out. Dividing
        // would give NaN, so it gets -z, the way Quad's own triangles face.
        n = length > 0.0f ? n / length : glm::vec3(0.0f, 0.0f, -1.0f);
    }
}

bool Mesh::IsValid() const {
    if (triangles.size() % 3 != 0) return false;
    // An empty uv list passes.
    if (!uv.empty() && uv.size() != vertices.size()) return false;
    const int count = static_cast<int>(vertices.size());
    for (int index : triangles)
        if (index < 0 || index >= count) return false;
    return true;
}

std::shared_ptr<Mesh> Mesh::Quad(float width, float height) {
    auto mesh = std::make_shared<Mesh>();
    const float x = width * 0.5f, y = height * 0.5f;
    mesh->vertices = {{-x, -y, 0.0f}, {-x, y, 0.0f}, {x, y, 0.0f}, {x, -y, 0.0f}};
    mesh->uv = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    mesh->RecalculateNormals();
    return mesh;
}

}  // namespace platform
