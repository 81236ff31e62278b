// Meshes as data, and the mesh renderer drawing one through its object's full transform.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/MeshRenderer.h"
#include "platform/Texture2D.h"

namespace lacquerly::testing {
namespace {

using engine::GameObject;
using engine::Mesh;

TEST(Mesh, QuadIsCentredWithCornersAndUvsInCanvasOrder) {
    auto quad = Mesh::Quad(4, 2);
    const std::vector<glm::vec3> corners{{-2, -1, 0}, {-2, 1, 0}, {2, 1, 0}, {2, -1, 0}};  // BL, TL, TR, BR
    const std::vector<glm::vec2> uvs{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    EXPECT_EQ(quad->vertices, corners);
    EXPECT_EQ(quad->uv, uvs);
    EXPECT_EQ(quad->triangles, (std::vector<int>{0, 1, 2, 0, 2, 3}));
    EXPECT_TRUE(quad->IsValid());
}

TEST(Mesh, NormalsOfAQuadFaceTheCamera) {
    auto quad = Mesh::Quad(4, 2);
    quad->normals.clear();
    quad->RecalculateNormals();
    ASSERT_EQ(quad->normals.size(), 4u);
    for (const glm::vec3& n : quad->normals) EXPECT_EQ(n, glm::vec3(0, 0, -1)) << "the camera looks along +z";
}

TEST(Mesh, ValidityNamesEveryWayTheListsCanDisagree) {
    struct Case {
        const char* name;
        void (*spoil)(Mesh&);
        bool valid;
    } cases[] = {
        {"untouched", [](Mesh&) {}, true},
        {"no uvs at all", [](Mesh& m) { m.uv.clear(); }, true},
        {"index past the vertices", [](Mesh& m) { m.triangles[4] = 4; }, false},
        {"negative index", [](Mesh& m) { m.triangles[0] = -1; }, false},
        {"half a triangle", [](Mesh& m) { m.triangles.push_back(0); }, false},
        {"one uv short", [](Mesh& m) { m.uv.pop_back(); }, false},
        {"cleared", [](Mesh& m) { m.Clear(); }, true},
    };
    for (const Case& c : cases) {
        auto mesh = Mesh::Quad(1, 1);
        c.spoil(*mesh);
        EXPECT_EQ(mesh->IsValid(), c.valid) << c.name;
    }
}

// A 2 x 1 texture: left pixel red, right pixel blue.
engine::TexturePtr RedBlue() {
    auto t = std::make_shared<engine::Texture2D>(2, 1);
    t->SetPixel(0, 0, {255, 0, 0, 255});
    t->SetPixel(1, 0, {0, 0, 255, 255});
    t->Apply();
    return t;
}

engine::Color32 PixelAtWorld(const engine::Texture2D& frame, glm::vec2 world) {
    const glm::vec3 s = engine::Camera::MainView().WorldToScreenPoint({world, 0});
    const engine::Color32 c = frame.GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    return {c.r, c.g, c.b, 255};
}

TEST_F(PhysicsScene, MeshRendererDrawsThroughRotationAndNonUniformScaleOfItsParent) {
    // The parent's turn makes the quad's +x (u from red to blue) point up on screen; its squash
    // of y halves the quad's height, which the turn lays across the screen: 100 units wide.
    GameObject* parent = engine::GameObject::Create("Holder");
    parent->transform().localRotation = RotationZ(90);
    parent->transform().localScale = {1, 0.5f, 1};
    GameObject* canvas = engine::GameObject::Create("Canvas", parent);
    auto* renderer = canvas->AddComponent<engine::MeshRenderer>();
    renderer->mesh = Mesh::Quad(400, 200);
    renderer->texture = RedBlue();

    engine::TexturePtr frame = engine::Engine::CaptureFrame();
    const engine::Color32 red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    EXPECT_EQ(PixelAtWorld(*frame, {0, -100}), red) << "u < 0.5 lies below the centre";
    EXPECT_EQ(PixelAtWorld(*frame, {0, 100}), blue) << "u > 0.5 lies above the centre";
    EXPECT_EQ(PixelAtWorld(*frame, {40, 100}), blue) << "inside the squashed width (half of 200)";
    EXPECT_NE(PixelAtWorld(*frame, {80, 100}), blue) << "outside the squashed width";
    EXPECT_NE(PixelAtWorld(*frame, {0, 230}), blue) << "past the quad's length";
}

TEST_F(PhysicsScene, MeshRendererTintsAndSkipsABrokenMeshWithOneLogLine) {
    GameObject* o = engine::GameObject::Create("Tinted");
    auto* renderer = o->AddComponent<engine::MeshRenderer>();
    renderer->mesh = Mesh::Quad(200, 200);
    renderer->color = {0, 1, 0, 1};  // no texture: filled with the colour
    engine::TexturePtr frame = engine::Engine::CaptureFrame();
    EXPECT_EQ(PixelAtWorld(*frame, {0, 0}), (engine::Color32{0, 255, 0, 255}));

    renderer->mesh->triangles[2] = 9;
    const std::size_t before = engine::Log::LineCount();
    engine::Engine::RunFrames(1);
    frame = engine::Engine::CaptureFrame();
    engine::Engine::RunFrames(1);
    frame = engine::Engine::CaptureFrame();
    EXPECT_NE(PixelAtWorld(*frame, {0, 0}), (engine::Color32{0, 255, 0, 255})) << "a broken mesh is not drawn";
    EXPECT_EQ(engine::Log::LineCount(), before + 1) << "the broken mesh is reported once, not every frame";
}

}  // namespace
}  // namespace lacquerly::testing
