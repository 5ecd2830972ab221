#pragma once
// The enum-name lists the inspector attributes share. An enum type is looked up by
// its short name in a registry (C++ has no run-time type lookup): the kit registers
// RemoteConfigKey and PlayerPrefEnum, the game its own at start; any other name is
// not found.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ZorvanSdk {

#define ZORVAN_BUILT_IN_ENUM_TYPES(X) \
    X(Quantity, -3) \
    X(GameMainEvent, -2) \
    X(GameActionEvent, -1) \
    X(NONE, 0) \
    X(EffectEnum, 1) \
    X(ShopItemKey, 2) \
    X(MiscEnum, 3) \
    X(QuestEnum, 4) \
    X(AchievementEnum, 5) \
    X(AdsItemKey, 6) \
    X(RewardEnum, 7) \
    X(SortingEnum, 8) \
    X(SubscriptionKey, 9) \
    X(ProductSystemAction, 10) \
    X(ProductGameAction, 11) \
    X(ItemTypeEnum, 12) \
    X(InScreenPopupEnum, 13) \
    X(CustomGameCondition, 14) \
    X(ToggleEventEnum, 15) \
    X(SoundEnum, 16) \
    X(MusicEnum, 17) \
    X(GameRootButtonEnum, 18) \
    X(GameState, 19) \
    X(MiniPopEnum, 20) \
    X(NavigationEnum, 21) \
    X(NavigateDialogEnum, 22) \
    X(ToggleLink, 23) \
    X(ScreenEnum, 24) \
    X(PoolItemEnum, 25) \
    X(TextUpdateKey, 26) \
    X(DifficultyLevel, 27) \
    X(GameCheckerEnum, 28) \
    X(GlobalCallBackEnum, 29) \
    X(ParameterGameActionEnum, 30) \
    X(CustomPlayerDataProperty, 31) \
    X(CustomDailyDataProperty, 32) \
    X(CustomWeeklyDataProperty, 33) \
    X(CustomSessionDataProperty, 34) \
    X(CustomWaveDataProperty, 35) \
    X(GlobalError, 36) \
    X(SkillEnum, 37) \
    X(GameSaveKey, 38) \
    X(TutorialActionEnum, 39) \
    X(TutorialActionParam, 40) \
    X(TutorialEnableFlag, 41) \
    X(TutorialMiniAction, 42) \
    X(LogPlacement, 43) \
    X(LogItemType, 44) \
    X(RewardTypeFlag, 45) \
    X(RemoteConfigKey, 46) \
    X(TutorialSkipType, 47) \
    X(Shortcut, 48) \
    X(AnimationTriggerEnum, 49) \
    X(AnimationSequenceEnum, 50) \
    X(CustomProductEnum, 51) \
    X(CustomTimeSettingEnum, 52) \
    X(QuestTabEnum, 53) \
    X(UpgradeTabEnum, 54) \
    X(ShopTabEnum, 55) \
    X(TutorialButtonEnum, 56) \
    X(EventEnum, 57) \
    X(LocationEnum, 58) \
    X(GameLocationEnum, 59) \
    X(PlayMode, 60) \
    X(RandomItem, 61) \
    X(UnlockConditionEnum, 62) \
    X(AnimationSpriteSheetEnum, 63) \
    X(CurveEnum, 64) \
    X(CustomTimeTick, 65) \
    X(UnlockEquipDataEnum, 66) \
    X(CongratulationEnum, 67) \
    X(ProductIndexEventEnum, 68) \
    X(CoolDownKey, 69) \
    X(GcCheckerEnum, 70) \
    X(CustomPlayerArrayIntProperty, 71) \
    X(CustomDailyArrayIntProperty, 72) \
    X(CustomWeeklyArrayIntProperty, 73) \
    X(CustomSessionArrayIntProperty, 74) \
    X(CustomWaveArrayIntProperty, 75) \
    X(GameSaveArrayIntKey, 76) \
    X(InformEnum, 77) \
    X(SpriteListEnum, 78) \
    X(TutorialPopupKey, 79) \
    X(FrameworkSharedData, 80) \
    X(PlayerPrefEnum, 81) \
    X(GameSettingSharedData, 82) \
    X(FrameworkSharedObject, 83) \
    X(BuiltInAction, 84) \
    X(ActionLink, 85) \
    X(GameConditionMode, 86) \
    X(PlayerDataStock, 87) \
    X(CustomQuantity, 88) \
    X(SessionSharedString, 89) \
    X(RegisterAction, 90) \
    X(CustomDataEnumShortcut, 91) \
    X(RandomLevelType, 92) \
    X(BuiltInValidEnum, 93) \
    X(ButtonPointAction, 94) \
    X(IntroduceEnum, 95)

// Names of enum types the attributes can look up, in value order from -3 to 95.
enum class BuiltInEnumType : int {
#define ZORVAN_BUILT_IN_ENUM_MEMBER(name, value) name = value,
    ZORVAN_BUILT_IN_ENUM_TYPES(ZORVAN_BUILT_IN_ENUM_MEMBER)
#undef ZORVAN_BUILT_IN_ENUM_MEMBER
};
// The member name; empty for a value that is none.
std::string ToString(BuiltInEnumType t);
// Every member in value order.
const std::vector<BuiltInEnumType>& AllBuiltInEnumTypes();

class BuiltInEnumTypeHelper {
public:
    static int ToUniversalKey(BuiltInEnumType type, int index) { return index + static_cast<int>(type) * 10000; }
};

enum class EnumFindBy { BuiltInEnumType = 0, Name = 1 };

// The registry behind "look the type up by name".
class EnumNames {
public:
    using Members = std::vector<std::pair<std::string, int>>;
    static void Register(const std::string& typeName, Members members);
    static std::optional<Members> Find(const std::string& typeName);
    // Back to the kit's own two (between tests).
    static void Reset();
};

class EnumList {
public:
    std::string TypeName;
    std::vector<std::string> Names;
    std::vector<int> Values;
    bool Found = false;

    EnumList() = default;
    // Looked up by short name; empty and not found when the registry lacks it.
    explicit EnumList(const std::string& typeName);
    // A built-in member's name, looked up like a type name.
    explicit EnumList(BuiltInEnumType type);
    // prefix + 0, prefix + 1, ... for take entries.
    EnumList(const std::string& prefix, int take);

    void Reload(const std::string& typeName);
    // The label of a value: "ErrNotFound" when absent, "ErrNotFound_" + TypeName
    // when there are no values.
    std::string GetName(int value) const;
    std::string GetNameString(int value) const { return GetName(value); }
    std::string GetRawName(int value) const { return GetName(value); }
    static std::string GetName(const std::string& typeName, int value);
    // Two members share a value.
    bool IsNotValid() const;
};

}  // namespace ZorvanSdk
