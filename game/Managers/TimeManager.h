#pragma once
// The server-based clock: once per launch the root page of a public HTTPS server is
// fetched and its "date" header kept in the local zone, so a changed device date
// cannot move the daily reward. Also the device's UTC time for the other readers.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/Managers/SingletonBase.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WebRequest.h"

namespace game {

// A one-way cancel flag with callbacks, cancelled by hand or by a timer on the
// engine's real-time clock.
class CancellationTokenSource;
class CancellationToken {
public:
    bool IsCancellationRequested() const;
    // Runs fn when the token is cancelled (at once when it already is).
    void Register(std::function<void()> fn) const;

private:
    friend class CancellationTokenSource;
    struct State {
        bool cancelled = false;
        std::vector<std::function<void()>> callbacks;
    };
    std::shared_ptr<State> state_;
};

class CancellationTokenSource {
public:
    CancellationTokenSource();
    ~CancellationTokenSource();  // stops the timer; callbacks never run after this
    CancellationTokenSource(const CancellationTokenSource&) = delete;
    CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;
    void CancelAfter(int milliseconds);
    void Cancel();
    CancellationToken Token() const { return token_; }

private:
    CancellationToken token_;
    engine::DelayHandle timer_;
};

class TimeManager : public SingletonBase<TimeManager> {
public:
    static constexpr int kTimeoutMs = 5000;

    bool isTimeLoaded = false;
    bool isLoadedSuccessfully = false;
    bool isInternetTime = true;
    engine::DateTime currentDateTime;
    std::string API_URL;

    TimeManager();
    void Awake() override;
    void OnDestroy() override;

    // Starts the fetch and returns; with no connection it has ended on return.
    void StartGetRealDateTime();
    engine::Routine GetRealDateTimeFromAPIAsync();
    engine::Routine SendWebRequestAsync(engine::WebRequest& webRequest, CancellationToken cancellationToken);
    // true: the fetched time plus the real seconds since start; false: the device's UTC time.
    engine::DateTime GetCurrentDateTime(bool isInternetTime) const;

    // ---- settings ----
    // The time server ("time_api_url" of the services file; --time-url overrides it).
    static void SetApiUrlSetting(std::string url);
    static const std::string& ApiUrlSetting();
    // The device's UTC clock starts at this time and runs on (--utc-now); none: the real clock.
    static void SetDeviceUtcStart(std::optional<engine::DateTime> start);
    static engine::DateTime DeviceUtcNow();
    // "yyyy-MM-dd", "yyyy-MM-ddTHH:mm" or "yyyy-MM-ddTHH:mm:ss", an optional trailing "Z"; UTC.
    static std::optional<engine::DateTime> ParseIsoUtc(std::string_view text);
    // The local zone's offset from UTC in minutes at a UTC time; unset: the OS zone.
    static void SetLocalZone(std::function<int(const engine::DateTime& utc)> offsetMinutes);
    static engine::DateTime ToLocalTime(const engine::DateTime& utc);

private:
    std::unique_ptr<engine::WebRequest> request_;
    std::unique_ptr<CancellationTokenSource> cancellation_;
};

}  // namespace game
