#include "sdk/tracking_module/ZorvanLogRecursive.h"

namespace ZorvanSdk {

void ZorvanLogRecursive::Log(const ZorvanLogLevelStart&) { ++levelStartCalls; }
void ZorvanLogRecursive::Log(const ZorvanLogShowInterstitial&) { ++interstitialCalls; }
void ZorvanLogRecursive::LogPaidAd() {}

}  // namespace ZorvanSdk
