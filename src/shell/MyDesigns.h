#pragma once
// "My designs": the main menu's pop-up of the kept designs, a scrolling grid of thumbnails,
// the last changed first. A tap on a thumbnail opens that design in the hand scene as the
// design in progress; its delete control asks first ("Delete this design?").
//
// Rules:
// - The grid is filled from the store each time the pop-up opens and after a delete: one
//   copy of cellTemplate per design (its root's Button opens the design, the RawImage of its
//   child "Thumbnail" shows the thumbnail, its child "Delete" has the delete Button). The grid's content is
//   sized to its rows, so the scroll view reaches the last one.
// - Nothing leaves the album without the player's yes, nor is an unkept design in progress
//   replaced by an opened one; a design that cannot be opened is said so, and stays.
// - countText reads "N of 60"; emptyNote shows while the album is empty.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Text.h"

namespace lacquerly {

class MyDesigns : public platform::Component {
public:
    static constexpr const char* kObjectName = "PopUpMyDesigns";

    // --- Scene-editor fields
    platform::Ref<platform::GameObject> grid;          // the scroll content, with a GridLayoutGroup
    platform::Ref<platform::GameObject> cellTemplate;  // a prefab, copied once per design
    platform::Ref<platform::Text> countText;
    platform::Ref<platform::GameObject> emptyNote;
    int columns = 3;

    // Opens the pop-up (this component's object), filled.
    void Open();
    void Refresh();
    // Asks first when the design in progress has work on it that the album does not hold
    // (the hand scene's way back to the hand choice keeps it).
    void OpenDesign(const std::string& id);
    void OpenNow(const std::string& id);
    void AskToDelete(const std::string& id);

    // The designs shown, in grid order.
    const std::vector<std::string>& shownIds() const { return shown_; }

    void RegisterMethods() override;

private:
    std::vector<std::string> shown_;
};

}  // namespace lacquerly
