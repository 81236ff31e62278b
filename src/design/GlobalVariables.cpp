#include "design/GlobalVariables.h"

#include "platform/GameObject.h"

// The store identifier is a build setting; builds for a store pass their own.
#ifndef LACQUERLY_APPLICATION_ID
#define LACQUERLY_APPLICATION_ID "com.lacquerly.nailart"
#endif

namespace lacquerly {

const char* GlobalVariables::ApplicationIdentifier() { return LACQUERLY_APPLICATION_ID; }

void GlobalVariables::ResetToLaunchState() {
    sceneToLoad.clear();
    currentFingerIndex = 0;
    showHandSelection = false;
    currentSelectionGroup.reset();
    activeRequest = -1;
    currentSkin = 0;
    currentBracelet.reset();
    selectedRing.reset();
    for (auto& ring : savedRings) ring.reset();
    handTattooData = std::make_shared<HandTattooList>();
    currentNailShape = 0;
    for (auto& texture : nailTextures) texture.reset();
    for (auto& list : nailDecoDataPerFinger) list.reset();
    nailFinishes.fill({});
    makingOf = std::make_shared<MakingOfRecord>();
    mainSceneLoadCount = 0;
    applicationID.clear();
}

void GlobalVariables::Awake() {
    // The design must outlive every scene, so its holder does too.
    platform::GameObject::DontDestroyOnLoad(&gameObject());
    applicationID = ApplicationIdentifier();
}

}  // namespace lacquerly
