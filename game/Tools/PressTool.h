#pragma once
// The --press test tool: presses UI widgets by path, in order, as a player would (a real
// click through the injected pointer), each once it exists, is active and is what the
// pointer hits at its centre. One not found within kMaxWaitFrames ends the run with
// "press: PATH not found", as does one still waiting when the run ends. While a level's
// start popup is still due, nothing is pressed: it would open under the click.
#include <string>
#include <vector>

#include "platform/engine/Object.h"

namespace game {

class PressTool : public engine::Component {
public:
    static constexpr int kMaxWaitFrames = 600;

    // The run's presses (the option adds them before the tool is made).
    static void Add(std::string path);
    // A typing step: sets TEXT into the input field at PATH once it is active.
    static void AddType(std::string path, std::string text);
    static const std::vector<std::string>& Paths();
    // After the run: prints the line for a press still waiting; false when one failed.
    static bool FinishRun();
    static void Reset();

    void Awake() override;
    void Update() override;
};

}  // namespace game
