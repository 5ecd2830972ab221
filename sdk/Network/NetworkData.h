#pragma once
// The backend's records. JSON keys are the field names, written in declaration
// order; a text that may be absent is written as null. Reading ignores unknown
// keys, keeps the default of a missing one, reads a null text as empty and throws
// on a value of the wrong kind.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace ZorvanNetwork {

struct FcmData {
    std::optional<std::string> id;
    std::optional<std::string> fcmToken;

    nlohmann::ordered_json ToJson() const;
    static FcmData FromJson(const nlohmann::json& j);
};

struct UserRequestData {
    std::optional<std::string> name;
    std::optional<std::string> avatar;
    std::vector<FcmData> fcmDatas;
    // In insertion order, as the caller gave them.
    std::vector<std::pair<std::string, int>> resources;

    nlohmann::ordered_json ToJson() const;
};

struct UserInfo {
    std::string id, uid, name, avatar;
    int level = 0;
    std::string created_at, updated_at, deleted_at, role, team, lastLoginAt, helpRequestCoolDown;
    std::vector<FcmData> fcmDatas;
    std::string geo, appId;

    static UserInfo FromJson(const nlohmann::json& j);
};

enum class LeaderboardGroup { defaultGroup = 0, team = 1, contest = 2 };
enum class LeaderboardFilterType { all = 0, geo = 1 };

struct LeaderboardRequestData {
    LeaderboardGroup grouping = LeaderboardGroup::defaultGroup;
    LeaderboardFilterType filterType = LeaderboardFilterType::all;
    int limit = 0;

    nlohmann::ordered_json ToJson() const;
};

struct LeaderboardEntryData {
    std::string _id, uid, name, geo, role, lastLoginAt, score;

    static LeaderboardEntryData FromJson(const nlohmann::json& j);
};

struct LeaderboardResponseData {
    std::vector<LeaderboardEntryData> list;
    int position = 0;

    static LeaderboardResponseData FromJson(const nlohmann::json& j);
};

// The score report body, exactly {"level": N}.
struct LevelScore {
    int level = 0;
    nlohmann::ordered_json ToJson() const;
};

}  // namespace ZorvanNetwork
