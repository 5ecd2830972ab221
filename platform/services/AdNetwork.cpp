#include "platform/services/AdNetwork.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Factory.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"

namespace services {

namespace {

constexpr int kCardSortingOrder = 1000;  // above the loading overlay (999)

void Warn(const std::string& text) { engine::Debug::LogWarning("ads settings: " + text); }

double ReadNumber(const nlohmann::json& s, const char* key, double def, double lo, double hi) {
    if (!s.contains(key)) return def;
    const auto& v = s[key];
    if (!v.is_number()) {
        Warn(std::string("\"") + key + "\" is not a number; using " + std::to_string(def));
        return def;
    }
    double d = v.get<double>();
    if (!std::isfinite(d)) {
        Warn(std::string("\"") + key + "\" is not finite; using " + std::to_string(def));
        return def;
    }
    if (d < lo || d > hi) {
        double c = d < lo ? lo : hi;
        Warn(std::string("\"") + key + "\" " + v.dump() + " is out of range; using " + std::to_string(c));
        return c;
    }
    return d;
}

std::string ReadText(const nlohmann::json& s, const char* key, const std::string& def) {
    if (!s.contains(key)) return def;
    if (!s[key].is_string()) {
        Warn(std::string("\"") + key + "\" is not a text; using the default");
        return def;
    }
    return s[key].get<std::string>();
}

std::string Seconds(double s) {
    int whole = static_cast<int>(std::ceil(s - 1e-9));
    return std::to_string(whole < 0 ? 0 : whole) + " s";
}

}  // namespace

AdsSettings ParseAdsSettings(const nlohmann::json& s) {
    AdsSettings out;
    if (s.is_null()) return out;
    if (!s.is_object()) {
        Warn("the \"ads\" section is not an object; using the defaults");
        return out;
    }
    constexpr double kBig = 1e9;
    out.fill = ReadNumber(s, "fill", out.fill, 0, 1);
    out.loadDelay = ReadNumber(s, "loadDelay", out.loadDelay, 0, kBig);
    out.interstitialLength = ReadNumber(s, "interstitialLength", out.interstitialLength, 0, kBig);
    out.rewardedLength = ReadNumber(s, "rewardedLength", out.rewardedLength, 0, kBig);
    out.interstitialRevenue = ReadNumber(s, "interstitialRevenue", out.interstitialRevenue, 0, kBig);
    out.rewardedRevenue = ReadNumber(s, "rewardedRevenue", out.rewardedRevenue, 0, kBig);
    out.countDownFirstTime = ReadNumber(s, "countDownFirstTime", out.countDownFirstTime, 0, kBig);
    out.networkName = ReadText(s, "networkName", out.networkName);
    std::string display = ReadText(s, "display", "shown");
    if (display == "failed") {
        out.display = AdDisplayResult::Failed;
    } else if (display != "shown") {
        Warn("unknown \"display\" value \"" + display + "\"; using \"shown\"");
    }
    out.sdkKey = ReadText(s, "sdkKey", "");
    out.bannerId = ReadText(s, "bannerId", "");
    out.interstitialId = ReadText(s, "interstitialId", "");
    out.rewardedId = ReadText(s, "rewardedId", "");
    out.appOpenId = ReadText(s, "appOpenId", "");
    out.mrecId = ReadText(s, "mrecId", "");
    return out;
}

AdNetwork& AdNetwork::Get() { return engine::Engine::Get().System<AdNetwork>(); }

AdNetwork::~AdNetwork() {
    if (card_.active) {
        if (auto* e = engine::Engine::Current()) e->SetHeld(false);
    }
}

double AdNetwork::Now() const { return engine::Time::realtimeSinceStartup(); }

void AdNetwork::InitializeSdk() {
    ++initializeCalls_;
    if (initialized_ || initializing_) return;
    initializing_ = true;
    std::weak_ptr<int> alive = life_;
    engine::Engine::Get().Post([this, alive] {
        if (alive.expired()) return;
        initialized_ = true;
        initializing_ = false;
        if (OnSdkInitializedEvent) OnSdkInitializedEvent();
    });
}

int AdNetwork::loadCalls(const std::string& unit) const {
    int n = 0;
    for (bool r : {false, true}) {
        auto it = units_.find(Key(unit, r));
        if (it != units_.end()) n += it->second.loads;
    }
    return n;
}

int AdNetwork::showCalls(const std::string& unit) const {
    int n = 0;
    for (bool r : {false, true}) {
        auto it = units_.find(Key(unit, r));
        if (it != units_.end()) n += it->second.shows;
    }
    return n;
}

void AdNetwork::Load(const std::string& unit, bool rewarded) {
    Unit& u = units_[Key(unit, rewarded)];
    ++u.loads;
    if (u.state == UnitState::Loading) return;  // one request at a time
    if (u.state == UnitState::Ready) {
        // Already loaded: the client reports it again.
        AdInfo info = InfoFor(unit, rewarded);
        std::weak_ptr<int> alive = life_;
        engine::Engine::Get().Post([this, alive, unit, rewarded, info] {
            if (alive.expired()) return;
            auto& cb = rewarded ? Rewarded : Interstitial;
            if (cb.OnAdLoadedEvent) cb.OnAdLoadedEvent(unit, info);
        });
        return;
    }
    AdUnitScript& sc = scripts_[unit];
    bool ok;
    if (!sc.loads.empty()) {
        ok = sc.loads.front();
        sc.loads.pop_front();
    } else if (settings_.fill >= 1) {
        ok = true;
    } else if (settings_.fill <= 0) {
        ok = false;
    } else {
        ok = random_.Value() < settings_.fill;
    }
    u.state = UnitState::Loading;
    u.willLoad = ok;
    u.readyAt = Now() + settings_.loadDelay;
}

bool AdNetwork::IsReady(const std::string& unit, bool rewarded) const {
    auto it = units_.find(Key(unit, rewarded));
    return it != units_.end() && it->second.state == UnitState::Ready;
}

AdInfo AdNetwork::InfoFor(const std::string& unit, bool rewarded) {
    const AdUnitScript& sc = scripts_[unit];
    AdInfo info;
    info.AdUnitIdentifier = unit;
    info.NetworkName = sc.networkName.value_or(settings_.networkName);
    info.Revenue = sc.revenue.value_or(rewarded ? settings_.rewardedRevenue : settings_.interstitialRevenue);
    info.RevenuePrecision = "exact";
    info.AdFormat = rewarded ? "REWARDED" : "INTER";
    return info;
}

void AdNetwork::Show(const std::string& unit, bool rewarded, const std::string& placement) {
    Unit& u = units_[Key(unit, rewarded)];
    ++u.shows;
    AdInfo info = InfoFor(unit, rewarded);
    AdUnitScript& sc = scripts_[unit];
    bool display = settings_.display == AdDisplayResult::Shown;
    if (!sc.displays.empty()) {
        display = sc.displays.front();
        sc.displays.pop_front();
    }
    AdErrorInfo error;
    if (u.state != UnitState::Ready) {
        display = false;
        error = {-24, "ad not ready"};
    } else if (card_.active) {
        display = false;
        error = {-23, "another full-screen ad is showing"};
    } else if (!display) {
        error = {-5201, "display failed"};
    }
    if (u.state == UnitState::Ready) u.state = UnitState::Idle;  // a show takes the loaded ad
    std::weak_ptr<int> alive = life_;
    auto& engine = engine::Engine::Get();
    if (!display) {
        engine.Post([this, alive, unit, rewarded, error, info] {
            if (alive.expired()) return;
            auto& cb = rewarded ? Rewarded : Interstitial;
            if (cb.OnAdDisplayFailedEvent) cb.OnAdDisplayFailedEvent(unit, error, info);
        });
        return;
    }
    OpenCard(unit, rewarded, placement, info);
    int clicks = sc.clicks;
    engine.Post([this, alive, unit, rewarded, info, clicks] {
        if (alive.expired()) return;
        auto& cb = rewarded ? Rewarded : Interstitial;
        if (cb.OnAdDisplayedEvent) cb.OnAdDisplayedEvent(unit, info);
        if (cb.OnAdRevenuePaidEvent) cb.OnAdRevenuePaidEvent(unit, info);
        for (int i = 0; i < clicks; ++i)
            if (cb.OnAdClickedEvent) cb.OnAdClickedEvent(unit, info);
    });
}

void AdNetwork::OpenCard(const std::string& unit, bool rewarded, const std::string& placement, const AdInfo& info) {
    using namespace engine::ui;
    card_ = Card{};
    card_.active = true;
    card_.rewarded = rewarded;
    card_.unit = unit;
    card_.placement = placement;
    card_.info = info;
    card_.shownAt = Now();

    Canvas* canvas = CreateCanvas("AdCard", kCardSortingOrder);
    engine::GameObject* root = canvas->gameObject();
    engine::GameObject::DontDestroyOnLoad(root);
    card_.root = root;
    Image* backdrop = CreateImage("Backdrop", root, "", engine::Color{0.05f, 0.05f, 0.08f, 0.94f});
    GetRect(backdrop->gameObject())->Stretch();  // takes every pointer event under the card
    Text* title = CreateText("Title", root, "Ad", 96, engine::Color::White());
    Place(GetRect(title->gameObject()), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 300}, {900, 140});
    std::string format = rewarded ? "Rewarded video" : "Interstitial";
    Text* about = CreateText("Info", root, format + " - " + info.NetworkName, 48, engine::Color{0.8f, 0.8f, 0.85f, 1});
    Place(GetRect(about->gameObject()), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 180}, {900, 80});
    card_.countdown = CreateText("Countdown", root, "", 56, engine::Color::White());
    Place(GetRect(card_.countdown->gameObject()), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 90});
    card_.close = CreateButton("BtnClose", root, "Close", "button", engine::Color{0.25f, 0.55f, 0.95f, 1});
    Place(GetRect(card_.close->gameObject()), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -300}, {360, 130});
    std::weak_ptr<int> alive = life_;
    card_.close->onClick.AddListener([this, alive] {
        if (!alive.expired()) CloseCard();
    });
    // Interstitials are closable after their countdown, rewarded videos at any time.
    card_.close->gameObject()->SetActive(rewarded);
    TickCard(card_.shownAt);
    engine::Engine::Get().SetHeld(true);
}

