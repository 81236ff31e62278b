// Raycasts: texture coordinates through full transforms, nearest hits, layers, and which
// colliders take part.
#include <glm/gtc/matrix_transform.hpp>

#include "PhysicsFixture.h"
#include "platform/Camera.h"
#include "platform/Time.h"

namespace lacquerly::testing {
namespace {

using platform::GameObject;
using platform::LayerMask;
using platform::Physics;
using platform::RaycastHit;

// Places quads and boxes in an empty headless scene, casts rays at them and checks what
// Physics::Raycast writes into the hit. Most tests pick a point or ray whose answer can be worked
// out by hand, then compare collider, distance, point or texture coordinate. The three
// parameterised suites take their rows from tables, and each row runs as its own test with its own
// scene. Colliders in one scene compete for the same ray, so many tests put a second quad behind
// the first to show which one was considered.
constexpr float kTol = 1e-4f;

// --- Texture coordinates -----------------------------------------------------------------

struct UvCase {
    const char* name;
    glm::vec3 parentScale;
    glm::quat parentRotation;
    // Applied to the 2 x 1 quad, so (100, 200, 1) makes it 200 x 200 world units.
    glm::vec3 scale;
    glm::quat rotation;
    // x runs from -1 to 1 and y from -0.5 to 0.5.
    glm::vec2 localPoint;  // on the 2 x 1 quad
    // Need not be of unit length, since RayTowards normalises it.
    glm::vec3 rayDirection;
    // Depends on localPoint alone, whatever the transforms: (x / 2 + 0.5, y + 0.5), so (0.25,
    // -0.1) gives (0.625, 0.4).
    glm::vec2 expectedUv;
};
// GoogleTest finds this by argument lookup, so it has to stay in the namespace of UvCase. Failures
// then show the row's name instead of its raw bytes.
void PrintTo(const UvCase& c, std::ostream* os) { *os << c.name; }

class RaycastUv : public PhysicsScene, public ::testing::WithParamInterface<UvCase> {};

TEST_P(RaycastUv, GivesTheUvUnderThePointTheRayPassesThrough) {
    const UvCase& c = GetParam();
    GameObject* parent = GameObject::Create("Holder");
    // Neither the parent nor the quad sits at its origin, so the parent's scale and turn also move
    // the quad's offset. In the non-uniform row (10, -20) becomes (30, -10) before the turn.
    parent->transform().localPosition = {30, -40, 5};
    parent->transform().localScale = c.parentScale;
    parent->transform().localRotation = c.parentRotation;
    GameObject* quad = AddQuad("Quad", {2, 1}, {10, -20, 0}, c.rotation, c.scale, parent);
    // Taken after every transform is set; the ray is aimed at this point, so it must cross the
    // quad exactly there.
    const glm::vec3 world = quad->transform().TransformPoint({c.localPoint, 0});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(RayTowards(world, c.rayDirection), hit)) << c.name;
    EXPECT_EQ(hit.collider, quad->GetComponent<platform::MeshCollider>()) << c.name;
    EXPECT_NEAR(hit.textureCoord.x, c.expectedUv.x, kTol) << c.name;
    EXPECT_NEAR(hit.textureCoord.y, c.expectedUv.y, kTol) << c.name;
    EXPECT_NEAR(glm::distance(hit.point, world), 0.0f, 1e-2f) << c.name << ": the hit point is off the surface";
    // RayTowards starts 10 world units before the point along a unit direction. A distance
    // measured in the quad's scaled local space would not come out as 10.
    EXPECT_NEAR(hit.distance, 10.0f, 1e-3f) << c.name << ": the distance is not in world units";
}

// The identity rotation; glm's constructor takes w first.
const glm::quat kNone(1, 0, 0, 0);

// The rows cover places where a triangle test can slip. The centre lies on the edge both triangles
// share, the bottom-left corner is on the border and must count as a hit, and the quad turned 180
// degrees must be hit from its back with unchanged coordinates. In the tilted row, local y 0.25 is
// 50 units up the slope, about 32 units of depth. Test names are built from the index because
// GoogleTest does not allow the spaces and commas in the row names.
INSTANTIATE_TEST_SUITE_P(
    ScaledRotatedQuads, RaycastUv,
    ::testing::Values(
        UvCase{"scaled 100x200, turned 30 degrees",
               {1, 1, 1},
               kNone,
               {100, 200, 1},
               RotationZ(30),
               {0.25f, -0.1f},
               {0, 0, 1},
               {0.625f, 0.4f}},
        UvCase{
            "centre, on the shared diagonal", {1, 1, 1}, kNone, {100, 200, 1}, RotationZ(30), {0, 0}, {0, 0, 1}, {0.5f, 0.5f}},
        UvCase{"bottom-left corner", {1, 1, 1}, kNone, {100, 200, 1}, RotationZ(30), {-1, -0.5f}, {0, 0, 1}, {0, 0}},
        UvCase{
            "near the top-right corner", {1, 1, 1}, kNone, {100, 200, 1}, RotationZ(30), {0.9f, 0.45f}, {0, 0, 1}, {0.95f, 0.95f}},
        UvCase{
            "slanted ray", {1, 1, 1}, kNone, {100, 200, 1}, RotationZ(30), {0.25f, -0.1f}, {0.3f, -0.2f, 1}, {0.625f, 0.4f}},
        UvCase{"non-uniform parent turned the other way",
               {3, 0.5f, 1},
               RotationZ(-50),
               {100, 200, 1},
               RotationZ(30),
               {-0.6f, 0.3f},
               {0, 0, 1},
               {0.2f, 0.8f}},
        UvCase{"tilted about x, so depth varies across the quad",
               {1, 1, 1},
               kNone,
               {100, 200, 1},
               RotationX(40),
               {0.5f, 0.25f},
               {0, 0, 1},
               {0.75f, 0.75f}},
        UvCase{
            "seen from behind", {1, 1, 1}, RotationX(180), {100, 200, 1}, kNone, {0.5f, -0.25f}, {0, 0, 1}, {0.75f, 0.25f}}),
    [](const ::testing::TestParamInfo<UvCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(PhysicsScene, RayBesideTheQuadMissesAndEmptiesTheHit) {
    GameObject* quad = AddQuad("Quad", {2, 1}, {0, 0, 0}, RotationZ(30), {100, 200, 1});
    RaycastHit hit;
    // This hit has to succeed first, so that the miss below has something to clear.
    ASSERT_TRUE(Physics::Raycast(RayTowards(quad->transform().TransformPoint({0, 0, 0})), hit));
    // The edge is at local x = 1, so 1.05 is 5 world units outside. The point, about (91, 52), is
    // still within the turned quad's axis-aligned bounds of about 137 each way, so a bounds test
    // alone would wrongly hit.
    EXPECT_FALSE(Physics::Raycast(RayTowards(quad->transform().TransformPoint({1.05f, 0, 0})), hit));
    EXPECT_EQ(hit.collider, nullptr) << "a miss must not leave the previous hit behind";
}

TEST_F(PhysicsScene, ScreenPointRayHitsTheUvUnderThatPixel) {
    // A 200 x 100 quad centred at world (-250, 0). Screen (120, 495) of the half-size view is
    // world (-300, 30): a quarter across the quad, 80% up.
    AddQuad("Quad", {200, 100}, {-250, 0, 0});
    RaycastHit hit;
    // No Camera has been added to the scene yet, so this goes through the view used without one.
    ASSERT_TRUE(Physics::Raycast(platform::Camera::MainView().ScreenPointToRay({120, 495}), hit));
    EXPECT_NEAR(hit.textureCoord.x, 0.25f, kTol);
    EXPECT_NEAR(hit.textureCoord.y, 0.8f, kTol);

    // Through a moved, zoomed camera: half-height 480 around (100, 0) puts screen (120, 495)
    // at world (100 + (120 - 270), (495 - 480)) = (-50, 15).
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform().localPosition = {100, 0, -10};
    // Half of the view's height in world units: 480 over 960 pixels makes one pixel one unit,
    // against two before.
    cam->AddComponent<platform::Camera>()->orthographicSize = 480;
    // Covers x from -250 to 150, while the first quad ends at x = -150, so the ray at x = -50 can
    // only meet this one.
    AddQuad("Wide", {400, 100}, {-50, 0, 1});
    ASSERT_TRUE(Physics::Raycast(platform::Camera::MainView().ScreenPointToRay({120, 495}), hit));
    EXPECT_EQ(hit.gameObject()->name, "Wide");
    EXPECT_NEAR(hit.textureCoord.x, 0.5f, kTol);
    EXPECT_NEAR(hit.textureCoord.y, 0.65f, kTol);
}

// --- Nearest hit -------------------------------------------------------------------------

TEST_F(PhysicsScene, NearestHitWinsWhicheverColliderCameFirst) {
    for (bool frontFirst : {true, false}) {
        GameObject* front = nullptr;
        GameObject* back = nullptr;
        if (frontFirst) {
            front = AddQuad("Front", {100, 100}, {0, 0, 0});
            back = AddQuad("Back", {100, 100}, {0, 0, 5});
        } else {
            back = AddQuad("Back", {100, 100}, {0, 0, 5});
            front = AddQuad("Front", {100, 100}, {0, 0, 0});
        }
        // At z = -20 it lies 10 units behind the ray's start. Picking the smallest signed distance
        // would choose it.
        AddQuad("BehindTheOrigin", {100, 100}, {0, 0, -20});
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({{10, 10, -10}, {0, 0, 1}}, hit));
        EXPECT_EQ(hit.gameObject(), front) << "front added first: " << frontFirst;
        EXPECT_NEAR(hit.distance, 10.0f, 1e-4f);
        // Both passes share one scene. The quads are destroyed and a frame is run before the
        // second pass builds its own, since a leftover Front would be hit at the same distance.
        for (GameObject* o : {front, back}) GameObject::Destroy(o);
        GameObject::Destroy(GameObject::Find("BehindTheOrigin"));
        platform::Engine::RunFrames(1);
    }
}

TEST_F(PhysicsScene, UnnormalisedRayDirectionStillGivesWorldDistance) {
    AddQuad("Quad", {100, 100}, {0, 0, 0});
    RaycastHit hit;
    // The direction is 7 long, so the ray's own parameter at the quad is 10 / 7, about 1.43; the
    // reported distance must still be 10.
    ASSERT_TRUE(Physics::Raycast({{0, 0, -10}, {0, 0, 7}}, hit));
    EXPECT_NEAR(hit.distance, 10.0f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({{0, 0, -10}, {0, 0, 0}}, hit)) << "a ray without a direction hits nothing";
}

// --- Layers ------------------------------------------------------------------------------

TEST_F(PhysicsScene, LayerTableNamesTheGameLayers) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Paint"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Tattoo"), 9);
    // -1 means there is no such layer. It is no valid shift count, so GetMask has to leave such a
    // name out.
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::LayerToName(9), "Tattoo");
    EXPECT_EQ(LayerMask::LayerToName(31), "");
    // Layer n is bit n, so layers 0 and 8 give 1 + 256 = 257.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Paint"}), (1 << 0) | (1 << 8));
    EXPECT_EQ(LayerMask::GetMask({"Paint", "Nope"}), 1 << 8) << "an unknown name adds nothing";
    EXPECT_TRUE(platform::Log::ContainsSubstring("Nope")) << "an unknown layer name is logged";
}

