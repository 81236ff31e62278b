#pragma once
// The design in progress (the one GlobalVariables holds) as something that can be lost:
// whether it has anything on it, whether the album holds it as it is, the copy saved so that
// a game ended by the system can offer it back, and that offer.
//
// Rules:
// - Kept: the album holds the design exactly as it is now (same canvases, pixel for pixel,
//   same records). Keeping, or opening a kept design, makes it kept; any change after that
//   makes it not kept until it is kept again.
// - Autosave: SaveNow() copies the design (a few milliseconds at most) and has it written on
//   the worker thread. A bare design removes the saved copy instead: there is nothing to
//   continue. The editors' scenes save when they end and when the app goes to the
//   background (DesignAutosave).
// - Continue: a launch finds the saved copy; when it has something on it and is not kept,
//   the main menu offers it ("Continue your design?"). While the offer is open nothing
//   overwrites or removes the copy. A quit through the game's own buttons removes it: the
//   player left on purpose.
// - Main thread only.
#include <cstdint>
#include <functional>
#include <string>

#include "design/StoredDesign.h"

namespace lacquerly {

class DesignInProgress {
public:
    // Puts into the design's parts what the running scene holds and the design does not yet
    // (the nail being painted, the tattoos being placed): see DesignAutosave.
    using LiveEdits = std::function<void(StoredDesign&)>;

    // --- The design
    static bool HasAnything();
    static bool IsKept();
    // True when the design, with the scene's unsaved edits, has anything on it and the album
    // does not hold it as it is: wiping it loses work.
    static bool WorkAtRisk(const LiveEdits& liveEdits = {});
    // The album design it was opened from or kept as; "" for a design never kept.
    static const std::string& openedFrom();
    // The design was kept as album design `id`, as it is now.
    static void MarkKept(const std::string& id);
    // Makes a stored album design the design in progress.
    static void Open(const std::string& id, const StoredDesign& design);
    // A new, bare design (the full reset): kept as nothing, and no copy to continue.
    static void Forget();
    // The album design `id` was deleted: the design no longer belongs to it.
    static void AlbumDesignDeleted(const std::string& id);

    // --- Autosave
    static void SaveNow(const LiveEdits& liveEdits = {});
    // The player quit through the game's own buttons: nothing is offered at the next launch.
    static void EndedByPlayer();

    // --- Continue (the main menu's first arrival in a run)
    static bool ContinueOffered();
    // Yes: the saved copy becomes the design in progress (false, logged, when it cannot be read).
    static bool Continue();
    // No: the copy is removed and the design stays bare.
    static void Decline();

    // A new run: forgets what this one knew (the launch check, the kept state).
    static void ResetForNewRun();
};

}  // namespace lacquerly
