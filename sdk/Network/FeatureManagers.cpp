/*
 * Maps each user and leaderboard call to one NetworkManager request, fixing its path, its verb and
 * the type the answer is read as. Nothing is kept between calls, and the result arrives later
 * through the returned task. SignUp builds its body through SignUpData, which reads the messaging
 * token and the customer user id at the moment of the call.
 */
#include "sdk/Network/FeatureManagers.h"

#include "platform/services/DeviceInfo.h"
#include "sdk/Services/AppFlyerController.h"
#include "sdk/Services/Authentication/FirebaseAuthenticationManager.h"

namespace ZorvanNetwork {

UserRequestData UserFeatureManager::SignUpData(const std::vector<std::pair<std::string, int>>& resources) {
    using services::DeviceInfo;
    FcmData device;
    device.id = DeviceInfo::DeviceName() + "_" + DeviceInfo::DeviceModel();
    // Left unset, the optional is written as null, so an empty token does not go out as an empty
    // text.
    if (!FirebaseAuthenticationManager::fcm_token.empty()) device.fcmToken = FirebaseAuthenticationManager::fcm_token;
    UserRequestData data;
    data.name = ZorvanSdk::AppFlyerController::CustomerUserId();
    data.fcmDatas = {device};
    data.resources = resources;
    return data;
}

Task<UserInfo> UserFeatureManager::SignUp(const std::vector<std::pair<std::string, int>>& resources) {
    return NetworkManager::Post<UserInfo>("auth/sign-up", SignUpData(resources));
}

Task<UserInfo> UserFeatureManager::GetUserInfo() { return NetworkManager::Post<UserInfo>("auth/me"); }

Task<UserInfo> UserFeatureManager::UpdateUserInfo(const UserRequestData& data) {
    return NetworkManager::Patch<UserInfo>("auth/me", data);
}

Task<LeaderboardResponseData> LeaderboardFeatureManager::GetLeaderboard(const LeaderboardRequestData& requestData) {
    return NetworkManager::Post<LeaderboardResponseData>("leaderboard", requestData);
}

Task<HTTPStatus> LeaderboardFeatureManager::UpdateUserScore(int score) {
    return NetworkManager::Post<HTTPStatus>("leaderboard/tracking/level", LevelScore{score});
}

}  // namespace ZorvanNetwork
