#pragma once
// The logger's on-screen panel as canvas widgets: "Txt" (the entries), "Close",
// "DeleteLog", and one "FilterToggle<i>" button with its "FilterImg" per accepted
// category, over the panel's own logic.
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "sdk/Services/UIDebugLog.h"

namespace ZorvanSdk {

// Builds the panel under parent (named "UIDebugLog") and returns its logger.
UIDebugLog* BuildUIDebugLogPanel(engine::GameObject* parent, const std::vector<LogType>& accepted,
                                 const std::vector<engine::Color>& colors, int maxLog);

}  // namespace ZorvanSdk