TEST_F(PhysicsScene, LayerMaskLeavesOutCollidersOnOtherLayers) {
    GameObject* front = AddQuad("Front", {100, 100}, {0, 0, 0});
    GameObject* back = AddQuad("Back", {100, 100}, {0, 0, 5});
    // Set after the colliders were added, so the raycast must go by the object's present layer.
    front->layer = LayerMask::NameToLayer("UI");
    back->layer = LayerMask::NameToLayer("Paint");
    struct Case {
        int mask;
        GameObject* expected;
    } cases[] = {
        {Physics::kAllLayers, front},
        {LayerMask::GetMask({"Paint"}), back},
        {LayerMask::GetMask({"UI"}), front},
        {LayerMask::GetMask({"Default", "Tattoo"}), nullptr},
        {0, nullptr},
    };
    // The mask must be applied before the nearest hit is chosen: with Paint alone the ray passes
    // the nearer UI quad and reaches the back one. Default and Tattoo give 513, which matches
    // neither quad.
    for (const Case& c : cases) {
        RaycastHit hit;
        EXPECT_EQ(Physics::Raycast({{0, 0, -10}, {0, 0, 1}}, hit, c.mask), c.expected != nullptr) << "mask " << c.mask;
        // Also run after a miss, where gameObject() must give null for an empty hit.
        EXPECT_EQ(hit.gameObject(), c.expected) << "mask " << c.mask;
    }
}

