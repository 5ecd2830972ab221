#pragma once
// The kit's test scene "SdkTest": the kernel object and one canvas "SdkTest" with
// the tab buttons (Tabs/BtnAds, Tabs/BtnRemote, Tabs/BtnTools), "TextCoin" and
// three tabs (Ads, Remote, Tools) of test buttons. It grants no-ads, fires test
// ads and deletes every preference, so a program opens it only on request.
#include "platform/engine/Object.h"

namespace ZorvanSdk {

// Builds the scene's objects into the active scene. Returns the canvas root.
engine::GameObject* BuildSdkTestScene();

}  // namespace ZorvanSdk
