// The design state: launch values, the tattoo list a reset replaces, the placement numbers,
// the component part. How copied nails share their entries: SharedNailsTests.cpp.
#include <gtest/gtest.h>

#include "design/GlobalVariables.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"

namespace lacquerly {
namespace {

using GV = GlobalVariables;

// Dirties every field, as a played session would.
void PlayASession() {
    // One sprite serves as bracelet, ring and saved ring, because the tests ask only whether a
    // slot is null after the reset, not which sprite it held.
    auto sprite = std::make_shared<platform::Sprite>();
    GV::sceneToLoad = "GameplayHand";
    GV::currentFingerIndex = 3;
    GV::showHandSelection = true;
    GV::currentSelectionGroup = std::make_shared<ContentDataAsset>();
    GV::currentSkin = 2;
    GV::currentBracelet = sprite;
    GV::selectedRing = sprite;
    GV::savedRings[4] = sprite;
    // Pushes into the list the state already holds, so the pointer must not be null here. It also
    // means a reset has to deal with the list and not just with the plain values.
    GV::handTattooData->push_back(HandTattooData{});
    GV::currentNailShape = 5;
    GV::nailTextures[1] = std::make_shared<platform::Texture2D>(2, 2);
    GV::nailDecoDataPerFinger[0] = std::make_shared<NailDecorationList>(2);
    GV::mainSceneLoadCount = 7;
    GV::applicationID = "an.earlier.session";
}

TEST(GlobalVariables, LaunchStateIsABareDesign) {
    // The state is static and may still be at its defaults when this test runs. Without dirtying
    // it first, the checks below could pass on a reset that did nothing.
    PlayASession();
    GV::ResetToLaunchState();
    EXPECT_EQ(GV::sceneToLoad, "");
    EXPECT_EQ(GV::currentFingerIndex, 0);
    EXPECT_FALSE(GV::showHandSelection);
    EXPECT_EQ(GV::currentSelectionGroup, nullptr);
    EXPECT_EQ(GV::currentSkin, 0);
    EXPECT_EQ(GV::currentBracelet, nullptr) << "no bracelet";
    EXPECT_EQ(GV::selectedRing, nullptr);
    // Fatal on a null list, because the next line dereferences it.
    ASSERT_TRUE(GV::handTattooData) << "the tattoo list starts as an empty list, not none";
    EXPECT_TRUE(GV::handTattooData->empty());
    EXPECT_EQ(GV::currentNailShape, 0);
    EXPECT_EQ(GV::mainSceneLoadCount, 0);
    for (int finger = 0; finger < GV::kFingerCount; ++finger) {
        EXPECT_EQ(GV::savedRings[finger], nullptr) << "finger " << finger << " has no ring";
        EXPECT_EQ(GV::nailTextures[finger], nullptr) << "finger " << finger << " is bare";
        EXPECT_EQ(GV::nailDecoDataPerFinger[finger], nullptr) << "finger " << finger << " has no decorations";
    }
}

TEST(GlobalVariables, ResetGivesANewTattooListAndLeavesTheOldOneAlone) {
    GV::ResetToLaunchState();
    GV::handTattooData->push_back(HandTattooData{});
    // A second reference keeps the old list alive across the reset. A new list therefore can't
    // land at the same address, and the size read below is that of the old one.
    const HandTattooListPtr saved = GV::handTattooData;
    GV::ResetToLaunchState();
    EXPECT_NE(GV::handTattooData, saved);
    // Still one entry: the reset swapped the pointer and did not clear the list through it, so
    // whoever holds the old list keeps its contents.
    EXPECT_EQ(saved->size(), 1u);
}

TEST(GlobalVariables, PlacementNumbersSkipSix) {
    const int ids[] = {GV::ID_Banner,
                       GV::ID_ForwardBackInterstitial,
                       GV::ID_HomeButtonInterstitial,
                       GV::ID_StartOverInterstitial,
                       GV::ID_ChangeBackground,
                       GV::ID_ExitInterstitial};
    // The sixth constant, ID_ExitInterstitial, is 7 and not 6. Renumbering the constants without a
    // gap would fail at placement 5 of the loop.
    const int expected[] = {1, 2, 3, 4, 5, 7};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(ids[i], expected[i]) << "placement " << i;
}

TEST(GlobalVariables, ItsObjectSurvivesSceneLoadsAndSetsTheApplicationId) {
    GV::ResetToLaunchState();
    platform::GameObject* holder = platform::GameObject::Create("GlobalVariables");
    // The object has to start outside the persistent scene, or the check after AddComponent would
    // prove nothing about the component having moved it.
    ASSERT_NE(holder->scene(), &platform::SceneManager::PersistentScene());
    holder->AddComponent<GlobalVariables>();
    EXPECT_EQ(holder->scene(), &platform::SceneManager::PersistentScene());
    EXPECT_EQ(GV::applicationID, GV::ApplicationIdentifier());
    EXPECT_FALSE(GV::applicationID.empty());
    // The object now sits in the persistent scene, so it is destroyed by hand. The static state is
    // reset as well, to leave the next test a bare design.
    platform::GameObject::Destroy(holder);
    GV::ResetToLaunchState();
}

}  // namespace
}  // namespace lacquerly
