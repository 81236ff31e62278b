// The main camera: screen and world points, depth and rays, at several output sizes.
#include <glm/gtc/quaternion.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/string_cast.hpp>

#include "platform/Camera.h"
#include "platform/EngineFixture.h"
#include "platform/Screen.h"

namespace {

using platform::Camera;
using platform::GameObject;

// Checks the main camera's view by converting points between screen pixels and world units at
// several output sizes. The fixture takes the output size from the test parameter, loads a scene
// with or without a camera object and keeps the resulting view, which the tests then query without
// running a frame. The default view covers a canvas of 1080 x 1920 units centred on the origin; a
// known point pairs a pixel with the world x and y expected there.
struct KnownPoint {
    glm::vec2 screen;
    glm::vec2 world;
};

struct CameraCase {
    const char* name;
    int outputWidth, outputHeight;
    bool sceneCamera;  // false: the default view
    glm::vec3 position;
    float degrees;  // about the viewing axis
    // Half the visible height in world units, so 480 shows 960 units over the output's height. Not
    // read when sceneCamera is false, which is why those cases pass 0.
    float orthographicSize;
    std::vector<KnownPoint> known;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the type
// it prints; without it a failing case would be shown as raw bytes.
void PrintTo(const CameraCase& c, std::ostream* os) { *os << c.name; }

class CameraTest : public enginetest::EngineTest, public ::testing::WithParamInterface<CameraCase> {
protected:
    platform::EngineOptions Options() const override {
        platform::EngineOptions options = EngineTest::Options();
        options.width = GetParam().outputWidth;
        options.height = GetParam().outputHeight;
        return options;
    }
    void SetUp() override {
        EngineTest::SetUp();
        const CameraCase& c = GetParam();
        LoadScene("View", [&](platform::Scene&) {
            if (!c.sceneCamera) return;
            GameObject* o = GameObject::Create("Main Camera");
            o->transform().localPosition = c.position;
            o->transform().localRotation = glm::angleAxis(glm::radians(c.degrees), glm::vec3(0, 0, 1));
            o->AddComponent<Camera>()->orthographicSize = c.orthographicSize;
        });
        // Taken after the load, because the builder above creates the camera. With no camera in
        // the scene the same call gives the default view.
        view = Camera::MainView();
    }
    platform::CameraView view;
};

TEST_P(CameraTest, ScreenPointsMapToTheExpectedWorldPoints) {
    for (const KnownPoint& k : GetParam().known) {
        // Depth 0 will do: an orthographic view gives the same x and y at any depth, and z is left
        // out of the comparison.
        glm::vec3 world = view.ScreenToWorldPoint({k.screen, 0.0f});
        EXPECT_LT(glm::length(glm::vec2(world) - k.world), 1.0f)
            << "screen " << glm::to_string(k.screen) << " gave " << glm::to_string(world);
    }
}

TEST_P(CameraTest, ScreenToWorldAndBackIsTheSamePointAtTheSameDepth) {
    const float w = static_cast<float>(platform::Screen::width()), h = static_cast<float>(platform::Screen::height());
    // The last point lies outside the output, so the conversions may not clamp to its edges.
    for (glm::vec3 screen : {glm::vec3(0, 0, 10), glm::vec3(w, h, 10), glm::vec3(w * 0.5f, h * 0.5f, 3),
                             glm::vec3(w * 0.13f, h * 0.77f, 25), glm::vec3(-20, h + 40, 10)}) {
        glm::vec3 world = view.ScreenToWorldPoint(screen);
        glm::vec3 back = view.WorldToScreenPoint(world);
        EXPECT_LT(glm::length(back - screen), 1e-2f)
            << glm::to_string(screen) << " came back as " << glm::to_string(back);
    }
}

TEST_P(CameraTest, DepthIsTheDistanceInFrontOfTheCameraAndRaysLookAlongIt) {
    const glm::vec3 forward = view.rotation * glm::vec3(0, 0, 1);
    // The camera is turned only about z, so a point at depth d lies at z = position.z + d. For a
    // camera at z = -10, depth 10 reaches z = 0.
    glm::vec3 onCanvas = view.ScreenToWorldPoint({100, 200, -view.position.z});
    EXPECT_NEAR(onCanvas.z, 0.0f, 1e-3f) << "a point at the camera's distance lies on the canvas plane";
    EXPECT_NEAR(view.WorldToScreenPoint({12, 34, 0}).z, -view.position.z, 1e-3f);

    platform::Ray ray = view.ScreenPointToRay({100, 200});
    EXPECT_LT(glm::length(ray.direction - forward), 1e-5f);
    glm::vec3 hit = ray.GetPoint(-view.position.z);
    EXPECT_LT(glm::length(hit - onCanvas), 1e-2f) << "the ray through a screen point meets the canvas at that point";
}

// The turned camera spreads 960 units over 1920 pixels, 0.5 units a pixel. Its top centre pixel is
// 960 pixels above the middle, thus 480 units along the view's up direction, which a quarter turn
// makes -x: (100 - 480, 200). The letterboxed width is 1000 * 1080 / 1920 = 562.5, rounded to 563.
INSTANTIATE_TEST_SUITE_P(
    Views, CameraTest,
    ::testing::Values(
        CameraCase{"DefaultViewAtReferenceSize",
                   1080,
                   1920,
                   false,
                   {},
                   0,
                   0,
                   {{{0, 0}, {-540, -960}}, {{540, 960}, {0, 0}}, {{1080, 1920}, {540, 960}}, {{1080, 0}, {540, -960}}}},
        // Screen pixels of a smaller output still cover the same canvas.
        CameraCase{"DefaultViewAtHalfSize",
                   540,
                   960,
                   false,
                   {},
                   0,
                   0,
                   {{{0, 0}, {-540, -960}}, {{270, 480}, {0, 0}}, {{540, 960}, {540, 960}}}},
        // A square window letterboxes the portrait view: 563 x 1000 pixels wide and high.
        CameraCase{"DefaultViewLetterboxed",
                   1000,
                   1000,
                   false,
                   {},
                   0,
                   0,
                   {{{0, 0}, {-540, -960}}, {{281.5f, 500}, {0, 0}}, {{563, 1000}, {540, 960}}}},
        CameraCase{"MovedZoomedTurnedCamera",
                   1080,
                   1920,
                   true,
                   {100, 200, -10},
                   90,
                   480,
                   {{{540, 960}, {100, 200}}, {{540, 1920}, {-380, 200}}, {{1080, 960}, {100, 470}}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
