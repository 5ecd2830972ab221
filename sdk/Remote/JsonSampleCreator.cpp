/*
 * Logs the integer table first and the text table second, one message each.
 */
#include "sdk/Remote/JsonSampleCreator.h"

#include "platform/engine/Log.h"

namespace ZorvanSdk {

void JsonSampleCreator::LogTimeGap() const {
    engine::Debug::Log(interstitialTimeGapByLevel.ToJson());
    engine::Debug::Log(rewardedAdIdByLevel.ToJson());
}

}  // namespace ZorvanSdk
