// The selection pop-up: the four-step fill, a second fill replacing a running one, and the
// dispatch of an item press by the group's lower-cased name, which always closes the pop-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/Button.h"
#include "platform/Image.h"
#include "scenes/ShellLayout.h"
#include "shell/HandSceneHooks.h"
#include "shell/Menu.h"
#include "shell/SelectionDispatch.h"
#include "shell/SelectionManager.h"
#include "shell/ShellTestSupport.h"
#include "support/LogLines.h"

namespace lacquerly {
namespace {

using namespace lacquerly::testing;
using platform::GameObject;

using ::testsupport::CountLines;

// Drives the selection pop-up in a small editor scene and checks both halves of its work:
// ShowSelectionPopUp fills the title and items over several frame ends before opening, and a press
// on an item goes through the SelectionDispatch rows to an editor component. Group() makes the
// picture groups, and FakeEditor records which operation ran with which index. The rows are shared
// state that outlives a scene, so the fixture clears them around each case, and a case adds the
// ones it needs before it presses.
ContentDataAssetPtr Group(const std::string& name, int items) {
    auto group = std::make_shared<ContentDataAsset>();
    group->name = name;
    auto texture = std::make_shared<platform::Texture2D>(2, 2);
    group->title = platform::Sprite::Create(texture, name + " title");
    for (int i = 0; i < items; ++i)
        group->content.push_back(platform::Sprite::Create(texture, name + std::to_string(i)));
    return group;
}

// An editor of the nail or hand scene, as far as the dispatch sees it.
class FakeEditor : public platform::Component, public HandSceneHooks {
public:
    // Operation name and item index, in the order of the presses. Loading the scene again makes a
    // new editor, so the list starts empty.
    std::vector<std::pair<std::string, int>> calls;
    bool braceletWorn = false;
    int marks = 0;
    // Not part of HandSceneHooks: the dispatch reaches this and SelectRing through the member
    // pointers given to ComponentOn.
    void DrawSticker(int i) { calls.emplace_back("DrawSticker", i); }
    void SelectRing(int i) { calls.emplace_back("SelectRing", i); }
    void ResetNailShapesAndTextures() override {}
    bool BraceletWorn() const override { return braceletWorn; }
    // Counts instead of setting a flag, so a mark put up twice would show.
    void ShowBraceletRemoveMark() override { ++marks; }
};

void BuildEditorScene(platform::Scene&) {
    scenes::ShellLayout shell = scenes::ShellLayout::Begin("");
    // Editor() and the rows find the editor by this object name, so it must match the one passed
    // to ComponentOn.
    GameObject::Create("HandSceneManager")->AddComponent<FakeEditor>();
    shell.Finish({});
}

class SelectionTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Cases rely on an empty table: one expects exactly one row after its adds, others expect
        // a press to find none.
        SelectionDispatch::ClearForTests();
        // Comes after GameTest::SetUp(), which sets up the game's own scenes, so that this builder
        // is the one loaded under the name.
        platform::SceneManager::Register("GameplayHand", BuildEditorScene);
    }
    void TearDown() override {
        SelectionDispatch::ClearForTests();
        GameTest::TearDown();
    }
    void OpenEditorScene() {
        platform::SceneManager::LoadNow("GameplayHand");
        Frames(1);
    }
    static FakeEditor& Editor() { return *GameObject::Find("HandSceneManager")->GetComponent<FakeEditor>(); }
    static GameObject* PopUp() { return Menus().selectionPopUp.get(); }
    static bool PopUpOpen() { return PopUp()->activeInHierarchy() && PopUp()->GetComponent<Menu>()->IsOpen(); }
    static platform::Image* ImageOf(GameObject* o) { return o->GetComponent<platform::Image>(); }
    // Found by position, not by name: the second child of the pop-up, then the first child twice.
    // Reordering the pop-up's children breaks this.
    static platform::Image* Title() { return ImageOf(PopUp()->GetChild(1)->GetChild(0)->GetChild(0)); }
    static GameObject* Item(int k) { return Menus().itemsHolder->GetChild(k); }
};

