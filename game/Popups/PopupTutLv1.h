#pragma once
// The level-1 tutorial's step panel near the top of the in-game canvas: one text per
// step and a closing text. It does not take board taps; its close control destroys it.
#include <string>
#include <vector>

#include "platform/engine/Object.h"

namespace engine {
class Templates;
}

namespace game {

class PopupTutLv1 : public engine::Component {
public:
    std::vector<engine::GameObject*> tutObjs;  // one per step, the closing text last

    static const std::vector<std::string>& StepTexts();

    void Build();
    void Show(int tutIndex);
    void CompleteTut();
    void Hide();
    // The index shown, or -1.
    int Shown() const;
};

// Registers "PopupTutLv1" under folder ("Popups").
void RegisterTutorialPanel(engine::Templates& templates, const std::string& folder);

}  // namespace game
