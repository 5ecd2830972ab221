#pragma once
// The game's enums in the kit's enum-name registry (the inspector attributes' lists).
namespace game {

void RegisterGameEnumNames();

}  // namespace game
