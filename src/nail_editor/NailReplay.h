#pragma once
// A nail's making-of record (NailRecord) played back through the paint engine's own stroke
// and stamp steps onto a canvas of its own, with the decorations it had at each step: what
// the time-lapse shows of one nail. Played whole, it gives the nail's canvas byte for byte
// and its decorations as saved.
//
// Rules:
// - The canvas starts as the nail scene's bare nail; each visit grows the lock region on
//   its nail shape's mask as the nail scene does, and a start-over paints it bare again.
// - A step is played in units (a stroke's points, else one unit), in order: Play(step, a, b)
//   plays units [a, b) of it, so a stroke can appear dab by dab.
// - A step that cannot be played (a nail shape the group lacks) is logged and marks the
//   replay failed(); the rest still plays.
// - Needs no scene; main thread (it converts catalogue pictures).
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "design/ContentDataAsset.h"
#include "design/MakingOfRecord.h"
#include "nail_editor/paint/PaintCanvas.h"
#include "platform/Texture2D.h"

namespace lacquerly {

class NailReplay {
public:
    NailReplay(platform::SpritePtr bareNail, ContentDataAssetPtr nailShapes);

    // The bare nail, no decorations.
    void Reset();
    // Units of `step` for pacing a playback: a stroke's points, one for any other step.
    static std::size_t UnitsOf(const MakingStep& step);
    // Units [from, to) of `step`.
    void Play(const MakingStep& step, std::size_t from, std::size_t to);
    void PlayWhole(const MakingStep& step) { Play(step, 0, UnitsOf(step)); }
    void PlayWhole(const NailRecord& record);

    bool failed() const { return failed_; }
    const std::vector<std::uint8_t>& pixels() const { return canvas_.pixels; }
    // The canvas as a texture, brought up to date with what was played since the last call.
    const platform::TexturePtr& Texture();
    NailDecorationList Decorations() const;

private:
    void BeginVisit(int nailShape);
    void PaintStroke(const MakingStep& step, std::size_t from, std::size_t to);
    void Stamp(const MakingStep& step);
    void PlayDecoration(const MakingStep& step);
    void Renumber(const NailDecorationList& list);
    platform::TexturePtr TextureOf(const platform::SpritePtr& picture);

    platform::SpritePtr bareNail_;
    ContentDataAssetPtr nailShapes_;
    PaintCanvas canvas_;
    platform::TexturePtr texture_;
    std::vector<std::pair<int, NailDecorationData>> decorations_;  // by number in the visit
    std::map<const platform::Sprite*, platform::TexturePtr> textures_;
    const platform::Texture2D* stampBytesOf_ = nullptr;
    const platform::Texture2D* patternBytesOf_ = nullptr;
    bool failed_ = false;
};

}  // namespace lacquerly