void AdNetwork::TickCard(double now) {
    if (!card_.active) return;
    double length = card_.rewarded ? settings_.rewardedLength : settings_.interstitialLength;
    double left = length - (now - card_.shownAt);
    if (left > 1e-9) {
        card_.countdown->SetText((card_.rewarded ? "Reward in " : "Close in ") + Seconds(left));
        return;
    }
    if (!card_.countdownOver) {
        card_.countdownOver = true;
        if (card_.rewarded) {
            bool grants = scripts_[card_.unit].reward.value_or(true);
            card_.countdown->SetText(grants ? "Reward granted" : "");
            if (grants) {
                card_.granted = true;
                std::weak_ptr<int> alive = life_;
                std::string unit = card_.unit;
                AdInfo info = card_.info;
                engine::Engine::Get().Post([this, alive, unit, info] {
                    if (alive.expired()) return;
                    if (Rewarded.OnAdReceivedRewardEvent) Rewarded.OnAdReceivedRewardEvent(unit, AdReward{}, info);
                });
            }
        } else {
            card_.countdown->SetText("");
            card_.close->gameObject()->SetActive(true);
        }
        return;  // closing itself waits a frame, so the grant is posted first
    }
    if (autoClose) CloseCard();
}

bool AdNetwork::CloseCard() {
    if (!card_.active) return false;
    Card closed = card_;
    DestroyCard();
    engine::Engine::Get().SetHeld(false);
    std::weak_ptr<int> alive = life_;
    engine::Engine::Get().Post([this, alive, closed] {
        if (alive.expired()) return;
        auto& cb = closed.rewarded ? Rewarded : Interstitial;
        if (cb.OnAdHiddenEvent) cb.OnAdHiddenEvent(closed.unit, closed.info);
    });
    return true;
}

void AdNetwork::DestroyCard() {
    if (card_.root) engine::GameObject::Destroy(card_.root);
    card_ = Card{};
}

void AdNetwork::OnFrameBegin() {
    double now = Now();
    for (auto& [key, u] : units_) {
        if (u.state != UnitState::Loading || now + 1e-9 < u.readyAt) continue;
        bool rewarded = key[0] == 'R';
        std::string unit = key.substr(2);
        auto& cb = rewarded ? Rewarded : Interstitial;
        if (u.willLoad) {
            u.state = UnitState::Ready;
            if (cb.OnAdLoadedEvent) cb.OnAdLoadedEvent(unit, InfoFor(unit, rewarded));
        } else {
            u.state = UnitState::Idle;
            if (cb.OnAdLoadFailedEvent) cb.OnAdLoadFailedEvent(unit, AdErrorInfo{204, "no fill"});
        }
    }
    TickCard(now);
}

}  // namespace services
