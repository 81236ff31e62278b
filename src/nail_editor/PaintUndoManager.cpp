#include "nail_editor/PaintUndoManager.h"

#include <algorithm>

#include <zlib.h>

#include "design/MakingOf.h"
#include "nail_editor/FingerSceneManager.h"
#include "nail_editor/paint/BitmapBrushesTools.h"
#include "nail_editor/paint/StrokeSteps.h"
#include "nail_editor/paint/VectorBrushesTools.h"
#include "platform/Application.h"
#include "platform/FileSystem.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace lacquerly {
namespace {

// Snapshots are written at zlib's fastest level: a nail canvas is mostly runs of one colour
// and shrinks many times over even so, while a stroke's release stays quick.
std::vector<std::uint8_t> Deflate(const std::vector<std::uint8_t>& bytes) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<std::uint8_t> packed(size);
    if (compress2(packed.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), Z_BEST_SPEED) != Z_OK)
        return {};
    packed.resize(size);
    return packed;
}

// The canvas of `expected` bytes from a snapshot file; none when the file is torn or damaged
// (zlib checks its own checksum) or holds a canvas of another size.
std::optional<std::vector<std::uint8_t>> Inflate(const std::vector<std::uint8_t>& packed, std::size_t expected) {
    std::vector<std::uint8_t> bytes(expected);
    uLongf size = static_cast<uLongf>(expected);
    if (uncompress(bytes.data(), &size, packed.data(), static_cast<uLong>(packed.size())) != Z_OK || size != expected)
        return std::nullopt;
    return bytes;
}

}  // namespace

// --- Creation -------------------------------------------------------------------------------

void PaintUndoManager::RegisterMethods() {
    Method("UndoLastStep", &PaintUndoManager::UndoLastStep);
    Method("RedoLastStep", &PaintUndoManager::RedoLastStep);
    Method("ClearSteps", &PaintUndoManager::ClearSteps);
}

void PaintUndoManager::Awake() {
    steps.clear();
    redoSteps.clear();
    snapshots_.clear();
    if (!paintEngine) {
        paintEngine = gameObject().GetComponent<Tintwork>();
        if (paintEngine) {
            paintEngine->undoEnabled = true;
            paintEngine->undoController = this;
        } else {
            platform::Log::Error("TWK: PaintUndoManger Cant find paint engine!");
        }
    }
    const std::string folder = CacheFolder();
    // A link in the folder's place would have the snapshots written, and emptied, wherever
    // it points: the link goes (what it points to stays) and a folder of our own is made.
    if (platform::FileSystem::IsLink(folder)) {
        platform::Log::Warning("TWK: " + folder + " is a link; it is replaced by a folder of the game's own");
        platform::FileSystem::DeleteLink(folder);
    }
    if (platform::FileSystem::Exists(folder)) EmptyCacheFolder();
    // Also narrows a folder an older version left readable by others.
    platform::FileSystem::CreatePrivateDirectories(folder);
}

// The snapshots show a canvas that ends with the scene: nothing of them is left behind.
void PaintUndoManager::OnDestroy() { EmptyCacheFolder(); }

std::string PaintUndoManager::CacheFolder() { return platform::Application::persistentDataPath() + kCacheFolderName; }

void PaintUndoManager::EmptyCacheFolder() {
    const std::string folder = CacheFolder();
    if (platform::FileSystem::Exists(folder)) platform::FileSystem::EmptyDirectory(folder);
}

// --- The stacks -----------------------------------------------------------------------------

void PaintUndoManager::AddStep(UStepPtr step) {
    if (!step) {
        platform::Log::Info("TWK: ERROR IN ADDING NEW STEP!");
        return;
    }
    if (step->madeAt == 0) step->madeAt = MakingOf::Now();
    if (steps.size() >= static_cast<std::size_t>(std::max<std::int32_t>(stackDepth, 0))) {
        stackFull = true;
        platform::Log::Info("TWK: StackFull");
        return;
    }
    PushStep(std::move(step));
}

void PaintUndoManager::ClearSteps() {
    steps.clear();
    redoSteps.clear();
    snapshots_.clear();
    cachedFileNumber_ = 0;
    cachedBytes_.clear();
    stackFull = false;
    EmptyCacheFolder();
}

bool PaintUndoManager::IsPaintStep(const UStep& step) { return step.type >= 0; }

void PaintUndoManager::PushStep(UStepPtr step) {
    const bool paint = IsPaintStep(*step);
    steps.push_back(std::move(step));
    snapshots_.emplace_back();
    if (paint) TakeSnapshotIfDue();
}

UStepPtr PaintUndoManager::PopStep() {
    UStepPtr step = std::move(steps.back());
    steps.pop_back();
    // The snapshot showed the canvas with this step on it; once the step is off the stack
    // the steps below may change, so it can never be used again.
    DropSnapshot(snapshots_.back());
    snapshots_.pop_back();
    return step;
}

