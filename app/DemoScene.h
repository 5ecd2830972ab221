#pragma once
// Stand-in scene until the game's own scenes exist: a board and a few cars that
// drive off and come back when clicked.
namespace demo {
void RegisterSprites();
void BuildScene();
}  // namespace demo
