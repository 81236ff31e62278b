#pragma once
// What the shell asks of the hand scene's controller. The hand editor builds on the shell,
// so the shell knows the controller only through this interface, which HandSceneManager
// implements next to platform::Component. MenuManager finds it on the object
// "HandSceneManager".
namespace platform {
class GameObject;
}

namespace lacquerly {

class HandSceneHooks {
public:
    virtual ~HandSceneHooks() = default;

    // Gives every nail the current shape and a bare texture (the nail-shape change).
    virtual void ResetNailShapesAndTextures() = 0;
    // True when a bracelet is worn: the bracelet image holder is active in the hierarchy.
    virtual bool BraceletWorn() const = 0;
    // Puts the remove mark (xSprite) back on the worn bracelet's item of the selection
    // buttons holder (child indexOfXSprite), which filling the pop-up has just overwritten.
    virtual void ShowBraceletRemoveMark() = 0;

    // The hooks on an object's components, or nullptr.
    static HandSceneHooks* On(const platform::GameObject* object);
};

}  // namespace lacquerly
