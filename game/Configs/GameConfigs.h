#pragma once
// The game's enumerations. They are saved and exchanged as their integer values;
// member names go out as text only where analytics or popups want a name.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace game {

enum class GameState : int { None = -1, Ingame = 0, Home = 1 };
enum class EScreen : int { Lose = 0, Win = 1, Ingame = 2, Home = 3 };
enum class ObjectColor : int {
    None = -1,
    Blue = 0,
    OceanBlue = 1,
    Green = 2,
    Orange = 3,
    Pink = 4,
    Red = 5,
    Purple = 6,
    Yellow = 7,
    Grey = 8,
    Black = 9,
    Brown = 10,
};
enum class CarSize : int { Small4Slots = 0, Medium6Slots = 1, Big10Slots = 2 };
// Eight steps clockwise from up.
enum class Direction : int { Top = 0, TopRight = 1, Right = 2, DownRight = 3, Down = 4, DownLeft = 5, Left = 6, TopLeft = 7 };
enum class ParkingSpaceStatus : int { Lock = 0, Empty = 1, Busy = 2 };
// Member names are the analytics item names.
enum class BoosterType : int { sorting_guest = 0, shuffle_car = 1, parking_vip = 2, magnet = 3 };
enum class Difficulty : int { Normal = 0, Hard = 1, SuperHard = 2 };
enum class EarnBy : int { Coin = 0, Ads = 1, Iap = 2 };
enum class BgTheme : int { None = -1, Restaurant = 0, Airport = 1, Beach = 2, Cinema = 3 };
enum class BgThemeEvent : int { None = -1, Day = 0, Night = 1, Halloween = 2, Thanksgiving = 3 };
enum class HomeBtnType : int { None = -1, Home = 0, Shop = 1, Leaderboard = 2, Collection = 3 };
enum class HomeBtnState : int { Lock = 0, Unlock = 1 };

// Sound effects of the audio table.
enum class KeySound : int {
    None = -1,
    Car_Hit = 0,
    Car_Run = 1,
    Guest_Enter = 2,
    Coin_Cash = 3,
    Win = 4,
    Lose = 5,
    Btn_Close = 6,
    Btn_Open = 7,
    Booster_SortingGuest = 8,
    Booster_ShuffleCar = 9,
    Booster_Magnet = 10,
    Booster_Vip_Click = 11,
    Booster_Vip = 12,
    Booster_Receive = 13,
    Coin_Receive = 14,
    Buy_Iap = 15,
};
enum class KeyMusic : int { None = -1, BGM_Ingame = 0 };

// ---- names and range checks ----

template <typename E>
struct EnumMember {
    E value;
    std::string_view name;
};

// Specialised for every enum above (GameConfigs.cpp): the members in declaration order.
template <typename E>
struct EnumTable;

#define CURBSIDE_ENUM_TABLE(E, N)                            \
    template <>                                              \
    struct EnumTable<E> {                                    \
        static const std::array<EnumMember<E>, N>& Members(); \
    };
CURBSIDE_ENUM_TABLE(GameState, 3)
CURBSIDE_ENUM_TABLE(EScreen, 4)
CURBSIDE_ENUM_TABLE(ObjectColor, 12)
CURBSIDE_ENUM_TABLE(CarSize, 3)
CURBSIDE_ENUM_TABLE(Direction, 8)
CURBSIDE_ENUM_TABLE(ParkingSpaceStatus, 3)
CURBSIDE_ENUM_TABLE(BoosterType, 4)
CURBSIDE_ENUM_TABLE(Difficulty, 3)
CURBSIDE_ENUM_TABLE(EarnBy, 3)
CURBSIDE_ENUM_TABLE(BgTheme, 5)
CURBSIDE_ENUM_TABLE(BgThemeEvent, 5)
CURBSIDE_ENUM_TABLE(HomeBtnType, 5)
CURBSIDE_ENUM_TABLE(HomeBtnState, 2)
CURBSIDE_ENUM_TABLE(KeySound, 17)
CURBSIDE_ENUM_TABLE(KeyMusic, 2)
#undef CURBSIDE_ENUM_TABLE

template <typename E>
constexpr int ToInt(E v) {
    return static_cast<std::underlying_type_t<E>>(v);
}

template <typename E>
bool IsDefined(E v) {
    for (const auto& m : EnumTable<E>::Members())
        if (m.value == v) return true;
    return false;
}

// The member for a stored integer, nullopt when no member has it.
template <typename E>
std::optional<E> EnumFromInt(long long v) {
    for (const auto& m : EnumTable<E>::Members())
        if (ToInt(m.value) == v) return m.value;
    return std::nullopt;
}

// The member name; a value without a member reads as its number ("12").
template <typename E>
std::string EnumName(E v) {
    for (const auto& m : EnumTable<E>::Members())
        if (m.value == v) return std::string(m.name);
    return std::to_string(ToInt(v));
}

}  // namespace game
