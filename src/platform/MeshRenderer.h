#pragma once
// Draws a mesh with a texture through its object's full world transform (rotation and
// non-uniform scale of every parent included). The nail canvas is shown this way.
//
// Rules:
// - `texture` plays the part of the material's main texture: painting into it and applying
//   the change is enough for the next frame to show it.
// - A null texture fills the triangles with `color`; `color` tints the texture otherwise.
// - Nothing is drawn without a mesh, or with a mesh whose indices do not fit its vertices.
#include <vector>

#include <glm/vec3.hpp>

#include "platform/Graphic.h"
#include "platform/Mesh.h"
#include "platform/Texture2D.h"

namespace platform {

class MeshRenderer : public Graphic {
public:
    MeshPtr mesh;
    TexturePtr texture;

    void Draw(RenderContext& context) override;

private:
    std::vector<glm::vec3> worldVertices_;   // kept between frames so drawing allocates nothing
    const Mesh* reportedBadMesh_ = nullptr;  // a broken mesh is logged once, not every frame
};

}  // namespace platform
