/*
 * Compares the installed version with the one in the force_update remote value and shows the
 * update popup when the installed one is older. Start runs the check at once or subscribes it to
 * the first successful fetch. The check parses the record into data, which later calls and the
 * continue button reuse. The button handlers hide the popup, run the stored callback and, for
 * continue, open the store page.
 */
#include "sdk/Function/ForceUpdate.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <exception>
#include <vector>

#include "platform/engine/Json.h"
#include "platform/engine/Log.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/ServiceSettings.h"
#include "sdk/SdkExtensions.h"
#include "sdk/Services/FireBaseController.h"
#include "sdk/Services/RemoteConfigHelper.h"
#include "sdk/Services/SharedRemoteConfigController.h"

namespace ZorvanSdk {

engine::WeakRef<ForceUpdate> ForceUpdate::instan;

namespace {

// Accepts two to four dotted parts of plain digits: "1.20.3" gives {1, 20, 3}, while "1", "1..2",
// "1.2b" and a part too large for int give nothing.
std::optional<std::vector<int>> ParseVersion(const std::string& text) {
    std::vector<int> parts;
    size_t at = 0;
    while (true) {
        const size_t dot = text.find('.', at);
        const std::string part = text.substr(at, dot == std::string::npos ? std::string::npos : dot - at);
        int n = 0;
        const char* end = part.data() + part.size();
        auto [p, ec] = std::from_chars(part.data(), end, n);
        // from_chars accepts a minus sign by itself, so signs are turned away here; p != end
        // catches text after the digits.
        if (part.empty() || part[0] == '-' || part[0] == '+' || ec != std::errc() || p != end) return std::nullopt;
        parts.push_back(n);
        if (dot == std::string::npos) break;
        at = dot + 1;
    }
    if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
    return parts;
}

}  // namespace

// Absent or null fields keep the defaults of ForceUpdateData and unknown keys are ignored. One
// field of the wrong kind rejects the whole record, with the reason in why.
std::optional<ForceUpdateData> ForceUpdateData::Parse(const std::string& text, std::string& why) {
    engine::JsonParse parsed = engine::ParseJson(text);
    if (!parsed.ok()) {
        why = parsed.error;
        return std::nullopt;
    }
    const nlohmann::json& j = parsed.value;
    if (!j.is_object()) {
        why = "not a JSON object";
        return std::nullopt;
    }
    ForceUpdateData d;
    // Returns true when nothing is wrong, an absent key included, so the && chain below stops at
    // the first bad field and why names that one.
    auto field = [&](const char* key, auto check, auto take) {
        if (!j.contains(key) || j[key].is_null()) return true;
        if (!check(j[key])) {
            why = std::string("\"") + key + "\" has the wrong kind (" + engine::JsonQuote(j[key], 30) + ")";
            return false;
        }
        take(j[key]);
        return true;
    };
    const bool ok =
        field("set", [](const auto& v) { return v.is_boolean(); }, [&](const auto& v) { d.set = v.template get<bool>(); }) &&
        field("interval",
              [](const auto& v) {
                  // Compared as long long, because narrowing to int first would silently change a
                  // larger number.
                  return v.is_number_integer() && v.template get<long long>() >= INT_MIN && v.template get<long long>() <= INT_MAX;
              },
              [&](const auto& v) { d.interval = static_cast<int>(v.template get<long long>()); }) &&
        field("version", [](const auto& v) { return v.is_string(); },
              [&](const auto& v) { d.version = v.template get<std::string>(); }) &&
        field("canClose", [](const auto& v) { return v.is_boolean(); },
              [&](const auto& v) { d.canClose = v.template get<bool>(); });
    if (!ok) return std::nullopt;
    return d;
}

// Parts compare as numbers, so 1.10 is newer than 1.9. If all shared parts are equal the shorter
// version counts as older: 1.2 against 1.2.0 gives -1. A version that does not parse gives no
// result.
std::optional<int> ForceUpdate::CompareVersions(const std::string& installed, const std::string& required) {
    auto a = ParseVersion(installed), b = ParseVersion(required);
    if (!a || !b) return std::nullopt;
    for (size_t i = 0; i < std::max(a->size(), b->size()); ++i) {
        if (i >= a->size()) return -1;
        if (i >= b->size()) return 1;
        if ((*a)[i] != (*b)[i]) return (*a)[i] < (*b)[i] ? -1 : 1;
    }
    return 0;
}

// Trailing slashes are cut from the host so that the join has just one, and the application id is
// encoded to fit in the query.
std::string ForceUpdate::StoreUrl() {
    std::string host = services::Services::Settings().storeHost;
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host + "/store/apps/details?id=" + SdkExtenstions::PercentEncode(services::DeviceInfo::ApplicationIdentifier());
}

void ForceUpdate::Awake() { instan = this; }

void ForceUpdate::Start() {
    // Comes before the check, which may show the popup at once; the other order would close it
    // again.
    HidePopup();
    lastLevelCheck.emplace("Force_Update_Last_Level_Check", 0);
    // If the values are already there, the event below may have passed, so the check does not wait
    // for it.
    if (FireBaseController::FireBaseRemoteReady) {
        CheckForceUpdate();
        return;
    }
    // A one-shot event: raised at the first successful fetch, then emptied.
    SharedRemoteConfigController::OnInitialized().Action.Subscribe([this](bool) { CheckForceUpdate(); }, this);
}

void ForceUpdate::CheckForceUpdate() {
    // Runs inside the fetch completion: nothing may escape into it.
    try {
        // A parsed record is kept, so later calls do not see a newer remote value; after a failed
        // parse the next call tries again.
        if (!data) {
            const std::string text = RemoteConfigHelper::GetValueString(RemoteConfigKey::force_update, true);
            if (text.empty()) return;
            std::string why;
            data = ForceUpdateData::Parse(text, why);
            if (!data) {
                engine::Debug::LogError("ForceUpdate: force_update is not a force-update record: " + why);
                return;
            }
        }
        // Tested after parsing, so data is filled for OnContinueClick even when the check stops
        // here.
        if (!data->set || !autoCheckOnStart) return;
        const std::string& installed = services::DeviceInfo::ApplicationVersion();
        const std::optional<int> order = CompareVersions(installed, data->version);
        // Without an order the popup stays as it is and updated is not set.
        if (!order) {
            engine::Debug::LogError("ForceUpdate: cannot compare the installed version " + engine::QuoteText(installed, 40) +
                                    " with the required " + engine::QuoteText(data->version, 40) +
                                    " (two to four dotted whole numbers)");
            return;
        }
        if (*order < 0) {
            if (popupForceUpdate) popupForceUpdate->SetActive(true);
            // Closing needs both canClose and a non-zero interval: canClose true with interval 0
            // still hides the button.
            if (closeBtn) closeBtn->SetActive(data->canClose && data->interval != 0);
            engine::Debug::Log("ForceUpdate: version " + data->version + " is required");
        } else {
            // Reached when the installed version is equal or newer.
            updated = true;
        }
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("ForceUpdate: check failed: ") + e.what());
    }
}

void ForceUpdate::HidePopup() {
    if (popupForceUpdate) popupForceUpdate->SetActive(false);
}

void ForceUpdate::OnContinueClick() {
    // With no record or interval 0 the popup stays up and the callback keeps waiting, yet the
    // store page still opens.
    if (data && data->interval != 0) {
        HidePopup();
        // Moved out and cleared before the call, so it runs once and a new callback set from
        // inside cb is not wiped. The explicit nullptr is needed because a moved-from
        // std::function has an unspecified state.
        if (auto cb = std::move(callback)) {
            callback = nullptr;
            cb();
        }
    }
    services::DeviceInfo::OpenURL(StoreUrl());
}

// Runs the callback whatever the interval is, and does not open the store.
void ForceUpdate::OnCloseClick() {
    HidePopup();
    if (auto cb = std::move(callback)) {
        callback = nullptr;
        cb();
    }
}

void ForceUpdate::OnStartLevel(int /*level*/, std::function<void()> /*callback*/) {}

}  // namespace ZorvanSdk
