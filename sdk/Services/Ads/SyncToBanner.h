#pragma once
// A strip behind the bottom banner: sized to the banner's height plus `addHeight`
// and shown while the banner is, following the ad service's onBannerShow from the
// kernel's loaded call on.
#include "sdk/KernelLoadedView.h"

namespace engine::ui {
class RectTransform;
}

namespace ZorvanSdk {

class SyncToBanner : public KernelLoadedView {
public:
    engine::ui::RectTransform* bannerUiBackground = nullptr;
    float addHeight = 0;
    float iosHomeButtonHeight = 100;  // not read
    int test = 0;                     // not read

    float AddHeight() const { return addHeight; }

    void Start() override;
    void OnKernelLoaded() override;
    void UpdateSize();
    void SetActive(bool value);
    void Check();
    // The screen's safe area ends below the screen's top.
    static bool HaveNotch();
};

}  // namespace ZorvanSdk
