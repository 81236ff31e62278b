/*
 * Rebuilds a pop-up grid from the album in the store and carries out what the cells' buttons ask
 * for. Refresh clears the old cells, makes the new ones and ties each button to a design id, not
 * to a place in the grid. A tap then runs OpenDesign, which may ask first, and OpenNow, which
 * loads the design, makes it the design in progress and changes scene. A delete runs through
 * AskToDelete and back to Refresh.
 */
#include "shell/MyDesigns.h"

#include <algorithm>
#include <cmath>

#include "design/DesignInProgress.h"
#include "design/DesignStore.h"
#include "platform/Button.h"
#include "platform/GridLayoutGroup.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/ScrollRect.h"
#include "shell/MenuManager.h"

namespace lacquerly {

void MyDesigns::RegisterMethods() {
    Method("Open", &MyDesigns::Open);
    Method("Refresh", &MyDesigns::Refresh);
}

void MyDesigns::Open() {
    MenuManager* menus = MenuManager::OfScene();
    if (!menus) return;
    menus->ShowPopUpMenu(&gameObject());
    Refresh();
    // The newest at the top, wherever the list was left.
    if (platform::GameObject* view = grid ? grid->parent() : nullptr)
        if (auto* scroll = view->GetComponent<platform::ScrollRect>()) scroll->SetVerticalNormalizedPosition(1.0f);
}

void MyDesigns::Refresh() {
    if (!grid || !cellTemplate) {
        platform::Log::Warning("MyDesigns: no grid or cell template to show the designs in");
        return;
    }
    // Switched off at once, so that the layout skips them before they go at the frame's end.
    for (int i = grid->childCount() - 1; i >= 0; --i) {
        platform::GameObject* old = grid->GetChild(i);
        old->SetActive(false);
        platform::GameObject::Destroy(old);
    }
    // Cleared only past the check above, so a missing grid or template leaves the former ids in
    // place.
    shown_.clear();

    const std::vector<AlbumEntry> album = DesignStore::List(/*withThumbnails=*/true);
    for (const AlbumEntry& entry : album) {
        platform::GameObject* cell = platform::GameObject::Instantiate(*cellTemplate, grid.get());
        cell->name = "Design" + std::to_string(shown_.size());
        cell->SetActive(true);
        platform::GameObject* thumbnail = cell->FindChild("Thumbnail");
        if (auto* picture = thumbnail ? thumbnail->GetComponent<platform::RawImage>() : nullptr)
            picture->texture = entry.index.thumbnail;
        // The click comes after album, a local, is gone, so the handlers hold their own copy of
        // the id. They test self because the component may be gone by then too.
        const std::string id = entry.id;
        if (auto* open = cell->GetComponent<platform::Button>())
            open->onClick.AddListener([self = platform::Ref<MyDesigns>(this), id] {
                if (self) self->OpenDesign(id);
            });
        platform::GameObject* remove = cell->FindChild("Delete");
        if (auto* button = remove ? remove->GetComponent<platform::Button>() : nullptr)
            button->onClick.AddListener([self = platform::Ref<MyDesigns>(this), id] {
                if (self) self->AskToDelete(id);
            });
        shown_.push_back(id);
    }

    if (auto* layout = grid->GetComponent<platform::GridLayoutGroup>()) {
        const int count = static_cast<int>(shown_.size());
        // Rounds up: 7 designs in 3 columns give (7 + 2) / 3 = 3 rows, and none give 0. The max
        // keeps a zero column count from being the divisor.
        const int rows = (count + columns - 1) / std::max(1, columns);
        // Three rows take three cell heights but two gaps; for an empty album the max keeps the
        // gap count at 0 instead of -1.
        const float height = layout->padding.top + layout->padding.bottom + rows * layout->cellSize.y +
                             static_cast<float>(std::max(0, rows - 1)) * layout->spacing.y;
        // Never shorter than the view: the scroll view holds short contents at the top.
        const platform::GameObject* view = grid->parent();
        const float viewHeight = view ? view->transform().sizeDelta.y : 0.0f;
        grid->transform().SetSize({grid->transform().sizeDelta.x, std::max(height, viewHeight)});
        layout->SetLayoutNow();
    }
    if (countText) countText->text = std::to_string(shown_.size()) + " of " + std::to_string(DesignStore::kMostDesigns);
    if (emptyNote) emptyNote->SetActive(shown_.empty());
}

void MyDesigns::OpenDesign(const std::string& id) {
    MenuManager* menus = MenuManager::OfScene();
    // Back from the hand to the hand choice, the design on the hand is still there.
    if (menus && DesignInProgress::WorkAtRisk()) {
        menus->Ask("Open this design?",
                   "The design on your hand is not in My designs. Open this one instead and let that one go?",
                   [self = platform::Ref<MyDesigns>(this), id] {
                       if (self) self->OpenNow(id);
                   });
        return;
    }
    OpenNow(id);
}

void MyDesigns::OpenNow(const std::string& id) {
    MenuManager* menus = MenuManager::OfScene();
    // Loaded before anything is replaced: on failure the method returns without reaching
    // DesignInProgress::Open.
    const std::optional<StoredDesign> design = DesignStore::Open(id);
    if (!design) {
        // DesignStore has logged why; the design stays in the album for a later try.
        if (menus) menus->ShowPopUpMessage("Sorry", "This design could not be opened.");
        Refresh();
        return;
    }
    // Set before the scene change is asked for, so that the hand scene has this design to start
    // from.
    DesignInProgress::Open(id, *design);
    platform::Log::Info("MyDesigns: opened design " + id);
    if (menus) menus->LoadSceneWithTransition("GameplayHand");
}

void MyDesigns::AskToDelete(const std::string& id) {
    MenuManager* menus = MenuManager::OfScene();
    if (!menus) return;
    menus->Ask("Delete this design?", "It goes from My designs for good.", [self = platform::Ref<MyDesigns>(this), id] {
        // The album and the design in progress are both told even if the pop-up is gone by the
        // time of the yes; only the redraw needs it.
        DesignStore::Delete(id);
        DesignInProgress::AlbumDesignDeleted(id);
        if (self) self->Refresh();
    });
}

}  // namespace lacquerly
