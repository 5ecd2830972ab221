/*
 * Reads the current time from the date header of a web reply and also supplies the device's UTC
 * time. The fetch routine creates a cancellation source and a request, starts a second routine to
 * send it, then waits for whichever comes first, the reply or the timeout. Each outcome it reaches
 * sets isTimeLoaded, so that flag means the attempt is over, while isLoadedSuccessfully tells
 * whether a date was read. The settings are shared statics; the constructor copies the URL and
 * device time, so later changes to them do not reach an existing manager's fields.
 */
#include "game/Managers/TimeManager.h"

#include <ctime>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/WebRequestDate.h"
#include "platform/services/ServiceSettings.h"
#include "sdk/Kernel.h"

namespace game {

namespace {

std::string gApiUrl;
std::optional<engine::DateTime> gUtcStart;
std::function<int(const engine::DateTime&)> gLocalZone;

// Gives 0 without a running engine, so a device clock with a set start time then stands still at
// that start.
double RealSecondsSinceStart() { return engine::Engine::Current() ? engine::Time::realtimeSinceStartup() : 0.0; }

// Asks for the offset at the given moment, so daylight saving is respected. tm_gmtoff is in
// seconds east of UTC: 7200 gives 120 minutes. If the conversion fails, the offset is 0.
int OsOffsetMinutes(const engine::DateTime& utc) {
    const std::time_t t = static_cast<std::time_t>(utc.UnixMs() / 1000);
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return static_cast<int>(local.tm_gmtoff / 60);
}

}  // namespace

// ---- cancellation ----

bool CancellationToken::IsCancellationRequested() const { return state_ && state_->cancelled; }

void CancellationToken::Register(std::function<void()> fn) const {
    // A default-made token has no state and can never be cancelled, so the callback is dropped.
    if (!state_) return;
    if (state_->cancelled)
        fn();
    else
        state_->callbacks.push_back(std::move(fn));
}

// Copies of the token share this state, so cancelling the source is seen by each of them.
CancellationTokenSource::CancellationTokenSource() { token_.state_ = std::make_shared<CancellationToken::State>(); }

// Token copies may keep the state alive after the source is gone. Clearing the callbacks stops
// them from being held on with whatever they captured, and the timer must go because its lambda
// captures this.
CancellationTokenSource::~CancellationTokenSource() {
    timer_.Cancel();
    token_.state_->callbacks.clear();
}

void CancellationTokenSource::CancelAfter(int milliseconds) {
    timer_.Cancel();
    timer_ = engine::Engine::Get().Delay(milliseconds / 1000.0, [this] { Cancel(); }, /*unscaled=*/true);
}

void CancellationTokenSource::Cancel() {
    timer_.Cancel();
    auto& s = *token_.state_;
    if (s.cancelled) return;
    s.cancelled = true;
    // The list is moved out before it runs. A callback that registers another one finds the flag
    // already set, so the new one runs at once and the list being looped over does not change.
    auto callbacks = std::move(s.callbacks);
    s.callbacks.clear();
    for (auto& fn : callbacks) fn();
}

// ---- settings ----

void TimeManager::SetApiUrlSetting(std::string url) { gApiUrl = std::move(url); }
const std::string& TimeManager::ApiUrlSetting() {
    return gApiUrl.empty() ? services::Services::Settings().timeApiUrl : gApiUrl;
}

void TimeManager::SetDeviceUtcStart(std::optional<engine::DateTime> start) { gUtcStart = start; }

engine::DateTime TimeManager::DeviceUtcNow() {
    if (gUtcStart) return gUtcStart->AddSeconds(RealSecondsSinceStart());
    return engine::DateTime::UtcNow();
}

std::optional<engine::DateTime> TimeManager::ParseIsoUtc(std::string_view t) {
    if (!t.empty() && (t.back() == 'Z' || t.back() == 'z')) t.remove_suffix(1);
    // Reads a fixed-width number, or gives -1 at a non-digit or past the end, so one sign check
    // below covers every field.
    const auto num = [&](size_t at, size_t width) {
        int n = 0;
        for (size_t i = at; i < at + width; ++i) {
            if (i >= t.size() || t[i] < '0' || t[i] > '9') return -1;
            n = n * 10 + (t[i] - '0');
        }
        return n;
    };
    // The length picks the form: 10 is a date, 16 adds minutes, 19 adds seconds.
    // "2024-05-06T07:08Z" loses its Z and has 16. Testing the length first also keeps the fixed
    // indexes below in range.
    if ((t.size() != 10 && t.size() != 16 && t.size() != 19) || t[4] != '-' || t[7] != '-') return std::nullopt;
    int hour = 0, minute = 0, second = 0;
    if (t.size() > 10) {
        if ((t[10] != 'T' && t[10] != ' ') || t[13] != ':') return std::nullopt;
        hour = num(11, 2);
        minute = num(14, 2);
        if (t.size() == 19) {
            if (t[16] != ':') return std::nullopt;
            second = num(17, 2);
        }
    }
    const int year = num(0, 4), month = num(5, 2), day = num(8, 2);
    // Refuses unreadable fields and year 0. Upper limits are not tested here: month 13 goes on to
    // FromParts.
    if (year < 1 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0) return std::nullopt;
    return engine::DateTime::FromParts(year, month, day, hour, minute, second);
}

void TimeManager::SetLocalZone(std::function<int(const engine::DateTime&)> offsetMinutes) {
    gLocalZone = std::move(offsetMinutes);
}

engine::DateTime TimeManager::ToLocalTime(const engine::DateTime& utc) {
    const int minutes = gLocalZone ? gLocalZone(utc) : OsOffsetMinutes(utc);
    return utc.AddMilliseconds(static_cast<int64_t>(minutes) * 60000);
}

// ---- the manager ----

TimeManager::TimeManager() : currentDateTime(DeviceUtcNow()), API_URL(ApiUrlSetting()) {}

void TimeManager::Awake() {
    if (!gameObject()->parent()) engine::GameObject::DontDestroyOnLoad(gameObject());
}

void TimeManager::OnDestroy() {
    // Exit or scene teardown with a fetch in flight: abort now, never wait for the reply.
    StopAllCoroutines();
    if (request_) request_->Abort();
    request_.reset();
    cancellation_.reset();
}

void TimeManager::StartGetRealDateTime() {
    StartCoroutine(GetRealDateTimeFromAPIAsync());
    // An inactive object cannot run the fetch; the loading screen must not wait for it.
    if (!request_ && !isTimeLoaded) isTimeLoaded = true;
}

// A failed fetch leaves currentDateTime as it was. The waiting and the sending are separate
// routines so that the timeout can end the wait even if the request never reports done.
engine::Routine TimeManager::GetRealDateTimeFromAPIAsync() {
    isTimeLoaded = false;
    isLoadedSuccessfully = false;
    if (!ZorvanSdk::Kernel::IsInternetConnection()) {
        isTimeLoaded = true;
        co_return;
    }
    cancellation_ = std::make_unique<CancellationTokenSource>();
    cancellation_->CancelAfter(kTimeoutMs);
    // A copy, so the flag stays readable for the whole routine.
    const CancellationToken token = cancellation_->Token();
    request_ = engine::WebRequest::Get(API_URL);
    request_->keepBody = false;
    request_->timeoutMs = kTimeoutMs;  // libcurl's limit; the token's timer comes first
    engine::WebRequest* request = request_.get();

    engine::RoutineHandle send = StartCoroutine(SendWebRequestAsync(*request, token));
    // By reference: the frame outlives the wait, and GCC 12 mishandles copies held by
    // temporaries of a co_await operand.
    co_await engine::WaitUntil([&send, &token] { return send.Empty() || token.IsCancellationRequested(); });
    // The request goes below; the sender must not look at it again.
    StopCoroutine(send);

    // Cancellation is tested before the result, so an aborted request is reported as a timeout
    // whatever result it holds.
    if (token.IsCancellationRequested() || request->timedOut()) {
        engine::Debug::Log("abc Request timed out");
        isTimeLoaded = true;
        isLoadedSuccessfully = false;
    } else if (request->result() == engine::WebRequestResult::Success) {
        const std::optional<std::string> header = request->GetResponseHeader("date");
        const std::optional<engine::DateTime> utc = header ? engine::ParseHttpDate(*header) : std::nullopt;
        if (utc) {
            currentDateTime = ToLocalTime(*utc);
            isTimeLoaded = true;
            isLoadedSuccessfully = true;
            engine::Debug::Log("abc Getting real datetime successfully");
        } else {
            engine::Debug::Log("abc Error: no readable date header");
            isTimeLoaded = true;
            isLoadedSuccessfully = false;
        }
    } else {
        engine::Debug::Log("abc Error: " + request->error());
        isTimeLoaded = true;
        isLoadedSuccessfully = false;
    }
    // Both are released with no wait in between: the token's callback holds a raw pointer to the
    // request, and destroying the source clears that callback and stops the timer.
    request_.reset();
    cancellation_.reset();
}

engine::Routine TimeManager::SendWebRequestAsync(engine::WebRequest& webRequest, CancellationToken cancellationToken) {
    engine::WebRequest* request = &webRequest;
    // Registered before sending: if the token is already cancelled, Abort runs at once and Send is
    // skipped. The token is taken by value, so the routine holds its own copy.
    cancellationToken.Register([request] { request->Abort(); });
    if (!cancellationToken.IsCancellationRequested()) request->Send();
    co_await engine::WaitUntil([request] { return request->isDone(); });
}

engine::DateTime TimeManager::GetCurrentDateTime(bool internetTime) const {
    // The argument and the member must both be true to use the fetched time; otherwise the answer
    // is the device's UTC time.
    if (internetTime && isInternetTime) return currentDateTime.AddSeconds(RealSecondsSinceStart());
    return DeviceUtcNow();
}

}  // namespace game
