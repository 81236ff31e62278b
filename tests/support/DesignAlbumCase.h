#pragma once
// What the album's cases share, in the shell (My designs) and in the showcase (keeping a
// design): the question dialog's paths, catalogue rings that tell designs apart, and the
// design store as a launch finds it, with a clock the case moves.
#include <cstddef>
#include <cstdint>

#include "design/ContentDataAsset.h"
#include "design/DesignInProgress.h"
#include "design/DesignStore.h"

namespace testsupport::album {

constexpr const char* kQuestion = "Canvas/PopUps/PopUpDialog";
constexpr const char* kQuestionTitle = "Canvas/PopUps/PopUpDialog/AnimationHolder/Body/HeaderHolder/TextHeader";
constexpr const char* kQuestionYes = "Canvas/PopUps/PopUpDialog/AnimationHolder/Body/ButtonsHolder/ButtonYes";
constexpr const char* kQuestionNo = "Canvas/PopUps/PopUpDialog/AnimationHolder/Body/ButtonsHolder/ButtonNo";

// Ring k of the catalogue, counted round.
inline platform::SpritePtr Ring(int k) {
    const lacquerly::ContentDataAssetPtr rings = lacquerly::ContentDataAsset::Load("rings");
    return rings->content.at(static_cast<std::size_t>(k) % rings->content.size());
}

// After the engine starts: the store and the design in progress as a launch finds them, the
// store's clock moving `stepMs` at each reading of `now`.
inline void Open(std::int64_t& now, std::int64_t stepMs) {
    lacquerly::DesignStore::ResetForTests();
    lacquerly::DesignInProgress::ResetForNewRun();
    lacquerly::DesignStore::clock = [&now, stepMs] { return now += stepMs; };
}
// Before the engine stops: what the store still had to write is written; its clock goes.
inline void Flush() {
    lacquerly::DesignStore::Flush();
    lacquerly::DesignStore::clock = {};
}
// After the engine stopped: nothing of the case's album is left for the next.
inline void Forget() {
    lacquerly::DesignStore::ResetForTests();
    lacquerly::DesignInProgress::ResetForNewRun();
}

}  // namespace testsupport::album
