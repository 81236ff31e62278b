// The road through the game's real scenes, played by scripts as a player would: main menu,
// hand, a nail painted and decorated in the nail editor, back to the hand; and a copied
// nail edited on its own.
#include <string>

#include "hand_editor/HandTestSupport.h"
#include "platform/Image.h"
#include "platform/RawImage.h"
#include "platform/ScriptRunner.h"
#include "platform/SettingsStore.h"
#include "scenes/SceneList.h"

namespace lacquerly::handtest {
namespace {

using platform::GameObject;

// From the main menu to nail 2 of the hand: a stroke across the nail, a decal dragged up to
// (and past) the tip, then the saving return to the hand.
constexpr const char* kRoad = R"(
scene MainScene
click Canvas/ButtonPlay
wait 0.6
click Canvas/PopUps/PopUpHandSelection/AnimationHolder/Body/ButtonChoose
wait 1
scene GameplayHand
click Canvas/Hand/Nails/Nail2
wait 1
scene GameplayFinger
wait 0.3
drag 380 1000 540 800 700 1000 over 0.6
click Canvas/Menu/ButtonsHolder/AnimationHolder/CatalogueButtons/Button_decals
wait 1
click Canvas/PopUps/SelectionPopUp/AnimationHolder/Body/ScrollView/ItemsHolder/Item12
wait 1.5
drag 540 830 540 640 over 0.4
click Canvas/Menu/ButtonsHolder/AnimationHolder/MenuLeft/GameplayHand
wait 1
scene GameplayHand
)";

// Nail 2 copied onto nail 4, then nail 4 painted on its own.
constexpr const char* kCopyThenEdit = R"(
scene GameplayHand
wait 0.6
click Canvas/Menu/ButtonsHolder/AnimationHolder/BottomButtons/ButtonCopy
click Canvas/CopyNails/CopyNail2
click Canvas/CopyNails/CopyNail4
click Canvas/Menu/ButtonsHolder/AnimationHolder/BottomButtons/ButtonCopy
click Canvas/Hand/Nails/Nail4
wait 1
scene GameplayFinger
wait 0.3
drag 400 700 680 700 over 0.4
click Canvas/Menu/ButtonsHolder/AnimationHolder/MenuLeft/GameplayHand
wait 1
scene GameplayHand
)";

// Play drives the engine through a whole script, and the tests then inspect what it leaves: the
// records and textures in GlobalVariables and the objects of the scene active at the end.
class HandRoadTest : public HandTest {
protected:
    void SetUp() override {
        HandTest::SetUp();
        scenes::RegisterAll();
        platform::SettingsStore::SetInt("privacy", 1);  // the privacy notice was answered on an earlier run
    }
    // Has to return void, because the ASSERT macros leave the function with a plain return. The
    // script is attached before the first scene loads, and its result is asked for only after Run
    // has returned.
    void Play(const char* text, const char* name, const std::string& firstScene) {
        platform::ScriptRunner script;
        std::string error;
        ASSERT_TRUE(script.LoadText(text, name, &error)) << error;
        script.Attach();
        platform::SceneManager::LoadNow(firstScene);
        platform::Engine::Run();
        ASSERT_EQ(script.Finish(), 0) << script.failure();
    }
    // Takes paths below "Canvas", unlike the scripts, which write that root out. A missing canvas
    // and a missing child both record a failure and give null.
    static GameObject* At(const std::string& path) {
        GameObject* canvas = platform::SceneManager::GetActiveScene().FindRoot("Canvas");
        GameObject* found = canvas ? canvas->FindChild(path) : nullptr;
        if (!found) ADD_FAILURE() << "no Canvas/" << path;
        return found;
    }
};

