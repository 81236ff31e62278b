// What the nail scene shows of the player's tools: the mark on the colour button or the
// catalogue button whose brush is in use, and undo and redo dimmed while they would do
// nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "nail_editor/NailSceneFixture.h"

namespace lacquerly::testing {
namespace {

// Both fixtures drive the open nail scene through clicks and setup calls, then read the outcome
// back from the menu's own objects. ToolMarks gathers the path of each markable button whose
// "Selected" child is active and compares that list with a list of one, so a missing mark and a
// second one left behind both fail. UndoRedoDimming runs a frame, checks each button's tint
// against its pressable flag and returns the two flags as a pair. Steps within a test build on
// each other, so their order is part of what is expected.
const std::string kColours = "ColorsPanel/colorsHolder/Color";
const std::string kGlitter = "CatalogueButtons/Button_glitterynailpolish";
const std::string kPatterns = "CatalogueButtons/Button_patterns";

class ToolMarks : public NailScene {
protected:
    // Every button that can carry the mark, by its path under the menu.
    static std::vector<std::string> MarkableButtons() {
        std::vector<std::string> buttons;
        // The index is the end of the path: i = 5 gives ColorsPanel/colorsHolder/Color5. With the
        // two catalogue buttons that makes 18 paths, and MarkedButtons reports in this order.
        for (int i = 0; i < 16; ++i) buttons.push_back(kColours + std::to_string(i));
        buttons.push_back(kGlitter);
        buttons.push_back(kPatterns);
        return buttons;
    }
    // The buttons whose mark shows.
    static std::vector<std::string> MarkedButtons() {
        std::vector<std::string> marked;
        for (const std::string& path : MarkableButtons()) {
            platform::GameObject* mark = Find(Menu(path))->FindChild("Selected");
            EXPECT_NE(mark, nullptr) << path << " has no mark";
            // A mark under a hidden parent does not count as showing. A button without a mark
            // fails the expectation above, and the loop goes on to the rest.
            if (mark && mark->activeInHierarchy()) marked.push_back(path);
        }
        return marked;
    }
};

struct Choice {
    const char* what;
    std::function<void(ToolMarks&)> choose;
    std::string marked;  // the one button marked afterwards
};

TEST_F(ToolMarks, TheMarkFollowsTheBrushFromButtonToButton) {
    OpenNail();
    EXPECT_EQ(MarkedButtons(), std::vector<std::string>{kColours + "0"}) << "the first brush is colour button 0's";
    // Each choice starts from the state the one before it left. The sticker and the decal expect
    // the patterns button only because a pattern was picked just before them.
    const std::vector<Choice> choices{
        {"colour 5", [](ToolMarks&) { Click(Menu(kColours + "5")); }, kColours + "5"},
        {"a glitter",
         [](ToolMarks&) {
             ShowGroup("glitterynailpolish");
             setUp().SetGlitteryNailPolish(3);
         },
         kGlitter},
        {"a pattern",
         [](ToolMarks&) {
             ShowGroup("patterns");
             setUp().SetPattern(1);
         },
         kPatterns},
        {"a sticker (no brush of its own)",
         [](ToolMarks&) {
             ShowGroup("stickers");
             setUp().DrawSticker(2);
         },
         kPatterns},
        {"a decal (no brush of its own)", [](ToolMarks&) { AddDecal(0); }, kPatterns},
        {"another glitter",
         [](ToolMarks&) {
             ShowGroup("glitterynailpolish");
             setUp().SetGlitteryNailPolish(0);
         },
         kGlitter},
        {"colour 15", [](ToolMarks&) { Click(Menu(kColours + "15")); }, kColours + "15"},
        {"an item that is not there",
         [](ToolMarks&) {
             // The patterns group is open but item 999 sets no brush, so the mark has to stay on
             // colour 15: opening a group alone must not move it.
             ShowGroup("patterns");
             setUp().SetPattern(999);
         },
         kColours + "15"},
        {"colour 0 again", [](ToolMarks&) { Click(Menu(kColours + "0")); }, kColours + "0"},
    };
    for (const Choice& c : choices) {
        c.choose(*this);
        EXPECT_EQ(MarkedButtons(), std::vector<std::string>{c.marked}) << "after " << c.what;
    }
}

TEST_F(ToolMarks, AResetKeepsTheMarkOfTheBrushItKeeps) {
    OpenNail();
    ShowGroup("patterns");
    setUp().SetPattern(4);
    nail().ResetButton();
    platform::Engine::RunFrames(1);
    EXPECT_EQ(MarkedButtons(), std::vector<std::string>{kPatterns});
    // Checking the engine's brush as well tells a mark that is right from one merely left over
    // after the brush changed.
    EXPECT_EQ(paint().brushMode, BrushProperties::Pattern) << "the reset keeps the brush, so the mark stays with it";
}

// --- Undo and redo dimmed -------------------------------------------------------------------

class UndoRedoDimming : public NailScene {
protected:
    static platform::Button& ButtonAt(const std::string& name) {
        return *Find(Menu("MenuRight/" + name))->GetComponent<platform::Button>();
    }
    // Whether undo and redo can be pressed, as the player sees them a frame later.
    static std::pair<bool, bool> Pressable() {
        // The buttons are read a frame after the action, so every caller sees them once the scene
        // has had a chance to update them.
        platform::Engine::RunFrames(1);
        platform::Button& undoButton = ButtonAt("ButtonUndo");
        platform::Button& redoButton = ButtonAt("ButtonRedo");
        for (platform::Button* b : {&undoButton, &redoButton}) {
            const bool dimmed = b->targetGraphic->tint == b->colors.disabledColor;
            // The comparison works both ways: a dimmed button that still takes presses fails, and
            // so does a bright one that does not.
            EXPECT_EQ(dimmed, !b->interactable) << b->gameObject().name << ": dimmed exactly when it cannot be pressed";
        }
        // Undo comes first, so P(true, false) means undo can be pressed and redo cannot.
        return {undoButton.interactable, redoButton.interactable};
    }
};

TEST_F(UndoRedoDimming, EachButtonIsPressableExactlyWhileItHasAStepToWorkOn) {
    OpenNail();
    using P = std::pair<bool, bool>;
    EXPECT_EQ(Pressable(), P(false, false)) << "a fresh nail has nothing to undo or redo";
    EXPECT_FALSE(ButtonAt("ButtonUndo").InvokeClick()) << "a dimmed button takes no press";

    Stroke({60, 200}, {240, 200});
    EXPECT_EQ(Pressable(), P(true, false)) << "after a stroke";
    Click(Menu("MenuRight/ButtonUndo"));
    EXPECT_EQ(Pressable(), P(false, true)) << "after undoing the only step";
    Click(Menu("MenuRight/ButtonRedo"));
    EXPECT_EQ(Pressable(), P(true, false)) << "after redoing it";
    Click(Menu("MenuRight/ButtonUndo"));
    // The undo above left no step to undo and one to redo; this stroke adds one to undo, hence
    // true for both.
    Stroke({60, 100}, {240, 100});
    EXPECT_EQ(Pressable(), P(true, true)) << "a new stroke keeps the redo";
    AddDecal(0);
    // This press succeeds only if the decal, like the stroke before it, left the waiting redo step
    // in place. It uses up that one step, so redo goes dim.
    Click(Menu("MenuRight/ButtonRedo"));
    EXPECT_EQ(Pressable(), P(true, false)) << "after the last redo";
    // Undo still has steps here while redo is already empty, so the reset shows its effect on the
    // undo button.
    nail().ResetButton();
    EXPECT_EQ(Pressable(), P(false, false)) << "a reset leaves nothing to undo or redo";
}

}  // namespace
}  // namespace lacquerly::testing
