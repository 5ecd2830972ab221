/*
 * Runs the screen after a won level, from the reward to whatever comes next. OnPush clears the
 * state of an earlier push, and ShowProgress moves the bar and may store a newly unlocked
 * background in bgUnlock. A tap goes through OnClaimCoin to an ad, then to FlyCoin, and after the
 * last landing and a short delay to HandleNext, which picks the way on from bgUnlock and the
 * remote config. The flags claimed_, released_ and leaving_ guard the claim, the counter release
 * and the exit against repeats, and weak references cover ad answers and landings that come after
 * the popup is gone.
 */
#include "game/Popups/PopupWin.h"

#include "game/Configs/GameDefine.h"
#include "game/Managers/CanvasManager.h"
#include "game/Managers/CollectionManager.h"
#include "game/Managers/DataManager.h"
#include "game/Managers/GameplayManager.h"
#include "game/Managers/MusicManager.h"
#include "game/Managers/SoundManager.h"
#include "game/Managers/ZorvanTracking.h"
#include "game/PopupFactory/PopupConfig.h"
#include "game/PopupFactory/PopupManager.h"
#include "game/UI/PlayEffect.h"
#include "game/Popups/PopupLose.h"
#include "game/Popups/PopupOutOfSpace.h"
#include "game/UI/ItemProgress.h"
#include "platform/engine/Log.h"
#include "platform/engine/Pool.h"
#include "platform/engine/Random.h"
#include "platform/engine/Tween.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Effects.h"
#include "platform/engine/ui/Factory.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiSprites.h"
#include "sdk/Services/RemoteConfigHelper.h"

namespace game {

using engine::Tweens;
using engine::Vec2;
using engine::Vec3;

namespace {

// Remote setting that HandleNext compares with currentLevel, which by then is the level about to
// be played.
const char* kGoHomeKey = "level_go_home";

void FadeMusic(float volume, float duration) {
    if (MusicManager* music = MusicManager::Instance()) music->FadeVolume(volume, duration, 0);
}

}  // namespace

// ---------------------------------------------------------------------------------
// Look

void PopupWin::Build() {
    using namespace engine::ui;
    const Palette& pal = UiTheme::palette();
    engine::GameObject* panel = BuildLook({900, 1000}, "Level Complete!", false);

    auto* confetti = CreateUIObject("Confetti", panel);
    Place(GetRect(confetti), {0.5f, 1.0f}, {0.5f, 0.5f}, {0, -260}, {10, 10});
    effect = confetti->AddComponent<UIParticle>();
    effect->count = 40;
    effect->speed = 700;
    effect->size = 26;
    effect->duration = 1.4f;
    effect->SetRaycastTarget(false);

    Image* coin = CreateImage("RewardIcon", panel, "coin");
    Place(coin->rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {-90, 150}, {130, 130});
    coin->SetRaycastTarget(false);
    // Shows the base reward only; the extra coins of the video are not added to this text.
    Text* amount = CreateText("RewardText", panel, std::to_string(GameDefine::COIN_WIN), UiTheme::type().title * 1.3f,
                              pal.text, TextAnchor::MiddleLeft);
    Place(amount->rectTransform(), {0.5f, 0.5f}, {0.0f, 0.5f}, {-10, 150}, {300, 130});
    amount->SetRaycastTarget(false);

    // The bar toward the next background.
    itemProgress = ItemProgress::Build(panel);
    Place(GetRect(itemProgress->gameObject()), {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 10}, {600, 56});
    // Stays hidden until ShowProgress finds a background to count toward.
    itemProgress->gameObject()->SetActive(false);

    adsBtn = CreateButton("BtnAds", panel, "<sprite name=ads> x2", "button", pal.accent);
    Place(GetRect(adsBtn->gameObject()), {0.5f, 0.0f}, {0.5f, 0.5f}, {0, 330}, {520, 150});
    nextBtn = CreateButton("BtnNext", panel, "Next", "button", pal.primary);
    Place(GetRect(nextBtn->gameObject()), {0.5f, 0.0f}, {0.5f, 0.5f}, {0, 150}, {520, 150});

    coinCurve = engine::AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}});  // eases in and out
}

