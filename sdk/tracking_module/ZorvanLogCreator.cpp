/*
 * Creates interstitial and rewarded events already filled with a placement and the current level
 * and mode, and turns the older LogParameter records into event parameters. The events are
 * returned unposted; location and screen are not set here, so the caller adds them and then posts.
 */
#include "sdk/tracking_module/ZorvanLogCreator.h"

#include "sdk/Kernel.h"
#include "sdk/Services/LogParameterValueRetriever.h"
#include "sdk/tracking_module/LogParameter.h"
#include "sdk/tracking_module/ZorvanLogAdEvents.h"

namespace ZorvanSdk {

namespace {

template <typename T>
void FillFromSource(T& log) {
    // Level and mode are those at creation, not at posting. With no source registered, the event
    // keeps its own defaults.
    if (ILogParameterValueRetriever* source = Kernel::ParameterValueRetriever()) {
        log.level = source->LevelDisplay();
        log.mode = source->Mode();
    }
}

}  // namespace

std::shared_ptr<ZorvanLogShowInterstitial> ZorvanLogCreator::CreateDefaultLogInterstitial(const std::string& placement) {
    auto log = ZorvanLogShowInterstitial::Make();
    log->placement = placement;
    FillFromSource(*log);
    return log;
}

std::shared_ptr<ZorvanLogShowInterstitial> ZorvanLogCreator::CreateDefaultLogInterstitial(ParameterValue placement) {
    // Goes through the text overload, so both forms fill the event the same way.
    return CreateDefaultLogInterstitial(std::string(ToString(placement)));
}

std::shared_ptr<ZorvanLogVideoRewarded> ZorvanLogCreator::CreateDefaultLogRewarded(
    const std::string& placement, const std::string& itemType, const std::string& itemId,
    const std::vector<LogParameter>* extra) {
    auto log = ZorvanLogVideoRewarded::Make();
    log->placement = placement;
    FillFromSource(*log);
    log->item_type = itemType;
    log->item_id = itemId;
    // A null pointer skips the call, while an empty vector still sets an empty list of extras.
    if (extra) log->SetExtraParameter(Convert(*extra));
    return log;
}

ZorvanParams ZorvanLogCreator::Convert(const std::vector<LogParameter>& input) {
    ZorvanParams out;
    out.reserve(input.size());
    // All four value fields are passed, and the type says which one counts. The cast goes by
    // number, so both ParamType enums must keep the same numbering: Boolean 0, String 1, Int 2,
    // Float 3.
    for (const LogParameter& p : input)
        out.emplace_back(p.stringKey(), p.boolValue(), p.intValue(), p.floatValue(), p.stringValue(),
                         static_cast<Zorvan::LogParameter::ParamType>(static_cast<int>(p.type())));
    return out;
}

}  // namespace ZorvanSdk
