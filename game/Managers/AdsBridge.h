#pragma once
// What the game asks of the ad service: the no-ads switch and the bottom banner.
// The game reaches ads only through this interface, so the ad service can stand
// behind it without the game's managers knowing it.
#include <memory>

namespace game {

class IAdsBridge {
public:
    virtual ~IAdsBridge() = default;
    virtual bool IsNoAds() = 0;
    virtual void EnableNoAds() = 0;
    virtual void DisableNoAds() = 0;
    virtual void DestroyBanner() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
};

// Stands in until the ad service exists: keeps the no-ads flag in the preference
// "NoAds" (int, 1 = ads removed) and shows no banner.
class PrefsAdsBridge : public IAdsBridge {
public:
    static constexpr const char* kNoAdsKey = "NoAds";
    bool IsNoAds() override;
    void EnableNoAds() override;
    void DisableNoAds() override;
    void DestroyBanner() override {}
    void ShowBanner() override {}
    void HideBanner() override {}
};

class AdsBridge {
public:
    // The process-wide bridge; a PrefsAdsBridge until Use() is called.
    static IAdsBridge& Get();
    // Null puts the preference stand-in back.
    static void Use(std::unique_ptr<IAdsBridge> bridge);
};

}  // namespace game
