/*
 * Lays out a container's children along one axis, chosen by `isVertical`. SetSizeAndChildern
 * starts a coroutine by its registered name, which waits for the end of the frame and then calls
 * LayOut. LayOut measures the first child, sizes the container from that, and places each child
 * from the positive end towards the negative.
 */
#include "shell/DynamicContentSize.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace lacquerly {

void DynamicContentSize::RegisterMethods() {
    Method("SetSizeAndChildern", &DynamicContentSize::SetSizeAndChildern);
    RoutineMethod("LayOutAtEndOfFrame", &DynamicContentSize::LayOutAtEndOfFrame);
}

void DynamicContentSize::SetSizeAndChildern() { StartCoroutine("LayOutAtEndOfFrame"); }

platform::Routine DynamicContentSize::LayOutAtEndOfFrame() {
    co_await platform::EndOfFrame();
    LayOut();
}

void DynamicContentSize::LayOut() {
    platform::GameObject& container = gameObject();
    const int n = container.childCount();
    // An empty container keeps its size, and there is no first child to measure.
    if (n == 0) return;
    platform::Transform& box = container.transform();
    const int axis = isVertical ? 1 : 0;
    const int across = 1 - axis;

    // The container first shrinks to 1 along the axis so that a first child stretched to
    // it reports its own size, not the container's.
    glm::vec2 size = box.size();
    size[axis] = 1.0f;
    box.SetSize(size);
    platform::Transform& first = container.GetChild(0)->transform();
    first.localScale = glm::vec3(1.0f);
    itemSize = first.size()[axis];

    const float length = itemSpacing * static_cast<float>(n + 1) + itemSize * static_cast<float>(n);
    size[axis] = length;
    box.SetSize(size);

    // Positions are centres measured from the container's middle. Three items of 100 with spacing
    // 10 give a length of 340, so the first sits at 170 - 10 - 50 = 110 and the next two at 0 and
    // -110.
    float at = length / 2.0f - itemSpacing - itemSize / 2.0f;
    for (int i = 0; i < n; ++i) {
        platform::Transform& item = container.GetChild(i)->transform();
        item.localScale = glm::vec3(1.0f);
        glm::vec2 itemRect;
        itemRect[axis] = itemSize;
        itemRect[across] = size[across];
        item.SetSize(itemRect);
        glm::vec3 position(0.0f);
        position[axis] = at;
        item.localPosition = position;
        at -= itemSpacing + itemSize;
    }
}

}  // namespace lacquerly
