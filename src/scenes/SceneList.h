#pragma once
// The game's scene list, in build order: the first scene is where the game starts.
namespace scenes {

void RegisterAll();

}  // namespace scenes
