// TattooControll and Tattoo on a small hand mask made by the test: a 400 x 400 quad at the
// world origin whose 4 x 4 mask is skin on its left half and bare on its right half. The
// controller's own point (its pivot) sits on the skin, a quarter of the way across.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "design/MakingOf.h"
#include "design/StoredDesign.h"
#include "hand_editor/HandSceneManager.h"
#include "hand_editor/HandTestSupport.h"
#include "hand_editor/Tattoo.h"
#include "hand_editor/TattooControll.h"
#include "hand_editor/TattooHandle.h"
#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Collider.h"
#include "platform/Image.h"
#include "platform/Physics.h"

namespace lacquerly::handtest {
namespace {

using platform::Color32;
using platform::GameObject;

// The length of one side in canvas units. A four-column mask has columns 100 units wide, and the
// default pivot of 0.25 puts the quad's edges at x = -0.25 * 400 = -100 and x = 0.75 * 400 = 300.
// The world positions expected below come from these figures.
constexpr float kMaskSide = 400.0f;
constexpr Color32 kSkin{255, 255, 255, 255};
constexpr Color32 kBare{0, 0, 0, 0};

// A mask of `columns` x `rows`; `alphaOfColumn` gives each column's alpha.
platform::SpritePtr MaskPicture(int columns, int rows, const std::vector<std::uint8_t>& alphaOfColumn) {
    // The rows are all alike, so whether a point is skin depends on u alone. The alphas are
    // indexed without a bounds check, so the vector needs at least `columns` entries.
    auto texture = std::make_shared<platform::Texture2D>(columns, rows);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) texture->SetPixel(x, y, {255, 255, 255, alphaOfColumn[x]});
    texture->Apply();
    return platform::Sprite::Create(texture, "mask");
}

// What a test may change before the scene is built. A new pivot shifts the quad around the
// controller and leaves the controller at the origin: with 0.875 the quad runs from x = -350 to x
// = 50.
struct MaskScene {
    platform::SpritePtr mask = MaskPicture(4, 4, {255, 255, 0, 0});
    glm::vec2 pivot{0.25f, 0.5f};  // the controller's point, as a fraction of the quad
};

// Builds a small scene with one TattooControll and gives the tests ways to aim at the mask and
// read a tattoo's state. The object pointers belong to the loaded scene, so each Open replaces
// `hand` and `controller`, and a Tattoo pointer kept from before it must not be used again.
class TattooTest : public HandTest {
protected:
    void SetUp() override {
        HandTest::SetUp();
        tattoos = Group("tattoos", 5);
        // InstantiateTattoo takes its picture from the current selection group by index, so this
        // global must point at the tattoos before one is made. Item 3 then shows "tattoos3".
        GlobalVariables::currentSelectionGroup = tattoos;
    }

    // Sets up the camera, a ring place, the mask with its controller, the holder and the template,
    // in an order where each object exists before another refers to it. The controller's fields
    // are filled in after AddComponent, and Open runs a frame before a test looks at the result.
    void Build(platform::Scene& scene, const MaskScene& setup) {
        GameObject* camera = GameObject::Create("Main Camera");
        camera->AddComponent<platform::Camera>();
        camera->transform().localPosition = {0, 0, -10};
        GameObject* canvas = platform::Canvas::Create("Canvas");

        // Just enough of the hand scene for ring selection to be seen ending.
        hand = GameObject::Create("HandSceneManager")->AddComponent<HandSceneManager>();
        platform::Image* place =
            platform::Canvas::CreateRect("Ring0", canvas, {50, 50}, {400, 800})->AddComponent<platform::Image>();
        platform::Canvas::CreateRect("RingImage", &place->gameObject(), {50, 50})->AddComponent<platform::Image>();
        // The ring test selects a ring and then expects this place's image to be switched off, so
        // slot 0 needs a real image.
        hand->ringsImageHoolders[0] = place;

        GameObject* layer = platform::Canvas::CreateRect("TattooControll", canvas, {kMaskSide, kMaskSide});
        layer->transform().pivot = setup.pivot;
        // Set after the pivot, so that the pivot point lies on the origin and not the middle of
        // the quad.
        layer->transform().localPosition = glm::vec3(0.0f);
        // The mask must be on the layer named in tattooLayerMask below, or the controller's rays
        // would pass it by.
        layer->layer = platform::LayerMask::NameToLayer("Tattoo");
        layer->AddComponent<platform::Image>()->sprite = setup.mask;
        GameObject* holder = platform::Canvas::CreateRect("TattooHolder", layer, {kMaskSide, kMaskSide});
        // The holder shares the mask's pivot and origin, so a local position means the same place
        // under either parent. A tattoo can move between controller and holder on selection
        // without its coordinates changing, and the save test relies on that.
        holder->transform().pivot = setup.pivot;
        holder->transform().localPosition = glm::vec3(0.0f);

        controller = layer->AddComponent<TattooControll>();
        controller->targetMask = layer;
        controller->targetParent = holder;
        controller->tattooLayerMask = platform::LayerMask::GetMask({"Tattoo"});
        controller->tattooTemplate = Template(scene, templateSize);
    }