// ---------------------------------------------------------------------------------
// Screen hooks

int PopupWin::ReportedLevel() const { return currentLevel->Value() - 1; }

void PopupWin::OnSetup() {
    PopupBase::OnSetup();
    if (!vars)
        if (PopupManager* m = Manager()) vars = m->vars();
    ZorvanTracking::SetCurrentScreenName(EScreen::Win);
    if (nextBtn) nextBtn->onClick.AddListener([this] { OnClaimCoin(false); });
    if (adsBtn) adsBtn->onClick.AddListener([this] { OnClaimCoin(true); });
}

void PopupWin::OnPush(const Data* data) {
    PopupBase::OnPush(data);
    // On a reused instance, flags left from the last win would make taps do nothing and keep the
    // counter from being released.
    claimed_ = false;
    released_ = false;
    leaving_ = false;
    landed_ = 0;
    // A delayed HandleNext left over from an earlier push would close this one.
    nextCall_.Cancel();
    const int level = ReportedLevel();

    FadeMusic(0, kMusicFade);
    ZorvanTracking::LogShowUI("auto", level, "win", "win", "win", "open");
    confettiCall_.Cancel();
    confettiCall_ = engine::Engine::Get().Delay(
        kConfettiDelay,
        [this] {
            if (effect) effect->Play();
        },
        true, gameObject());

    const long long startLevel =
        ZorvanSdk::RemoteConfigHelper::GetValueInt(ZorvanSdk::RemoteConfigKey::start_level_show_interstitial, 0);
    // The setting is named for interstitials but gates the video button here. With a value of 5,
    // winning level 4 hides the button and winning level 5 shows it; the default 0 shows it from
    // the start.
    if (adsBtn) adsBtn->gameObject()->SetActive(static_cast<long long>(level) >= startLevel);

    // Cleared before ShowProgress, which writes it only on an unlock; otherwise an earlier win's
    // background would be offered again.
    bgUnlock.reset();
    ShowProgress(level);
}

void PopupWin::ShowProgress(int level) {
    auto hide = [this] {
        if (itemProgress) itemProgress->gameObject()->SetActive(false);
    };
    CollectionManager* collection = CollectionManager::Instance();
    if (!collection) {
        hide();
        return;
    }
    // Despite the name, true means there is no bar to show, and nothing is unlocked on this path.
    if (collection->IsShowProgressBg(level)) {
        engine::Debug::Log("abc unlocked all");
        hide();
        return;
    }
    const BgCollectionData* bg = collection->GetCurrentProgressBg(level);
    if (!bg) {
        hide();
        return;
    }
    const int current = currentLevel->Value();
    if (itemProgress) {
        itemProgress->gameObject()->SetActive(true);
        itemProgress->SetIconImage(bg->elementIcon);
        // Example with levelStartUnlock 5 and levelUnlock 9: the maximum is 5. Winning level 5
        // (current 6) starts the bar at 0 and moves it to 1; winning level 9 (current 10) moves it
        // from 4 to 5, which is full.
        itemProgress->SetMaxValue(bg->levelUnlock - bg->levelStartUnlock + 1);
        itemProgress->UpdateSlider(current - 1 - bg->levelStartUnlock);
        progressCall_.Cancel();
        const int to = current - bg->levelStartUnlock;
        progressCall_ = engine::Engine::Get().Delay(
            kProgressDelay,
            [this, to] {
                if (itemProgress) itemProgress->TweenSlider(to);
            },
            true, gameObject());
    }
    // Holds for the win of levelUnlock itself, the same win that fills the bar. It stands outside
    // the itemProgress check, so the background is unlocked even when there is no bar to draw.
    if (current == bg->levelUnlock + 1) {
        // Copied before UnlockBg, so that bgUnlock doesn't depend on what the collection does with
        // its own entry.
        const BgCollectionData unlocked = *bg;
        collection->UnlockBg(unlocked.bgTheme, unlocked.bgThemeEvent);
        bgUnlock = unlocked;
    }
}

