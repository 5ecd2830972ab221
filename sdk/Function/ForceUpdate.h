#pragma once
// Force update: the remote value force_update ({"set", "interval", "version",
// "canClose"}) may require a newer application version. The check runs once per
// start of the component, at once when remote configuration is ready, else at the
// first successful fetch; a lower installed version shows a popup whose update
// button opens the store page.
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Object.h"
#include "sdk/PlayerPrefEntries.h"

namespace ZorvanSdk {

struct ForceUpdateData {
    bool set = false;
    int interval = 0;  // not 0: the popup may be dismissed
    std::string version;
    bool canClose = false;

    // The record from the text; nullopt with why when it is not one.
    static std::optional<ForceUpdateData> Parse(const std::string& text, std::string& why);
};

class ForceUpdate : public engine::Component {
public:
    static engine::WeakRef<ForceUpdate> instan;
    engine::GameObject* popupForceUpdate = nullptr;
    std::optional<PlayerPrefInt> lastLevelCheck;  // "Force_Update_Last_Level_Check"; read by nothing
    std::optional<ForceUpdateData> data;
    std::function<void()> callback;
    bool updated = false;
    std::string AndroidAppURI;
    std::string iOSAppURI;
    std::string iOSAppID;
    engine::GameObject* closeBtn = nullptr;
    bool autoCheckOnStart = false;

    void CheckForceUpdate();
    void OnContinueClick();
    void OnCloseClick();
    void OnStartLevel(int level, std::function<void()> callback);

    void Awake() override;
    void Start() override;

    // Dotted versions of two to four non-negative integers, part by part from the
    // left; a missing part is lower than any present one (1.2 < 1.2.0). -1, 0 or 1;
    // nullopt when either text is not such a version.
    static std::optional<int> CompareVersions(const std::string& installed, const std::string& required);
    // The store page of this application.
    static std::string StoreUrl();

private:
    void HidePopup();
};

}  // namespace ZorvanSdk
