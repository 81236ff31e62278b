#pragma once
// Sizes a container to its children and lays them out in a centred row or column, with one
// spacing before the first child, between children and after the last. Every child takes
// the size of the first along the layout axis and the container's size across it.
// Horizontal rows start at the right end; vertical columns start at the top.
#include "platform/Component.h"

namespace lacquerly {

class DynamicContentSize : public platform::Component {
public:
    bool isVertical = true;
    float itemSpacing = 10.0f;
    float itemSize = 0.0f;  // set by the layout from the first child

    void RegisterMethods() override;
    // Lays the container out at the end of the current frame, when its children are in.
    void SetSizeAndChildern();

private:
    platform::Routine LayOutAtEndOfFrame();
    void LayOut();
};

}  // namespace lacquerly