    // Makes the prefab that new tattoos are copied from. The order of its children matters:
    // Controls must be child 0 and Picture child 1, because ControlsShown and PictureOf find them
    // by index.
    static GameObject* Template(platform::Scene& scene, glm::vec2 size) {
        GameObject* tattoo = scene.CreatePrefab("Tattoo");
        tattoo->transform().isRect = true;
        tattoo->transform().SetSize(size);
        // An invisible picture on the root takes the presses, under the controls: where the
        // handle overlaps the tattoo, the handle is on top.
        tattoo->AddComponent<platform::Image>()->color = {1, 1, 1, 0};
        auto* behaviour = tattoo->AddComponent<Tattoo>();
        GameObject* controls = platform::Canvas::CreateRect("Controls", tattoo, size);
        controls->transform().StretchToParent();
        GameObject* handle = platform::Canvas::CreateRect("Handle", controls, {30, 30});
        // Both anchors on one point pin the handle to the bottom-right corner, whatever size the
        // tattoo takes. The delete button is pinned to the top-left corner in the same way.
        handle->transform().anchorMin = handle->transform().anchorMax = {1.0f, 0.0f};
        handle->AddComponent<platform::Image>();
        handle->AddComponent<TattooHandle>();
        GameObject* remove = platform::Canvas::CreateRect("Delete", controls, {30, 30});
        remove->transform().anchorMin = remove->transform().anchorMax = {0.0f, 1.0f};
        remove->AddComponent<platform::Image>();
        // The listener is bound by method name, so the string must match the name Tattoo
        // registers, spelling included.
        remove->AddComponent<platform::Button>()->onClick.AddListener(*behaviour, "DelelteTattoo");
        // The template starts with its controls hidden, so a restored tattoo shows none until it
        // is selected.
        controls->SetActive(false);
        GameObject* picture = platform::Canvas::CreateRect("Picture", tattoo, size);
        picture->transform().StretchToParent();
        // The picture covers the whole tattoo and comes after the controls, so it must let presses
        // through to the handle, the delete button and the root image.
        picture->AddComponent<platform::Image>()->raycastTarget = false;
        return tattoo;
    }

    void Open(MaskScene setup = {}) {
        // The lambda holds its own copy of `setup`, so building the scene does not depend on the
        // argument's lifetime. `templateSize` is read through `this` instead, and a test that
        // changes it must do so before calling Open.
        LoadScene("Tattoos", [this, setup](platform::Scene& scene) { Build(scene, setup); });
        platform::Engine::RunFrame();
    }

    // Screen point over a point of the mask quad given as fractions (0..1) of its sides.
    glm::vec2 OverMask(float u, float v) const {
        // Fractions are measured from the quad's lower-left corner, while TransformPoint wants
        // units from the pivot, hence the subtraction. With the default pivot, u = 0.95 gives
        // (0.95 - 0.25) * 400 = 280. Fractions outside 0..1 are allowed and give points beside the
        // mask.
        return ScreenOf(controller->targetMask->transform().TransformPoint(
            {(u - controller->targetMask->transform().pivot.x) * kMaskSide,
             (v - controller->targetMask->transform().pivot.y) * kMaskSide, 0.0f}));
    }
    // Moves the pointer without pressing. AproxPosition, Reposition, StartEditing and Edit take
    // the touch from the pointer, so a test that calls them directly must place it first.
    static void PointerAt(glm::vec2 screen) { platform::Input::PointerMove(screen); }

    GameObject* Holder() const { return controller->targetParent.get(); }
    static bool ControlsShown(const GameObject* tattoo) { return tattoo->GetChild(0)->activeSelf(); }
    static std::string PictureOf(const GameObject* tattoo) {
        return NameOf(tattoo->GetChild(1)->GetComponent<platform::Image>()->sprite);
    }
    // Goes through the controller as the game does, so the new tattoo is also selected and the one
    // selected before it goes back to the holder.
    Tattoo* NewTattoo(int item) {
        controller->InstantiateTattoo(item);
        return controller->lastCreated()->GetComponent<Tattoo>();
    }

