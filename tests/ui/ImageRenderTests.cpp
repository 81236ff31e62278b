// What images and raw images put on screen: their pictures through the full world transform.
#include "platform/Image.h"
#include "platform/RawImage.h"
#include "ui/UiTestSupport.h"

namespace {

using platform::Color32;
using platform::GameObject;
using uitest::kBackground;
using uitest::kBlue;
using uitest::kGreen;
using uitest::kRed;
using uitest::kWhite;
using uitest::kYellow;

// One pixel to read back and the colour it should have. Probes keep clear of the edges and of the
// seams between quadrants, so smoothing there cannot affect them.
struct Probe {
    glm::vec2 screen;
    Color32 expected;
};

struct PlacementCase {
    const char* name;
    // Applied to the parent only. The picture keeps its own identity transform, so a correct
    // result needs the parent's turn and scale to reach the drawn corners.
    glm::quat parentRotation;
    glm::vec3 parentScale;
    std::vector<Probe> probes;  // screen pixels of the 540 x 960 surface, worked out by hand
};

class ImagePlacementTest : public uitest::UiTest, public ::testing::WithParamInterface<PlacementCase> {};

// A texture in four quadrants (red bottom-left, blue bottom-right, green top-left, yellow top-right)
// on a 200 x 100 image at the world origin under a turned, scaled parent. On the surface one
// reference unit is half a pixel: the origin is pixel (270, 480).
TEST_P(ImagePlacementTest, QuadrantsLandWhereTheTransformPutsThem) {
    const PlacementCase& c = GetParam();
    GameObject* parent = platform::Canvas::CreateRect("Parent", nullptr, {10.0f, 10.0f});
    parent->transform().localRotation = c.parentRotation;
    parent->transform().localScale = c.parentScale;
    // Placed at the parent's origin, so the turn and scale act about pixel (270, 480) and the
    // picture's centre stays there in every case.
    GameObject* object = platform::Canvas::CreateRect("Picture", parent, {200.0f, 100.0f});
    auto* image = object->AddComponent<platform::Image>();
    image->sprite = platform::Sprite::Create(uitest::QuadrantTexture(64, kRed, kBlue, kGreen, kYellow));

    // Pixels are read from the last drawn frame, so the scene has to be drawn after the last
    // change and before the first probe.
    Redraw();
    for (const Probe& p : c.probes) {
        const Color32 got = PixelAt(p.screen);
        EXPECT_TRUE(uitest::Near(got, p.expected))
            << c.name << ": pixel (" << p.screen.x << ", " << p.screen.y << ") is " << uitest::Describe(got)
            << ", expected " << uitest::Describe(p.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Placements, ImagePlacementTest,
                         ::testing::Values(
                             // Upright: the rectangle spans x 220..320, y 455..505 on the surface.
                             PlacementCase{"upright",
                                           uitest::TurnZ(0.0f),
                                           glm::vec3(1.0f),
                                           {{{235, 465}, kRed},
                                            {{305, 465}, kBlue},
                                            {{235, 495}, kGreen},
                                            {{305, 495}, kYellow},
                                            {{330, 480}, kBackground},
                                            {{270, 510}, kBackground}}},
                             // A quarter turn counter-clockwise in a parent scaled 2: the image stands 200 px wide
                             // and 400 px tall on its side; its bottom edge now faces right.
                             PlacementCase{"quarter turn in a doubled parent",
                                           uitest::TurnZ(90.0f),
                                           glm::vec3(2.0f, 2.0f, 1.0f),
                                           {{{300, 410}, kRed},
                                            {{300, 550}, kBlue},
                                            {{240, 410}, kGreen},
                                            {{240, 550}, kYellow},
                                            {{330, 480}, kBackground},
                                            {{210, 480}, kBackground},
                                            {{270, 590}, kBackground}}},
                             // Mirrored by a negative parent scale: left and right swap, the winding reverses.
                             PlacementCase{
                                 "mirrored by the parent",
                                 uitest::TurnZ(0.0f),
                                 glm::vec3(-1.0f, 1.0f, 1.0f),
                                 {{{305, 465}, kRed}, {{235, 465}, kBlue}, {{305, 495}, kGreen}, {{235, 495}, kYellow}}}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must be unique, so "quarter turn in a doubled
                             // parent" becomes "quarter_turn_in_a_doubled_parent". Two cases that
                             // differ only in punctuation would clash.
                             std::string n = info.param.name;
                             // The cast in the test below matters because isalnum is undefined for
                             // negative values, which a plain char can hold.
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

using ImageTest = uitest::UiTest;

// The drawn colour is the sprite's pixel times color times tint, channel by channel. Example:
// white times (1, 1, 0) times the tint (0, 1, 1) gives (0, 1, 0), green; neither factor alone
// would. Without a sprite, white stands in for the pixel.
TEST_F(ImageTest, ColourAndTintMultiplyTheSpritePixels) {
    struct Case {
        const char* name;
        bool withSprite;
        glm::vec4 color;
        glm::vec4 tint;
        Color32 expected;
    };
    const Case cases[] = {
        {"no sprite: the default white fills the rectangle", false, glm::vec4(1.0f), glm::vec4(1.0f), kWhite},
        {"no sprite: the colour fills it", false, {0.0f, 0.0f, 1.0f, 1.0f}, glm::vec4(1.0f), kBlue},
        {"a white sprite takes the colour", true, {1.0f, 0.0f, 0.0f, 1.0f}, glm::vec4(1.0f), kRed},
        {"a button's tint multiplies the colour", true, {1.0f, 1.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 1.0f, 1.0f}, kGreen},
        {"a transparent colour draws nothing", true, {1.0f, 0.0f, 0.0f, 0.0f}, glm::vec4(1.0f), kBackground},
    };
    for (const Case& c : cases) {
        GameObject* object = platform::Canvas::CreateRect(c.name, nullptr, {100.0f, 100.0f});
        auto* image = object->AddComponent<platform::Image>();
        // A single white pixel leaves the product unchanged, so the result comes from color and
        // tint alone.
        if (c.withSprite) image->sprite = platform::Sprite::Create(uitest::TextureOf(1, {kWhite}));
        image->color = c.color;
        image->tint = c.tint;
        Redraw();
        EXPECT_TRUE(uitest::Near(PixelAt({270, 480}), c.expected))
            << c.name << ": got " << uitest::Describe(PixelAt({270, 480}));
        // The old image has to be gone from the screen before the next case. The transparent case
        // expects the bare background and would show the previous image through it.
        GameObject::Destroy(object);
        Redraw();
    }
}

TEST_F(ImageTest, ASpriteShowsOnlyItsRectangleOfTheTexture) {
    // A 64 x 64 atlas in four quadrants; the sprite is its top-right quadrant.
    auto atlas = uitest::QuadrantTexture(64, kRed, kBlue, kGreen, kYellow);
    auto sprite = std::make_shared<platform::Sprite>();
    sprite->texture = atlas;
    // x, y, width and height in texture pixels, with y counted from the bottom: (32, 32) is the
    // corner where the yellow quadrant begins.
    sprite->rect = {32, 32, 32, 32};
    GameObject* object = platform::Canvas::CreateRect("Atlas", nullptr, {100.0f, 100.0f});
    object->AddComponent<platform::Image>()->sprite = sprite;
    Redraw();
    // One probe near each corner of the drawn image. If the whole atlas were drawn, they would
    // show all four colours and only the last would be yellow.
    for (glm::vec2 p : {glm::vec2(250, 465), glm::vec2(290, 465), glm::vec2(250, 495), glm::vec2(290, 495)})
        EXPECT_TRUE(uitest::Near(PixelAt(p), kYellow))
            << "(" << p.x << ", " << p.y << "): " << uitest::Describe(PixelAt(p));
}

// Checks the computed rectangle only, so nothing is drawn. The sprite is made as large as fits at
// its 2:1 shape, and the pivot shares out the spare room. Example: in 400 x 100 the height limits
// it to 200 x 100, which leaves 200 units; a pivot of x = 1 puts all of them on the left, so the
// rectangle from -400 to 0 yields x = -400 + 200 = -200.
TEST_F(ImageTest, PreserveAspectFitsTheSpriteByThePivot) {
    struct Case {
        const char* name;
        glm::vec2 rectSize;
        glm::vec2 pivot;
        platform::Rect expected;  // in the object's frame
        // Taken off both sides of each axis before any fitting: (10, 10) turns the 100 x 100
        // square into 80 x 80 starting at -40, and the 2:1 sprite then gets 80 x 40 starting at y
        // = -20. Without fitting, (0, 20) leaves 100 x 60.
        glm::vec2 inset{0.0f};
        bool preserveAspect = true;
    };
    // The sprite is 2 x 1 pixels: twice as wide as tall.
    const Case cases[] = {
        {"square rect, centred pivot: a centred band", {100, 100}, {0.5f, 0.5f}, {-50, -25, 100, 50}},
        {"square rect, pivot at the bottom: the band lies at the bottom", {100, 100}, {0.5f, 0.0f}, {-50, 0, 100, 50}},
        {"wide rect, centred: a centred column", {400, 100}, {0.5f, 0.5f}, {-100, -50, 200, 100}},
        {"wide rect, pivot on the right: the column hugs the right", {400, 100}, {1.0f, 0.5f}, {-200, -50, 200, 100}},
        {"inset, then fitted: the band inside the inset square", {100, 100}, {0.5f, 0.5f}, {-40, -20, 80, 40}, {10, 10}},
        {"inset on one axis, not fitted: stretched inside it", {100, 100}, {0.5f, 0.5f}, {-50, -30, 100, 60}, {0, 20}, false},
    };
    for (const Case& c : cases) {
        GameObject* object = GameObject::Create(c.name);
        object->transform().isRect = true;
        // The pivot is the origin of the object's own frame, so moving it shifts the expected
        // rectangle too: with y = 0 the square spans 0..100 instead of -50..50.
        object->transform().pivot = c.pivot;
        object->transform().SetSize(c.rectSize);
        auto* image = object->AddComponent<platform::Image>();
        image->sprite = platform::Sprite::Create(uitest::TextureOf(2, {kRed, kRed}));
        image->preserveAspect = c.preserveAspect;
        image->inset = c.inset;
        const platform::Rect r = image->drawnRect();
        EXPECT_FLOAT_EQ(r.x, c.expected.x) << c.name;
        EXPECT_FLOAT_EQ(r.y, c.expected.y) << c.name;
        EXPECT_FLOAT_EQ(r.width, c.expected.width) << c.name;
        EXPECT_FLOAT_EQ(r.height, c.expected.height) << c.name;
    }
}

TEST_F(ImageTest, PreserveAspectLeavesTheSpareRoomEmptyOnScreen) {
    GameObject* object = platform::Canvas::CreateRect("Fitted", nullptr, {100.0f, 100.0f});
    auto* image = object->AddComponent<platform::Image>();
    image->sprite = platform::Sprite::Create(uitest::TextureOf(2, {kRed, kRed}));
    image->preserveAspect = true;
    Redraw();
    // The band covers y -25..25 (pixels 467..492); the rectangle goes on to y ±50.
    EXPECT_TRUE(uitest::Near(PixelAt({270, 480}), kRed));
    // 20 px above the centre is 40 units: beyond the band's 25 but within the rectangle's 50. The
    // probe below, at -42 units, does the same for the lower gap. A stretched sprite would paint
    // both red.
    EXPECT_TRUE(uitest::Near(PixelAt({270, 500}), kBackground)) << uitest::Describe(PixelAt({270, 500}));
    EXPECT_TRUE(uitest::Near(PixelAt({270, 459}), kBackground)) << uitest::Describe(PixelAt({270, 459}));
}

TEST_F(ImageTest, HiddenImagesAndInactiveObjectsDrawNothing) {
    GameObject* shown = platform::Canvas::CreateRect("Shown", nullptr, {100.0f, 100.0f});
    auto* image = shown->AddComponent<platform::Image>();
    image->color = {1.0f, 0.0f, 0.0f, 1.0f};
    Redraw();
    // Shows that the image was drawn in the first place, so the background seen later must come
    // from hiding it.
    ASSERT_TRUE(uitest::Near(PixelAt({270, 480}), kRed));
    image->SetEnabled(false);
    Redraw();
    EXPECT_TRUE(uitest::Near(PixelAt({270, 480}), kBackground)) << "a disabled image must not draw";
    // Switched back on first, so that only the inactive object can be what hides the image in the
    // next check.
    image->SetEnabled(true);
    shown->SetActive(false);
    Redraw();
    EXPECT_TRUE(uitest::Near(PixelAt({270, 480}), kBackground)) << "an inactive object must not draw";
}

TEST_F(ImageTest, RawImageShowsItsUvRectAndFollowsTextureChanges) {
    auto texture = uitest::QuadrantTexture(64, kRed, kBlue, kRed, kBlue);
    GameObject* object = platform::Canvas::CreateRect("Raw", nullptr, {100.0f, 100.0f});
    auto* raw = object->AddComponent<platform::RawImage>();
    raw->texture = texture;
    // x, y, width and height as fractions of the texture, not pixels as in a sprite's rect.
    raw->uvRect = {0.5f, 0.0f, 0.5f, 1.0f};  // the right half only
    Redraw();
    // The left probe is the telling one: with the whole texture on show, x = 250 would fall in the
    // red half.
    EXPECT_TRUE(uitest::Near(PixelAt({250, 480}), kBlue)) << uitest::Describe(PixelAt({250, 480}));
    EXPECT_TRUE(uitest::Near(PixelAt({290, 480}), kBlue)) << uitest::Describe(PixelAt({290, 480}));

    // Repaints columns 32..63, exactly the half that uvRect shows. SetPixel edits the texture's
    // pixels, and Apply must follow before the draw that is expected to show them.
    for (int y = 0; y < 64; ++y)
        for (int x = 32; x < 64; ++x) texture->SetPixel(x, y, kGreen);
    texture->Apply();
    Redraw();
    EXPECT_TRUE(uitest::Near(PixelAt({270, 480}), kGreen)) << "an applied change must show on the next frame";
}

TEST_F(ImageTest, LaterSiblingsAndChildrenDrawOnTop) {
    GameObject* under = platform::Canvas::CreateRect("Under", nullptr, {100.0f, 100.0f});
    under->AddComponent<platform::Image>()->color = {1.0f, 0.0f, 0.0f, 1.0f};
    // 40 units are 20 px, so the child covers x 260..280. The probe at x = 250 is therefore on the
    // parent only and shows that it is still drawn around the child.
    GameObject* child = platform::Canvas::CreateRect("Child", under, {40.0f, 40.0f});
    child->AddComponent<platform::Image>()->color = {0.0f, 1.0f, 0.0f, 1.0f};
    Redraw();
    EXPECT_TRUE(uitest::Near(PixelAt({270, 480}), kGreen)) << "a child draws over its parent";
    EXPECT_TRUE(uitest::Near(PixelAt({250, 480}), kRed));
    // Same size and place as the first object, so it has to cover both that object and its child.
    // Blue at the centre shows that a whole subtree is drawn before the next sibling: depth in the
    // tree does not lift the green child above it.
    GameObject* over = platform::Canvas::CreateRect("Over", nullptr, {100.0f, 100.0f});
    over->AddComponent<platform::Image>()->color = {0.0f, 0.0f, 1.0f, 1.0f};
    Redraw();
    EXPECT_TRUE(uitest::Near(PixelAt({270, 480}), kBlue)) << "a later sibling draws over the earlier tree";
}

}  // namespace
