#pragma once
// The kit's own screens, on a canvas "SdkOverlay" kept across scenes and drawn
// above every game canvas: the no-internet panel and the force-update popup.
#include "platform/engine/Object.h"

namespace ZorvanSdk {

class NoInternetPanel;
class ForceUpdate;

struct SdkOverlay {
    engine::GameObject* root = nullptr;
    NoInternetPanel* noInternet = nullptr;
    ForceUpdate* forceUpdate = nullptr;
};

// SdkOverlay/NoInternetPanel/BtnContinue, SdkOverlay/ForceUpdate/BtnUpdate and
// .../BtnClose; both popups hidden until their component asks.
SdkOverlay CreateSdkOverlay();

}  // namespace ZorvanSdk
