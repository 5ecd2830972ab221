// The claim fly-in of the home manager: reward items leaving the reward popup.
#include "game/Managers/CanvasManager.h"
#include "game/Managers/HomeManager.h"
#include "game/Managers/SoundManager.h"
#include "game/UI/PlayEffect.h"
#include "game/UI/UIReward.h"
#include "platform/engine/Pool.h"
#include "platform/engine/Tween.h"
#include "platform/engine/ui/Canvas.h"

namespace game {

// Hands the items to the home panel when it is showing; otherwise they move to the popup canvas
// and fly from there. With no popup canvas they keep their parents and this manager runs the
// routine itself.
void HomeManager::ClaimRewards(std::vector<UIReward*> items) {
    if (homePanel && homePanel->activeInHierarchy() && homePanelClaim) {
        homePanelClaim(items);
        return;
    }
    CanvasManager* canvases = CanvasManager::Instance();
    engine::ui::Canvas* popup = canvases ? canvases->CanvasPopup() : nullptr;
    for (UIReward* item : items)
        if (item && popup) item->transform().SetParent(&popup->transform(), true);
    // On the popup canvas, which is active at home and in a level alike.
    engine::Component* host = popup ? static_cast<engine::Component*>(popup) : this;
    host->StartCoroutine(IeClaimRewards(std::move(items)));
}

engine::Routine HomeManager::IeClaimRewards(std::vector<UIReward*> items) {
    // The routine runs on the popup canvas: it reads nothing of this manager after here.
    std::vector<engine::WeakRef<UIReward>> pending(items.begin(), items.end());
    // Weak references, because the waits below span frames: an item, coin counter or receiver
    // destroyed in the meantime reads as null instead of dangling.
    const engine::WeakRef<engine::GameObject> coinTarget(uiCoin ? uiCoin->gameObject() : nullptr);
    const engine::WeakRef<engine::GameObject> receiver(boosterRcvPos ? boosterRcvPos->gameObject() : nullptr);
    co_await engine::WaitForSecondsRealtime(kClaimDelay);
    for (const engine::WeakRef<UIReward>& ref : pending) {
        UIReward* item = ref.get();
        if (!item) continue;
        // A coin item goes back to the pool at once and skips the stagger. For coin, booster,
        // booster, the coin and the first booster start at about 0.2 s and the second booster at
        // 0.35 s, landing at 0.75 s.
        if (item->rewardID() == RewardID::coin) {
            engine::GameObject* to = coinTarget.get();
            item->FlyCoin(&item->transform(), to ? &to->transform() : nullptr);
            engine::ObjectPool::Get().Despawn(item->gameObject());
            continue;
        }
        engine::GameObject* dest = receiver.get();
        engine::GameObject* obj = item->gameObject();
        // With nowhere to fly to, the item still has to return to the pool.
        if (!dest) {
            engine::ObjectPool::Get().Despawn(obj);
            continue;
        }
        engine::Tweens::Move(item->transform(), dest->transform().position(), kItemFlight)
            .SetEase(engine::Ease::InBack)
            .SetUpdate(true)
            .OnComplete([obj, receiver] {
                // The receiver is looked up again on landing, as it can be destroyed during the
                // flight; the item is despawned either way.
                if (engine::GameObject* r = receiver.get())
                    if (auto* fx = r->GetComponent<PlayEffect>()) fx->Play();
                engine::ObjectPool::Get().Despawn(obj);
                if (auto* sound = SoundManager::Instance()) sound->PlaySound(KeySound::Booster_Receive);
            });
        co_await engine::WaitForSecondsRealtime(kItemStagger);
    }
}

}  // namespace game