// --- Undo and redo --------------------------------------------------------------------------

void PaintUndoManager::UndoLastStep() {
    if (doingWork || steps.empty()) return;
    doingWork = true;
    UStepPtr step = PopStep();
    if (!IsPaintStep(*step)) FingerSceneManager::UndoDecorationStep(*step);
    else if (paintEngine) Replay();
    else platform::Log::Warning("TWK: no paint engine to repaint the canvas on");
    doingWork = false;
    redoSteps.push_back(std::move(step));
}

void PaintUndoManager::RedoLastStep() {
    if (doingWork || redoSteps.empty()) return;
    doingWork = true;
    UStepPtr step = std::move(redoSteps.back());
    redoSteps.pop_back();
    if (!IsPaintStep(*step)) {
        FingerSceneManager::RedoDecorationStep(*step);
        PushStep(std::move(step));
        doingWork = false;
        return;
    }
    if (!paintEngine) {
        doingWork = false;
        return;
    }
    UStep current;
    current.SetStepPropertiesFromEngine(*paintEngine);
    stampBytesOf_ = paintEngine->customBrush;
    patternBytesOf_ = paintEngine->pattenTexture;
    platform::Log::Info("Redo STEP EXEC");
    PaintStep(*step, true);
    paintEngine->UpdateTexture();
    PushStep(std::move(step));
    RestoreBrush(current);
    isImmediateDraw = false;
    doingWork = false;
}

// --- Replay ---------------------------------------------------------------------------------

void PaintUndoManager::Replay() {
    Tintwork& paint = *paintEngine;
    UStep current;
    current.SetStepPropertiesFromEngine(paint);
    stampBytesOf_ = paint.customBrush;
    patternBytesOf_ = paint.pattenTexture;

    const std::size_t first = RestoreCanvasBase();
    const int n = static_cast<int>(steps.size() - first);
    numberOfStepsSinceLastSnapshot = n;
    platform::Log::Info("NUM OF STEPS SINCE LAST SNAP " + std::to_string(n));
    if (n == 0) {
        platform::Log::Info("NO UNDO WITH SC");
    } else {
        for (int i = 0; i < n; ++i) platform::Log::Info("Add to tmp stack!");
        platform::Log::Info("UNDO WITH SC");
        platform::Log::Info("tmpStack: " + std::to_string(n));
    }
    for (std::size_t i = first; i < steps.size(); ++i) PaintStep(*steps[i], false);

    paint.MarkWholeCanvasChanged();
    paint.UpdateTexture();
    RestoreBrush(current);
    isImmediateDraw = false;
}

std::size_t PaintUndoManager::RestoreCanvasBase() {
    for (std::size_t i = snapshots_.size(); i-- > 0;)
        if (snapshots_[i].fileNumber != 0 && LoadSnapshot(snapshots_[i])) return i + 1;
    paintEngine->CopyUndoPixels(paintEngine->pixels);
    return 0;
}

// Paints one step exactly as the live stroke or stamp painted it.
void PaintUndoManager::PaintStep(const UStep& step, bool redoing) {
    step.SetPropertiesFromStep(*paintEngine);
    switch (step.type) {
        case 0:
        case 1:
        case 4: PaintStroke(step, redoing); break;
        case 3: RepeatSticker(step); break;
        default: break;  // flood-fill strokes paint nothing live, so they repaint nothing
    }
}

// A stroke: each recorded point through the engine's own stroke step, starting afresh where
// the live stroke did, so that it comes back exactly as it was painted.
void PaintUndoManager::PaintStroke(const UStep& step, bool redoing) {
    Tintwork& paint = *paintEngine;
    if (step.type == 0) {
        if (redoing && step.brushMode == BrushProperties::Default) platform::Log::Info("DEF-R MODE");
        ReadStamp(step.brushTexture);
    } else if (step.drawMode == DrawMode::Pattern || step.brushMode == BrushProperties::Pattern) {
        ReadPattern(step.patternTexture);
    }
    StrokeSteps::PaintStrokePoints(paint, step.drawCoordinates, step.freshStarts, 0, step.drawCoordinates.size());
}

void PaintUndoManager::RepeatSticker(const UStep& step) {
    Tintwork& paint = *paintEngine;
    platform::Log::Info("TWK: sticker again with draw mode " + ToString(paint.drawMode) + ", brush mode " +
                        ToString(paint.brushMode));
    ReadStamp(step.brushTexture);
    paint.ImmediateDraw(step.immediateDrawPoint.get());
    paint.drawMode = step.prevDrawMode;
    paint.brushMode = step.prevBrushMode;
    isImmediateDraw = true;
}