// --- Which colliders take part -----------------------------------------------------------

struct Exclusion {
    const char* name;
    void (*exclude)(GameObject& front);
    void (*restore)(GameObject& front);  // null: gone for good
};
void PrintTo(const Exclusion& c, std::ostream* os) { *os << c.name; }

class RaycastExclusion : public PhysicsScene, public ::testing::WithParamInterface<Exclusion> {};

TEST_P(RaycastExclusion, ExcludedFrontColliderLetsTheRayThrough) {
    const Exclusion& c = GetParam();
    // Gives the front quad a parent for the rows that switch the parent off.
    GameObject* holder = GameObject::Create("Holder");
    GameObject* front = AddQuad("Front", {100, 100}, {0, 0, 0}, glm::quat(1, 0, 0, 0), glm::vec3(1), holder);
    GameObject* back = AddQuad("Back", {100, 100}, {0, 0, 5});
    const platform::Ray ray{{0, 0, -10}, {0, 0, 1}};
    RaycastHit hit;

    c.exclude(*front);
    // Gives the exclusion, destruction included, one frame to take effect. No frame is run after
    // restore below, so a restored collider must be hit at once.
    platform::Engine::RunFrames(1);
    ASSERT_TRUE(Physics::Raycast(ray, hit)) << c.name;
    EXPECT_EQ(hit.gameObject(), back) << c.name << ": the excluded collider was hit";
    // The destroyed rows stop here, before front would be used again.
    if (!c.restore) return;
    c.restore(*front);
    ASSERT_TRUE(Physics::Raycast(ray, hit)) << c.name;
    EXPECT_EQ(hit.gameObject(), front) << c.name << ": the restored collider is not hit again";
}