void PopupWin::OnPop() {
    PopFinished();
    const int level = ReportedLevel();
    ZorvanTracking::LogShowUI("user", level, "win", "win", "win", "close");
    ZorvanTracking::LogSpentTime(level, "win", "win", "win", timeSpent);
}

// ---------------------------------------------------------------------------------
// Ways on

void PopupWin::OnClaimCoin(bool isWatchedAds) {
    if (claimed_) return;  // a second tap while the coins are already on their way
    if (!vars) {
        engine::Debug::LogError("PopupWin: no shared variables; going on without the coin flight");
        claimed_ = true;
        HandleNext();
        return;
    }
    // Read at the tap, so the ad and the earnings log name the same level however late the answer
    // comes.
    const int level = ReportedLevel();
    // The ad service may answer after the ad has closed: by then the popup may be gone.
    const engine::WeakRef<PopupWin> self(this);
    // The handle is kept in nextCall_ so that OnPush and HandleNext can cancel the wait. The popup
    // is looked up again inside, as it may go away during the delay.
    auto then = [self] {
        if (PopupWin* p = self.get())
            p->nextCall_ = engine::Engine::Get().Delay(
                kNextDelay,
                [self] {
                    if (PopupWin* q = self.get()) q->HandleNext();
                },
                false, p->gameObject());
    };
    // claimed_ stays false until the callback runs, so a video that never calls back leaves both
    // buttons working.
    if (isWatchedAds) {
        ZorvanTracking::PlayVideoAds(
            "coin",
            [self, level, then] {
                PopupWin* p = self.get();
                // Next may have been taken while the video was pending, or the answer may come
                // twice; either way it ends here, before more coins are added.
                if (!p || p->claimed_) return;
                p->claimed_ = true;
                p->vars->isBlockInteract = true;
                // One COIN_WIN was already added before the push, so adding the same amount again
                // makes the x2: 200 + 200 = 400.
                if (DataManager* data = DataManager::Instance()) data->ChangeCoin(GameDefine::COIN_WIN, false);
                ZorvanTracking::LogEarnCurrency("coin", "currency", GameDefine::COIN_WIN, "win", "winx2", "non_iap",
                                                level, std::nullopt, std::nullopt, false);
                p->FlyCoin(p->adsBtn ? &p->adsBtn->gameObject()->transform() : nullptr, p->CounterIcon(), then);
            },
            "currency", "win", "winx2");
        return;
    }
    // Set before the interstitial is asked for, unlike the video path, so a second tap can't ask
    // for another one.
    claimed_ = true;
    ZorvanTracking::ShowInterstitial(
        level, "win", "win",
        [self, then] {
            PopupWin* p = self.get();
            if (!p) return;
            // Input stays blocked through the flight and the delay after it; HandleNext lifts the
            // block.
            p->vars->isBlockInteract = true;
            p->FlyCoin(p->nextBtn ? &p->nextBtn->gameObject()->transform() : nullptr, p->CounterIcon(), then);
        },
        0);
}

// Null without a manager or a counter; FlyCoin then lands the coins on the panel.
engine::Transform* PopupWin::CounterIcon() {
    PopupManager* pm = Manager();
    CoinCounterFocus* counter = pm ? pm->UICoin() : nullptr;
    return counter ? counter->GetIconTrf() : nullptr;
}

engine::GameObject* PopupWin::FlightParent() const {
    // The popup canvas: the coins fly above every screen of the stack.
    if (CanvasManager* canvases = CanvasManager::Instance())
        if (engine::ui::Canvas* c = canvases->CanvasPopup()) return c->gameObject();
    // Without a popup canvas the coins go under the root canvas above this popup, and failing that
    // under the stack's own root.
    if (auto* c = gameObject()->GetComponentInParent<engine::ui::Canvas>())
        if (engine::ui::Canvas* root = c->rootCanvas()) return root->gameObject();
    PopupManager* pm = Manager();
    return pm ? pm->rootCanvas() : nullptr;
}

