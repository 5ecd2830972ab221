/*
 * Acts as an ad SDK inside the engine: it takes load and show calls, picks their outcome from the
 * settings and per-unit scripts, and reports through callbacks. Load only records a due time in
 * units_; OnFrameBegin settles the due requests and then ticks the full-screen card. Show uses up
 * a ready ad, opens the card and holds the engine until CloseCard releases it. Banner and MREC
 * views share the load path but keep their widgets and wanted visibility in views_. Load results
 * fire straight from OnFrameBegin, while the answers to other calls go through Engine::Post.
 */
#include "platform/services/AdNetwork.h"

#include "platform/services/StandIns.h"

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
#include "platform/engine/ui/UiSprites.h"

namespace services {

namespace {

constexpr int kCardSortingOrder = 1000;  // above the loading overlay (999)

void Warn(const std::string& text) { engine::Debug::LogWarning("ads settings: " + text); }

// A missing key gives the default silently; a wrong type or a non-finite value gives it with a
// warning. An out-of-range number is clamped to the nearer bound instead: a "fill" of 1.5 with the
// range 0 to 1 becomes 1.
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

// Rounds up, so the display reaches 0 only when no time is left: 4.2 gives "5 s". The small
// subtraction keeps floating-point noise from adding a second, so 3.0000000001 still gives "3 s".
std::string Seconds(double s) {
    int whole = static_cast<int>(std::ceil(s - 1e-9));
    return std::to_string(whole < 0 ? 0 : whole) + " s";
}

}  // namespace

// Bad settings never stop the start-up: a faulty value costs a warning and the other keys are
// still read. A null section means nothing was configured and gives the defaults without a
// warning.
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
    out.appOpenLength = ReadNumber(s, "appOpenLength", out.appOpenLength, 0, kBig);
    out.appOpenRevenue = ReadNumber(s, "appOpenRevenue", out.appOpenRevenue, 0, kBig);
    out.viewRevenue = ReadNumber(s, "viewRevenue", out.viewRevenue, 0, kBig);
    if (s.contains("consent")) {
        if (s["consent"].is_boolean())
            out.consent = s["consent"].get<bool>();
        else
            Warn("\"consent\" is not true or false; using false");
    }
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

// A card still open has the engine held, and nothing else would release it once this object is
// gone. Current() is used because the engine itself may no longer exist.
AdNetwork::~AdNetwork() {
    if (card_.active) {
        if (auto* e = engine::Engine::Current()) e->SetHeld(false);
    }
}

double AdNetwork::Now() const { return engine::Time::realtimeSinceStartup(); }

void AdNetwork::InitializeSdk() {
    // Repeated calls are counted, but they neither post a second time nor raise the event again.
    ++initializeCalls_;
    if (initialized_ || initializing_) return;
    initializing_ = true;
    // The posted closure captures this and may run after the object is destroyed. It tests the
    // weak copy of life_ before touching a member; the other posts and button listeners here do
    // the same.
    std::weak_ptr<int> alive = life_;
    engine::Engine::Get().Post([this, alive] {
        if (alive.expired()) return;
        initialized_ = true;
        initializing_ = false;
        if (OnSdkInitializedEvent) OnSdkInitializedEvent();
    });
}

// The prefix keeps one unit id used for two formats apart: "abc" becomes "I:abc" as an
// interstitial and "R:abc" as a rewarded ad. It must stay two characters long, because
// OnFrameBegin gets the id back with substr(2), and its letters must match KindOfKey.
std::string AdNetwork::Key(const std::string& unit, Kind kind) {
    switch (kind) {
        case Kind::Inter: return "I:" + unit;
        case Kind::Rewarded: return "R:" + unit;
        case Kind::AppOpen: return "O:" + unit;
        case Kind::Banner: return "B:" + unit;
        case Kind::MRec: return "M:" + unit;
    }
    return unit;
}

namespace {
AdNetwork::Kind KindOfKey(const std::string& key) {
    switch (key[0]) {
        case 'R': return AdNetwork::Kind::Rewarded;
        case 'O': return AdNetwork::Kind::AppOpen;
        case 'B': return AdNetwork::Kind::Banner;
        case 'M': return AdNetwork::Kind::MRec;
        default: return AdNetwork::Kind::Inter;
    }
}
}  // namespace

AdFormatCallbacks& AdNetwork::CallbacksOf(Kind kind) {
    switch (kind) {
        case Kind::Rewarded: return Rewarded;
        case Kind::AppOpen: return AppOpen;
        case Kind::Banner: return Banner;
        case Kind::MRec: return MRec;
        case Kind::Inter: break;
    }
    return Interstitial;
}

// Adds one counter over the three full-screen formats of a unit id; the member pointer picks loads
// or shows. Two loads as an interstitial and one as rewarded give 3. Banner and MREC loads are
// left out.
int AdNetwork::FullScreenCount(const std::string& unit, int Unit::*count) const {
    int n = 0;
    for (Kind k : {Kind::Inter, Kind::Rewarded, Kind::AppOpen}) {
        auto it = units_.find(Key(unit, k));
        if (it != units_.end()) n += it->second.*count;
    }
    return n;
}

int AdNetwork::loadCalls(const std::string& unit) const { return FullScreenCount(unit, &Unit::loads); }

int AdNetwork::showCalls(const std::string& unit) const { return FullScreenCount(unit, &Unit::shows); }

void AdNetwork::Load(const std::string& unit, Kind kind) {
    Unit& u = units_[Key(unit, kind)];
    // Counts every call, including those that start no request because one is running or an ad is
    // ready. Such calls also leave the scripted outcomes untouched.
    ++u.loads;
    if (u.state == UnitState::Loading) return;  // one request at a time
    if (u.state == UnitState::Ready) {
        // Already loaded: the client reports it again.
        AdInfo info = InfoFor(unit, kind);
        std::weak_ptr<int> alive = life_;
        engine::Engine::Get().Post([this, alive, unit, kind, info] {
            if (alive.expired()) return;
            // The handlers are looked up when the closure runs, so one assigned after the call to
            // Load still gets the event.
            auto& cb = CallbacksOf(kind);
            if (cb.OnAdLoadedEvent) cb.OnAdLoadedEvent(unit, info);
        });
        return;
    }
    // Scripts are keyed by the bare unit id, without the format prefix, so formats that share an
    // id also share one queue of outcomes.
    AdUnitScript& sc = scripts_[unit];
    bool ok;
    // A scripted outcome comes first and is used once. After that the fill rate decides: 1 always
    // loads, 0 never does, and 0.3 loads when the random value is below 0.3. The two ends draw no
    // random number.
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
    // The outcome is fixed now but stays hidden until OnFrameBegin finds the time reached. Even
    // with a delay of 0 the result is reported from there and not from inside Load.
    u.state = UnitState::Loading;
    u.willLoad = ok;
    u.readyAt = Now() + settings_.loadDelay;
}

bool AdNetwork::IsReady(const std::string& unit, Kind kind) const {
    auto it = units_.find(Key(unit, kind));
    return it != units_.end() && it->second.state == UnitState::Ready;
}

// Scripted network name and revenue override the settings. The lookup with [] adds an empty script
// for a unit not seen before, which is why this method is not const.
AdInfo AdNetwork::InfoFor(const std::string& unit, Kind kind) {
    const AdUnitScript& sc = scripts_[unit];
    AdInfo info;
    info.AdUnitIdentifier = unit;
    info.NetworkName = sc.networkName.value_or(settings_.networkName);
    double revenue = settings_.interstitialRevenue;
    const char* format = "INTER";
    switch (kind) {
        case Kind::Rewarded: revenue = settings_.rewardedRevenue, format = "REWARDED"; break;
        case Kind::AppOpen: revenue = settings_.appOpenRevenue, format = "APPOPEN"; break;
        case Kind::Banner: revenue = settings_.viewRevenue, format = "BANNER"; break;
        case Kind::MRec: revenue = settings_.viewRevenue, format = "MREC"; break;
        case Kind::Inter: break;
    }
    info.Revenue = sc.revenue.value_or(revenue);
    info.RevenuePrecision = "exact";
    info.AdFormat = format;
    return info;
}

void AdNetwork::Show(const std::string& unit, Kind kind, const std::string& placement) {
    Unit& u = units_[Key(unit, kind)];
    ++u.shows;
    AdInfo info = InfoFor(unit, kind);
    AdUnitScript& sc = scripts_[unit];
    bool display = settings_.display == AdDisplayResult::Shown;
    // A scripted display result is used up by each call, even when the show then fails because no
    // ad is ready or another card is open.
    if (!sc.displays.empty()) {
        display = sc.displays.front();
        sc.displays.pop_front();
    }
    AdErrorInfo error;
    // The order of the tests decides which error is reported: a missing ad comes before an open
    // card, and both come before a configured or scripted display failure.
    if (u.state != UnitState::Ready) {
        display = false;
        error = {-24, "ad not ready"};
    } else if (card_.active) {
        display = false;
        error = {-23, "another full-screen ad is showing"};
    } else if (!display) {
        error = {-5201, "display failed"};
    }
    // A failed display uses up the ad too, so the caller has to load again before the next
    // attempt.
    if (u.state == UnitState::Ready) u.state = UnitState::Idle;  // a show takes the loaded ad
    std::weak_ptr<int> alive = life_;
    auto& engine = engine::Engine::Get();
    if (!display) {
        engine.Post([this, alive, unit, kind, error, info] {
            if (alive.expired()) return;
            auto& cb = CallbacksOf(kind);
            if (cb.OnAdDisplayFailedEvent) cb.OnAdDisplayFailedEvent(unit, error, info);
        });
        return;
    }
    OpenCard(unit, kind, placement, info);
    // Copied now, so a change to the script before the closure runs does not alter the number of
    // clicks for this show.
    int clicks = sc.clicks;
    engine.Post([this, alive, unit, kind, info, clicks] {
        if (alive.expired()) return;
        auto& cb = CallbacksOf(kind);
        if (cb.OnAdDisplayedEvent) cb.OnAdDisplayedEvent(unit, info);
        if (cb.OnAdRevenuePaidEvent) cb.OnAdRevenuePaidEvent(unit, info);
        for (int i = 0; i < clicks; ++i)
            if (cb.OnAdClickedEvent) cb.OnAdClickedEvent(unit, info);
    });
}

// Resets card_, builds its widgets on a canvas of its own that survives scene changes, and holds
// the engine. Show calls it only when no card is active, since the reset would lose the root of an
// open one.
void AdNetwork::OpenCard(const std::string& unit, Kind kind, const std::string& placement, const AdInfo& info) {
    using namespace engine::ui;
    bool rewarded = kind == Kind::Rewarded;
    card_ = Card{};
    card_.active = true;
    card_.rewarded = rewarded;
    card_.kind = kind;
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
    std::string format = rewarded ? "Rewarded video" : kind == Kind::AppOpen ? "App open" : "Interstitial";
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
    // Fills in the countdown at once. It must come after SetActive above: with a length of 0 the
    // countdown ends right here and shows the close button, which SetActive(false) would then hide
    // again.
    TickCard(card_.shownAt);
    engine::Engine::Get().SetHeld(true);
}

// Runs once when the card opens and then on each frame. While time is left it only updates the
// text: a rewarded length of 30, opened at 100 and ticked at 112.4, has 17.6 left and shows
// "Reward in 18 s". The first tick after that ends the countdown, and later ones can close the
// card.
void AdNetwork::TickCard(double now) {
    if (!card_.active) return;
    double length = card_.rewarded                   ? settings_.rewardedLength
                    : card_.kind == Kind::AppOpen ? settings_.appOpenLength
                                                  : settings_.interstitialLength;
    double left = length - (now - card_.shownAt);
    if (left > 1e-9) {
        card_.countdown->SetText((card_.rewarded ? "Reward in " : "Close in ") + Seconds(left));
        return;
    }
    // Guards the end of the countdown so that the reward is posted once per card, however long the
    // card stays open afterwards.
    if (!card_.countdownOver) {
        card_.countdownOver = true;
        if (card_.rewarded) {
            // The reward is granted unless the unit's script says otherwise. A rewarded card
            // closed before this point never gets here, so it posts no reward.
            bool grants = scripts_[card_.unit].reward.value_or(true);
            card_.countdown->SetText(grants ? "Reward granted" : "");
            if (grants) {
                card_.granted = true;
                std::weak_ptr<int> alive = life_;
                // Copied out of card_, which CloseCard may have reset by the time the closure
                // runs.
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

// Returns false when no card is open, so a second close neither releases the engine again nor
// reports the ad hidden twice.
bool AdNetwork::CloseCard() {
    if (!card_.active) return false;
    // DestroyCard clears card_, and the hidden event still needs its kind, unit and info.
    Card closed = card_;
    DestroyCard();
    engine::Engine::Get().SetHeld(false);
    std::weak_ptr<int> alive = life_;
    engine::Engine::Get().Post([this, alive, closed] {
        if (alive.expired()) return;
        auto& cb = CallbacksOf(closed.kind);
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
    // Callbacks may create or destroy views (and so touch units_): due loads first.
    std::vector<std::string> due;
    // Only collects keys, because a handler that adds or removes units would disturb a loop over
    // units_. The tolerance lets a request count as due when rounding leaves the clock a hair
    // short of readyAt.
    for (auto& [key, u] : units_)
        if (u.state == UnitState::Loading && now + 1e-9 >= u.readyAt) due.push_back(key);
    for (const std::string& key : due) {
        // An earlier handler in this same pass may have dropped or changed the request, for
        // example by destroying its view, so each key is looked up and checked again.
        auto found = units_.find(key);
        if (found == units_.end() || found->second.state != UnitState::Loading) continue;
        Unit& u = found->second;
        Kind kind = KindOfKey(key);
        std::string unit = key.substr(2);
        auto& cb = CallbacksOf(kind);
        if (u.willLoad) {
            // The state is set before the callback, so a handler may call Show on the ready ad. In
            // the failure branch Idle serves the same end: a handler that calls Load starts a new
            // request instead of being turned away as still loading.
            u.state = UnitState::Ready;
            if (kind == Kind::Banner || kind == Kind::MRec) {
                auto v = views_.find(key);
                if (v != views_.end()) {
                    // Each loaded ad earns its own view revenue, so the mark of the previous one
                    // is cleared.
                    v->second.paid = false;
                    if (cb.OnAdLoadedEvent) cb.OnAdLoadedEvent(unit, InfoFor(unit, kind));
                    // The handler may have destroyed or replaced the view, so the old iterator is
                    // not reused. If the view was asked to show before its ad arrived, the call
                    // below now makes it appear and pays for it.
                    v = views_.find(key);
                    if (v != views_.end() && v->second.visible) SetViewVisible(unit, kind == Kind::MRec, true);
                }
                continue;
            }
            if (cb.OnAdLoadedEvent) cb.OnAdLoadedEvent(unit, InfoFor(unit, kind));
        } else {
            u.state = UnitState::Idle;
            if (cb.OnAdLoadFailedEvent) cb.OnAdLoadFailedEvent(unit, AdErrorInfo{204, "no fill"});
        }
    }
    TickCard(now);
}

// ---- consent and test set-up ----

void AdNetwork::SetHasUserConsent(bool consent) {
    consent_ = consent;
    ClientCalls::Record("max", "SetHasUserConsent", {consent ? "true" : "false"});
}

// The id is personal: only that it was set is recorded.
void AdNetwork::SetUserId(const std::string& id) {
    ClientCalls::Record("max", "SetUserId", {id.empty() ? "empty" : "set"});
}

// Only the number of identifiers is recorded, not the identifiers themselves.
void AdNetwork::SetTestDeviceAdvertisingIdentifiers(const std::vector<std::string>& ids) {
    ClientCalls::Record("max", "SetTestDeviceAdvertisingIdentifiers", {std::to_string(ids.size())});
}

void AdNetwork::ShowMediationDebugger() { ClientCalls::Record("max", "ShowMediationDebugger"); }

// ---- banner and MREC views ----

namespace {

constexpr int kViewSortingOrder = 900;  // above the game's canvases and popups, below the card
constexpr double kBannerHeight = 150;   // reference units: 75 px in a 540 x 960 window
constexpr float kMRecWidth = 600, kMRecHeight = 500;  // 300 x 250 px in a 540 x 960 window
constexpr float kReferenceWidth = 1080, kReferenceHeight = 1920;

// Anchor (and pivot) of a named position, in the canvas's 0..1 space (y up).
engine::Vec2 AnchorOf(AdViewPosition p) {
    switch (p) {
        case AdViewPosition::TopLeft: return {0, 1};
        case AdViewPosition::TopCenter: return {0.5f, 1};
        case AdViewPosition::TopRight: return {1, 1};
        case AdViewPosition::Centered: return {0.5f, 0.5f};
        case AdViewPosition::CenterLeft: return {0, 0.5f};
        case AdViewPosition::CenterRight: return {1, 0.5f};
        case AdViewPosition::BottomLeft: return {0, 0};
        case AdViewPosition::BottomCenter: return {0.5f, 0};
        case AdViewPosition::BottomRight: return {1, 0};
    }
    // Reached only by a value outside the named positions, which is treated as bottom centre.
    return {0.5f, 0};
}

}  // namespace

// Made on first use and shared by all banner and MREC views. It outlives scene changes, so the
// cached pointer stays usable across them.
engine::GameObject* AdNetwork::ViewCanvas() {
    if (viewCanvas_) return viewCanvas_;
    engine::ui::Canvas* canvas = engine::ui::CreateCanvas("AdBanners", kViewSortingOrder);
    viewCanvas_ = canvas->gameObject();
    engine::GameObject::DontDestroyOnLoad(viewCanvas_);
    return viewCanvas_;
}

// Still counts views that were destroyed, because DestroyView keeps their entry in views_.
int AdNetwork::createCalls(const std::string& unit) const {
    int n = 0;
    for (Kind k : {Kind::Banner, Kind::MRec}) {
        auto it = views_.find(Key(unit, k));
        if (it != views_.end()) n += it->second.creates;
    }
    return n;
}

engine::GameObject* AdNetwork::viewObject(const std::string& unit, bool mrec) const {
    auto it = views_.find(Key(unit, mrec ? Kind::MRec : Kind::Banner));
    return it == views_.end() ? nullptr : it->second.root;
}

void AdNetwork::CreateBanner(const std::string& unit, AdViewPosition position) {
    CreateView(unit, false, position, false, 0, 0);
}

void AdNetwork::CreateMRec(const std::string& unit, AdViewPosition position) {
    CreateView(unit, true, position, false, 0, 0);
}

// With atPoint set the coordinates decide the place, and the empty position is ignored.
void AdNetwork::CreateMRec(const std::string& unit, float x, float y) { CreateView(unit, true, {}, true, x, y); }

void AdNetwork::CreateView(const std::string& unit, bool mrec, AdViewPosition position, bool atPoint, float x, float y) {
    Kind kind = mrec ? Kind::MRec : Kind::Banner;
    std::string key = Key(unit, kind);
    View& v = views_[key];
    // The create count and the background colour are carried over the reset below; the rest of the
    // view starts afresh, hidden and unpaid.
    int creates = v.creates + 1;
    engine::Color background = v.background;
    // A second create replaces the first view, as a re-created ad view does.
    if (v.root) engine::GameObject::Destroy(v.root);
    v = View{};
    v.creates = creates;
    v.background = background;
    v.position = position;
    v.atPoint = atPoint;
    v.x = x;
    v.y = y;
    BuildViewWidgets(unit, mrec, v);
    Unit& u = units_[key];
    // Without this, Load would return early for a request still running, or merely report an old
    // ad again. From Idle it starts a new request with its own delay and outcome.
    u.state = UnitState::Idle;
    Load(unit, kind);
}

void AdNetwork::BuildViewWidgets(const std::string& unit, bool mrec, View& v) {
    using namespace engine::ui;
    const Palette& pal = UiTheme::palette();
    Button* box = CreateButton(mrec ? "MRec" : "Banner", ViewCanvas(), "", "", v.background);
    box->colorTint = false;
    RectTransform* rt = GetRect(box->gameObject());
    if (mrec) {
        // Canvas y points up, so the distance from the top is negated: a view at 40, 100 gets the
        // anchored position 40, -100, measured from its top left corner.
        if (v.atPoint) {
            // x, y from the top left, as the client takes them.
            Place(rt, {0, 1}, {0, 1}, {v.x, -v.y}, {kMRecWidth, kMRecHeight});
        } else {
            // The same point serves as anchor and pivot, so the view sits flush with its edge or
            // corner: TopRight gives 1, 1 for both.
            engine::Vec2 a = AnchorOf(v.position);
            Place(rt, a, a, {0, 0}, {kMRecWidth, kMRecHeight});
        }
    } else {
        // A bottom strip across the screen, whatever position was asked.
        rt->SetAnchors({0, 0}, {1, 0});
        rt->SetPivot({0.5f, 0});
        rt->SetAnchoredPosition({0, 0});
        // The anchors already span the full width, so the size delta adds 0 to it and only sets
        // the height.
        rt->SetSizeDelta({0, static_cast<float>(GetBannerLayout(unit).height)});
    }
    std::string network = scripts_[unit].networkName.value_or(settings_.networkName);
    Text* label = CreateText("Label", box->gameObject(), "Ad", UiTheme::type().body, pal.text);
    label->fontStyle = FontStyle::Bold;
    Place(GetRect(label->gameObject()), {0, 0.5f}, {0, 0.5f}, {24, 0}, {90, 60});
    Text* name = CreateText("Network", box->gameObject(), network, UiTheme::type().body, pal.text);
    GetRect(name->gameObject())->Stretch();
    std::weak_ptr<int> alive = life_;
    box->onClick.AddListener([this, alive, unit, kind = mrec ? Kind::MRec : Kind::Banner] {
        if (alive.expired()) return;
        // The click is recorded at once, while the callback is posted and reads its handler later.
        ClientCalls::Record("max", "click", {Key(unit, kind)});
        AdInfo info = InfoFor(unit, kind);
        engine::Engine::Get().Post([this, alive, unit, kind, info] {
            if (alive.expired()) return;
            auto& cb = CallbacksOf(kind);
            if (cb.OnAdClickedEvent) cb.OnAdClickedEvent(unit, info);
        });
    });
    // Starts hidden; SetViewVisible activates it once the view is both wanted and loaded.
    box->gameObject()->SetActive(false);
    v.root = box->gameObject();
}

void AdNetwork::SetBannerBackgroundColor(const std::string& unit, engine::Color color) {
    // Creates the entry if there is none, so a colour set before the banner exists is kept and
    // CreateView picks it up.
    View& v = views_[Key(unit, Kind::Banner)];
    v.background = color;
    if (v.root)
        if (auto* img = v.root->GetComponent<engine::ui::Image>()) img->SetColor(color);
}

// In reference units with y counted from the top: the default height of 150 gives y = 1920 - 150 =
// 1770. A scripted height replaces the 150 and moves y with it.
AdViewLayout AdNetwork::GetBannerLayout(const std::string& unit) const {
    AdViewLayout l;
    auto sc = scripts_.find(unit);
    l.height = sc != scripts_.end() && sc->second.bannerHeight ? *sc->second.bannerHeight : kBannerHeight;
    l.width = kReferenceWidth;
    l.x = 0;
    l.y = kReferenceHeight - l.height;
    return l;
}

// Serves both the show and hide requests and the arrival of an ad. The wish is stored even when no
// ad is loaded, so that OnFrameBegin can apply it later. Hiding and showing the same ad again does
// not pay twice.
void AdNetwork::SetViewVisible(const std::string& unit, bool mrec, bool visible) {
    Kind kind = mrec ? Kind::MRec : Kind::Banner;
    auto it = views_.find(Key(unit, kind));
    if (it == views_.end() || !it->second.root) return;  // nothing created for this unit
    View& v = it->second;
    v.visible = visible;
    bool loaded = IsReady(unit, kind);
    // Drawn only once there is an ad in it.
    v.root->SetActive(visible && loaded);
    if (visible && loaded && !v.paid) PayView(unit, mrec, v);
}

void AdNetwork::PayView(const std::string& unit, bool mrec, View& v) {
    // Marked before the event is posted, so another call to SetViewVisible in the meantime does
    // not post it again.
    v.paid = true;
    Kind kind = mrec ? Kind::MRec : Kind::Banner;
    AdInfo info = InfoFor(unit, kind);
    std::weak_ptr<int> alive = life_;
    engine::Engine::Get().Post([this, alive, unit, kind, info] {
        if (alive.expired()) return;
        auto& cb = CallbacksOf(kind);
        if (cb.OnAdRevenuePaidEvent) cb.OnAdRevenuePaidEvent(unit, info);
    });
}

// Keeps the entry in views_ and clears only its root and visibility, so the create count and
// colour survive. A second call finds no root and destroys nothing.
void AdNetwork::DestroyView(const std::string& unit, bool mrec) {
    Kind kind = mrec ? Kind::MRec : Kind::Banner;
    std::string key = Key(unit, kind);
    auto it = views_.find(key);
    if (it == views_.end()) return;
    if (it->second.root) engine::GameObject::Destroy(it->second.root);
    it->second.root = nullptr;
    it->second.visible = false;
    auto u = units_.find(key);
    if (u != units_.end()) u->second.state = UnitState::Idle;  // a pending load is dropped
}

// Reports what is really drawn, not what was asked: a view told to show but still waiting for its
// ad gives false.
bool AdNetwork::ViewVisible(const std::string& unit, bool mrec) const {
    auto it = views_.find(Key(unit, mrec ? Kind::MRec : Kind::Banner));
    return it != views_.end() && it->second.root && it->second.root->activeSelf();
}

}  // namespace services
