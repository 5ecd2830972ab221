#pragma once
// The ad-mediation client as the kit sees it (the AppLovin MAX shape), served by a
// simulated network: start-up, the bottom banner, the MREC and the three
// full-screen formats (interstitial, rewarded, app-open).
//
// Rules: a unit is ready from its loaded callback until it is shown; every show
// needs a new load; a show gives displayed, then hidden (a rewarded grant always
// before hidden), or display failed; a unit that is not ready gives display failed.
// Any unit id is accepted. Every callback comes on a later frame, on the main thread.
//
// While a full-screen ad shows, the network draws the widget tree "AdCard" above
// everything and holds the engine (see Engine::SetHeld). The card's countdown and
// the load delays run in real time.
//
// Banners and MRECs load when created and stay hidden until shown; each is a widget
// tree on the canvas "AdBanners", above the game's canvases and popups and below the
// card. A shown view pays one impression per load; a click on it counts a click.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"
#include "platform/engine/Random.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
class Button;
}  // namespace ui
}  // namespace engine

namespace services {

struct AdInfo {
    std::string AdUnitIdentifier;
    std::string NetworkName;
    double Revenue = 0;  // USD
    std::string RevenuePrecision;
    std::string AdFormat;  // "INTER", "REWARDED", "APPOPEN", "BANNER", "MREC"
};

// A banner's or MREC's rectangle in the canvas's reference units (1080 x 1920),
// x and y from the top left.
struct AdViewLayout {
    double x = 0, y = 0, width = 0, height = 0;
};

enum class AdViewPosition { TopLeft, TopCenter, TopRight, Centered, CenterLeft, CenterRight, BottomLeft, BottomCenter, BottomRight };

struct AdErrorInfo {
    int Code = 0;
    std::string Message;
};

struct AdReward {
    std::string Label = "coins";
    int Amount = 1;
};

enum class AdDisplayResult { Shown, Failed };

// The "ads" section of the services file.
struct AdsSettings {
    double fill = 1.0;                 // share of loads that succeed
    double loadDelay = 2.0;            // seconds of real time
    AdDisplayResult display = AdDisplayResult::Shown;
    double interstitialLength = 3.0;   // closable after this many seconds
    double rewardedLength = 5.0;       // granted after this many seconds
    double interstitialRevenue = 0.004;
    double rewardedRevenue = 0.012;
    double appOpenLength = 3.0;        // closable after this many seconds
    double appOpenRevenue = 0.004;
    double viewRevenue = 0.0003;       // one banner or MREC impression
    bool consent = false;              // what HasUserConsent answers until set
    std::string networkName = "Desktop";
    // The editor values of the MAX adapter on the desktop.
    std::string sdkKey;
    std::string bannerId, interstitialId, rewardedId, appOpenId, mrecId;
    double countDownFirstTime = 30.0;
};

// Reads the section; a value out of range or of the wrong kind gets a warning and the
// nearest valid value or the default. A missing section gives the defaults.
AdsSettings ParseAdsSettings(const nlohmann::json& section);

// What a test scripts for one unit; queued results are used before the settings.
struct AdUnitScript {
    std::deque<bool> loads;        // true: loaded, false: load failed
    std::deque<bool> displays;     // true: displayed, false: display failed
    std::optional<bool> reward;    // rewarded: whether the countdown grants (default true)
    int clicks = 0;                // click callbacks after each display
    std::optional<double> revenue;
    std::optional<std::string> networkName;
    std::optional<double> bannerHeight;  // the layout height the client reports
};

struct AdFormatCallbacks {
    std::function<void(const std::string&, const AdInfo&)> OnAdLoadedEvent;
    std::function<void(const std::string&, const AdErrorInfo&)> OnAdLoadFailedEvent;
    std::function<void(const std::string&, const AdInfo&)> OnAdDisplayedEvent;
    std::function<void(const std::string&, const AdInfo&)> OnAdClickedEvent;
    std::function<void(const std::string&, const AdInfo&)> OnAdHiddenEvent;
    std::function<void(const std::string&, const AdErrorInfo&, const AdInfo&)> OnAdDisplayFailedEvent;
    std::function<void(const std::string&, const AdInfo&)> OnAdRevenuePaidEvent;
    std::function<void(const std::string&, const AdReward&, const AdInfo&)> OnAdReceivedRewardEvent;  // rewarded
};

class AdNetwork : public engine::EngineSystem {
public:
    enum class Kind { Inter, Rewarded, AppOpen, Banner, MRec };
    // The current engine's network (made on first use).
    static AdNetwork& Get();

    void Configure(const AdsSettings& s) { settings_ = s; }
    const AdsSettings& settings() const { return settings_; }
    // The network's own generator, so ads never shift the game's draws.
    void Seed(uint32_t seed) { random_.Reseed(seed); }
    // Headless or scripted runs: the card closes itself once its countdown has ended.
    bool autoClose = false;

    // ---- start ----
    std::function<void()> OnSdkInitializedEvent;  // fires once, a frame after InitializeSdk
    void SetSdkKey(const std::string& key) { sdkKey_ = key; }
    void InitializeSdk();
    bool IsInitialized() const { return initialized_; }

    // ---- full-screen formats ----
    AdFormatCallbacks Interstitial, Rewarded;
    void LoadInterstitial(const std::string& unit) { Load(unit, Kind::Inter); }
    bool IsInterstitialReady(const std::string& unit) const { return IsReady(unit, Kind::Inter); }
    void ShowInterstitial(const std::string& unit, const std::string& placement = "") { Show(unit, Kind::Inter, placement); }
    void LoadRewardedAd(const std::string& unit) { Load(unit, Kind::Rewarded); }
    bool IsRewardedAdReady(const std::string& unit) const { return IsReady(unit, Kind::Rewarded); }
    void ShowRewardedAd(const std::string& unit, const std::string& placement = "") { Show(unit, Kind::Rewarded, placement); }

