/*
 * Fills pooled reward items and plays the coin fly-out that ends by releasing the held coin
 * counter. Init sets the icon, the kind and the amount, and FlyCoin later relies on that kind.
 * Each flying coin scatters, then heads for the target, and its callbacks share one Flight object
 * that lets the first arrival release the counter and ignores the rest. RegisterRewardItems
 * supplies the templates from which the pool makes both the items and the coins.
 */
#include "game/UI/UIReward.h"

#include <memory>

#include "game/Managers/CanvasManager.h"
#include "game/Managers/SoundManager.h"
#include "game/UI/PlayEffect.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Pool.h"
#include "platform/engine/Random.h"
#include "platform/engine/Tween.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Factory.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiSprites.h"

namespace game {

using engine::Tweens;
using engine::Vec2;
using engine::Vec3;

void UIReward::Init(RewardID rewardID, const std::string& iconSprite, int amount) {
    if (icon) icon->SetSprite(iconSprite);
    // Stored before the early return below, since FlyCoin needs the kind even when the item has no
    // amount text.
    rewardID_ = rewardID;
    if (!amountText) return;
    // A pooled item may still be counting up from its last use, and that tween would overwrite the
    // new text. SetTarget below is what lets this call find it.
    Tweens::Kill(amountText);
    if (rewardID == RewardID::coin) {
        amountText->gameObject()->SetActive(true);
        amountText->rectTransform()->SetAnchoredPosition({0, 5});
        amountText->SetText("0");
        engine::ui::Text* text = amountText;
        // The count runs in float and is cut to whole numbers, so the completion writes the exact
        // integer: 16777217 does not fit a float and would end as 16777216.
        Tweens::To<float>([] { return 0.0f; }, [text](float v) { text->SetText(std::to_string(static_cast<int>(v))); },
                          static_cast<float>(amount), kCountTime)
            .SetUpdate(true)
            .SetTarget(amountText)
            .SetLink(gameObject())
            .OnComplete([text, amount] { text->SetText(std::to_string(amount)); });
        return;
    }
    // A single item shows no number and three show "x3". Both this hiding and the shifted position
    // below outlast the use, which is why each branch that shows the text sets them anew.
    if (amount == 1) {
        amountText->gameObject()->SetActive(false);
        return;
    }
    amountText->gameObject()->SetActive(true);
    amountText->SetText("x" + std::to_string(amount));
    amountText->rectTransform()->SetAnchoredPosition({100, 5});
}

namespace {

// What the ten coins of one fly-out share: the counter's release happens once.
struct Flight {
    GameVariables* vars = nullptr;
    engine::WeakRef<engine::GameObject> to;
    bool arrived = false;

