/*
 * Moves the mesh's vertices to world space on the CPU at each draw and hands them to the render
 * context with the mesh's own uvs and indices.
 */
#include "platform/MeshRenderer.h"

#include <glm/mat4x4.hpp>

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace platform {

void MeshRenderer::Draw(RenderContext& context) {
    if (!mesh || mesh->triangles.empty()) return;
    if (!mesh->IsValid()) {
        if (reportedBadMesh_ != mesh.get())
            Log::Warning("MeshRenderer: the mesh of '" + gameObject().path() +
                         "' has indices past its vertices or uvs that do not match them; not drawn");
        reportedBadMesh_ = mesh.get();
        return;
    }
    // Once a mesh has passed the check, the same one is logged again if it breaks later.
    reportedBadMesh_ = nullptr;
    const glm::mat4 toWorld = transform().localToWorldMatrix();
    worldVertices_.resize(mesh->vertices.size());
    for (std::size_t i = 0; i < mesh->vertices.size(); ++i)
        worldVertices_[i] = glm::vec3(toWorld * glm::vec4(mesh->vertices[i], 1.0f));
    context.DrawMesh(texture, worldVertices_, mesh->uv, mesh->triangles, color);
}

}  // namespace platform
