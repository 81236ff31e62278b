// A nail's finish (glitter, pattern) as the design keeps it: made from the paint steps the
// player kept, carried over from earlier visits, cleared by starting over.
#include "nail_editor/NailSceneFixture.h"

namespace lacquerly::testing {
namespace {

class NailFinishes : public NailScene {
protected:
    void Glitter() {
        ShowGroup("glitterynailpolish");
        setUp().SetGlitteryNailPolish(1);
    }
    void Pattern() {
        ShowGroup("patterns");
        setUp().SetPattern(0);
    }
    void LeaveWithSave() { nail().SaveNailData(); }
    static NailFinish Kept(int finger = 0) { return GlobalVariables::nailFinishes[static_cast<std::size_t>(finger)]; }
};

TEST_F(NailFinishes, TellGlitterFromPatternFromPlainPolish) {
    OpenNail(0);
    Stroke({40, 200}, {260, 200});  // the first brush: a plain colour
    LeaveWithSave();
    EXPECT_EQ(Kept(), (NailFinish{false, false})) << "plain polish is neither";

    Glitter();
    Stroke({40, 120}, {260, 120});
    LeaveWithSave();
    EXPECT_EQ(Kept(), (NailFinish{true, false}));

    Pattern();
    Stroke({40, 300}, {260, 300});
    LeaveWithSave();
    EXPECT_EQ(Kept(), (NailFinish{true, true}));
    EXPECT_EQ(Kept(1), NailFinish{}) << "only the nail painted has them";
}

TEST_F(NailFinishes, AnUndoneStrokeLeavesNoFinish) {
    OpenNail(2);
    Glitter();
    Stroke({40, 200}, {260, 200});
    undo().UndoLastStep();
    platform::Engine::RunFrames(2);
    LeaveWithSave();
    EXPECT_FALSE(Kept(2).glitter);
}

TEST_F(NailFinishes, ComeBackWithTheNailAndGoAwayOnStartingOver) {
    OpenNail(1);
    Pattern();
    Stroke({40, 200}, {260, 200});
    LeaveWithSave();
    OpenNail(1);  // a second visit: its history starts empty, the nail still has its pattern
    Stroke({40, 100}, {260, 100});
    LeaveWithSave();
    EXPECT_TRUE(Kept(1).pattern);

    OpenNail(1);
    nail().ResetButton();
    Stroke({40, 100}, {260, 100});
    LeaveWithSave();
    EXPECT_FALSE(Kept(1).pattern) << "starting over wipes the pattern with the paint";
}

}  // namespace
}  // namespace lacquerly::testing