    void Arrive() {
        // Up to ten coins call this; the flag keeps the release and the sparkle to one time.
        if (arrived) return;
        arrived = true;
        if (vars) vars->OnUpdateCoinText.Raise(true);
        if (engine::GameObject* t = to.get())
            if (auto* sparkle = t->GetComponent<PlayEffect>()) sparkle->Play();
    }
};

// Null when the engine, the canvas manager or the popup canvas is absent; the coins are then
// spawned with a null parent.
engine::GameObject* PopupCanvas() {
    engine::Engine* e = engine::Engine::Current();
    CanvasManager* canvases = e ? e->FindObjectOfType<CanvasManager>() : nullptr;
    engine::ui::Canvas* c = canvases ? canvases->CanvasPopup() : nullptr;
    return c ? c->gameObject() : nullptr;
}

}  // namespace

void UIReward::FlyCoin(engine::Transform* from, engine::Transform* to) {
    if (rewardID_ != RewardID::coin) return;
    // The callbacks hold this by shared pointer, so it lives until the last coin is done, whatever
    // happens to the item.
    auto flight = std::make_shared<Flight>();
    flight->vars = vars;
    if (to) flight->to = to->gameObject();
    if (!from) {
        // Nothing to fly from: the hold must not stay.
        engine::Debug::LogWarning("UIReward: no start for the coin fly-out; the counter is released at once");
        flight->Arrive();
        return;
    }
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(KeySound::Coin_Receive, false, 1.0f);

    engine::GameObject* canvas = PopupCanvas();
    engine::ObjectPool& pool = engine::ObjectPool::Get();
    const Vec3 start = from->position();
    const engine::AnimationCurve curve = coinCurve;
    for (int i = 0; i < kFlyCoins; ++i) {
        engine::GameObject* coin = pool.Spawn(coinPrefab, start, engine::SpawnRotation::Identity, canvas);
        // The hold is released here too, or the counter would stay frozen. Coins spawned earlier
        // in the loop still finish their own flights.
        if (!coin) {
            engine::Debug::LogError("UIReward: no flying-coin template '" + coinPrefab + "'");
            flight->Arrive();
            return;
        }
        engine::Transform& t = coin->transform();
        t.SetLocalScale({1, 1, 1});
        coin->SetActive(true);
        // The offset becomes a local position, so the coins gather around the canvas origin, up to
        // randomRadius away, and not around the start point.
        const Vec2 r = engine::Random::Global().InsideUnitCircle() * randomRadius;
        // Coin 0 lands after 0.3 + 0.52 = 0.82 s and coin 9, delayed by 9 * 0.05 = 0.45 s, after
        // 1.27 s.
        const float delay = i * kFlightStagger;
        // Every move and call hangs on the coin itself: the item may be gone by now.
        Tweens::LocalMove(t, Vec3(r.x, r.y, 0), kScatterTime)
            .SetEase(curve)
            .SetUpdate(true)
            .OnComplete([coin, flight, delay, curve] {
                // The target is checked when the scatter ends. If it is gone or hidden, the coin
                // goes back to the pool and the counter is released without a flight.
                engine::GameObject* dest = flight->to.get();
                if (!dest || !dest->activeInHierarchy()) {
                    engine::ObjectPool::Get().Despawn(coin);
                    flight->Arrive();
                    return;
                }
                // The target's position is read here, before the delay, so a target that moves
                // later is not followed.
                Tweens::Move(coin->transform(), dest->transform().position(), kFlightTime)
                    .SetDelay(delay)
                    .SetEase(curve)
                    .SetUpdate(true)
                    .OnComplete([coin, flight] {
                        engine::ObjectPool::Get().Despawn(coin);
                        flight->Arrive();
                    });
            });
    }
}

void RegisterRewardItems(engine::Templates& templates, GameVariables* vars) {
    using namespace engine::ui;
    const Palette& pal = UiTheme::palette();
    // The vars pointer is kept in the template and handed to each item made from it, so it must
    // outlive them; the palette is copied.
    templates.Register(UIReward::kTemplate, [vars, pal](engine::GameObject* parent) {
        engine::GameObject* go = CreateUIObject("RewardItem", parent);
        Place(GetRect(go), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {220, 220});
        Image* icon = CreateImage("Icon", go, "coin");
        Place(icon->rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 30}, {150, 150});
        icon->SetRaycastTarget(false);
        Text* amount = CreateText("Amount", go, "", UiTheme::type().body, pal.text, TextAnchor::MiddleCenter);
        Place(amount->rectTransform(), {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 5}, {200, 60});
        amount->SetRaycastTarget(false);
        auto* item = go->AddComponent<UIReward>();
        item->icon = icon;
        item->amountText = amount;
        item->vars = vars;
        item->coinCurve = engine::AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}});
        return go;
    });
    templates.Register(UIReward::kCoinTemplate, [](engine::GameObject* parent) {
        Image* coin = CreateImage("RewardCoin", parent, "coin");
        Place(coin->rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {90, 90});
        // Flying coins cross the screen without taking taps meant for what lies below.
        coin->SetRaycastTarget(false);
        return coin->gameObject();
    });
}

}  // namespace game