// The engine gets back the brush of the moment the control was pressed; its stamp and
// pattern bytes are read again when a repainted step left another image's bytes in them.
void PaintUndoManager::RestoreBrush(const UStep& current) {
    Tintwork& paint = *paintEngine;
    current.SetPropertiesFromStep(paint);
    if (paint.drawMode == DrawMode::CustomBrush && paint.customBrush && stampBytesOf_ != paint.customBrush) {
        paint.ReadCurrentCustomBrush();
        stampBytesOf_ = paint.customBrush;
    }
    if (current.patternTexture && patternBytesOf_ != current.patternTexture) ReadPattern(current.patternTexture);
}

void PaintUndoManager::ReadPattern(const platform::TexturePtr& pattern) {
    if (!pattern) return;
    paintEngine->ReadCurrentCustomPattern(pattern);
    patternBytesOf_ = pattern;
}

void PaintUndoManager::ReadStamp(const platform::TexturePtr& stamp) {
    paintEngine->customBrush = stamp;
    paintEngine->ReadCurrentCustomBrush();
    stampBytesOf_ = stamp;
}

// --- Snapshots ------------------------------------------------------------------------------

int PaintUndoManager::snapshotCount() const {
    int count = 0;
    for (const Snapshot& s : snapshots_) count += s.fileNumber != 0;
    return count;
}

// The canvas is saved once kStepsPerSnapshot paint steps lie above the newest snapshot. At
// this moment the canvas is exactly the stack painted in order: the step just pushed has
// been painted, by the live stroke, the sticker stamp or the redo.
void PaintUndoManager::TakeSnapshotIfDue() {
    if (!paintEngine || !paintEngine->CoversCanvas(paintEngine->pixels)) return;
    int paintStepsAbove = 0;
    for (std::size_t i = steps.size(); i-- > 0;) {
        if (snapshots_[i].fileNumber != 0) break;
        paintStepsAbove += IsPaintStep(*steps[i]);
    }
    if (paintStepsAbove < kStepsPerSnapshot) return;
    const std::vector<std::uint8_t> packed = Deflate(paintEngine->pixels);
    if (packed.empty()) {
        platform::Log::Warning("TWK: cannot compress a canvas snapshot; the undo repaints from an older one");
        return;
    }
    const int number = nextFileNumber_++;
    if (!platform::FileSystem::WriteFile(SnapshotPath(number), packed, platform::FileAccess::Private)) return;
    snapshots_.back().fileNumber = number;
    cachedFileNumber_ = number;
    cachedBytes_ = paintEngine->pixels;
}

void PaintUndoManager::DropSnapshot(Snapshot& snapshot) {
    if (snapshot.fileNumber == 0) return;
    platform::FileSystem::DeleteFile(SnapshotPath(snapshot.fileNumber));
    if (cachedFileNumber_ == snapshot.fileNumber) {
        cachedFileNumber_ = 0;
        cachedBytes_.clear();
    }
    snapshot.fileNumber = 0;
}

// False when the snapshot cannot be read or does not fit this canvas; the replay then
// starts from an older one.
bool PaintUndoManager::LoadSnapshot(const Snapshot& snapshot) {
    Tintwork& paint = *paintEngine;
    if (cachedFileNumber_ != snapshot.fileNumber) {
        auto bytes = ReadSnapshotFile(snapshot.fileNumber);
        if (!bytes) {
            platform::Log::Warning("TWK: canvas snapshot " + std::to_string(snapshot.fileNumber) +
                                   " is missing or damaged; repainting from an older one");
            return false;
        }
        cachedFileNumber_ = snapshot.fileNumber;
        cachedBytes_ = std::move(*bytes);
    }
    if (cachedBytes_.size() != paint.ByteCount()) return false;
    paint.pixels = cachedBytes_;
    paint.MarkWholeCanvasChanged();
    return true;
}

std::optional<std::vector<std::uint8_t>> PaintUndoManager::ReadSnapshotFile(int fileNumber) const {
    if (!paintEngine) return std::nullopt;
    auto packed = platform::FileSystem::ReadFile(SnapshotPath(fileNumber));
    if (!packed) return std::nullopt;
    return Inflate(*packed, paintEngine->ByteCount());
}

std::optional<std::vector<std::uint8_t>> PaintUndoManager::ReadSnapshot(std::size_t stepIndex) const {
    if (stepIndex >= snapshots_.size() || snapshots_[stepIndex].fileNumber == 0) return std::nullopt;
    return ReadSnapshotFile(snapshots_[stepIndex].fileNumber);
}

std::string PaintUndoManager::SnapshotPath(int fileNumber) const {
    return CacheFolder() + "/" + std::to_string(fileNumber) + ".bytes";
}

}  // namespace lacquerly