void PopupWin::FlyCoin(engine::Transform* from, engine::Transform* to, std::function<void()> callback) {
    engine::Transform* panel = targetTween ? targetTween : &gameObject()->transform();
    if (!from) from = panel;
    if (!to) {
        engine::Debug::LogWarning("PopupWin: no coin counter to fly to; the coins land on the popup");
        to = panel;
    }
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(KeySound::Coin_Receive, false, 1.0f);

    engine::ObjectPool& pool = engine::ObjectPool::Get();
    engine::GameObject* parent = FlightParent();
    // Shared by the copies of arrive that the coins carry, so they count down one number: it
    // starts at 10 and the tenth landing brings it to 0 and calls finish.
    auto remaining = std::make_shared<int>(kFlyCoins);
    auto finish = std::make_shared<std::function<void()>>(std::move(callback));
    engine::WeakRef<PopupWin> alive(this);
    const engine::WeakRef<engine::GameObject> target(to->gameObject()), fallback(panel->gameObject());
    auto arrive = [remaining, finish, alive, target](engine::GameObject* coin) {
        // Despawned before the popup is looked up, so the coin goes back to the pool even when the
        // popup is gone.
        engine::ObjectPool::Get().Despawn(coin);
        PopupWin* self = alive.get();
        if (!self) return;  // gone with its scene: nothing left to release or go on to
        // landed_ starts from 0 at each push, so the counter sparkles for the first coin and not
        // for the other nine.
        if (++self->landed_ == 1)
            if (engine::GameObject* t = target.get())
                if (auto* sparkle = t->GetComponent<PlayEffect>()) sparkle->Play();
        if (!self->released_) self->ReleaseCounter();
        if (--*remaining == 0 && *finish) (*finish)();
    };

    const Vec3 start = from->position();
    const engine::AnimationCurve curve = coinCurve;
    // All coins scatter together for 0.3 s, then leave 0.05 s apart. Coin 0 lands at 0.3 + 0.52 =
    // 0.82 s and coin 9 at 0.3 + 0.45 + 0.52 = 1.27 s.
    for (int i = 0; i < kFlyCoins; ++i) {
        engine::GameObject* coin = pool.Spawn(coinPrefab, start, engine::SpawnRotation::Identity, parent);
        if (!coin) {
            // No coin template: nothing flies, but the counter and the way on must not wait.
            engine::Debug::LogError("PopupWin: no flying-coin template '" + coinPrefab + "'");
            if (!released_) ReleaseCounter();
            // Coins already in the air can't call finish a second time: if the third spawn fails,
            // two landings only take remaining from 10 to 8.
            if (*finish) (*finish)();
            return;
        }
        engine::Transform& t = coin->transform();
        // A pooled coin may come back from an earlier flight, so its scale and active state are
        // set again.
        t.SetLocalScale({1, 1, 1});
        coin->SetActive(true);
        // A random point at most randomRadius from the start, in the parent's local units; hence
        // localPosition and LocalMove here, while the second leg uses world positions.
        const Vec2 r = engine::Random::Global().InsideUnitCircle() * randomRadius;
        const Vec3 scatter = t.localPosition() + Vec3(r.x, r.y, 0);
        const float delay = i * kFlightStagger;
        Tweens::LocalMove(t, scatter, kScatterTime)
            .SetEase(curve)
            .SetUpdate(true)
            .OnComplete([coin, target, fallback, delay, curve, arrive] {
                // The counter's position when this coin sets off.
                engine::GameObject* dest = target.get() ? target.get() : fallback.get();
                // Read once, as the scatter ends and before the stagger delay. With neither
                // counter nor panel left the coin stays where it is, but still lands and is
                // counted.
                const Vec3 end = dest ? dest->transform().position() : coin->transform().position();
                Tweens::Move(coin->transform(), end, kFlightTime)
                    .SetDelay(delay)
                    .SetEase(curve)
                    .SetUpdate(true)
                    .OnComplete([coin, arrive] { arrive(coin); });
            });
    }
}

