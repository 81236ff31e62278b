// A nail copied onto others in the hand scene: the copies share the source's texture and
// decoration list, a later edit of the source in the nail scene leaves the copies as they
// were, and the nail-shape reset empties a shared list once for every nail that holds it.
#include <gtest/gtest.h>

#include "hand_editor/HandSceneManager.h"
#include "nail_editor/NailSceneFixture.h"

namespace lacquerly::testing {
namespace {

class SharedNails : public NailScene {
protected:
    // The nail editor on `finger`: a stroke in colour `colour`, one more decal, then back to
    // the hand, which saves the nail. A decoration the nail already has selects itself on
    // arrival; the brush puts it down so that the stroke paints.
    void PaintAndDecorate(int finger, int colour, float y) {
        OpenNail(finger);
        Click(Menu("CatalogueButtons/ButtonBrush"));
        Click(Menu("ColorsPanel/colorsHolder/Color" + std::to_string(colour)));
        Stroke({40, y}, {260, y});
        AddDecal(colour % 4);
        platform::Engine::RunSeconds(0.2);
        Click(Menu("MenuLeft/GameplayHand"));
    }
    HandSceneManager* OpenHand() {
        platform::SceneManager::LoadNow("GameplayHand");
        platform::Engine::RunSeconds(0.6);
        platform::GameObject* o = Find("HandSceneManager");
        return o ? o->GetComponent<HandSceneManager>() : nullptr;
    }
    static void Copy(HandSceneManager& hand, int from, std::initializer_list<int> to) {
        hand.ToggleCopyNailsMode();
        hand.CopyNailButton(from);
        for (int target : to) hand.CopyNailButton(target);
        hand.ToggleCopyNailsMode();
    }
};

TEST_F(SharedNails, EditingTheSourceAgainLeavesItsCopiesAsTheyWere) {
    PaintAndDecorate(1, 4, 150);
    HandSceneManager* hand = OpenHand();
    ASSERT_NE(hand, nullptr);
    Copy(*hand, 1, {3});
    ASSERT_EQ(GlobalVariables::nailTextures[3], GlobalVariables::nailTextures[1]) << "the copy shares the texture";
    ASSERT_EQ(GlobalVariables::nailDecoDataPerFinger[3], GlobalVariables::nailDecoDataPerFinger[1]);
    const platform::TexturePtr copiedTexture = GlobalVariables::nailTextures[3];
    const std::vector<std::uint8_t> copiedBytes = copiedTexture->RawData();
    const NailDecorationListPtr copiedList = GlobalVariables::nailDecoDataPerFinger[3];
    ASSERT_EQ(copiedList->size(), 1u);
    const NailDecorationData copiedDeco = copiedList->front();

    PaintAndDecorate(1, 9, 260);  // the source again: more paint, a second decal
    ASSERT_EQ(GlobalVariables::nailDecoDataPerFinger[1]->size(), 2u);
    EXPECT_GT(DifferingPixels(GlobalVariables::nailTextures[1]->RawData(), copiedBytes), 1000) << "the source changed";
    EXPECT_EQ(GlobalVariables::nailTextures[3], copiedTexture);
    EXPECT_EQ(copiedTexture->RawData(), copiedBytes) << "the copy's paint is as it was copied";
    ASSERT_EQ(GlobalVariables::nailDecoDataPerFinger[3], copiedList);
    ASSERT_EQ(copiedList->size(), 1u) << "the copy keeps its one decoration";
    EXPECT_EQ(copiedList->front().decoSprite, copiedDeco.decoSprite);
    EXPECT_EQ(copiedList->front().decoPosition, copiedDeco.decoPosition);

    // The copy, opened in the nail editor, shows what was copied.
    OpenNail(3);
    EXPECT_EQ(paint().pixels, copiedBytes);
    EXPECT_EQ(decosHolder().childCount() + tempParent().childCount(), 1);
}

TEST_F(SharedNails, TheNailShapeResetEmptiesASharedListForEveryNailHoldingIt) {
    PaintAndDecorate(0, 2, 200);
    HandSceneManager* hand = OpenHand();
    ASSERT_NE(hand, nullptr);
    Copy(*hand, 0, {2, 4});
    const NailDecorationListPtr shared = GlobalVariables::nailDecoDataPerFinger[0];
    ASSERT_EQ(shared->size(), 1u);
    platform::Engine::RunFrame();
    for (int finger : {0, 2, 4})
        ASSERT_EQ(Find("Canvas/NailDecorations/DecosHolder" + std::to_string(finger))->childCount(), 1)
            << "finger " << finger;

    hand->ResetNailShapesAndTextures();
    platform::Engine::RunFrame();
    EXPECT_TRUE(shared->empty());
    for (int finger = 0; finger < GlobalVariables::kFingerCount; ++finger) {
        SCOPED_TRACE("finger " + std::to_string(finger));
        EXPECT_EQ(GlobalVariables::nailTextures[finger], nullptr);
        const NailDecorationListPtr& list = GlobalVariables::nailDecoDataPerFinger[finger];
        EXPECT_TRUE(!list || list->empty());
        EXPECT_EQ(Find("Canvas/NailDecorations/DecosHolder" + std::to_string(finger))->childCount(), 0);
    }
}

}  // namespace
}  // namespace lacquerly::testing