TEST_F(SelectionTest, TheFillTakesOneStepPerFrameEndAndOpensAlreadyFilled) {
    OpenEditorScene();
    ContentDataAssetPtr stickers = Group("stickers", 20);
    Menus().ShowSelectionPopUp(stickers);
    EXPECT_TRUE(platform::Log::Contains("ShowSelectionPopUp"));
    EXPECT_EQ(GlobalVariables::currentSelectionGroup, stickers) << "step 0 runs inside the call";
    EXPECT_NE(Title()->sprite, stickers->title);
    Frames(1);
    EXPECT_EQ(Title()->sprite, stickers->title) << "step 1, at the first frame end";
    EXPECT_NE(ImageOf(Item(0))->sprite, stickers->content[0]);
    Frames(1);
    EXPECT_EQ(ImageOf(Item(0))->sprite, stickers->content[0]) << "step 2, at the second";
    Frames(1);
    // Three frame ends have passed and the pictures are in, yet the pop-up is still off, so the
    // old content is never on show while it is being replaced.
    EXPECT_FALSE(PopUp()->activeSelf()) << "not open before the fourth frame end";
    Frames(1);
    EXPECT_TRUE(PopUpOpen());
    EXPECT_TRUE(platform::Log::Contains("ShowPopUpMenu::SelectionPopUp"));
}

TEST_F(SelectionTest, OnlyTheFirstNMinusOneChildrenOfTheHolderReceivePictures) {
    OpenEditorScene();
    // A holder of 4 children, each with a picture of its own.
    GameObject* holder = scenes::Rect("SmallHolder", PopUp(), {100, 100});
    auto own = platform::Sprite::Create(std::make_shared<platform::Texture2D>(1, 1), "own");
    for (int k = 0; k < 4; ++k)
        scenes::ArtButton("Item" + std::to_string(k), holder, "", {10, 10})
            ->gameObject()
            .GetComponent<platform::Image>()
            ->sprite = own;
    // Replaced before the fill starts, so that the fill works on the small holder.
    Menus().itemsHolder = holder;
    // Six pictures for four children: the limit is 4 - 1 = 3, so pictures 0 to 2 are set, and the
    // last child keeps its own sprite although picture 3 exists.
    ContentDataAssetPtr group = Group("patterns", 6);
    Menus().ShowSelectionPopUp(group);
    Frames(4);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(ImageOf(holder->GetChild(k))->sprite, group->content[k]) << "item " << k;
    EXPECT_EQ(ImageOf(holder->GetChild(3))->sprite, own) << "the last child is left alone";
}

TEST_F(SelectionTest, TheRealPopUpShowsAsManyItemsAsItHasButtonsAndHidesTheRest) {
    OpenEditorScene();
    // The last child is a spare that the fill does not use, hence the minus one.
    const int buttons = Menus().itemsHolder->childCount() - 1;
    ASSERT_EQ(buttons, scenes::ShellLayout::kSelectionItems);
    struct Case {
        int pictures;
        int shown;
    } cases[] = {{buttons + 5, buttons}, {buttons, buttons}, {2, 2}, {0, 0}};
    // Shown is the smaller of pictures and buttons. The scene is not reloaded and the numbers go
    // down, so buttons switched on by one case must be switched off by the next; an empty group
    // hides them all.
    for (const Case& c : cases) {
        Menus().ShowSelectionPopUp(Group("decals", c.pictures));
        Frames(4);
        for (int k = 0; k < buttons; ++k)
            EXPECT_EQ(Item(k)->activeSelf(), k < c.shown) << c.pictures << " pictures, item " << k;
        EXPECT_FALSE(Item(buttons)->activeSelf()) << "the spare child is not touched";
    }
}

