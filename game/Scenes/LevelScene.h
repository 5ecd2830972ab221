#pragma once
// The desktop game's two scenes until the loading and home screens exist: "Loading"
// loads the player record (and, when asked, moves it to a chosen level), then "Game"
// holds the lot, the passenger queue, the screen stack and the scene shell, and goes
// straight into the current level.
namespace game {

class Autoplay;
class GameVariables;

struct LevelSceneOptions {
    int level = 0;          // above 0: play this level (saved as the current one)
    bool autoplay = false;  // add the autoplay tool
    bool solve = false;     // the autoplay tool replays the level solver's tap order
    int count = 1;          // levels the autoplay plays in a row
    bool rewarded = false;  // the autoplay presses x2 (a rewarded video) on the win popup
};

// The scene builders; the loading scene opens "Game" once the record is loaded.
void BuildLoadingScene(GameVariables& vars, const LevelSceneOptions& options);
void BuildGameScene(GameVariables& vars, const LevelSceneOptions& options);

// The autoplay tool of the running game scene, or null.
Autoplay* CurrentAutoplay();

}  // namespace game
