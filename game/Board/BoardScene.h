#pragma once
// The desktop game's board scene: the lot of one level, ready to be tapped.
namespace engine {
class AppOptions;
}

namespace game {

// Registers "--level N" (the level the board scene opens, 1 by default).
void AddBoardOptions(engine::AppOptions& options);
// The level chosen on the command line.
int BoardSceneLevel();

// Builds the scene objects in the active scene: camera, lot, managers, and a starter
// that opens `level` on the first frame (the level record loaded, the board set up).
void BuildBoardScene(int level);

}  // namespace game
