#pragma once
// The editors' autosave: on the object "DesignAutosave" of the hand and nail scenes, it has
// the design in progress saved (DesignInProgress::SaveNow) when its scene ends and each time
// the app goes to the background, where Android may end the process without warning.
//
// Rules:
// - On a trip to the background, liveEdits (set by the scene) puts in what the scene holds
//   and the design does not yet: a nail being painted is saved as it is on the canvas, with
//   its decorations; tattoos as they lie on the hand. It runs on the main thread, writes
//   nothing into the design and changes the scene only by putting a selection down.
// - When the scene ends, the design alone is saved: its ways out have written into it what
//   they keep (and a start over has just cleared it).
// - Saving copies the design on the main thread (a few milliseconds) and writes it on the
//   worker; the copy is whole, and a write cut off leaves the previous copy whole.
#include "design/DesignInProgress.h"
#include "platform/Component.h"

namespace lacquerly {

class DesignAutosave : public platform::Component {
public:
    static constexpr const char* kObjectName = "DesignAutosave";

    DesignInProgress::LiveEdits liveEdits;

    // The autosave of the running scene, or nullptr.
    static DesignAutosave* OfScene();
    // The scene's live edits, or none when the scene has no autosave.
    static DesignInProgress::LiveEdits LiveEditsOfScene();

    void Save();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int listener_ = 0;
};

}  // namespace lacquerly
