/*
 * Drives the home screen: the path of upcoming level nodes, the refresh of the play button with
 * the starter-pack offer, and the landing of claimed rewards. Enabling the screen redraws the
 * difficulty art and level text and then checks the granted packs; enabling the path renumbers its
 * nodes from the saved level. A claim first moves the items under the home object, then runs a
 * coroutine that sends coins to the counter and other items to the play button. The coroutine
 * holds the items by weak reference, since they can disappear during its waits.
 */
#include "game/UI/UIHome.h"

#include <algorithm>

#include "game/Managers/DataManager.h"
#include "game/Managers/SoundManager.h"
#include "game/PopupFactory/PopupConfig.h"
#include "game/PopupFactory/PopupManager.h"
#include "game/UI/PlayEffect.h"
#include "game/UI/UIReward.h"
#include "platform/engine/Log.h"
#include "platform/engine/Pool.h"
#include "platform/engine/Tween.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "sdk/Kernel.h"
#include "sdk/PlayerPrefEntries.h"
#include "sdk/Services/BasePurchaser.h"

namespace game {

// ---- the level path ----

void UINodeLevel::UpdateData(int level, int pos) {
    if (levelText) levelText->SetText(std::to_string(level));
    // Difficulty is looked up for the node at position 0 alone; the nodes after it take the off
    // look. With no data manager the first node counts as Normal.
    if (pos != static_cast<int>(UILevelHomeController::ENodePos::First)) {
        shown = Shown::Off;
    } else {
        DataManager* data = DataManager::Instance();
        const Difficulty diff = data ? data->GetLevelDiff(level) : Difficulty::Normal;
        shown = diff == Difficulty::Hard ? Shown::Hard : diff == Difficulty::Normal ? Shown::Normal : Shown::SuperHard;
    }
    if (!icon) return;
    switch (shown) {
        case Shown::Normal: icon->SetSprite(nodeVisualNormal), icon->SetColor(engine::Color::Hex(kNormalTint)); break;
        case Shown::Hard: icon->SetSprite(nodeVisualHard), icon->SetColor(engine::Color::Hex(kHardTint)); break;
        case Shown::SuperHard:
            icon->SetSprite(nodeVisualSuperHard), icon->SetColor(engine::Color::Hex(kSuperHardTint));
            break;
        case Shown::Off: icon->SetSprite(nodeVisualOff), icon->SetColor(engine::Color::Hex(kOffTint)); break;
    }
}

void UILevelHomeController::OnEnable() {
    if (!isStarted) {
        // Nodes are made on the first enable and reused later. A null node is not stored, so the
        // list has no gaps and its index can serve as the level offset.
        for (int i = 0; i < numberInitNode && nodeLevelPrefab; ++i)
            if (UINodeLevel* node = nodeLevelPrefab(content, i)) nodeLevelList.push_back(node);
        isStarted = true;
    }
    UpdateNode();
}

void UILevelHomeController::UpdateNode() {
    DataManager* data = DataManager::Instance();
    const int level = data ? data->playerData.saveLevelData.currentLevel : 1;
    // With saved level 12 and five nodes the path reads 12 to 16: 12 is First, 13 is Second and
    // the rest are Other.
    for (size_t i = 0; i < nodeLevelList.size(); ++i) {
        const ENodePos pos = i == 0 ? ENodePos::First : i == 1 ? ENodePos::Second : ENodePos::Other;
        if (nodeLevelList[i]) nodeLevelList[i]->UpdateData(level + static_cast<int>(i), static_cast<int>(pos));
    }
}

// ---- the home screen ----

namespace {
// Reward items come from the pool; one made by hand is destroyed instead.
void ReturnToPool(engine::GameObject* go) {
    if (engine::ObjectPool::Get().IsSpawned(go))
        engine::ObjectPool::Get().Despawn(go);
    else
        engine::GameObject::Destroy(go);
}
}  // namespace

PopupManager* UIHome::Popups() const { return popups ? popups : PopupManager::Instance(); }

void UIHome::Start() {
    // A second run would add the listeners again, and one tap would then queue the settings popup
    // twice.
    if (wired_) return;
    wired_ = true;
    if (settingBtn)
        settingBtn->onClick.AddListener([this] {
            if (PopupManager* pm = Popups()) pm->QueuePush(PopupConfig::PopupSetting);
        });
    if (playBtn)
        playBtn->onClick.AddListener([this] {
            if (vars) vars->gameState = GameState::Ingame;
        });
}

void UIHome::OnEnable() {
    DataManager* data = DataManager::Instance();
    if (data && playImage) {
        switch (data->GetCurrentLevelDiff()) {
            case Difficulty::SuperHard: playImage->SetSprite(superHard); break;
            case Difficulty::Hard: playImage->SetSprite(hard); break;
            case Difficulty::Normal: playImage->SetSprite(normal); break;
        }
    }
    if (playText && vars) playText->SetText("Level " + std::to_string(vars->currentLevel.Value()));
    CheckPacks();
}

void UIHome::CheckPacks() {
    // The granted keys come from the injected function if set, else from the purchaser service,
    // else straight from the saved list, so the check works without the service.
    std::vector<int> keys;
    if (purchasedKeys) {
        keys = purchasedKeys();
    } else if (auto* shop = ZorvanSdk::Kernel::Resolve<ZorvanSdk::BasePurchaser>()) {
        keys = shop->GetListPurchased();
    } else {
        keys = ZorvanSdk::PlayerPrefListInt("item_purchased", {}).Current;
    }
    // Keys {2, 7} hold the starter pack (7), so nothing is queued; keys {2} queue the offer once,
    // and the flag stops it on later visits.
    if (isShowStarter || std::find(keys.begin(), keys.end(), kStarterPack) != keys.end()) return;
    isShowStarter = true;
    if (PopupManager* pm = Popups()) {
        View::Data data;
        data.Add("isAuto", true);
        pm->QueuePush(PopupConfig::PopupStarter, std::move(data));
    }
}

void UIHome::ClaimRewards(const std::vector<UIReward*>& rewards) {
    std::vector<engine::WeakRef<UIReward>> items;
    for (UIReward* r : rewards) {
        if (!r) continue;
        // Keeps its place on screen while it changes parent.
        const engine::Vec3 at = r->transform().position();
        r->gameObject()->SetParent(gameObject(), true);
        r->transform().SetPosition(at);
        items.emplace_back(r);
    }
    StartCoroutine(IeClaimRewards(std::move(items)));
}

// Coins take no gap, so the next item starts at once. For coin, booster, booster: the coin and
// first booster leave at 0.2 s, the second booster at 0.35 s, and the boosters land at about 0.6 s
// and 0.75 s.
engine::Routine UIHome::IeClaimRewards(std::vector<engine::WeakRef<UIReward>> rewards) {
    co_await engine::WaitForSecondsRealtime(kClaimDelay);
    for (auto& ref : rewards) {
        UIReward* item = ref.get();
        if (!item) continue;
        if (item->rewardID() == RewardID::coin) {
            item->FlyCoin(&item->transform(), uiCoin);
            ReturnToPool(item->gameObject());
            continue;
        }
        // Without a play button the item flies to its own position, so the completion below still
        // runs and gives it back.
        const engine::Vec3 to = playBtn ? playBtn->transform().position() : item->transform().position();
        // The home screen may be gone when the item lands. The effect and the count are then
        // skipped, but the item is still returned and the sound still played.
        engine::WeakRef<UIHome> self(this);
        engine::GameObject* go = item->gameObject();
        engine::Tweens::Move(item->transform(), to, kFlyTime)
            .SetEase(engine::Ease::InBack)
            .SetUpdate(true)
            .OnComplete([self, go] {
                UIHome* home = self.get();
                if (home && home->playEffect) home->playEffect->Play();
                if (home) ++home->boostersLanded;
                ReturnToPool(go);
                if (SoundManager* s = engine::Engine::Get().FindObjectOfType<SoundManager>()) s->PlaySound(KeySound::Booster_Receive);
            });
        co_await engine::WaitForSecondsRealtime(kClaimGap);
    }
}

}  // namespace game
