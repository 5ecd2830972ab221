#pragma once
// Templates of the popups around a level's end and the shop: the unlock-background
// popup, the reward popup, the shop and the single-pack offers.
#include <string>

namespace engine {
class Templates;
}

namespace game {

void RegisterMetaPopups(engine::Templates& templates, const std::string& folder = "Popups");

}  // namespace game
