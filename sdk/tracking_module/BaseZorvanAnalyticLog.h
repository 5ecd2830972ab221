#pragma once
// Analytics events as objects: a name and an ordered list of typed parameters, built
// by a subclass, filled in by the caller and sent with Post. Until the analytics
// back end has started, posted events wait in ZorvanTrackingHelper's queue and are
// sent at its replay, with their parameters built then.
//
// Events live on the heap with shared ownership, since the queue keeps the posted
// object itself: every event class has protected constructors and is made with
// MakeLog<T>(...) (or T::Make(...)).
//
// A post runs: GetParameters, "network_connect_type", the extras, the analytics
// send, the attribution half (LogAf, first occurrence of a key wins), the echo.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/AnalyticsRecorder.h"
#include "sdk/tracking_module/ZorvanLogParameter.h"

namespace ZorvanSdk {

using ZorvanParams = std::vector<Zorvan::LogParameter>;

enum class network_connect_type { none = 0, wifi = 1, mobile = 2, other = 3 };
const char* ToString(network_connect_type t);

// Consent event names for CustomZorvanLog.
enum class zorvan_log_enum { cmp_impression = 0, cmp_user_consent = 1, cmp_user_do_not_consent = 2 };
const char* ToString(zorvan_log_enum e);

// Makes an event of a class whose constructors are protected.
template <typename T, typename... A>
std::shared_ptr<T> MakeLog(A&&... args) {
    struct Heap final : T {
        explicit Heap(A&&... a) : T(std::forward<A>(a)...) {}
    };
    return std::make_shared<Heap>(std::forward<A>(args)...);
}

#define ZORVAN_LOG_MAKE(T)                                      \
public:                                                         \
    template <typename... A>                                    \
    static std::shared_ptr<T> Make(A&&... args) {               \
        return ::ZorvanSdk::MakeLog<T>(std::forward<A>(args)...); \
    }

class BaseZorvanAnalyticLog : public std::enable_shared_from_this<BaseZorvanAnalyticLog> {
public:
    virtual ~BaseZorvanAnalyticLog() = default;
    BaseZorvanAnalyticLog(const BaseZorvanAnalyticLog&) = delete;
    BaseZorvanAnalyticLog& operator=(const BaseZorvanAnalyticLog&) = delete;

    // The event's parameters, computed when it is sent.
    virtual ZorvanParams GetParameters() = 0;
    virtual std::string EventName() const = 0;
    // Sends now when analytics is ready, else queues this object. debugLog 1 or 2 also
    // hands the sent parameters to the kit logger's error form (2 forced).
    virtual void Post(bool logAf = false, int debugLog = 0);
    // The attribution half of a post.
    virtual void LogAf(const ZorvanParams& list);

    // Parameters appended after the event's own; returns this event for chaining.
    std::shared_ptr<BaseZorvanAnalyticLog> SetExtraParameter(ZorvanParams extra);

    // The attribution flag the event was queued with, kept for the replay.
    bool PostAf = false;
    std::optional<ZorvanParams> _extra;

    static network_connect_type GetConnectionType();
    // The device reaches the internet through a carrier data network or a local network.
    static bool IsInternetConnection();
    // The echo to the on-screen analytics console, when one exists.
    static void OnScreenLog(const std::string& name, const ZorvanParams& list);
    // The on-screen analytics console's input; empty while there is none.
    static std::function<void(const std::string&)>& OnScreenConsole();

protected:
    BaseZorvanAnalyticLog() = default;

    // The send itself, without a subclass's extra step: the replay calls only this.
    void PostNow(bool logAf, int debugLog);
    // True once per object, at its first post: the extra step of a class that replaces
    // Post runs then and never again (so a replayed event is not counted twice).
    bool TakeFirstPost() { return !std::exchange(firstPostTaken_, true); }

private:
    friend class ZorvanTrackingHelper;
    void Send(int debugLog, bool logAf);
    void DebugEcho(const ZorvanParams& list, int debugLog) const;

    int queuedDebugLog_ = 0;
    bool firstPostTaken_ = false;
};

// A free-named event with the caller's list. The list is copied: posting never
// changes the caller's list, and each post adds "network_connect_type" once.
class CustomZorvanLog : public BaseZorvanAnalyticLog {
    ZORVAN_LOG_MAKE(CustomZorvanLog)
public:
    ZorvanParams _logs;
    std::string _name;

    ZorvanParams GetParameters() override { return _logs; }
    std::string EventName() const override { return _name; }

protected:
    CustomZorvanLog(std::string name, ZorvanParams logs) : _logs(std::move(logs)), _name(std::move(name)) {}
    CustomZorvanLog(zorvan_log_enum name, ZorvanParams logs) : CustomZorvanLog(std::string(ToString(name)), std::move(logs)) {}
};

// An attribution-only event: sent at once, whatever the analytics back end says.
class BaseZorvanAnalyticLogAppflyer {
public:
    virtual ~BaseZorvanAnalyticLogAppflyer() = default;
    virtual services::AttributionValues GetParameters() = 0;
    virtual std::string EventName() const = 0;
    void Post();

protected:
    BaseZorvanAnalyticLogAppflyer() = default;
};

}  // namespace ZorvanSdk
