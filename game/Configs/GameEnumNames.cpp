/*
 * Enters two enums in the kit's registry as lists of text and integer pairs, each list under the
 * enum's name as a string. Nothing registers itself at load, so the lists are there only after the
 * function has been called.
 */
#include "game/Configs/GameEnumNames.h"

#include "game/Configs/GameConfigs.h"
#include "game/SO/ShopSO.h"
#include "sdk/Attributes/EnumList.h"

namespace game {

// The integers are cast from the enum members, so renumbering an enum carries over by itself. The
// texts are typed by hand: a new member has to be added here too, and the compiler does not notice
// when it is left out or misspelt.
void RegisterGameEnumNames() {
    using ZorvanSdk::EnumNames;
    EnumNames::Register("ShopItemKey", {{"None", static_cast<int>(ShopItemKey::None)},
                                        {"NoAds", static_cast<int>(ShopItemKey::NoAds)},
                                        {"Coin1", static_cast<int>(ShopItemKey::Coin1)},
                                        {"Coin2", static_cast<int>(ShopItemKey::Coin2)},
                                        {"Coin3", static_cast<int>(ShopItemKey::Coin3)},
                                        {"Coin4", static_cast<int>(ShopItemKey::Coin4)},
                                        {"Coin5", static_cast<int>(ShopItemKey::Coin5)},
                                        {"Coin6", static_cast<int>(ShopItemKey::Coin6)},
                                        {"StarterPack", static_cast<int>(ShopItemKey::StarterPack)},
                                        {"JustFun", static_cast<int>(ShopItemKey::JustFun)},
                                        {"CompactBundle", static_cast<int>(ShopItemKey::CompactBundle)},
                                        {"SedanBundle", static_cast<int>(ShopItemKey::SedanBundle)},
                                        {"SUVBundle", static_cast<int>(ShopItemKey::SUVBundle)},
                                        {"LimousineBundle", static_cast<int>(ShopItemKey::LimousineBundle)},
                                        {"PresidentialBundle", static_cast<int>(ShopItemKey::PresidentialBundle)},
                                        {"SafetyNetBundle", static_cast<int>(ShopItemKey::SafetyNetBundle)}});
    // GameState also has a table in GameConfigs.cpp; the two lists are separate and have to be
    // kept in step.
    EnumNames::Register("GameState", {{"None", static_cast<int>(GameState::None)},
                                      {"Ingame", static_cast<int>(GameState::Ingame)},
                                      {"Home", static_cast<int>(GameState::Home)}});
}

}  // namespace game
