#pragma once
// The replay of the events posted before the analytics back end started.
#include "platform/engine/Routine.h"

namespace ZorvanSdk {

class ZorvanTrackingHelper {
public:
    // The replay routine the Firebase service starts once its dependency check has
    // completed; nothing is queued yet.
    static engine::Routine WaitToLog();
};

}  // namespace ZorvanSdk
