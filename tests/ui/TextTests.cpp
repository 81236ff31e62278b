// Texts: glyphs on screen, placed by their alignment, wrapped at the rectangle, rendered once.
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/FontLibrary.h"
#include "platform/Text.h"
#include "ui/UiTestSupport.h"

namespace {

using platform::GameObject;
using platform::Text;
using platform::TextAnchor;

// The number of inked pixels and the box around them. The box means something only when the count
// is above zero.
struct Ink {
    int count = 0;
    // Inverted limits, so the first inked pixel sets both corners. Without ink the box stays
    // inverted and would satisfy any "inside" check.
    glm::vec2 min{1e9f}, max{-1e9f};
};

class TextTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // A skip raised in SetUp also keeps the test's body from running, so no test here has to
        // check for the font itself.
        if (platform::FontLibrary::FontPath().empty()) GTEST_SKIP() << "no font on this machine (fonts-dejavu-core)";
    }
    // Sizes are in reference units, two to a screen pixel, and a text without a parent is centred
    // on the screen. Black gives the strongest contrast to the light background that InkOnScreen
    // compares with. The text lives on its own object, so a test that makes several in a loop
    // destroys that object after each.
    Text* MakeText(const std::string& content, glm::vec2 size, TextAnchor alignment, int fontSize = 40) {
        GameObject* object = platform::Canvas::CreateRect("Label", nullptr, size);
        auto* text = object->AddComponent<Text>();
        text->text = content;
        text->fontSize = fontSize;
        text->alignment = alignment;
        text->color = {0.0f, 0.0f, 0.0f, 1.0f};
        return text;
    }
    // The pixels of the frame that are not background, in screen pixels.
    Ink InkOnScreen() {
        // Runs a frame so that changes made since the last one are drawn, and drops the cached
        // picture. The first PixelAt then captures the frame, and the rest of the scan reads that
        // same capture.
        Redraw();
        Ink ink;
        // A pixel is ink when at least one channel is more than 40 away from the background. Faint
        // glyph edges, below roughly a sixth of full coverage, therefore don't widen the box.
        for (int y = 0; y < uitest::kSurfaceHeight; ++y)
            for (int x = 0; x < uitest::kSurfaceWidth; ++x)
                if (!uitest::Near(PixelAt({x, y}), uitest::kBackground, 40)) {
                    ++ink.count;
                    ink.min = glm::min(ink.min, glm::vec2(x, y));
                    ink.max = glm::max(ink.max, glm::vec2(x, y));
                }
        return ink;
    }
};

TEST_F(TextTest, ATextPutsGlyphsInsideItsRectangle) {
    MakeText("Hello", {400.0f, 100.0f}, TextAnchor::MiddleCenter);
    const Ink ink = InkOnScreen();
    // This has to hold for the box checks to mean anything, since the inverted box of an empty
    // screen would pass all four.
    EXPECT_GT(ink.count, 50) << "\"Hello\" at 40 units must leave visible glyphs";
    // The rectangle is x 170..370, y 455..505 on the 540 x 960 surface.
    EXPECT_GE(ink.min.x, 170);
    EXPECT_LE(ink.max.x, 370);
    EXPECT_GE(ink.min.y, 455);
    EXPECT_LE(ink.max.y, 505);
}

TEST_F(TextTest, AlignmentPlacesTheTextInItsRectangle) {
    struct Case {
        TextAnchor alignment;
        const char* name;
        int horizontal;  // -1 left, 0 centre, 1 right
        int vertical;    // -1 bottom, 0 middle, 1 top
    };
    const Case cases[] = {{TextAnchor::UpperLeft, "upper left", -1, 1},
                          {TextAnchor::MiddleCenter, "middle centre", 0, 0},
                          {TextAnchor::LowerRight, "lower right", 1, -1},
                          {TextAnchor::MiddleRight, "middle right", 1, 0},
                          {TextAnchor::LowerCenter, "lower centre", 0, -1}};
    // The rectangle is 600 x 400 units: x 120..420, y 380..580 on screen.
    for (const Case& c : cases) {
        // The limits below leave 10 px at the sides and 15 px at the top and bottom, because a
        // line of text keeps some empty height around its letters.
        Text* text = MakeText("Wide", {600.0f, 400.0f}, c.alignment);
        const Ink ink = InkOnScreen();
        ASSERT_GT(ink.count, 0) << c.name;
        const glm::vec2 centre = (ink.min + ink.max) * 0.5f;
        if (c.horizontal < 0) {
            EXPECT_LT(ink.min.x, 130) << c.name << ": against the left edge";
        }
        if (c.horizontal > 0) {
            EXPECT_GT(ink.max.x, 410) << c.name << ": against the right edge";
        }
        if (c.horizontal == 0) {
            EXPECT_NEAR(centre.x, 270, 4) << c.name << ": centred";
        }
        if (c.vertical > 0) {
            EXPECT_GT(ink.max.y, 565) << c.name << ": against the top";
        }
        if (c.vertical < 0) {
            EXPECT_LT(ink.min.y, 395) << c.name << ": against the bottom";
        }
        if (c.vertical == 0) {
            // The tolerance is wider than the horizontal one: "Wide" has no descenders, so its ink
            // sits a little above the middle of its line.
            EXPECT_NEAR(centre.y, 480, 6) << c.name << ": in the middle";
        }
        // The old text has to be gone before the next case, or its ink would be counted into the
        // next box.
        GameObject::Destroy(&text->gameObject());
        platform::Engine::RunFrame();
    }
}