TEST_F(SelectionTest, ASecondFillWithinTheSameFramesWins) {
    OpenEditorScene();
    ContentDataAssetPtr first = Group("rings", 10), second = Group("tattoos", 15);
    Menus().ShowSelectionPopUp(first);
    // One frame lets the first fill set its title, so the second has to replace a fill that is
    // half done. The six frames after that would be enough for both to finish, which is why a
    // single opening line proves the first was stopped.
    Frames(1);
    Menus().ShowSelectionPopUp(second);
    Frames(6);
    EXPECT_EQ(GlobalVariables::currentSelectionGroup, second);
    EXPECT_EQ(Title()->sprite, second->title);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(ImageOf(Item(k))->sprite, second->content[k]) << "item " << k;
    EXPECT_EQ(CountLines("ShowPopUpMenu::SelectionPopUp"), 1) << "the first fill must not open the pop-up too";
    EXPECT_FALSE(Menus().crtn) << "no fill is left running";
}

TEST_F(SelectionTest, TheWornBraceletsRemoveMarkIsPutBackAfterTheItemsAreFilled) {
    struct Case {
        const char* group;
        bool worn;
        int marks;
    } cases[] = {{"Bracelets", true, 1}, {"Bracelets", false, 0}, {"bracelets", true, 0}};
    for (const Case& c : cases) {
        OpenEditorScene();
        Editor().braceletWorn = c.worn;
        Menus().ShowSelectionPopUp(Group(c.group, 8));
        // The second frame end puts the pictures in, and the mark must not be there yet; the next
        // two frames finish the fill.
        Frames(2);
        EXPECT_EQ(Editor().marks, 0) << c.group << " worn " << c.worn << ": not before the items are in";
        Frames(2);
        EXPECT_EQ(Editor().marks, c.marks) << c.group << " worn " << c.worn;
    }
}

TEST_F(SelectionTest, APressGoesToTheRowOfTheLowerCasedGroupNameAndClosesThePopUp) {
    // Added before any scene is loaded and kept while the loop below reloads it. The editor is
    // looked up by name at the press, so each call reaches the editor of the current scene.
    SelectionDispatch::AddRow("stickers",
                              SelectionDispatch::ComponentOn<FakeEditor>("HandSceneManager", &FakeEditor::DrawSticker));
    SelectionDispatch::AddRow("Rings",
                              SelectionDispatch::ComponentOn<FakeEditor>("HandSceneManager", &FakeEditor::SelectRing));
    struct Case {
        const char* group;
        std::vector<std::pair<std::string, int>> calls;
        const char* lower;
    } cases[] = {
        {"stickers", {{"DrawSticker", 5}}, "stickers"},
        {"StIcKeRs", {{"DrawSticker", 5}}, "stickers"},
        {"RINGS", {{"SelectRing", 5}}, "rings"},
        {"Sparkles", {}, "sparkles"},
    };
    // Both sides are lower-cased: the row added as "Rings" answers to the group "RINGS".
    // "Sparkles" has no row, so no operation runs, but the name is logged and the pop-up closes
    // all the same.
    for (const Case& c : cases) {
        OpenEditorScene();
        Menus().ShowSelectionPopUp(Group(c.group, 15));
        Frames(5);
        ASSERT_TRUE(PopUpOpen()) << c.group;
        // Leaves only the lines of this press, so a missing-row line from another case cannot
        // count.
        platform::Log::ClearCapture();
        PopUp()->GetComponent<SelectionManager>()->SelectionButtonClick(5);
        EXPECT_EQ(Editor().calls, c.calls) << c.group;
        EXPECT_TRUE(platform::Log::Contains("click on SelectionButtonClickNo Is:: 5")) << c.group;
        EXPECT_EQ(platform::Log::Contains(SelectionManager::kNoRow), c.calls.empty()) << c.group;
        EXPECT_TRUE(platform::Log::Contains(std::string("Case No::") + c.lower)) << c.group;
        EXPECT_FALSE(PopUp()->GetComponent<Menu>()->IsOpen()) << c.group << ": the pop-up closes whatever the group";
        // The menu counts as closed at once, but its object stays active until the switch-off 1.2
        // s later; 1.25 s is just past that.
        Seconds(1.25);
        EXPECT_FALSE(PopUp()->activeSelf()) << c.group;
    }
}

