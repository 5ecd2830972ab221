/*
 * Pins the numbers and names of the game's enums, the milestone lists and coin amounts, and the
 * notification rules of the shared variables. The enum tests go through one helper that checks the
 * member table and the conversions in both directions, and a separate test covers numbers that
 * have no member. The last test hands one GameVariables to two listeners and checks that a state
 * change reaches both once, while an event reaches its subscriber on each raise.
 */
#include <gtest/gtest.h>

#include "game/Configs/GameConfigs.h"
#include "game/Configs/GameDefine.h"
#include "game/Configs/GameVariables.h"

using namespace game;

namespace {

// Values are what files and other parts exchange, so each one is pinned.
template <typename E>
void ExpectMembers(std::initializer_list<std::pair<int, const char*>> want) {
    const auto& members = EnumTable<E>::Members();
    // Fatal, because the loop indexes members by the position in the wanted list. The size check
    // also catches a member added to the enum but not listed here.
    ASSERT_EQ(members.size(), want.size());
    size_t i = 0;
    for (const auto& [value, name] : want) {
        SCOPED_TRACE(name);
        // Compared by position, so the table must list its members in the same order as the wanted
        // list.
        EXPECT_EQ(ToInt(members[i].value), value);
        EXPECT_EQ(EnumName(static_cast<E>(value)), name);
        // EnumFromInt returns an optional. An empty one never equals a value, so a refused number
        // fails here too.
        EXPECT_EQ(EnumFromInt<E>(value), static_cast<E>(value));
        ++i;
    }
}

TEST(Vocabulary, EnumValuesAndNames) {
    ExpectMembers<GameState>({{-1, "None"}, {0, "Ingame"}, {1, "Home"}});
    ExpectMembers<EScreen>({{0, "Lose"}, {1, "Win"}, {2, "Ingame"}, {3, "Home"}});
    ExpectMembers<ObjectColor>({{-1, "None"}, {0, "Blue"}, {1, "OceanBlue"}, {2, "Green"}, {3, "Orange"}, {4, "Pink"},
                                {5, "Red"}, {6, "Purple"}, {7, "Yellow"}, {8, "Grey"}, {9, "Black"}, {10, "Brown"}});
    ExpectMembers<CarSize>({{0, "Small4Slots"}, {1, "Medium6Slots"}, {2, "Big10Slots"}});
    ExpectMembers<Direction>({{0, "Top"}, {1, "TopRight"}, {2, "Right"}, {3, "DownRight"}, {4, "Down"}, {5, "DownLeft"},
                              {6, "Left"}, {7, "TopLeft"}});
    ExpectMembers<ParkingSpaceStatus>({{0, "Lock"}, {1, "Empty"}, {2, "Busy"}});
    // These names are lower case with underscores, unlike the other enums, and the comparison is
    // exact.
    ExpectMembers<BoosterType>({{0, "sorting_guest"}, {1, "shuffle_car"}, {2, "parking_vip"}, {3, "magnet"}});
    ExpectMembers<Difficulty>({{0, "Normal"}, {1, "Hard"}, {2, "SuperHard"}});
    ExpectMembers<EarnBy>({{0, "Coin"}, {1, "Ads"}, {2, "Iap"}});
    ExpectMembers<BgTheme>({{-1, "None"}, {0, "Restaurant"}, {1, "Airport"}, {2, "Beach"}, {3, "Cinema"}});
    ExpectMembers<BgThemeEvent>({{-1, "None"}, {0, "Day"}, {1, "Night"}, {2, "Halloween"}, {3, "Thanksgiving"}});
    ExpectMembers<HomeBtnType>({{-1, "None"}, {0, "Home"}, {1, "Shop"}, {2, "Leaderboard"}, {3, "Collection"}});
    ExpectMembers<HomeBtnState>({{0, "Lock"}, {1, "Unlock"}});
    ExpectMembers<KeySound>({{-1, "None"}, {0, "Car_Hit"}, {1, "Car_Run"}, {2, "Guest_Enter"}, {3, "Coin_Cash"},
                             {4, "Win"}, {5, "Lose"}, {6, "Btn_Close"}, {7, "Btn_Open"}, {8, "Booster_SortingGuest"},
                             {9, "Booster_ShuffleCar"}, {10, "Booster_Magnet"}, {11, "Booster_Vip_Click"},
                             {12, "Booster_Vip"}, {13, "Booster_Receive"}, {14, "Coin_Receive"}, {15, "Buy_Iap"}});
    ExpectMembers<KeyMusic>({{-1, "None"}, {0, "BGM_Ingame"}});
}

TEST(Vocabulary, ValuesWithoutMemberAreNumbersAndRefused) {
    // A value without a member is named by its number as text, so the name is never empty here.
    EXPECT_EQ(EnumName(static_cast<Direction>(9)), "9");
    EXPECT_EQ(EnumName(static_cast<ObjectColor>(-2)), "-2");
    EXPECT_FALSE(IsDefined(static_cast<CarSize>(3)));
    EXPECT_TRUE(IsDefined(ObjectColor::None));
    // 8 is one past TopLeft, the last member, as 11 is one past Brown below.
    EXPECT_FALSE(EnumFromInt<Direction>(8).has_value());
    EXPECT_FALSE(EnumFromInt<ObjectColor>(11).has_value());
    // The low 32 bits of this number are all zero. Cutting it down to an int before the lookup
    // would give 0 and accept it as Normal, so the range must be judged on the full value.
    EXPECT_FALSE(EnumFromInt<Difficulty>(1LL << 40).has_value());
}

TEST(Vocabulary, MilestoneLists) {
    EXPECT_EQ(GameDefine::LOG_LEVEL_TRACKING.size(), 37u);
    EXPECT_EQ(GameDefine::LOG_LEVEL_TRACKING.front(), 1);
    EXPECT_EQ(GameDefine::LOG_LEVEL_TRACKING.back(), 100);
    for (int l : {1, 15, 30, 40, 70, 100}) EXPECT_TRUE(GameDefine::Contains(GameDefine::LOG_LEVEL_TRACKING, l)) << l;
    // The list is sparse past 30: 30 and 40 are in it, while 31, 39 and 45 are not.
    for (int l : {0, 31, 39, 45, 101}) EXPECT_FALSE(GameDefine::Contains(GameDefine::LOG_LEVEL_TRACKING, l)) << l;
    // The extra parentheses are needed, since the preprocessor would otherwise split the braced
    // list at its commas into separate macro arguments.
    EXPECT_EQ(GameDefine::LOG_COMPLETE_REWARD_ADS, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(GameDefine::LOG_SHOW_ADS, (std::vector<int>{1, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50}));
    EXPECT_EQ(GameDefine::DEFAULT_COIN, 100);
    EXPECT_EQ(GameDefine::COIN_REVIVE, 3000);
    EXPECT_EQ(GameDefine::COIN_WIN, 200);
}

// Two components handed the same registry see one value; the first real state
// after the initial None always notifies.
TEST(SharedState, OneRegistryIsSharedByReference) {
    GameVariables vars;
    struct Listener {
        explicit Listener(GameVariables& v) : vars(v) {
            // The callback holds this listener's address, so a listener must not be copied or
            // moved, and must outlive any later change of the state.
            vars.gameState.Subscribe([this](const GameState& s) { seen.push_back(s); });
        }
        GameVariables& vars;
        std::vector<GameState> seen;
    };
    Listener a(vars), b(vars);
    vars.gameState = GameState::None;  // already None: nobody hears it
    vars.gameState = GameState::Home;
    // Assigning the value already held is silent, which is why each listener ends up with a single
    // Home.
    vars.gameState = GameState::Home;
    EXPECT_EQ(a.seen, std::vector<GameState>{GameState::Home});
    EXPECT_EQ(b.seen, a.seen);

    std::vector<bool> holds;
    // Subscribed through b and raised through a: the call arrives only if both refer to the same
    // object.
    b.vars.OnUpdateCoinText.Subscribe([&](bool release) { holds.push_back(release); });
    a.vars.OnUpdateCoinText.Raise(false);
    a.vars.OnUpdateCoinText.Raise(false);  // events fire on every raise
    // Unlike gameState, the event does not compare with the previous value, so two equal raises
    // give two entries.
    EXPECT_EQ(holds, (std::vector<bool>{false, false}));

    std::string toast;
    vars.OnShowNotiAlert.Subscribe([&](const std::string& t) { toast = t; });
    vars.OnShowNotiAlert.Raise("No space left!");
    EXPECT_EQ(toast, "No space left!");
}

}  // namespace