TEST_F(TextTest, TheGlyphsLieOnWholeUnitsWhateverTheirSize) {
    // Centred or at the bottom, in rectangles of even and odd sizes, with and without an
    // outline: some glyph blocks are an odd number of pixels less than the rectangle, and a
    // half unit would put their edges between the pixels.
    int halves = 0;
    for (const TextAnchor alignment : {TextAnchor::MiddleCenter, TextAnchor::LowerCenter})
        for (const glm::vec2 size : {glm::vec2(400, 100), glm::vec2(401, 101)})
            for (const float outline : {0.0f, 3.0f})
                for (const int fontSize : {40, 41}) {
                    Text* text = MakeText("Hand", size, alignment, fontSize);
                    text->outlineWidth = outline;
                    // Asked for without running a frame first, so the call itself has to bring the
                    // glyphs up to date with the fields just set.
                    const std::optional<platform::UiPicture> picture = text->CurrentPicture();
                    ASSERT_TRUE(picture.has_value());
                    const platform::Rect r = text->transform().rect();
                    // The space left over around the glyph block. Centring halves it: 301 free
                    // units would put the block's edge 150.5 units in, and that is the half which
                    // must be rounded away.
                    const float freeX = r.width - picture->rect.width, freeY = r.height - picture->rect.height;
                    // Counts the combinations with an odd remainder in either direction. Glyph
                    // sizes depend on the installed font, so the test can't know beforehand which
                    // ones they are.
                    if (std::fmod(std::abs(freeX), 2.0f) == 1.0f || std::fmod(std::abs(freeY), 2.0f) == 1.0f) ++halves;
                    // A value equal to its own rounding is a whole number, whichever way the half
                    // was rounded.
                    EXPECT_EQ(picture->rect.x, std::round(picture->rect.x))
                        << size.x << " x " << size.y << ", " << fontSize;
                    EXPECT_EQ(picture->rect.y, std::round(picture->rect.y))
                        << size.x << " x " << size.y << ", " << fontSize;
                    GameObject::Destroy(&text->gameObject());
                    platform::Engine::RunFrame();
                }
    EXPECT_GT(halves, 0) << "no case would have placed its glyphs on a half unit";
}

TEST_F(TextTest, AnOutlineIsTheGlyphsStrongestCoverageWithinItsDisc) {
    // For every pixel: the largest glyph coverage within the outline's reach, weighted by the
    // disc's edge (1 inside, falling over its last pixel), walked round the pixel itself.
    for (const float width : {1.0f, 2.0f, 3.0f, 5.0f}) {
        Text* text = MakeText("Wg!", {400.0f, 100.0f}, TextAnchor::MiddleCenter, 37);
        text->outlineWidth = width;
        // Both textures are requested before any frame has run, so the text must render them on
        // demand.
        const platform::TexturePtr glyphs = text->renderedTexture();
        const platform::TexturePtr outline = text->renderedOutline();
        ASSERT_NE(glyphs, nullptr);
        ASSERT_NE(outline, nullptr);
        // Equal sizes are needed because pixel (x, y) of the outline is compared with the
        // surroundings of pixel (x, y) of the glyphs.
        ASSERT_EQ(outline->width(), glyphs->width());
        ASSERT_EQ(outline->height(), glyphs->height());
        // The widths tried are whole numbers, so the cast loses nothing and r is the exact reach
        // in pixels.
        const int r = static_cast<int>(width), w = glyphs->width(), h = glyphs->height();
        int wrong = 0, covered = 0, partly = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float best = 0.0f;
                for (int dy = -r; dy <= r; ++dy)
                    for (int dx = -r; dx <= r; ++dx) {
                        const int sx = x + dx, sy = y + dy;
                        // Neighbours outside the texture count as having no coverage.
                        if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                        // For r = 3, a neighbour 2 px away weighs 1, one exactly 3 px away 0.5,
                        // the one at (2, 2) about 0.67, and the corner (3, 3), 4.24 px away,
                        // nothing. This cuts the square that is walked down to a soft-edged disc.
                        const float weight =
                            std::clamp(static_cast<float>(r) + 0.5f - std::hypot(float(dx), float(dy)), 0.0f, 1.0f);
                        best = std::max(best, weight * glyphs->GetPixel(sx, sy).a);
                    }
                // Adding a half before the cut rounds to the nearest value. The strongest coverage
                // is at most 255, so the sum still fits in a byte.
                const std::uint8_t expected = static_cast<std::uint8_t>(best + 0.5f);
                const platform::Color32 got = outline->GetPixel(x, y);
                // The shape is in the alpha alone; the colour must be plain white even where the
                // alpha is zero.
                if (got.a != expected || got.r != 255 || got.g != 255 || got.b != 255) ++wrong;
                covered += expected == 255;
                partly += expected > 0 && expected < 255;
            }
        EXPECT_EQ(wrong, 0) << "outline " << width;
        // These two counts keep the comparison from passing on an empty texture, where expected
        // and actual would agree at zero everywhere.
        EXPECT_GT(covered, 0) << "outline " << width << ": the glyphs must leave a solid outline";
        EXPECT_GT(partly, 0) << "outline " << width << ": the disc's edge must soften it";
        GameObject::Destroy(&text->gameObject());
        platform::Engine::RunFrame();
    }
}

