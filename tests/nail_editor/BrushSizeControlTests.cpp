// The brush-size control above the colours: a tap on one of its three buttons sets the width
// of the strokes that follow, marks that button alone, and the choice holds through colours,
// glitter, patterns and undo until the player taps another size.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "nail_editor/NailSceneFixture.h"

namespace lacquerly::testing {
namespace {

const std::string kSizes = "ColorsPanel/BrushSizes/BrushSize_";
const char* const kSizeNames[] = {"small", "medium", "large"};

class BrushSizeControl : public NailScene {
protected:
    static std::string SizeButton(BrushSize size) { return Menu(kSizes + kSizeNames[static_cast<int>(size)]); }

    // A player's tap on the size button: down and up over its centre.
    void TapSize(BrushSize size) {
        platform::GameObject* button = Find(SizeButton(size));
        ASSERT_NE(button, nullptr);
        const glm::vec2 at = ScreenOfWorld(button->transform().position());
        Queue([at] { platform::Input::PointerDown(at); });
        Queue([at] { platform::Input::PointerUp(at); });
        RunPending();
    }

    // The sizes whose button shows the mark.
    static std::vector<std::string> MarkedSizes() {
        std::vector<std::string> marked;
        for (BrushSize s : {BrushSize::Small, BrushSize::Medium, BrushSize::Large}) {
            platform::GameObject* mark = Find(SizeButton(s))->FindChild("Selected");
            EXPECT_NE(mark, nullptr) << ToString(s) << " has no mark";
            if (mark && mark->activeInHierarchy()) marked.push_back(ToString(s));
        }
        return marked;
    }

    // A horizontal stroke across the middle of the nail, and how tall it is at column 150:
    // the rows from its lowest changed pixel to its highest.
    int StrokeHeight() {
        const std::vector<std::uint8_t> before = paint().pixels;
        Stroke({40, 200}, {260, 200}, 12);
        int low = -1, high = -1;
        for (int y = 0; y < paint().texHeight; ++y) {
            if (PixelOf(paint().pixels, paint().texWidth, 150, y) == PixelOf(before, paint().texWidth, 150, y))
                continue;
            if (low < 0) low = y;
            high = y;
        }
        return low < 0 ? 0 : high - low + 1;
    }
};

TEST_F(BrushSizeControl, ATapOnASizeSetsTheWidthOfTheNextStrokeAndMarksThatSizeAlone) {
    OpenNail();
    EXPECT_EQ(MarkedSizes(), std::vector<std::string>{"Medium"}) << "the nail starts with the medium brush";
    struct Case {
        BrushSize tapped;
        int colour;  // a different colour each time, so that each stroke shows over the last
    };
    for (const Case& c : {Case{BrushSize::Large, 2}, Case{BrushSize::Small, 9}, Case{BrushSize::Medium, 5},
                          Case{BrushSize::Large, 13}}) {
        TapSize(c.tapped);
        EXPECT_EQ(setUp().brushSize(), c.tapped);
        EXPECT_EQ(MarkedSizes(), std::vector<std::string>{ToString(c.tapped)});
        Click(Menu("ColorsPanel/colorsHolder/Color" + std::to_string(c.colour)));
        EXPECT_NEAR(StrokeHeight(), 2 * BrushRadius(c.tapped), 2) << "after a tap on " << ToString(c.tapped);
    }
}

TEST_F(BrushSizeControl, TheSizeHoldsThroughColourGlitterPatternAndUndoUntilAnotherTap) {
    OpenNail();
    TapSize(BrushSize::Large);
    const int large = 2 * BrushRadius(BrushSize::Large);
    struct Change {
        const char* what;
        std::function<void(BrushSizeControl&)> apply;
    };
    const std::vector<Change> changes{
        {"a colour", [](BrushSizeControl&) { Click(Menu("ColorsPanel/colorsHolder/Color6")); }},
        {"a glitter",
         [](BrushSizeControl&) {
             ShowGroup("glitterynailpolish");
             setUp().SetGlitteryNailPolish(1);
         }},
        {"a pattern",
         [](BrushSizeControl&) {
             ShowGroup("patterns");
             setUp().SetPattern(0);
         }},
        {"a sticker, then a colour",
         [](BrushSizeControl&) {
             ShowGroup("stickers");
             setUp().DrawSticker(0);
             Click(Menu("ColorsPanel/colorsHolder/Color14"));
         }},
        {"an undo of the last stroke (a replay of the others), then a colour",
         [](BrushSizeControl&) {
             Click(Menu("MenuRight/ButtonUndo"));
             Click(Menu("ColorsPanel/colorsHolder/Color3"));
         }},
        {"an undo and a redo",
         [](BrushSizeControl&) {
             Click(Menu("MenuRight/ButtonUndo"));
             Click(Menu("MenuRight/ButtonRedo"));
             Click(Menu("ColorsPanel/colorsHolder/Color10"));
         }},
    };
    for (const Change& c : changes) {
        c.apply(*this);
        EXPECT_EQ(paint().brushSize, BrushRadius(BrushSize::Large)) << "after " << c.what;
        EXPECT_EQ(MarkedSizes(), std::vector<std::string>{"Large"}) << "after " << c.what;
        EXPECT_NEAR(StrokeHeight(), large, 2) << "the stroke after " << c.what;
    }
    TapSize(BrushSize::Small);
    Click(Menu("ColorsPanel/colorsHolder/Color0"));
    EXPECT_NEAR(StrokeHeight(), 2 * BrushRadius(BrushSize::Small), 2) << "until another size is tapped";
}

}  // namespace
}  // namespace lacquerly::testing
