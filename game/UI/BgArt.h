#pragma once
// The backgrounds' art drawn in code: for every collection key ("restaurant_day", ...)
// a tile "bg_<key>_tile", a preview "bg_<key>_preview" and the seven scenery sprites
// "theme_<key>_<piece>" (root, ground, deco, rootCover, sign, road, bg), plus the two
// splash backgrounds and the logo. Each key has its own colours and landmark.
namespace game {

// Safe to call more than once.
void RegisterBgSprites();

}  // namespace game
