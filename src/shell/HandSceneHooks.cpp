/*
 * Finds the hand-scene interface among an object's components by dynamic cast, passing over a
 * component already marked for destruction; a null object gives nullptr.
 */
#include "shell/HandSceneHooks.h"

#include "platform/GameObject.h"

namespace lacquerly {

HandSceneHooks* HandSceneHooks::On(const platform::GameObject* object) {
    if (!object) return nullptr;
    for (const auto& component : object->components())
        if (auto* hooks = dynamic_cast<HandSceneHooks*>(component.get()); hooks && !component->destroyRequested())
            return hooks;
    return nullptr;
}

}  // namespace lacquerly