    ContentDataAssetPtr tattoos;
    // The size given to the template at the next Open. The square of 100 keeps the resize sums
    // simple and lies inside the limits of 30 and 130.
    glm::vec2 templateSize{100.0f, 100.0f};
    HandSceneManager* hand = nullptr;
    TattooControll* controller = nullptr;
};

// --- The canvas quad and the skin test --------------------------------------------------------------

TEST_F(TattooTest, TheCanvasQuadCoversTheMaskPictureInItsOwnFrame) {
    // The expected corners go bottom-left, top-left, top-right, bottom-right. The texture
    // coordinates follow the same order, so a ray hit on the mesh gives the mask fraction that the
    // skin test looks up.
    Open();
    auto* collider = controller->targetMask->GetComponent<platform::MeshCollider>();
    ASSERT_NE(collider, nullptr) << "start-up adds the mesh collider";
    const platform::Mesh& mesh = *collider->mesh();
    const std::vector<glm::vec3> corners = {{-100, -200, 0}, {-100, 200, 0}, {300, 200, 0}, {300, -200, 0}};
    ASSERT_EQ(mesh.vertices.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(mesh.vertices[i].x, corners[i].x, 1e-3) << "corner " << i;
        EXPECT_NEAR(mesh.vertices[i].y, corners[i].y, 1e-3) << "corner " << i;
    }
    EXPECT_EQ(mesh.uv, (std::vector<glm::vec2>{{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
    // Two triangles share the diagonal from corner 0 to corner 2. Both run clockwise with x to the
    // right and y up, so they face the same way.
    EXPECT_EQ(mesh.triangles, (std::vector<int>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(mesh.tangents, std::vector<glm::vec4>(4, glm::vec4(1, 0, 0, -1)));
    EXPECT_EQ(mesh.normals.size(), 4u);
    EXPECT_EQ(controller->targetMask->transform().position(), glm::vec3(0.0f)) << "moved back after measuring";
}

TEST_F(TattooTest, TheQuadUndoesTheScaleOfEveryParent) {
    Open();
    GameObject* canvas = GameObject::Find("Canvas");
    // Together the scales are 0.5 * 3 = 1.5 across and 2 * 0.25 = 0.5 up. The top-right corner
    // then lies at world (450, 100), and dividing by the scales must give back (300, 200). Undoing
    // only the mask's own scale would give 150 and 400.
    canvas->transform().localScale = {0.5f, 2.0f, 1.0f};
    controller->targetMask->transform().localScale = {3.0f, 0.25f, 1.0f};
    // Start-up has built the quad once already, so this second call also shows that the existing
    // collider is reused.
    controller->CreateCanvasQuad(*controller->targetMask);
    const platform::Mesh& mesh = *controller->targetMask->GetComponent<platform::MeshCollider>()->mesh();
    EXPECT_NEAR(mesh.vertices[2].x, 300.0f, 1e-2) << "the top-right corner in the mask's own units";
    EXPECT_NEAR(mesh.vertices[2].y, 200.0f, 1e-2);
    EXPECT_EQ(controller->targetMask->GetComponents<platform::MeshCollider>().size(), 1u) << "rebuilt, not added twice";
}

TEST_F(TattooTest, OnlyAlphaAboveOneHalfIsSkin) {
    // Column alphas 127 and 128 straddle 0.5 (127.5 / 255): the first is off the skin.
    MaskScene setup;
    setup.mask = MaskPicture(4, 1, {127, 128, 255, 0});
    // Puts the controller's own point in the middle of the third column, which is skin in this
    // picture.
    setup.pivot = {0.625f, 0.5f};
    Open(setup);
    struct Case {
        float u;
        bool skin;
    };
    // Each u is the middle of one of the four columns, so rounding at a column's edge cannot
    // affect the result. The cut lies between 127 / 255 = 0.498 and 128 / 255 = 0.502.
    for (const Case& c : {Case{0.125f, false}, Case{0.375f, true}, Case{0.625f, true}, Case{0.875f, false}})
        EXPECT_EQ(controller->IsRaycastInsideMask(glm::vec3(OverMask(c.u, 0.5f), 0.0f)), c.skin) << "u = " << c.u;
    EXPECT_FALSE(controller->IsRaycastInsideMask(glm::vec3(OverMask(1.2f, 0.5f), 0.0f))) << "beside the mask";
}

TEST_F(TattooTest, ACoordinateOfExactlyOneReadsTheLastColumnAndRow) {
    MaskScene setup;
    // With three columns, a coordinate of 1.0 gives 1.0 * 3 = 3, one past the last index, so it
    // has to be held at 2. By the same sum 0.7 gives 2.1 and reads column 2, while 0.5 gives 1.5
    // and reads column 1.
    auto texture = std::make_shared<platform::Texture2D>(3, 3);  // transparent but the top-right pixel
    texture->SetPixel(2, 2, kSkin);
    setup.mask = platform::Sprite::Create(texture, "corner");
    Open(setup);
    EXPECT_TRUE(controller->IsSkinAt({1.0f, 1.0f}));
    EXPECT_TRUE(controller->IsSkinAt({0.7f, 1.0f}));
    EXPECT_FALSE(controller->IsSkinAt({0.5f, 1.0f}));
    EXPECT_FALSE(controller->IsSkinAt({1.0f, 0.5f}));
}

TEST_F(TattooTest, AColliderInFrontOfTheMaskIsOffTheSkin) {
    Open();
    const glm::vec2 skin = OverMask(0.125f, 0.5f);
    ASSERT_TRUE(controller->IsRaycastInsideMask(glm::vec3(skin, 0)));
    GameObject* front = GameObject::Create("Front");
    front->layer = platform::LayerMask::NameToLayer("Tattoo");
    // The depth is dropped and set to -2, which lies between the camera at -10 and the mask at 0,
    // so the ray through this skin point meets the box first.
    front->transform().SetPosition(WorldOf(skin) * glm::vec3(1, 1, 0) + glm::vec3(0, 0, -2));
    front->AddComponent<platform::BoxCollider>()->size = {40, 40, 1};
    EXPECT_FALSE(controller->IsRaycastInsideMask(glm::vec3(skin, 0))) << "the first hit is not the mask";
    front->layer = 0;  // on a layer the tattoos do not see
    EXPECT_TRUE(controller->IsRaycastInsideMask(glm::vec3(skin, 0)));
}

// --- The search for skin -----------------------------------------------------------------------------

TEST_F(TattooTest, OffTheSkinTheTattooLandsOnTheFirstSkinPointTowardTheController) {
    Open();
    GameObject* tattoo = &NewTattoo(0)->gameObject();
    // Starts the tattoo away from both the touch and the expected landing point, so that a search
    // that moved nothing would fail the checks.
    tattoo->transform().localPosition = {10, 20, 0};
    const glm::vec2 touch = OverMask(0.95f, 0.5f);
    PointerAt(touch);
    controller->AproxPosition(*tattoo);
    const glm::vec3 landed = tattoo->transform().position();
    // Skin ends at u = 0.5, world x = 100 (the quad spans -100 to 300).
    EXPECT_LT(landed.x, 100.0f);
    EXPECT_GT(landed.x, 97.0f) << "the first skin point along the line, not a later one";
    EXPECT_NEAR(landed.y, 0.0f, 1.0f) << "on the line from the touch to the controller's point";
    EXPECT_EQ(tattoo->transform().localPosition.z, 0.0f);
    EXPECT_TRUE(controller->IsRaycastInsideMask(glm::vec3(ScreenOf(landed), 0)));
}

// The walk differs from IsRaycastInsideMask here: it does not ask whether the collider it hit is
// the mask. A change that made both use one test would move the landing point from about x = 220
// to x = 100.
TEST_F(TattooTest, TheSearchAcceptsAHitOnAnyColliderOfTheLayers) {
    Open();
    // A collider over bare mask; its hits have texture coordinate (0, 0), a skin pixel.
    GameObject* front = GameObject::Create("Front");
    front->layer = platform::LayerMask::NameToLayer("Tattoo");
    front->transform().localPosition = {200, 0, -2};
    // The box reaches from x = 180 to x = 220, and the walk comes from x = 280, so 220 is the
    // first place where it can hit.
    front->AddComponent<platform::BoxCollider>()->size = {40, 400, 1};
    GameObject* tattoo = &NewTattoo(0)->gameObject();
    PointerAt(OverMask(0.95f, 0.5f));
    controller->AproxPosition(*tattoo);
    EXPECT_LE(tattoo->transform().position().x, 220.0f);
    EXPECT_GT(tattoo->transform().position().x, 217.0f) << "stopped at the front collider's edge";
}

TEST_F(TattooTest, WithNoSkinOnTheLineTheSearchEndsAtTheControllerAndTheTattooStays) {
    MaskScene setup;
    // The quad now spans x = -350 to 50 and its skin ends at x = -150. The touch lies right of the
    // quad at x = 170 and the controller at x = 0, so no point between them is over skin.
    setup.pivot = {0.875f, 0.5f};  // the controller's point on bare mask: scene data gone wrong
    Open(setup);
    GameObject* tattoo = &NewTattoo(0)->gameObject();
    tattoo->transform().localPosition = {-30, 40, 0};
    const glm::vec3 before = tattoo->transform().position();
    PointerAt(OverMask(1.3f, 0.9f));
    controller->AproxPosition(*tattoo);
    // A failed search must leave the tattoo exactly where it was, not at the touch or at the last
    // point tried, both of which are off the skin.
    EXPECT_EQ(tattoo->transform().position(), before);
    const glm::vec3 point = platform::Camera::MainView().WorldToScreenPoint(controller->transform().position());
    // The comparison is exact, so the walk has to finish on the controller's point itself and not
    // one step short of it or beyond it.
    EXPECT_EQ(controller->lastCheckPoint(), point) << "the walk stops at the controller's screen point";
    EXPECT_TRUE(platform::Log::ContainsSubstring("no skin between the touch and the controller"));
}

TEST_F(TattooTest, RepositionFollowsTheFingerOnTheSkinAndKeepsZAtZero) {
    Open();
    Tattoo* tattoo = NewTattoo(1);
    // A depth other than zero, so that the test sees Reposition clear it both on the skin and in
    // the search for skin.
    tattoo->transform().localPosition.z = 7.0f;
    const glm::vec2 onSkin = OverMask(0.3f, 0.8f);
    PointerAt(onSkin);
    tattoo->Reposition();
    EXPECT_NEAR(ScreenOf(tattoo->transform().position()).x, onSkin.x, 1e-3);
    EXPECT_NEAR(ScreenOf(tattoo->transform().position()).y, onSkin.y, 1e-3);
    EXPECT_EQ(tattoo->transform().localPosition.z, 0.0f);

    // Here the touch is at x = 260, y = 120, over bare mask, so Reposition has to fall back on the
    // search and not follow the finger.
    PointerAt(OverMask(0.9f, 0.8f));  // dragged off the hand
    tattoo->Reposition();
    EXPECT_TRUE(controller->IsRaycastInsideMask(glm::vec3(ScreenOf(tattoo->transform().position()), 0)))
        << "never left off the skin";
    EXPECT_EQ(tattoo->transform().localPosition.z, 0.0f);
}

// --- Resize and turn ---------------------------------------------------------------------------------

TEST_F(TattooTest, TheHandleSizesInWholePixelsWithinThirtyAndOneThirty) {
    Open();
    Tattoo* tattoo = NewTattoo(0);
    const glm::vec2 centre = ScreenOf(tattoo->transform().position());
    const glm::vec2 corner = glm::normalize(glm::vec2(1, -1));
    PointerAt(centre + corner * 50.0f);
    tattoo->StartEditing();
    ASSERT_FLOAT_EQ(tattoo->ratio, 2.0f) << "width 100 over 50 pixels";
    struct Case {
        float pixels;
        float size;
    };
    // The fraction of a pixel is cut off before multiplying: 33.7 becomes 33 and gives 66, and
    // 64.9 becomes 64 and gives 128. Rounding, or multiplying first, would give other sizes. At 10
    // pixels the sum is 20, which the lower limit raises to 30.
    for (const Case& c : {Case{0.5f, 30}, Case{10, 30}, Case{20, 40}, Case{33.7f, 66}, Case{64.9f, 128}, Case{65, 130},
                          Case{300, 130}}) {
        PointerAt(centre + corner * c.pixels);
        tattoo->Edit();
        EXPECT_FLOAT_EQ(tattoo->transform().size().x, c.size) << c.pixels << " pixels from the centre";
        EXPECT_FLOAT_EQ(tattoo->transform().size().y, c.size) << "square";
        EXPECT_FLOAT_EQ(tattoo->clamped, c.size);
    }
}

// An unturned tattoo has its bottom-right corner at -45 degrees, so the turn is the touch angle
// plus 45. A touch at 180 degrees gives 225, which is read back as -135.
TEST_F(TattooTest, TheTattooTurnsSoThatItsBottomRightCornerPointsAtTheTouch) {
    Open();
    Tattoo* tattoo = NewTattoo(0);
    const glm::vec2 centre = ScreenOf(tattoo->transform().position());
    PointerAt(centre + glm::vec2(30, -30));
    tattoo->StartEditing();
    struct Case {
        float touchAngle;
        float turn;
    };
    for (const Case& c : {Case{-45, 0}, Case{0, 45}, Case{90, 135}, Case{180, -135}, Case{-135, -90}}) {
        const float a = glm::radians(c.touchAngle);
        PointerAt(centre + 60.0f * glm::vec2(std::cos(a), std::sin(a)));
        tattoo->Edit();
        EXPECT_NEAR(AngleZ(tattoo->transform().rotation()), c.turn, 1e-2) << "touch at " << c.touchAngle << " degrees";
        // A turn about x or y would tip this axis away from z, which the angle check above could
        // miss.
        const glm::vec3 forward = tattoo->transform().rotation() * glm::vec3(0, 0, 1);
        EXPECT_NEAR(forward.z, 1.0f, 1e-5) << "it turns about z only";
    }
}

TEST_F(TattooTest, ATemplateOutsideTheLimitsBecomesSquareWithinThemAtTheFirstEdit) {
    struct Case {
        glm::vec2 size;
        float expected;
    };
    // The ratio is taken from the width alone. A width of 200 over 50 pixels gives 200 again and
    // is cut to 130; a width of 10 gives 10 and is raised to 30. Had the height been used, the two
    // results would be swapped.
    for (const Case& c : {Case{{200, 20}, 130}, Case{{10, 300}, 30}}) {
        templateSize = c.size;
        Open();
        Tattoo* tattoo = NewTattoo(0);
        const glm::vec2 centre = ScreenOf(tattoo->transform().position());
        PointerAt(centre + glm::vec2(50, 0));
        tattoo->StartEditing();
        tattoo->Edit();
        EXPECT_EQ(tattoo->transform().size(), glm::vec2(c.expected)) << c.size.x << " x " << c.size.y;
    }
}

TEST_F(TattooTest, AGestureStartedOnTheCentreKeepsAFiniteSize) {
    Open();
    Tattoo* tattoo = NewTattoo(0);
    const glm::vec2 centre = ScreenOf(tattoo->transform().position());
    PointerAt(centre);
    // Dividing by the true distance of zero would make the ratio infinite and spoil each later
    // size. One pixel in its place gives 100 / 1 = 100.
    tattoo->StartEditing();
    EXPECT_TRUE(std::isfinite(tattoo->ratio)) << "a zero distance is measured as one pixel";
    // The pointer has not moved, so the distance is still zero, the product is zero and the lower
    // limit applies. Three pixels further on the product is 300 and the upper limit applies.
    tattoo->Edit();
    EXPECT_EQ(tattoo->transform().size(), glm::vec2(30.0f));
    PointerAt(centre + glm::vec2(0, 3));
    tattoo->Edit();
    EXPECT_EQ(tattoo->transform().size(), glm::vec2(130.0f));
}

TEST_F(TattooTest, TheControlsStayOnTheCornersAsTheTattooGrows) {
    Open();
    Tattoo* tattoo = NewTattoo(0);
    const glm::vec2 centre = ScreenOf(tattoo->transform().position());
    PointerAt(centre + glm::vec2(50, -50));
    tattoo->StartEditing();
    PointerAt(centre + glm::vec2(20, -20));
    tattoo->Edit();
    // Half the new side is the distance from the centre to each edge, so the two controls must sit
    // at (half, -half) and (-half, half). Offsets kept from the size of 100 would leave them at
    // 50.
    const float half = tattoo->transform().size().x / 2.0f;
    GameObject* controls = tattoo->gameObject().GetChild(0);
    EXPECT_EQ(glm::vec2(controls->FindChild("Handle")->transform().localPosition), glm::vec2(half, -half));
    EXPECT_EQ(glm::vec2(controls->FindChild("Delete")->transform().localPosition), glm::vec2(-half, half));
}

// --- Selection ---------------------------------------------------------------------------------------

TEST_F(TattooTest, ANewTattooIsSelectedAtTheHolderOriginAndEndsRingSelection) {
    Open();
    // Ring selection reads the same global group as tattoo creation, so it is set to rings first
    // and put back before the tattoo is made.
    GlobalVariables::currentSelectionGroup = Group("rings", 2);
    hand->SelectRing(1);
    ASSERT_TRUE(hand->choosingRing());
    GlobalVariables::currentSelectionGroup = tattoos;
    Tattoo* tattoo = NewTattoo(3);
    EXPECT_EQ(Tattoo::currentTattoo.get(), tattoo);
    // The parent tells selected from unselected: the selected tattoo hangs on the controller, the
    // others in the holder. The position still matches the holder's origin because both share one
    // pivot point.
    EXPECT_EQ(tattoo->gameObject().parent(), &controller->gameObject()) << "the selected tattoo sits on the controller";
    EXPECT_TRUE(ControlsShown(&tattoo->gameObject()));
    EXPECT_EQ(PictureOf(&tattoo->gameObject()), "tattoos3");
    EXPECT_EQ(tattoo->transform().position(), Holder()->transform().position());
    EXPECT_EQ(tattoo->transform().rotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(tattoo->tc.get(), controller) << "it found the controller";
    EXPECT_FALSE(hand->choosingRing()) << "selecting a tattoo ends ring selection";
    EXPECT_FALSE(hand->ringsImageHoolders[0]->enabled());
}

// Making b sends a to the holder, and making c sends b there, which leaves a, b. Selecting a takes
// it out and appends c, so the holder ends with b, c. Child order is also the drawing order.
TEST_F(TattooTest, SelectingAnotherReturnsTheFirstAboveTheUnselectedOnes) {
    Open();
    Tattoo* a = NewTattoo(0);
    Tattoo* b = NewTattoo(1);
    Tattoo* c = NewTattoo(2);
    EXPECT_FALSE(ControlsShown(&a->gameObject()));
    EXPECT_EQ(a->gameObject().parent(), Holder());
    a->SelectTattoo();
    EXPECT_FALSE(ControlsShown(&c->gameObject())) << "the other's controls hide";
    EXPECT_EQ(Holder()->GetChild(Holder()->childCount() - 1), &c->gameObject()) << "and it lies above the others";
    EXPECT_EQ(Holder()->GetChild(0), &b->gameObject());
    EXPECT_EQ(Tattoo::currentTattoo.get(), a);
    EXPECT_TRUE(ControlsShown(&a->gameObject()));
}

TEST_F(TattooTest, APressSelectsADragMovesAndTheHandleResizes) {
    Open();
    Tattoo* a = NewTattoo(0);
    // Moves a clear of the second tattoo, which stays at the origin and reaches up only to y = 50.
    // The press at y = 100 can then land on a alone.
    a->transform().localPosition = {-50, 100, 0};
    NewTattoo(1);  // selected now; a is not
    const glm::vec2 onA = ScreenOf(a->transform().position());
    Drag(onA, onA + glm::vec2(-20, -30), 4);
    EXPECT_EQ(Tattoo::currentTattoo.get(), a) << "the press selected it";
    EXPECT_NEAR(ScreenOf(a->transform().position()).x, onA.x - 20, 1e-2) << "the centre follows the finger";
    EXPECT_NEAR(ScreenOf(a->transform().position()).y, onA.y - 30, 1e-2);

    GameObject* handle = a->gameObject().GetChild(0)->FindChild("Handle");
    const glm::vec2 grab = ScreenOf(handle->transform().position());
    const glm::vec2 centre = ScreenOf(a->transform().position());
    // The drag runs along the line from the centre through the handle, so only the distance
    // changes and the tattoo does not turn. Whole-pixel distances are why the size is checked to
    // within 2.
    Drag(grab, centre + (grab - centre) * 1.2f, 3);
    EXPECT_NEAR(a->transform().size().x, 120.0f, 2.0f) << "pulled to 1.2 times the distance";
    EXPECT_EQ(Tattoo::currentTattoo.get(), a) << "a press on the handle keeps the selection";
}

TEST_F(TattooTest, ADeletedTattooIsNeitherSavedNorRestored) {
    Open();
    NewTattoo(0);
    Tattoo* gone = NewTattoo(1);
    NewTattoo(2);
    // The delete button belongs to the controls, which show only on the selected tattoo, so the
    // tattoo is selected before its button is used.
    gone->SelectTattoo();
    GameObject* button = gone->gameObject().GetChild(0)->FindChild("Delete");
    ASSERT_TRUE(button->GetComponent<platform::Button>()->InvokeClick());
    // Deleting switches the object off, so saving has to pass over inactive tattoos and not record
    // whatever it finds.
    EXPECT_FALSE(gone->gameObject().activeSelf());
    EXPECT_FALSE(Tattoo::currentTattoo) << "deleting deselects";
    controller->SaveTattooData();
    ASSERT_EQ(GlobalVariables::handTattooData->size(), 2u);
    EXPECT_EQ(NameOf((*GlobalVariables::handTattooData)[0].tattooSprite), "tattoos0");
    EXPECT_EQ(NameOf((*GlobalVariables::handTattooData)[1].tattooSprite), "tattoos2");
    // Loads the scene again from the list just saved. Two children show that the deleted tattoo
    // did not come back as an empty or hidden one.
    Open();
    EXPECT_EQ(Holder()->childCount(), 2);
}

TEST_F(TattooTest, SavingKeepsTheSelectedOneAsTheLastRecordInTheControllersOwnList) {
    Open();
    NewTattoo(0)->transform().localPosition = {-20, 30, 0};
    Tattoo* selected = NewTattoo(4);
    selected->transform().localPosition = {5, -6, 0};
    // Saving first deselects, which puts the selected tattoo at the end of the holder, and then
    // records the holder's children in order. That makes the selected one the last record and lets
    // a single pass find them all.
    controller->SaveTattooData();
    EXPECT_EQ(GlobalVariables::handTattooData, controller->savedList()) << "the design holds this very list";
    ASSERT_EQ(GlobalVariables::handTattooData->size(), 2u);
    const HandTattooData& last = GlobalVariables::handTattooData->back();
    EXPECT_EQ(NameOf(last.tattooSprite), "tattoos4");
    EXPECT_EQ(last.tattooPosition, glm::vec3(5, -6, 0)) << "local to the holder";
    EXPECT_FALSE(Tattoo::currentTattoo) << "saving deselects";
    EXPECT_EQ(selected->gameObject().parent(), Holder());

    // Compares addresses, not contents. Whoever already holds the list must see the third tattoo
    // after the second save, which a freshly made list would not give them.
    const HandTattooList* list = GlobalVariables::handTattooData.get();
    NewTattoo(2);
    controller->SaveTattooData();
    EXPECT_EQ(GlobalVariables::handTattooData.get(), list) << "a second save refills the same list";
    EXPECT_EQ(list->size(), 3u);
}

// --- The making-of record ---------------------------------------------------------------------------

std::vector<HandTattooList> TattooSteps(const MakingOfRecord& record) {
    // Picks out the tattoo steps in record order and copies their lists, so the result stays as it
    // was when a later save changes the record.
    std::vector<HandTattooList> steps;
    for (const MakingStep& step : record.hand)
        if (step.kind == MakingStep::Kind::Tattoos) steps.push_back(step.tattoos);
    return steps;
}

TEST_F(TattooTest, EachPlacementMoveAndResizeIsAStepOfTheRecordEndingOnTheSavedList) {
    // The record is global and outlives scenes, so it is emptied first to make the step counts
    // below exact.
    MakingOf::StartAfresh();
    Open();
    Tattoo* a = NewTattoo(0);
    const glm::vec2 onA = ScreenOf(a->transform().position());
    // A drag of several moves must count as one step, taken when it ends, or the total below would
    // be more than four.
    Drag(onA, onA + glm::vec2(-20, -30), 4);
    Tattoo* b = NewTattoo(1);
    GameObject* handle = b->gameObject().GetChild(0)->FindChild("Handle");
    const glm::vec2 grab = ScreenOf(handle->transform().position());
    const glm::vec2 centre = ScreenOf(b->transform().position());
    Drag(grab, centre + (grab - centre) * 1.2f, 3);
    EXPECT_TRUE(GlobalVariables::makingOf->hand.empty()) << "nothing reaches the record before the list is saved";
    controller->SaveTattooData();

    const std::vector<HandTattooList> steps = TattooSteps(*GlobalVariables::makingOf);
    ASSERT_EQ(steps.size(), 4u) << "placed, moved, the second placed, the second resized";
    EXPECT_EQ(steps.back(), *GlobalVariables::handTattooData) << "the record ends on the design's tattoos";
    ASSERT_EQ(steps[0].size(), 1u);
    ASSERT_EQ(steps[1].size(), 1u);
    EXPECT_NEAR(glm::length(steps[0][0].tattooPosition), 0.0f, 1e-3f) << "placed at the holder's origin";
    // Saved positions are local to the holder, so they are taken to world and then to screen
    // before being compared with the finger.
    const glm::vec2 moved = ScreenOf(Holder()->transform().TransformPoint(steps[1][0].tattooPosition));
    EXPECT_NEAR(glm::distance(moved, onA + glm::vec2(-20, -30)), 0.0f, 0.1f) << "then where the drag left it";
    ASSERT_EQ(steps[2].size(), 2u);
    EXPECT_EQ(NameOf(steps[2][1].tattooSprite), "tattoos1");
    EXPECT_NEAR(steps[2][1].tattooSizeDelta.x, 100.0f, 1e-3f);
    EXPECT_NEAR(steps[3][1].tattooSizeDelta.x, 120.0f, 2.0f) << "resized by its handle";
    // Starts at 1 because each step is compared with the one before it. Equal times are allowed,
    // as two steps may fall in the same instant.
    for (std::size_t i = 1; i < GlobalVariables::makingOf->hand.size(); ++i)
        EXPECT_LE(GlobalVariables::makingOf->hand[i - 1].madeAt, GlobalVariables::makingOf->hand[i].madeAt);

    controller->SaveTattooData();
    EXPECT_EQ(TattooSteps(*GlobalVariables::makingOf).size(), 4u) << "a second way out adds nothing";
}

TEST_F(TattooTest, ATattooDeletedLaterInTheVisitIsInNoneOfTheRecordsSteps) {
    MakingOf::StartAfresh();
    Open();
    NewTattoo(0);
    Tattoo* gone = NewTattoo(1);
    const glm::vec2 onGone = ScreenOf(gone->transform().position());
    // Gives the tattoo a move as well as a placement, so that more than one noted step contains it
    // when it is deleted.
    Drag(onGone, onGone + glm::vec2(30, 10), 3);
    NewTattoo(2);
    gone->SelectTattoo();
    ASSERT_TRUE(gone->gameObject().GetChild(0)->FindChild("Delete")->GetComponent<platform::Button>()->InvokeClick());
    controller->SaveTattooData();
    const std::vector<HandTattooList> steps = TattooSteps(*GlobalVariables::makingOf);
    ASSERT_FALSE(steps.empty());
    for (const HandTattooList& step : steps)
        for (const HandTattooData& tattoo : step) EXPECT_NE(NameOf(tattoo.tattooSprite), "tattoos1");
    EXPECT_EQ(steps.back(), *GlobalVariables::handTattooData);
    // Without the deleted tattoo, the step {0, 1} and its move both become {0}, which repeats the
    // step before, and {0, 1, 2} becomes {0, 2}. Only {0} and {0, 2} remain, so a step equal to
    // its neighbour must not be kept.
    EXPECT_EQ(steps.size(), 2u) << "the first tattoo, then the third beside it";
}

TEST_F(TattooTest, AVisitLeftUnsavedAddsNothingToTheRecord) {
    MakingOf::StartAfresh();
    Open();
    NewTattoo(0);
    NewTattoo(3);
    Open();  // the scene again, the tattoos never saved
    // `controller` is now the second scene's, which has made nothing. The notes of the first visit
    // went with the first controller, so this save has no steps to add.
    controller->SaveTattooData();
    EXPECT_TRUE(TattooSteps(*GlobalVariables::makingOf).empty());
}

TEST_F(TattooTest, TheCopyTheGameKeepsWhenStoppedHereHasTheVisitsStepsAndTheDesignsRecordHasNot) {
    MakingOf::StartAfresh();
    Open();
    NewTattoo(0);
    NewTattoo(2);
    StoredDesign parts = StoredDesign::Shared();
    // Fills the copy's tattoos and record from the open scene without saving. The later real save
    // must still find its notes, or the steps would be lost from the design's own record.
    HandSceneManager::PutTattoosInto(parts);
    ASSERT_NE(parts.record, nullptr);
    const std::vector<HandTattooList> steps = TattooSteps(*parts.record);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps.back(), parts.tattoos) << "the copy's record ends on the copy's tattoos";
    EXPECT_TRUE(GlobalVariables::makingOf->hand.empty()) << "the design's own record waits for the save";
    EXPECT_EQ(controller->notedCount(), 2u) << "and the notes wait with it";
}

TEST_F(TattooTest, SavingWithNoTattoosLeavesAnEmptyList) {
    // Starts from no list at all, so the scene must also open when there is nothing to restore.
    GlobalVariables::handTattooData = nullptr;
    Open();
    controller->SaveTattooData();
    ASSERT_NE(GlobalVariables::handTattooData, nullptr) << "an empty list, not an absent one";
    EXPECT_TRUE(GlobalVariables::handTattooData->empty());
}

TEST_F(TattooTest, RestoredTattoosKeepTheirOrderAndPlacementAndNoneIsSelected) {
    auto saved = std::make_shared<HandTattooList>();
    for (int i = 0; i < 3; ++i) {
        HandTattooData record;
        // The pictures run backwards, tattoos4 to tattoos2, so an order taken from the group and
        // not from the list would show. Position, turn and size also differ from one record to the
        // next.
        record.tattooSprite = tattoos->content[static_cast<std::size_t>(4 - i)];
        record.tattooPosition = {10.0f * i, -5.0f * i, 0.0f};
        record.tattooRotation = TurnZ(20.0f * i);
        record.tattooSizeDelta = {40.0f + i, 40.0f + i};
        saved->push_back(record);
    }
    // Set before Open, because the controller restores its tattoos while the scene starts.
    GlobalVariables::handTattooData = saved;
    Open();
    ASSERT_EQ(Holder()->childCount(), 3);
    EXPECT_FALSE(Tattoo::currentTattoo);
    for (int i = 0; i < 3; ++i) {
        const GameObject* tattoo = Holder()->GetChild(i);
        const HandTattooData& r = (*saved)[static_cast<std::size_t>(i)];
        EXPECT_EQ(PictureOf(tattoo), NameOf(r.tattooSprite)) << "tattoo " << i;
        EXPECT_EQ(tattoo->transform().localPosition, r.tattooPosition) << "tattoo " << i;
        EXPECT_NEAR(AngleZ(tattoo->transform().localRotation), 20.0f * i, 1e-3) << "tattoo " << i;
        EXPECT_EQ(tattoo->transform().size(), r.tattooSizeDelta) << "tattoo " << i;
        EXPECT_FALSE(ControlsShown(tattoo)) << "tattoo " << i;
        EXPECT_EQ(tattoo->GetComponent<Tattoo>()->tc.get(), controller) << "tattoo " << i;
    }
    // With its own list, the controller can refill it on saving without changing the list it
    // restored from.
    EXPECT_NE(controller->savedList(), saved) << "the new controller starts its own list";
}

TEST_F(TattooTest, ASelectionLeftFromAnEarlierVisitCountsAsNone) {
    Open();
    NewTattoo(0);
    ASSERT_TRUE(Tattoo::currentTattoo);
    controller->SaveTattooData();
    NewTattoo(1);  // selected when the scene is left without saving
    Open();
    // The selection is static and outlives the scene, so it has to read as none once its object is
    // gone. Otherwise the save below would try to deselect a destroyed tattoo.
    EXPECT_FALSE(Tattoo::currentTattoo) << "the object went with its scene";
    controller->SaveTattooData();
    EXPECT_EQ(GlobalVariables::handTattooData->size(), 1u);
    Tattoo* restored = Holder()->GetChild(0)->GetComponent<Tattoo>();
    // Selecting must also work when the previous selection died with its scene, where there is
    // nothing to hide or send back.
    restored->SelectTattoo();
    EXPECT_EQ(Tattoo::currentTattoo.get(), restored);
}

}  // namespace
}  // namespace lacquerly::handtest