TEST_F(HandRoadTest, ANailPaintedAndDecoratedInTheNailEditorShowsOnTheHand) {
    Play(kRoad, "road.txt", "MainScene");

    const platform::TexturePtr painted = GlobalVariables::nailTextures[2];
    ASSERT_NE(painted, nullptr) << "the nail editor saved nail 2";
    // Compares the texture objects and not their pixels: the hand must display the very texture
    // the editor stored.
    EXPECT_EQ(At("Hand/Nails/Nail2/NailTexture")->GetComponent<platform::RawImage>()->texture, painted);
    int red = 0;
    for (int y = 0; y < painted->height(); ++y)
        for (int x = 0; x < painted->width(); ++x)
            red += painted->GetPixel(x, y).r > 200 && painted->GetPixel(x, y).g < 60;
    EXPECT_GT(red, 1000) << "the stroke is in the texture the hand shows";
    // The untouched nails are compared with nail 0, so they need only share one texture object,
    // whatever it looks like.
    for (int other : {0, 1, 3, 4})
        EXPECT_EQ(
            At("Hand/Nails/Nail" + std::to_string(other) + "/NailTexture")->GetComponent<platform::RawImage>()->texture,
            At("Hand/Nails/Nail0/NailTexture")->GetComponent<platform::RawImage>()->texture)
            << "nail " << other << " stays bare";

    const NailDecorationListPtr& records = GlobalVariables::nailDecoDataPerFinger[2];
    ASSERT_TRUE(records);
    // The script adds a single decal, so a second record would mean it was saved twice. Stopping
    // here also protects the reads of element 0 below.
    ASSERT_EQ(records->size(), 1u);
    GameObject* holder = At("NailDecorations/DecosHolder2");
    ASSERT_EQ(holder->childCount(), 1);
    const platform::Transform& replica = holder->GetChild(0)->transform();
    // Exact equality holds because the record's position is used as the replica's local position,
    // with no scaling that could round it.
    EXPECT_EQ(replica.localPosition, (*records)[0].decoPosition) << "where it was placed, in the frame's units";
    // Dragged 190 units up, past the tip; the nail editor keeps a decoration's centre on the nail.
    EXPECT_GT(replica.localPosition.y, 150.0f) << "near the tip";
    EXPECT_LE(replica.localPosition.y, 190.0f);
    EXPECT_EQ(replica.size(), (*records)[0].decoSizeDelta);
    // The script clicked Item12, and the item's number is the index into the "decals" content.
    EXPECT_EQ(holder->GetChild(0)->GetComponent<platform::Image>()->sprite,
              ContentDataAsset::Load("decals")->content[12]);
}

// Nail 2 is filled in directly, without playing the editor, so the script has only to copy it and
// paint the copy. Textures and lists are held by shared pointers, so a copy that merely shared
// them would let an edit of nail 4 reach nail 2.
TEST_F(HandRoadTest, EditingACopiedNailLeavesTheOtherAsItWas) {
    auto source = std::make_shared<platform::Texture2D>(300, 400);
    // One flat colour everywhere, so a stroke of another colour at any place would change the raw
    // bytes.
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 300; ++x) source->SetPixel(x, y, {30, 160, 90, 255});
    NailDecorationData record;
    record.decoSprite = ContentDataAsset::Load("rhinestones")->content[0];
    record.decoPosition = {10, -40, 0};
    record.decoSizeDelta = {60, 60};
    auto list = std::make_shared<NailDecorationList>(NailDecorationList{record});
    GlobalVariables::nailTextures[2] = source;
    GlobalVariables::nailDecoDataPerFinger[2] = list;
    // Held by value, so that painting into the source later can't change this snapshot too.
    const std::vector<std::uint8_t> pixelsBefore = source->RawData();

    Play(kCopyThenEdit, "copy.txt", "GameplayHand");

    // The pointer and the bytes are both checked: the pointer alone would miss painting done in
    // place, and the bytes alone would miss a swap for an identical texture.
    EXPECT_EQ(GlobalVariables::nailTextures[2], source) << "nail 2 keeps its own texture";
    EXPECT_EQ(source->RawData(), pixelsBefore) << "unpainted";
    EXPECT_EQ(GlobalVariables::nailDecoDataPerFinger[2], list);
    EXPECT_EQ(list->size(), 1u);
    // Checked for null first, since a null texture would also differ from the source and pass the
    // next line.
    ASSERT_NE(GlobalVariables::nailTextures[4], nullptr);
    EXPECT_NE(GlobalVariables::nailTextures[4], source) << "nail 4 got a texture of its own";
    EXPECT_NE(GlobalVariables::nailDecoDataPerFinger[4], list) << "and a list of its own";
    EXPECT_EQ(GlobalVariables::nailDecoDataPerFinger[4]->size(), 1u) << "with the copied decoration in it";
    // Both holders are counted, so the copy must have added a replica to nail 4 without taking
    // away the one on nail 2.
    EXPECT_EQ(At("NailDecorations/DecosHolder2")->childCount(), 1);
    EXPECT_EQ(At("NailDecorations/DecosHolder4")->childCount(), 1);
}

}  // namespace
}  // namespace lacquerly::handtest
