#pragma once
// The backend's user and leaderboard calls. Each gives a task of the parsed
// answer: nothing (or 0 for the score report) when the request failed.
#include <string>
#include <utility>
#include <vector>

#include "sdk/Network/NetworkData.h"
#include "sdk/Network/NetworkManager.h"

namespace ZorvanNetwork {

class UserFeatureManager {
public:
    // POST "auth/sign-up": the attribution customer user id as name, no avatar, this
    // device (name "_" model) with its messaging token or null, and the resources.
    static Task<UserInfo> SignUp(const std::vector<std::pair<std::string, int>>& resources);
    // POST "auth/me" without a body.
    static Task<UserInfo> GetUserInfo();
    // PATCH "auth/me".
    static Task<UserInfo> UpdateUserInfo(const UserRequestData& data);
    // The sign-up body (tests).
    static UserRequestData SignUpData(const std::vector<std::pair<std::string, int>>& resources);
};

class LeaderboardFeatureManager {
public:
    // POST "leaderboard".
    static Task<LeaderboardResponseData> GetLeaderboard(const LeaderboardRequestData& requestData);
    // POST "leaderboard/tracking/level" with {"level": score}; the answer read as a status.
    static Task<HTTPStatus> UpdateUserScore(int score);
};

}  // namespace ZorvanNetwork
