#pragma once
// One step of the nail scene's undo history: a paint step with the brush settings it was
// painted with and its canvas points, or a decoration step.
//
// Kinds (`type`): 0 stamp stroke, 1 vector stroke (solid or pattern dabs), 2 flood fill,
// 3 sticker stamp, 4 line stroke; -1 decoration added, -2 decoration moved, resized or
// turned, -3 decoration deleted. The game records 0, 1 and 3 for paint.
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "nail_editor/paint/PaintCanvas.h"
#include "nail_editor/paint/PaintModes.h"
#include "platform/Object.h"
#include "platform/Texture2D.h"

namespace platform {
class GameObject;
}

namespace lacquerly {

struct UStep {
    std::int32_t type = 0;
    std::int64_t madeAt = 0;  // ms since 1970 (UTC), set when the history takes the step

    // Kind 3: the engine's modes before the stamp, and the object it was stamped under.
    BrushProperties prevBrushMode = BrushProperties::Default;
    DrawMode prevDrawMode = DrawMode::Default;
    platform::Ref<platform::GameObject> immediateDrawPoint;

    // Captured engine settings.
    BrushProperties brushMode = BrushProperties::Default;
    DrawMode drawMode = DrawMode::Default;
    int brushSize = 0;
    platform::TexturePtr brushTexture;    // the engine's customBrush
    platform::TexturePtr patternTexture;  // the engine's pattenTexture
    bool useAdditiveColors = false;
    bool canDrawOnBlack = false;
    bool useLockArea = false;
    bool useCustomBrushAlpha = false;
    bool connectBrushStrokes = false;
    bool useMaskLayerOnly = false;
    bool useTreshold = false;
    bool useMaskImage = false;
    glm::vec4 paintColor{0.0f};  // r, g, b, a in 0..1
    float brushAlphaStrength = 0.0f;
    VectorBrush vectorBrushType = VectorBrush::Circle;
    int brushWidth = 0;   // the engine's customBrushWidth
    int brushHeight = 0;  // the engine's customBrushHeight
    bool isLine = false;
    bool isPatternLine = false;
    int lineEgdeSize = 0;

    // Kinds 0 to 2: one canvas point per frame the held pointer was on the canvas, and the
    // indexes (ascending) of the points where the stroke came back onto the canvas and
    // started afresh instead of joining the point before. Point 0 always starts afresh.
    std::vector<glm::vec2> drawCoordinates;
    std::vector<std::uint32_t> freshStarts;

    // Kinds -1 to -3: the decoration and, for -2, the placement it had before the change.
    glm::vec2 stickerLocalPos{0.0f};
    glm::vec2 stickerSizeDelta{0.0f};
    glm::quat stickerRotation{1.0f, 0.0f, 0.0f, 0.0f};
    platform::Ref<platform::GameObject> sticker;

    // Copies the engine's current settings (above) into the step.
    void SetStepPropertiesFromEngine(const PaintCanvas& engine);
    // Writes the step's settings back into the engine. The stamp and pattern images are
    // set but not read into bytes: replaying a step reads them when it needs them.
    void SetPropertiesFromStep(PaintCanvas& engine) const;
};

using UStepPtr = std::shared_ptr<UStep>;

}  // namespace lacquerly
