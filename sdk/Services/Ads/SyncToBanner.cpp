/*
 * Keeps a strip's visibility and height in step with the bottom banner. Once the kernel is loaded
 * it reads the current banner state, then follows onBannerShow; each event sets visibility first
 * and the size second. The height comes from AdsManager::BannerHeight, which the adapter stores
 * before raising the event.
 */
#include "sdk/Services/Ads/SyncToBanner.h"

#include "platform/engine/ui/UiSystem.h"
#include "platform/engine/ui/RectTransform.h"
#include "sdk/Kernel.h"
#include "sdk/Services/AdsManager.h"
#include "sdk/Services/UIDebugLog.h"

namespace ZorvanSdk {

void SyncToBanner::Start() {
    KernelLoadedView::Start();
    UpdateSize();
}

void SyncToBanner::UpdateSize() {
    if (!bannerUiBackground) return;
    bannerUiBackground->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical,
                                                  AdsManager::BannerHeight + AddHeight());
}

void SyncToBanner::OnKernelLoaded() {
    KernelLoadedView::OnKernelLoaded();
    AdsManager* ads = Kernel::Resolve<AdsManager>();
    if (!ads) return;
    // Sets the starting state by hand, since an event raised before the subscription below would
    // be missed.
    SetActive(ads->IsBannerShowing());
    ads->onBannerShow.Action.Subscribe(
        [this, ads](bool value) {
            UIDebugLog::Log("SyncToBanner: " + std::string(value ? "True" : "False"), false, LogType::Service);
            // An MREC load raises true too: the strip follows the bottom banner only.
            SetActive(value && ads->IsBannerShowing());
            UpdateSize();
        },
        this);
}

void SyncToBanner::SetActive(bool value) {
    gameObject()->SetActive(value);
    if (bannerUiBackground) bannerUiBackground->gameObject()->SetActive(value);
}

void SyncToBanner::Check() {
    AdsManager* ads = Kernel::Resolve<AdsManager>();
    // Without a manager the strip is hidden.
    SetActive(ads && ads->IsBannerShowing());
    UpdateSize();
}

bool SyncToBanner::HaveNotch() {
    engine::ui::UiSystem* ui = engine::ui::UiSystem::Current();
    if (!ui) return false;
    auto safe = ui->SafeArea();
    // With a 2400 high screen and a safe area 2300 high this is true.
    return safe.h < ui->screenSize().y;
}

}  // namespace ZorvanSdk