TEST_F(SelectionTest, AnItemButtonPressesItsOwnIndex) {
    SelectionDispatch::AddRow("stickers",
                              SelectionDispatch::ComponentOn<FakeEditor>("HandSceneManager", &FakeEditor::DrawSticker));
    OpenEditorScene();
    Menus().ShowSelectionPopUp(Group("stickers", 15));
    Frames(5);
    // Clicks the real button instead of calling SelectionButtonClick, so it also checks that child
    // 7 was wired to index 7.
    ASSERT_TRUE(Item(7)->GetComponent<platform::Button>()->InvokeClick());
    EXPECT_EQ(Editor().calls, (std::vector<std::pair<std::string, int>>{{"DrawSticker", 7}}));
}

TEST_F(SelectionTest, ARowWhoseEditorIsNotInTheSceneIsSkippedAndThePopUpStillCloses) {
    // The test scene has no "FingerSceneManager", so the row is found but has no editor to act on.
    // That is logged differently from a missing row.
    SelectionDispatch::AddRow(
        "decals", SelectionDispatch::ComponentOn<FakeEditor>("FingerSceneManager", &FakeEditor::DrawSticker));
    OpenEditorScene();
    Menus().ShowSelectionPopUp(Group("decals", 15));
    Frames(5);
    PopUp()->GetComponent<SelectionManager>()->SelectionButtonClick(1);
    EXPECT_TRUE(platform::Log::ContainsSubstring("\"decals\" belongs to an editor that is not in this scene"));
    EXPECT_FALSE(platform::Log::Contains(SelectionManager::kNoRow)) << "the row exists";
    EXPECT_TRUE(platform::Log::Contains("Case No::decals"));
    EXPECT_FALSE(PopUp()->GetComponent<Menu>()->IsOpen());
}

TEST_F(SelectionTest, APressWithNoGroupShownMatchesNoRow) {
    OpenEditorScene();
    // With no group the name looked up is empty, so the press must get through without a group to
    // read and log "Case No::" with nothing after it.
    GlobalVariables::currentSelectionGroup.reset();
    PopUp()->GetComponent<SelectionManager>()->SelectionButtonClick(0);
    EXPECT_TRUE(platform::Log::Contains(SelectionManager::kNoRow));
    EXPECT_TRUE(platform::Log::Contains("Case No::"));
}

TEST_F(SelectionTest, RowsAreKeptLowerCasedAndAddingAgainReplaces) {
    int calls = 0;
    // The first row gives an empty operation and the second one that counts, so a count of 1 after
    // the press shows that the later row took the place of the earlier one.
    SelectionDispatch::AddRow("GlitteryNailPolish", [] { return SelectionDispatch::Operation{}; });
    SelectionDispatch::AddRow("glitterynailpolish",
                              [&calls] { return SelectionDispatch::Operation([&calls](int) { ++calls; }); });
    ASSERT_EQ(SelectionDispatch::rows().size(), 1u);
    const SelectionDispatch::Row* row = SelectionDispatch::Find("glitterynailpolish");
    ASSERT_NE(row, nullptr);
    // Two steps: bind() gives the operation, which is then called with the item index, here 3.
    row->bind()(3);
    EXPECT_EQ(calls, 1);
    // AddRow and RemoveRow lower-case the name themselves, but Find does not, so its callers must
    // do it first.
    EXPECT_EQ(SelectionDispatch::Find("GlitteryNailPolish"), nullptr) << "Find takes the lower-cased name";
    SelectionDispatch::RemoveRow("GLITTERYNAILPOLISH");
    EXPECT_TRUE(SelectionDispatch::rows().empty());
}

}  // namespace
}  // namespace lacquerly
