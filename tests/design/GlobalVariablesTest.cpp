// The design state: launch values, the arrays of five, shared entries, the component part.
#include <gtest/gtest.h>

#include <type_traits>

#include "design/GlobalVariables.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"

namespace lacquerly {
namespace {

using GV = GlobalVariables;

// Dirties every field, as a played session would.
void PlayASession() {
    auto sprite = std::make_shared<engine::Sprite>();
    GV::sceneToLoad = "GameplayHand";
    GV::currentFingerIndex = 3;
    GV::showHandSelection = true;
    GV::currentSelectionGroup = std::make_shared<ContentDataAsset>();
    GV::currentSkin = 2;
    GV::currentBracelet = sprite;
    GV::selectedRing = sprite;
    GV::savedRings[4] = sprite;
    GV::handTattooData->push_back(HandTattooData{});
    GV::currentNailShape = 5;
    GV::nailTextures[1] = std::make_shared<engine::Texture2D>(2, 2);
    GV::nailDecoDataPerFinger[0] = std::make_shared<NailDecorationList>(2);
    GV::mainSceneLoadCount = 7;
    GV::applicationID = "an.earlier.session";
}

TEST(GlobalVariables, LaunchStateIsABareDesign) {
    PlayASession();
    GV::ResetToLaunchState();
    EXPECT_EQ(GV::sceneToLoad, "");
    EXPECT_EQ(GV::currentFingerIndex, 0);
    EXPECT_FALSE(GV::showHandSelection);
    EXPECT_EQ(GV::currentSelectionGroup, nullptr);
    EXPECT_EQ(GV::currentSkin, 0);
    EXPECT_EQ(GV::currentBracelet, nullptr) << "no bracelet";
    EXPECT_EQ(GV::selectedRing, nullptr);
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

TEST(GlobalVariables, TheArraysOfFiveAreNeverReplaced) {
    static_assert(std::tuple_size_v<decltype(GV::savedRings)> == 5);
    static_assert(std::tuple_size_v<decltype(GV::nailTextures)> == 5);
    static_assert(std::tuple_size_v<decltype(GV::nailDecoDataPerFinger)> == 5);
    // A scene that keeps a reference to an array sees every later change of its entries,
    // the resets included.
    auto& textures = GV::nailTextures;
    auto& lists = GV::nailDecoDataPerFinger;
    auto& rings = GV::savedRings;
    PlayASession();
    GV::ResetToLaunchState();
    EXPECT_EQ(&textures, &GV::nailTextures);
    EXPECT_EQ(&lists, &GV::nailDecoDataPerFinger);
    EXPECT_EQ(&rings, &GV::savedRings);
    auto texture = std::make_shared<engine::Texture2D>(1, 1);
    textures[2] = texture;
    EXPECT_EQ(GV::nailTextures[2], texture);
    GV::ResetToLaunchState();
    EXPECT_EQ(textures[2], nullptr);
}

TEST(GlobalVariables, SharedEntriesAreTheSameObjects) {
    GV::ResetToLaunchState();
    // Copy mode gives finger 3 finger 1's texture and list.
    GV::nailTextures[1] = std::make_shared<engine::Texture2D>(4, 4);
    GV::nailDecoDataPerFinger[1] = std::make_shared<NailDecorationList>(3);
    GV::nailTextures[3] = GV::nailTextures[1];
    GV::nailDecoDataPerFinger[3] = GV::nailDecoDataPerFinger[1];
    // The full reset empties each list in place: the shared one once, for both fingers.
    for (auto& list : GV::nailDecoDataPerFinger)
        if (list) list->clear();
    EXPECT_TRUE(GV::nailDecoDataPerFinger[3]->empty());
    // Saving finger 1 from the nail scene brings a new texture and list; finger 3 keeps its own.
    auto before = GV::nailTextures[3];
    GV::nailTextures[1] = std::make_shared<engine::Texture2D>(4, 4);
    GV::nailDecoDataPerFinger[1] = std::make_shared<NailDecorationList>(1);
    EXPECT_EQ(GV::nailTextures[3], before);
    EXPECT_TRUE(GV::nailDecoDataPerFinger[3]->empty());
    GV::ResetToLaunchState();
}

TEST(GlobalVariables, ResetGivesANewTattooListAndLeavesTheOldOneAlone) {
    GV::ResetToLaunchState();
    GV::handTattooData->push_back(HandTattooData{});
    const HandTattooListPtr saved = GV::handTattooData;
    GV::ResetToLaunchState();
    EXPECT_NE(GV::handTattooData, saved);
    EXPECT_EQ(saved->size(), 1u);
}

TEST(GlobalVariables, PlacementNumbersSkipSix) {
    const int ids[] = {GV::ID_Banner, GV::ID_ForwardBackInterstitial, GV::ID_HomeButtonInterstitial,
                       GV::ID_StartOverInterstitial, GV::ID_ChangeBackground, GV::ID_ExitInterstitial};
    const int expected[] = {1, 2, 3, 4, 5, 7};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(ids[i], expected[i]) << "placement " << i;
}

TEST(GlobalVariables, ItsObjectSurvivesSceneLoadsAndSetsTheApplicationId) {
    GV::ResetToLaunchState();
    engine::GameObject* holder = engine::GameObject::Create("GlobalVariables");
    ASSERT_NE(holder->scene(), &engine::SceneManager::PersistentScene());
    holder->AddComponent<GlobalVariables>();
    EXPECT_EQ(holder->scene(), &engine::SceneManager::PersistentScene());
    EXPECT_EQ(GV::applicationID, GV::ApplicationIdentifier());
    EXPECT_FALSE(GV::applicationID.empty());
    engine::GameObject::Destroy(holder);
    GV::ResetToLaunchState();
}

}  // namespace
}  // namespace lacquerly
