#pragma once
// Base of every component that draws. The renderer walks the active tree in sibling order
// (parents before children, later siblings on top) and, on each object, calls Draw on its
// enabled graphics, then draws the children between BeginChildren and EndChildren (masks
// use these to clip what lies below them).
#include <glm/vec4.hpp>

#include "platform/Component.h"
#include "platform/RenderContext.h"

namespace platform {

class Graphic : public Component {
public:
    glm::vec4 color{1.0f};

    virtual void Draw(RenderContext& /*context*/) {}
    // True when what Draw draws this frame hides every pixel of the view (an opaque picture
    // over all of it): nothing drawn before it can be seen. False when unsure.
    virtual bool HidesView(RenderContext& /*context*/) { return false; }
    virtual void BeginChildren(RenderContext& /*context*/) {}
    virtual void EndChildren(RenderContext& /*context*/) {}
};

}  // namespace platform
