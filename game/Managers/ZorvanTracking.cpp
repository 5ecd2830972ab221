#include "game/Managers/ZorvanTracking.h"

#include "game/Managers/GameManager.h"
#include "game/PopupFactory/PopupManager.h"
#include "platform/engine/Log.h"

namespace game {

namespace {
ZorvanTracking::AdService& NothingReady() {
    static ZorvanTracking::AdService none;
    return none;
}
ZorvanTracking::AdService*& InUse() {
    static ZorvanTracking::AdService* ads = nullptr;
    return ads;
}
}  // namespace

void ZorvanTracking::SetCurrentScreenName(EScreen screen) {
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->eScreen == screen) return;
    gm->eScreen = screen;
}

void ZorvanTracking::UseAds(AdService* ads) { InUse() = ads; }

ZorvanTracking::AdService& ZorvanTracking::Ads() { return InUse() ? *InUse() : NothingReady(); }

void ZorvanTracking::ShowInterstitial(int level, const std::string& screen, const std::string& placement,
                                      std::function<void()> action, int /*loadingIndex*/) {
    AdService& ads = Ads();
    if (!ads.IsInterstitialAdsReady()) {
        if (action) action();
        return;
    }
    engine::Debug::Log("ShowInterstitial level=" + std::to_string(level) + " screen=" + screen +
                       " placement=" + placement);
    ads.ShowInterstitial(std::move(action));
}

void ZorvanTracking::PlayVideoAds(const std::string& itemId, std::function<void()> reward,
                                  const std::string& itemType, const std::string& screen,
                                  const std::string& placement) {
    AdService& ads = Ads();
    if (!ads.IsVideoAdsReady()) {
        engine::Debug::Log("ZorvanTracking: no rewarded video for " + itemId);
        if (PopupManager* pm = PopupManager::Instance()) pm->ShowNotiAlert(kNoVideoText);
        return;
    }
    engine::Debug::Log("PlayVideoAds item=" + itemId + " type=" + itemType + " screen=" + screen +
                       " placement=" + placement);
    ads.ShowVideoAds([reward = std::move(reward)] {
        if (reward) reward();
    });
}

}  // namespace game
