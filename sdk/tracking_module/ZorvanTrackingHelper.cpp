#include "sdk/tracking_module/ZorvanTrackingHelper.h"

namespace ZorvanSdk {

engine::Routine ZorvanTrackingHelper::WaitToLog() { co_return; }

}  // namespace ZorvanSdk