INSTANTIATE_TEST_SUITE_P(
    InactiveAndDisabled, RaycastExclusion,
    ::testing::Values(Exclusion{"object switched off", [](GameObject& o) { o.SetActive(false); },
                                [](GameObject& o) { o.SetActive(true); }},
                      Exclusion{"parent switched off", [](GameObject& o) { o.parent()->SetActive(false); },
                                [](GameObject& o) { o.parent()->SetActive(true); }},
                      Exclusion{"collider disabled",
                                [](GameObject& o) { o.GetComponent<platform::Collider>()->SetEnabled(false); },
                                [](GameObject& o) { o.GetComponent<platform::Collider>()->SetEnabled(true); }},
                      Exclusion{"object destroyed", [](GameObject& o) { GameObject::Destroy(&o); }, nullptr},
                      Exclusion{"collider destroyed",
                                [](GameObject& o) { GameObject::Destroy(o.GetComponent<platform::Collider>()); },
                                nullptr}),
    [](const ::testing::TestParamInfo<Exclusion>& info) { return "case" + std::to_string(info.index); });

TEST_F(PhysicsScene, CollidersOfUnloadedScenesAreGoneAndSurvivorsStay) {
    GameObject* kept = AddQuad("Kept", {100, 100}, {0, 0, 5});
    GameObject::DontDestroyOnLoad(kept);
    AddQuad("SceneOnly", {100, 100}, {0, 0, 0});
    // Loads the fixture's own scene again, which adds no colliders. SceneOnly was nearer than
    // Kept, so it would take the hit if it had survived.
    platform::SceneManager::LoadNow("PhysicsTest");
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({{0, 0, -10}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.gameObject()->name, "Kept");
}

// --- Boxes -------------------------------------------------------------------------------

struct BoxCase {
    const char* name;
    glm::quat rotation;
    glm::vec3 scale;
    platform::Ray ray;
    bool hits;
    // Read only when hits is true.
    float distance;
};
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class BoxRaycast : public PhysicsScene, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoxRaycast, HitsTheNearFaceOfTheBox) {
    const BoxCase& c = GetParam();
    GameObject* o = GameObject::Create("Box");
    o->transform().localPosition = {100, 0, 0};
    o->transform().localRotation = c.rotation;
    o->transform().localScale = c.scale;
    auto* box = o->AddComponent<platform::BoxCollider>();
    box->center = {0, 0, 1};
    // With the centre at z = 1 and a scale of (10, 10, 3), the unturned box spans x 90 to 110 and
    // z 0 to 6 in the world.
    box->size = {2, 2, 2};  // local z from 0 to 2
    RaycastHit hit;
    ASSERT_EQ(Physics::Raycast(c.ray, hit), c.hits) << c.name;
    if (!c.hits) return;
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.name;
    EXPECT_NEAR(glm::distance(hit.point, c.ray.origin + glm::normalize(c.ray.direction) * c.distance), 0.0f, 1e-3f)
        << c.name;
    // Boxes have no texture mapping here, so a hit reports zero.
    EXPECT_EQ(hit.textureCoord, glm::vec2(0.0f)) << c.name;
}