    // ---- consent and test set-up (recorded) ----
    bool HasUserConsent() const { return consent_.value_or(settings_.consent); }
    void SetHasUserConsent(bool consent);
    void SetUserId(const std::string& id);
    void SetTestDeviceAdvertisingIdentifiers(const std::vector<std::string>& ids);
    void ShowMediationDebugger();

    // ---- app-open ----
    AdFormatCallbacks AppOpen;
    void LoadAppOpenAd(const std::string& unit) { Load(unit, Kind::AppOpen); }
    bool IsAppOpenAdReady(const std::string& unit) const { return IsReady(unit, Kind::AppOpen); }
    void ShowAppOpenAd(const std::string& unit, const std::string& placement = "") { Show(unit, Kind::AppOpen, placement); }

    // ---- bottom banner and MREC (loaded, load failed, clicked, revenue paid) ----
    AdFormatCallbacks Banner, MRec;
    void CreateBanner(const std::string& unit, AdViewPosition position);
    void SetBannerBackgroundColor(const std::string& unit, engine::Color color);
    void ShowBanner(const std::string& unit) { SetViewVisible(unit, false, true); }
    void HideBanner(const std::string& unit) { SetViewVisible(unit, false, false); }
    void DestroyBanner(const std::string& unit) { DestroyView(unit, false); }
    AdViewLayout GetBannerLayout(const std::string& unit) const;
    void CreateMRec(const std::string& unit, AdViewPosition position);
    void CreateMRec(const std::string& unit, float x, float y);
    void ShowMRec(const std::string& unit) { SetViewVisible(unit, true, true); }
    void HideMRec(const std::string& unit) { SetViewVisible(unit, true, false); }
    void DestroyMRec(const std::string& unit) { DestroyView(unit, true); }

    // ---- tests ----
    AdUnitScript& Script(const std::string& unit) { return scripts_[unit]; }
    bool cardShowing() const { return card_.active; }
    // Closes the card as its button does (false when there is none).
    bool CloseCard();
    int initializeCalls() const { return initializeCalls_; }
    int loadCalls(const std::string& unit) const;
    int showCalls(const std::string& unit) const;
    std::string lastPlacement() const { return card_.placement; }
    bool bannerVisible(const std::string& unit) const { return ViewVisible(unit, false); }
    bool mrecVisible(const std::string& unit) const { return ViewVisible(unit, true); }
    int createCalls(const std::string& unit) const;
    // The created view's widget tree ("AdBanners/Banner" or "AdBanners/MRec"), or null.
    engine::GameObject* viewObject(const std::string& unit, bool mrec) const;

    void OnFrameBegin() override;
    ~AdNetwork() override;

private:
    enum class UnitState { Idle, Loading, Ready };
    struct Unit {
        UnitState state = UnitState::Idle;
        double readyAt = 0;  // real time the load ends
        bool willLoad = false;
        int loads = 0, shows = 0;
    };
    struct View {
        bool visible = false, paid = false;
        engine::Color background{0.93f, 0.94f, 0.96f, 1};
        AdViewPosition position = AdViewPosition::BottomCenter;
        bool atPoint = false;
        float x = 0, y = 0;
        int creates = 0;
        engine::GameObject* root = nullptr;
    };
    struct Card {
        bool active = false;
        bool rewarded = false;
        Kind kind = Kind::Inter;
        bool granted = false;
        bool countdownOver = false;
        std::string unit, placement;
        AdInfo info;
        double shownAt = 0;
        engine::GameObject* root = nullptr;
        engine::ui::Text* countdown = nullptr;
        engine::ui::Button* close = nullptr;
    };

    void Load(const std::string& unit, Kind kind);
    bool IsReady(const std::string& unit, Kind kind) const;
    void Show(const std::string& unit, Kind kind, const std::string& placement);
    AdInfo InfoFor(const std::string& unit, Kind kind);
    AdFormatCallbacks& CallbacksOf(Kind kind);
    void OpenCard(const std::string& unit, Kind kind, const std::string& placement, const AdInfo& info);
    void TickCard(double now);
    void DestroyCard();
    static std::string Key(const std::string& unit, Kind kind);
    // A count of the unit's full-screen formats, summed.
    int FullScreenCount(const std::string& unit, int Unit::*count) const;
    double Now() const;
    void CreateView(const std::string& unit, bool mrec, AdViewPosition position, bool atPoint, float x, float y);
    void SetViewVisible(const std::string& unit, bool mrec, bool visible);
    void DestroyView(const std::string& unit, bool mrec);
    bool ViewVisible(const std::string& unit, bool mrec) const;
    void BuildViewWidgets(const std::string& unit, bool mrec, View& v);
    void PayView(const std::string& unit, bool mrec, View& v);
    engine::GameObject* ViewCanvas();

    AdsSettings settings_;
    engine::Random random_;
    std::string sdkKey_;
    bool initialized_ = false, initializing_ = false;
    int initializeCalls_ = 0;
    std::map<std::string, Unit> units_;
    std::map<std::string, AdUnitScript> scripts_;
    std::map<std::string, View> views_;  // by Key(unit, Banner or MRec)
    std::optional<bool> consent_;
    engine::GameObject* viewCanvas_ = nullptr;
    Card card_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace services