void PopupWin::ReleaseCounter() {
    // Set even without vars, so callers that test released_ come here once per push.
    released_ = true;
    if (vars) vars->OnUpdateCoinText.Raise(true);
}

void PopupWin::HandleNext() {
    // The delayed call after the flight and a popup closing above this one can both lead here; the
    // second would dismiss again and start another level.
    if (leaving_) return;
    leaving_ = true;
    // Makes a video answer that arrives after this point do nothing.
    claimed_ = true;
    nextCall_.Cancel();
    // The win coins were added with the counter held; a way on that skipped the flight
    // must not leave it stuck on the old number.
    if (!released_) ReleaseCounter();
    if (vars) vars->isBlockInteract = false;

    PopupManager* pm = Manager();
    // When the template isn't registered the background stays unlocked, and play goes on as after
    // a plain win.
    if (bgUnlock.has_value() && pm && pm->HasTemplate(PopupConfig::PopupUnlockBg)) {
        View::Data data;
        data.Add("bgUnlock", bgUnlock);
        // The data and pm are taken before the dismissal, so the push doesn't need this popup any
        // more.
        Dismiss();
        pm->QueuePush(PopupConfig::PopupUnlockBg, std::move(data));
        return;
    }
    if (bgUnlock.has_value()) engine::Debug::Log("PopupWin: PopupUnlockBg is not available yet; skipped");

    // Must precede StartLevel, or the dismissal would take down the popup that the new level
    // pushes.
    Dismiss();
    const long long goHome = ZorvanSdk::RemoteConfigHelper::GetValueInt(kGoHomeKey, 0);
    // currentLevel is already the next level, so a value of 5 goes home after level 4 is won. The
    // default 0 matches no level from 1 up.
    if (static_cast<long long>(currentLevel->Value()) == goHome) {
        if (vars) vars->gameState = GameState::Home;
        return;
    }
    if (GameplayManager* gm = GameplayManager::Instance()) gm->StartLevel();
}

// ---------------------------------------------------------------------------------
// Templates

void RegisterEndPopups(engine::Templates& templates, const std::string& folder) {
    using engine::TemplateSettings;
    // An empty folder gives bare names without a leading slash; "Popups" gives "Popups/".
    const std::string dir = folder.empty() ? "" : folder + "/";
    templates.Register(
        dir + PopupConfig::PopupWin.defaultPrefabName(),
        [](engine::GameObject* parent) {
            engine::GameObject* go = engine::ui::CreateUIObject("PopupWin", parent);
            // Build runs inside the factory, so the widget fields are set before anyone receives
            // the object.
            go->AddComponent<PopupWin>()->Build();
            return go;
        },
        TemplateSettings{}.Set("showEffect", true).Set("showCoin", true));
    templates.Register(
        dir + PopupConfig::PopupLose.defaultPrefabName(),
        [](engine::GameObject* parent) {
            engine::GameObject* go = engine::ui::CreateUIObject("PopupLose", parent);
            go->AddComponent<PopupLose>()->Build();
            return go;
        },
        // Kept, so its counters span the losses of a session and the replay gap means something.
        TemplateSettings{}.Set("showEffect", true).Set("keepCached", true));
    templates.Register(
        dir + PopupConfig::PopupOutOfSpace.defaultPrefabName(),
        [](engine::GameObject* parent) {
            engine::GameObject* go = engine::ui::CreateUIObject("PopupOutOfSpace", parent);
            go->AddComponent<PopupOutOfSpace>()->Build();
            return go;
        },
        TemplateSettings{}.Set("showEffect", true).Set("showCoin", true));

    // Registered without the folder prefix, because coinPrefab asks the pool for exactly this
    // name.
    templates.Register(PopupWin::kCoinTemplate, [](engine::GameObject* parent) {
        engine::ui::Image* coin = engine::ui::CreateImage("WinCoin", parent, "coin");
        engine::ui::Place(coin->rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {90, 90});
        // Coins fly above the popups and would otherwise catch taps meant for what lies below.
        coin->SetRaycastTarget(false);
        return coin->gameObject();
    });
}

}  // namespace game
