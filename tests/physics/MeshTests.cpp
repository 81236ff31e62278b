// Meshes as data, and the mesh renderer drawing one through its object's full transform.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/MeshRenderer.h"
#include "platform/Texture2D.h"

namespace lacquerly::testing {
namespace {

using platform::GameObject;
using platform::Mesh;

// Checks a quad mesh first as plain lists, then as drawn pixels. The early tests build one with
// Mesh::Quad and compare corners, winding, normals and validity without an engine. The later ones
// use the scene fixture: they put a MeshRenderer on an object, capture a frame and read the pixel
// under a world point through the main view. RedBlue makes the two halves of the quad tell apart,
// and PixelAtWorld does the lookup for both drawing tests.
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
    // Emptied first, so the normals checked below can only come from RecalculateNormals.
    quad->normals.clear();
    quad->RecalculateNormals();
    ASSERT_EQ(quad->normals.size(), 4u);
    // The winding sets the sign: triangle 0, 1, 2 has edges (0, 2, 0) and (4, 2, 0), whose cross
    // product (0, 0, -8) normalises to (0, 0, -1).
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
    // A fresh quad per case keeps damage from carrying over. With four vertices, index 4 is the
    // first out of range; three uvs fail although none at all pass.
    for (const Case& c : cases) {
        auto mesh = Mesh::Quad(1, 1);
        c.spoil(*mesh);
        EXPECT_EQ(mesh->IsValid(), c.valid) << c.name;
    }
}

// An 8 x 4 texture: left half red, right half blue.
platform::TexturePtr RedBlue() {
    auto t = std::make_shared<platform::Texture2D>(8, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            t->SetPixel(x, y, x < 4 ? platform::Color32{255, 0, 0, 255} : platform::Color32{0, 0, 255, 255});
    t->Apply();
    return t;
}

// Alpha is forced to 255, so comparisons rest on red, green and blue alone. The point must be in
// view: world (0, 0) is pixel (270, 480).
platform::Color32 PixelAtWorld(const platform::Texture2D& frame, glm::vec3 world) {
    const glm::vec3 s = platform::Camera::MainView().WorldToScreenPoint(world);
    const platform::Color32 c = frame.GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    return {c.r, c.g, c.b, 255};
}

TEST_F(PhysicsScene, MeshRendererDrawsThroughRotationAndNonUniformScaleOfItsParent) {
    // A 400 x 200 quad under a parent turned 30 degrees that halves its height. (SDL's software
    // renderer mis-draws textured rectangles that stay axis-aligned at 90 degrees, so the
    // headless check uses a turn that is not a right angle.)
    GameObject* parent = platform::GameObject::Create("Holder");
    parent->transform().localRotation = RotationZ(30);
    parent->transform().localScale = {1, 0.5f, 1};
    GameObject* canvas = platform::GameObject::Create("Canvas", parent);
    auto* renderer = canvas->AddComponent<platform::MeshRenderer>();
    renderer->mesh = Mesh::Quad(400, 200);
    renderer->texture = RedBlue();

    platform::TexturePtr frame = platform::Engine::CaptureFrame();
    const platform::Color32 red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    struct Sample {
        glm::vec2 local;  // on the quad, before the parent's squash and turn
        bool inside;
        platform::Color32 colour;
    } samples[] = {
        {{-120, 0}, true, red},    {{120, 0}, true, blue},  {{-150, 80}, true, red}, {{150, -80}, true, blue},
        {{100, 160}, false, blue}, {{0, -170}, false, red}, {{250, 0}, false, blue},
    };
    // Local (150, -80) is squashed to (150, -40), turned to about (149.9, 40.4) and read at pixel
    // (344, 500). Off the quad, (100, 160) squashes to (100, 80): past the halved half-height of
    // 50 but within the full 100, so a renderer that dropped the parent's scale would show blue
    // there.
    for (const Sample& s : samples) {
        const platform::Color32 seen = PixelAtWorld(*frame, canvas->transform().TransformPoint({s.local, 0}));
        if (s.inside) {
            EXPECT_EQ(seen, s.colour) << "local (" << s.local.x << ", " << s.local.y << ")";
        } else {
            EXPECT_NE(seen, s.colour) << "local (" << s.local.x << ", " << s.local.y << ") lies off the quad";
        }
    }
}

TEST_F(PhysicsScene, MeshRendererTintsAndSkipsABrokenMeshWithOneLogLine) {
    GameObject* o = platform::GameObject::Create("Tinted");
    auto* renderer = o->AddComponent<platform::MeshRenderer>();
    renderer->mesh = Mesh::Quad(200, 200);
    renderer->color = {0, 1, 0, 1};  // no texture: filled with the colour
    platform::TexturePtr frame = platform::Engine::CaptureFrame();
    EXPECT_EQ(PixelAtWorld(*frame, {0, 0, 0}), (platform::Color32{0, 255, 0, 255}));

    // Only the first triangle is broken; 0, 2, 3 is still sound, yet the centre must not be green.
    renderer->mesh->triangles[2] = 9;
    // Counted after the damage and before the next frame, so the report falls inside the counted
    // span.
    const std::size_t before = platform::Log::LineCount();
    platform::Engine::RunFrames(1);
    frame = platform::Engine::CaptureFrame();
    platform::Engine::RunFrames(1);
    frame = platform::Engine::CaptureFrame();
    EXPECT_NE(PixelAtWorld(*frame, {0, 0, 0}), (platform::Color32{0, 255, 0, 255})) << "a broken mesh is not drawn";
    EXPECT_EQ(platform::Log::LineCount(), before + 1) << "the broken mesh is reported once, not every frame";
}

}  // namespace
}  // namespace lacquerly::testing
