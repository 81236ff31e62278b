/*
 * Fits the item grid to the catalogue group being shown. The group's first picture selects the
 * square or the wide cells, the slots and insets of the items follow from that, and the holder is
 * then sized from the number of active items. Items must therefore be switched on or off before
 * Arrange runs.
 */
#include "shell/SelectionItemsLayout.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RawImage.h"

namespace lacquerly {

bool SelectionItemsLayout::IsWide(const platform::SpritePtr& picture) {
    if (!picture || !picture->texture) return false;
    // An empty rect stands for the whole texture, so the texture's own size is measured instead.
    const bool whole = picture->rect.Empty();
    const float width = whole ? static_cast<float>(picture->texture->width()) : picture->rect.width;
    const float height = whole ? static_cast<float>(picture->texture->height()) : picture->rect.height;
    // A picture 320 by 200 is just wide, since 1.6 * 200 = 320. The height test keeps a zero-sized
    // picture from passing as 0 >= 0.
    return height > 0.0f && width >= kWideAspect * height;
}

void SelectionItemsLayout::Arrange(const ContentDataAsset& group) {
    auto* grid = gameObject().GetComponent<platform::GridLayoutGroup>();
    if (!grid) {
        platform::Log::Warning("SelectionItemsLayout: '" + gameObject().path() + "' has no grid layout");
        return;
    }
    wideShown_ = !group.content.empty() && IsWide(group.content.front());
    const Cells& cells = shown();
    // At least one column, because the row count below divides by it.
    const int columns = std::max(1, cells.columns);

    const int items = gameObject().childCount() - 1;  // the last child is no item
    int shownItems = 0;
    for (int k = 0; k < items; ++k) {
        platform::GameObject* item = gameObject().GetChild(k);
        if (auto* slot = item->GetComponent<platform::RawImage>()) slot->texture = cells.slot;
        if (auto* picture = item->GetComponent<platform::Image>()) picture->inset = cells.itemInset;
        if (item->activeSelf()) ++shownItems;
    }

    grid->cellSize = cells.size;
    grid->constraint = platform::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = columns;
    // Rounds up: 7 items in 3 columns give (7 + 2) / 3 = 3 rows, and no items give 0.
    const int rows = (shownItems + columns - 1) / columns;
    const float width =
        columns * cells.size.x + (columns - 1) * grid->spacing.x + grid->padding.left + grid->padding.right;
    // With no rows the gap count is held at 0; otherwise the spacing would be subtracted from the
    // padding.
    const float height =
        rows * cells.size.y + std::max(0, rows - 1) * grid->spacing.y + grid->padding.top + grid->padding.bottom;
    transform().SetSize({width, height});
    grid->SetLayoutNow();
}

}  // namespace lacquerly