TEST_F(TextTest, LongTextWrapsAtTheRectangleWidth) {
    Text* text = MakeText("one two three four five six seven eight", {300.0f, 600.0f}, TextAnchor::UpperLeft);
    const Ink ink = InkOnScreen();
    EXPECT_LE(ink.max.x - ink.min.x, 150) << "no line may be wider than the rectangle (150 px)";
    // A line at 40 units is about 20 px high on screen, so ink taller than 60 px can't come from a
    // single line.
    EXPECT_GT(ink.max.y - ink.min.y, 3 * 20) << "the words must fall onto several lines";
    ASSERT_NE(text->renderedTexture(), nullptr);
    // The texture is measured in reference units, so its limit is 300 where the ink on screen has
    // 150.
    EXPECT_LE(text->renderedTexture()->width(), 300);
}

TEST_F(TextTest, TheGlyphTextureIsRemadeOnlyWhenTheTextChanges) {
    Text* text = MakeText("Score", {400.0f, 100.0f}, TextAnchor::MiddleCenter);
    Redraw();
    // Holding the pointer keeps the first texture alive, so a new one can't take over its address
    // and pass for the same.
    const platform::TexturePtr first = text->renderedTexture();
    ASSERT_NE(first, nullptr);
    Redraw();
    // Both the colour and the opacity change, and the glyph texture must survive both.
    text->color = {1.0f, 0.0f, 0.0f, 0.5f};
    Redraw();
    EXPECT_EQ(text->renderedTexture(), first) << "colour and frames must not re-render the glyphs";

    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    // The changes add up, each applied to the text as the one before left it. The comparison is
    // therefore always with the texture from just before the change, not with the first one.
    const Change changes[] = {{"text", [&] { text->text = "Score 2"; }},
                              {"font size", [&] { text->fontSize = 30; }},
                              {"alignment", [&] { text->alignment = TextAnchor::UpperRight; }},
                              {"wrap width", [&] {
                                   text->transform().SetSize({200.0f, 100.0f});
                               }}};
    for (const Change& c : changes) {
        const platform::TexturePtr before = text->renderedTexture();
        c.apply();
        Redraw();
        EXPECT_NE(text->renderedTexture(), before) << "changing the " << c.name << " must re-render";
    }
}

TEST_F(TextTest, EmptyTextDrawsNothing) {
    Text* text = MakeText("", {400.0f, 100.0f}, TextAnchor::MiddleCenter);
    // This also shows that the scene itself leaves no ink, so what the other tests count comes
    // from their texts.
    EXPECT_EQ(InkOnScreen().count, 0);
    // An empty text has no texture at all, so code that reads renderedTexture has to allow for
    // null.
    EXPECT_EQ(text->renderedTexture(), nullptr);
}

TEST_F(TextTest, ATurnedParentTurnsTheText) {
    GameObject* parent = platform::Canvas::CreateRect("Turned", nullptr, {10.0f, 10.0f});
    parent->transform().localRotation = uitest::TurnZ(90.0f);
    // 800 units hold the whole sentence on one line. Wrapped into a block, its ink might not be
    // clearly longer one way than the other.
    Text* text = MakeText("A long line of text", {800.0f, 100.0f}, TextAnchor::MiddleCenter);
    // With false the text keeps its local placement, so the parent's quarter turn carries over to
    // it.
    text->gameObject().SetParent(parent, false);
    const Ink ink = InkOnScreen();
    ASSERT_GT(ink.count, 0);
    // The unturned line would be far wider than tall, so a box more than twice as tall as wide can
    // only come from the turn.
    EXPECT_GT(ink.max.y - ink.min.y, 2 * (ink.max.x - ink.min.x)) << "the line must run upwards";
}

}  // namespace