// The distances follow from the box's world extent: from x = 50 to the side face at 90 is 40.
// Turned 45 degrees, the box reaches 10 * sqrt(2), about 14.1, from its middle, so x = 112 now
// hits although 111 misses the unturned box. A ray that starts inside at z = 3 counts as a miss,
// as does one that starts beyond the far face at z = 6.
INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxRaycast,
    ::testing::Values(
        BoxCase{"straight on", glm::quat(1, 0, 0, 0), {10, 10, 3}, {{100, 0, -10}, {0, 0, 1}}, true, 10},
        BoxCase{"beside it", glm::quat(1, 0, 0, 0), {10, 10, 3}, {{111, 0, -10}, {0, 0, 1}}, false, 0},
        BoxCase{
            "turned 45 degrees, ray through its edge zone", RotationZ(45), {10, 10, 3}, {{112, 0, -10}, {0, 0, 1}}, true, 10},
        BoxCase{"from the side", glm::quat(1, 0, 0, 0), {10, 10, 3}, {{50, 0, 3}, {1, 0, 0}}, true, 40},
        BoxCase{"ray starting inside", glm::quat(1, 0, 0, 0), {10, 10, 3}, {{100, 0, 3}, {0, 0, 1}}, false, 0},
        BoxCase{"box behind the ray", glm::quat(1, 0, 0, 0), {10, 10, 3}, {{100, 0, 20}, {0, 0, 1}}, false, 0}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return "case" + std::to_string(info.index); });

// --- Meshes as data ----------------------------------------------------------------------

TEST_F(PhysicsScene, MeshRebuiltInPlaceIsHitAsItNowIs) {
    GameObject* quad = AddQuad("Quad", {100, 100}, {0, 0, 0});
    auto* collider = quad->GetComponent<platform::MeshCollider>();
    RaycastHit hit;
    const platform::Ray farRight{{300, 0, -10}, {0, 0, 1}};
    // The 100-wide quad ends at x = 50. The assignment that follows replaces the contents of the
    // same mesh object without calling SetMesh, so the collider may not rely on data worked out
    // earlier.
    ASSERT_FALSE(Physics::Raycast(farRight, hit));
    *collider->mesh() = *platform::Mesh::Quad(800, 100);
    ASSERT_TRUE(Physics::Raycast(farRight, hit));
    // The new quad starts at x = -400, so x = 300 is 700 of its 800 units across, or 0.875.
    EXPECT_NEAR(hit.textureCoord.x, 700.0f / 800.0f, kTol);
}

TEST_F(PhysicsScene, BrokenTrianglesAreSkippedNotRead) {
    auto mesh = platform::Mesh::Quad(100, 100);
    mesh->triangles = {0, 1, 7, 0, 2, 3};  // the first triangle points past the vertices
    GameObject* o = GameObject::Create("Broken");
    o->AddComponent<platform::MeshCollider>()->SetMesh(mesh);
    EXPECT_TRUE(platform::Log::ContainsSubstring("MeshCollider")) << "a bad mesh is reported when it is given";
    RaycastHit hit;
    // The diagonal runs from bottom left to top right. (-40, 10) is above it, in the half the
    // broken triangle would have covered; (40, -10) is below it, in the sound triangle 0, 2, 3.
    EXPECT_FALSE(Physics::Raycast({{-40, 10, -10}, {0, 0, 1}}, hit)) << "inside the broken triangle only";
    ASSERT_TRUE(Physics::Raycast({{40, -10, -10}, {0, 0, 1}}, hit)) << "the good triangle still counts";
    EXPECT_NEAR(hit.textureCoord.x, 0.9f, kTol);
    EXPECT_NEAR(hit.textureCoord.y, 0.4f, kTol);
}

TEST_F(PhysicsScene, ObjectScaledToNothingIsNeverHit) {
    AddQuad("Flat", {100, 100}, {0, 0, 0}, glm::quat(1, 0, 0, 0), {0, 0, 0});
    GameObject* box = GameObject::Create("FlatBox");
    // One zero axis is enough to leave the transform without an inverse, so a ray cannot be
    // carried into the box's local space by the usual division.
    box->transform().localScale = {1, 0, 1};
    box->AddComponent<platform::BoxCollider>();
    RaycastHit hit;
    // The ray passes through the position of both objects, so only their lack of size can make it
    // miss.
    EXPECT_FALSE(Physics::Raycast({{0, 0, -10}, {0, 0, 1}}, hit));
}

}  // namespace
}  // namespace lacquerly::testing
