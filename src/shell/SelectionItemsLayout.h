#pragma once
// The selection pop-up's item grid, arranged for the group it shows each time it is filled:
// square items three to a row on square slots, wide items (the bracelets, twice as wide as
// tall) two to a row on wide slots, so that every item fills its cell. The holder is made as
// tall as its rows, so the list scrolls exactly over them.
//
// Rules:
// - On the items holder, with its grid layout. Every child but the last is an item button:
//   its slot (a RawImage, drawn first) and its picture (the Image the fill sets), drawn
//   `itemInset` inside the slot.
// - The group's first picture decides: at least kWideAspect times as wide as tall is wide.
// - Only items that are switched on take a cell; a group without pictures keeps the square
//   cells.
#include <glm/vec2.hpp>

#include "design/ContentDataAsset.h"
#include "platform/Component.h"
#include "platform/GridLayoutGroup.h"
#include "platform/Texture2D.h"

namespace lacquerly {

class SelectionItemsLayout : public platform::Component {
public:
    static constexpr float kWideAspect = 1.6f;

    struct Cells {
        glm::vec2 size{260.0f, 260.0f};
        int columns = 3;
        platform::TexturePtr slot;
        glm::vec2 itemInset{0.0f};
    };
    Cells square;
    Cells wide;

    // Arranges the items for `group` and lays them out now.
    void Arrange(const ContentDataAsset& group);
    // The cells in use since the last Arrange.
    const Cells& shown() const { return wideShown_ ? wide : square; }

    static bool IsWide(const platform::SpritePtr& picture);

private:
    bool wideShown_ = false;
};

}  // namespace lacquerly
