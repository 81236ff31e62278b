#pragma once
// Sits on "PaintEngine": the soft brush loop plays while a stroke is putting paint on the
// nail and fades out once it stops. A finger held still, or between two frames of a quick
// stroke, keeps it for a moment (`holdSeconds`), so the sound does not stutter.
#include "nail_editor/paint/Tintwork.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace lacquerly {

class BrushSound : public platform::Component {
public:
    platform::Ref<Tintwork> paintEngine;  // none: the Tintwork on this object
    float holdSeconds = 0.12f;

    void Awake() override;
    // After the paint engine's Update, which paints this frame's stroke.
    void LateUpdate() override;
    void OnDisable() override;

private:
    float sincePainted_ = 1e9f;
};

}  // namespace lacquerly
