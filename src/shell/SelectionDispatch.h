#pragma once
// The selection pop-up's dispatch table: which editor operation a pressed item goes to, by
// the lower-cased name of the catalogue group shown.
//
//   "glitterynailpolish", "patterns", "stickers"  PaintSetUp (nail scene)
//   "decals", "rhinestones"                         FingerSceneManager (nail scene)
//   "rings", "bracelets"                            HandSceneManager (hand scene)
//   "tattoos"                                       TattooControll (hand scene)
//
// Each editor adds its own rows where it lives (the shell knows none of the editors). A row
// names its group and a binder: when a scene's SelectionManager starts, the binder looks up
// the row's target in that scene and gives the operation to call with the item index, or an
// empty operation when the scene has no such target.
//
//   SelectionDispatch::AddRow("stickers",
//       SelectionDispatch::ComponentOn<PaintSetUp>("PaintSetUpManager", &PaintSetUp::DrawSticker));
//
// Rules: names are stored lower-cased; adding a row for a name that has one replaces it, so
// a scene file may add its rows every time it builds.
#include <functional>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Object.h"

namespace lacquerly {

class SelectionDispatch {
public:
    using Operation = std::function<void(int itemIndex)>;
    using Binder = std::function<Operation()>;

    struct Row {
        std::string groupName;  // lower case
        Binder bind;
    };

    static void AddRow(const std::string& groupName, Binder bind);
    static void RemoveRow(const std::string& groupName);
    // The row for a lower-cased group name, or nullptr.
    static const Row* Find(const std::string& lowerCaseName);
    static const std::vector<Row>& rows();
    static void ClearForTests();

    static std::string ToLower(std::string text);

    // A binder for `T::fn(int)` on the component T of the object found by name or path
    // (GameObject::Find) in the scene that starts.
    template <class T>
    static Binder ComponentOn(std::string objectNameOrPath, void (T::*fn)(int)) {
        return [objectNameOrPath, fn]() -> Operation {
            platform::GameObject* object = platform::GameObject::Find(objectNameOrPath);
            T* target = object ? object->GetComponent<T>() : nullptr;
            if (!target) return {};
            return [ref = platform::Ref<T>(target), fn](int index) {
                if (ref) (ref.get()->*fn)(index);
            };
        };
    }

private:
    static std::vector<Row>& table();
};

}  // namespace lacquerly
