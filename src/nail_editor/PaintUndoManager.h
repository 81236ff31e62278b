#pragma once
// The nail scene's undo history, on "PaintEngine" beside the paint engine: paint steps
// (strokes, sticker stamps) and decoration steps (added, moved/resized/turned, deleted) in
// one stack, undone and redone by the scene's controls.
//
// Rules:
// - Created with its object: takes the Tintwork on the same object (unless one is set),
//   switches its undo recording on and empties the cache folder "<data>/TWK_cashe". The
//   folder is emptied again when the history ends with its scene, and at every launch
//   (EmptyCacheFolder): snapshots never outlive the visit that took them.
// - Snapshots are disposable: written zlib-compressed at a fast level and not flushed to the
//   disk. One that cannot be read back whole is skipped, and the undo repaints from an
//   older one.
// - AddStep keeps a step while fewer than stackDepth are kept; a full history refuses the
//   step ("TWK: StackFull"). Adding never empties the redo stack.
// - Undoing a paint step rebuilds the canvas: the newest snapshot still valid (or the undo
//   base) with every later paint step repainted exactly as it was painted, through the
//   engine's own stroke step (the same dabs between the same points, the same fresh
//   starts). Snapshots are taken every kStepsPerSnapshot paint steps, so an undo repaints
//   at most that many steps however long the player has painted, and gives the same bytes
//   as a replay from the undo base.
// - Undoing or redoing a decoration step changes that decoration only (FingerSceneManager).
// - After an undo or redo the engine keeps the brush it had when the control was pressed,
//   its stamp and pattern bytes included.
// - doingWork turns away an undo or redo asked for while one runs.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "nail_editor/paint/PaintUndoHistory.h"
#include "nail_editor/paint/Tintwork.h"
#include "nail_editor/paint/UStep.h"
#include "platform/Object.h"

namespace lacquerly {

class PaintUndoManager : public PaintUndoHistory {
public:
    static constexpr int kStepsPerSnapshot = 10;
    static constexpr const char* kCacheFolderName = "/TWK_cashe";

    // --- Fields
    platform::Ref<Tintwork> paintEngine;
    bool doingWork = false;
    std::vector<UStepPtr> steps;      // newest at the back
    std::vector<UStepPtr> redoSteps;  // newest at the back
    std::int32_t stackDepth = std::numeric_limits<std::int32_t>::max();
    bool stackFull = false;
    std::int32_t numberOfStepsSinceLastSnapshot = 0;  // paint steps the last undo repainted
    bool isImmediateDraw = false;                     // a sticker was repainted in this replay

    // --- Operations
    void AddStep(UStepPtr step) override;
    void ClearSteps();
    void UndoLastStep();
    void RedoLastStep();

    // The cache folder under the persistent data folder.
    static std::string CacheFolder();
    // Deletes every file in the cache folder, when there is one.
    static void EmptyCacheFolder();
    // How many snapshots the history holds now (for tests and the benchmark).
    int snapshotCount() const;
    // The canvas kept by the snapshot taken after steps[stepIndex], read back from its file;
    // none when that step has no snapshot or its file cannot be read (for tests).
    std::optional<std::vector<std::uint8_t>> ReadSnapshot(std::size_t stepIndex) const;

    void RegisterMethods() override;
    void Awake() override;
    void OnDestroy() override;

private:
    // The canvas after steps[i], when one was taken; file number 0 = none.
    struct Snapshot {
        int fileNumber = 0;
    };

    static bool IsPaintStep(const UStep& step);
    void PushStep(UStepPtr step);
    UStepPtr PopStep();
    void TakeSnapshotIfDue();
    void DropSnapshot(Snapshot& snapshot);
    bool LoadSnapshot(const Snapshot& snapshot);
    std::optional<std::vector<std::uint8_t>> ReadSnapshotFile(int fileNumber) const;
    std::string SnapshotPath(int fileNumber) const;

    void Replay();
    // Puts the newest usable snapshot (or the undo base) into the canvas; gives the index of
    // the first step still to repaint.
    std::size_t RestoreCanvasBase();
    void PaintStep(const UStep& step, bool redoing);
    void PaintStroke(const UStep& step, bool redoing);
    void RepeatSticker(const UStep& step);
    void RestoreBrush(const UStep& current);
    void ReadPattern(const platform::TexturePtr& pattern);
    void ReadStamp(const platform::TexturePtr& stamp);

    std::vector<Snapshot> snapshots_;  // one per entry of `steps`
    int nextFileNumber_ = 1;
    // The newest snapshot's bytes, kept so that the usual undo reads no file.
    int cachedFileNumber_ = 0;
    std::vector<std::uint8_t> cachedBytes_;
    // Which images the engine's stamp and pattern bytes were read from during a replay.
    platform::TexturePtr stampBytesOf_;
    platform::TexturePtr patternBytesOf_;
};

}  // namespace lacquerly
