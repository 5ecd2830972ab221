/*
 * Supplies the value and name tables behind IsDefined, EnumFromInt and EnumName, which scan them
 * from front to back. A member that is in the enum but not in its table counts as undefined:
 * EnumFromInt gives nullopt for it and EnumName gives its number. The enum, the count in the
 * header and the row here therefore have to change together.
 */
#include "game/Configs/GameConfigs.h"

namespace game {

// The entries are variadic because the preprocessor splits {None, "None"} at its comma, and
// __VA_ARGS__ joins the pieces again. N must equal the header's count or the definition does not
// match its declaration. If both counts are too high the code still compiles, and the spare
// entries become value 0 with an empty name. The array is built on the first call and shared
// afterwards.
#define CURBSIDE_MEMBERS(E, N, ...)                                 \
    const std::array<EnumMember<E>, N>& EnumTable<E>::Members() {   \
        using enum E;                                               \
        static const std::array<EnumMember<E>, N> kMembers{{__VA_ARGS__}}; \
        return kMembers;                                            \
    }

// None is an ordinary entry, so EnumFromInt<GameState>(-1) yields None, while 2 matches no entry
// and yields nullopt.
CURBSIDE_MEMBERS(GameState, 3, {None, "None"}, {Ingame, "Ingame"}, {Home, "Home"})
CURBSIDE_MEMBERS(EScreen, 4, {Lose, "Lose"}, {Win, "Win"}, {Ingame, "Ingame"}, {Home, "Home"})
CURBSIDE_MEMBERS(ObjectColor, 12, {None, "None"}, {Blue, "Blue"}, {OceanBlue, "OceanBlue"}, {Green, "Green"},
                 {Orange, "Orange"}, {Pink, "Pink"}, {Red, "Red"}, {Purple, "Purple"}, {Yellow, "Yellow"},
                 {Grey, "Grey"}, {Black, "Black"}, {Brown, "Brown"})
CURBSIDE_MEMBERS(CarSize, 3, {Small4Slots, "Small4Slots"}, {Medium6Slots, "Medium6Slots"},
                 {Big10Slots, "Big10Slots"})
CURBSIDE_MEMBERS(Direction, 8, {Top, "Top"}, {TopRight, "TopRight"}, {Right, "Right"}, {DownRight, "DownRight"},
                 {Down, "Down"}, {DownLeft, "DownLeft"}, {Left, "Left"}, {TopLeft, "TopLeft"})
CURBSIDE_MEMBERS(ParkingSpaceStatus, 3, {Lock, "Lock"}, {Empty, "Empty"}, {Busy, "Busy"})
CURBSIDE_MEMBERS(BoosterType, 4, {sorting_guest, "sorting_guest"}, {shuffle_car, "shuffle_car"},
                 {parking_vip, "parking_vip"}, {magnet, "magnet"})
CURBSIDE_MEMBERS(Difficulty, 3, {Normal, "Normal"}, {Hard, "Hard"}, {SuperHard, "SuperHard"})
CURBSIDE_MEMBERS(EarnBy, 3, {Coin, "Coin"}, {Ads, "Ads"}, {Iap, "Iap"})
CURBSIDE_MEMBERS(BgTheme, 5, {None, "None"}, {Restaurant, "Restaurant"}, {Airport, "Airport"}, {Beach, "Beach"},
                 {Cinema, "Cinema"})
CURBSIDE_MEMBERS(BgThemeEvent, 5, {None, "None"}, {Day, "Day"}, {Night, "Night"}, {Halloween, "Halloween"},
                 {Thanksgiving, "Thanksgiving"})
CURBSIDE_MEMBERS(HomeBtnType, 5, {None, "None"}, {Home, "Home"}, {Shop, "Shop"}, {Leaderboard, "Leaderboard"},
                 {Collection, "Collection"})
CURBSIDE_MEMBERS(HomeBtnState, 2, {Lock, "Lock"}, {Unlock, "Unlock"})
CURBSIDE_MEMBERS(KeySound, 17, {None, "None"}, {Car_Hit, "Car_Hit"}, {Car_Run, "Car_Run"},
                 {Guest_Enter, "Guest_Enter"}, {Coin_Cash, "Coin_Cash"}, {Win, "Win"}, {Lose, "Lose"},
                 {Btn_Close, "Btn_Close"}, {Btn_Open, "Btn_Open"}, {Booster_SortingGuest, "Booster_SortingGuest"},
                 {Booster_ShuffleCar, "Booster_ShuffleCar"}, {Booster_Magnet, "Booster_Magnet"},
                 {Booster_Vip_Click, "Booster_Vip_Click"}, {Booster_Vip, "Booster_Vip"},
                 {Booster_Receive, "Booster_Receive"}, {Coin_Receive, "Coin_Receive"}, {Buy_Iap, "Buy_Iap"})
CURBSIDE_MEMBERS(KeyMusic, 2, {None, "None"}, {BGM_Ingame, "BGM_Ingame"})

#undef CURBSIDE_MEMBERS

}  // namespace game
