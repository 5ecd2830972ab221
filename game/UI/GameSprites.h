#pragma once
// Art of the loading, home and collection screens, drawn in code and registered under
// names the screens and the splash tables use. Safe to call more than once.
namespace game {

void EnsureGameSprites();

}  // namespace game
