/*
 * Displays granted rewards as pooled items and passes them on when closed. OnPush reads the bag
 * and lets Init fill the row; Dismiss hands the items to the home manager and resumes the level if
 * the bag asked for a revive. ReviveLevel clears its own flag, so the level resumes once per push,
 * whether from OnPush or from Dismiss.
 */
#include "game/Popups/PopupReward.h"

#include "game/Managers/GameplayManager.h"
#include "game/Managers/HomeManager.h"
#include "game/Managers/MusicManager.h"
#include "game/Managers/SOManager.h"
#include "game/Managers/SoundManager.h"
#include "game/Managers/ZorvanTracking.h"
#include "game/PopupFactory/PopupManager.h"
#include "game/UI/UIReward.h"
#include "platform/engine/Log.h"
#include "platform/engine/Pool.h"
#include "platform/engine/ui/Factory.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiSprites.h"

namespace game {

void PopupReward::Build() {
    using namespace engine::ui;
    const Palette& pal = UiTheme::palette();
    // Init spawns the items from the pool by this template name.
    rewardPrefab = UIReward::kTemplate;
    engine::GameObject* panel = BuildLook({960, 760}, "You got", false);
    rewardContainer = CreateUIObject("Rewards", panel);
    Place(GetRect(rewardContainer), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {900, 260});
    auto* row = rewardContainer->AddComponent<HorizontalLayoutGroup>();
    row->childAlignment = TextAnchor::MiddleCenter;
    row->spacing = 20;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    // The claim button closes the popup.
    closeBtn = CreateButton("BtnClaim", panel, "Claim", "button", pal.primary);
    Place(GetRect(closeBtn->gameObject()), {0.5f, 0}, {0.5f, 0.5f}, {0, 120}, {440, 140});
}

void PopupReward::OnPush(const Data* data) {
    PopupBase::OnPush(data);
    hidden_ = false;
    isRevive = false;
    // Forgets items of a former push, so they are not handed over again.
    uiRewards.clear();
    if (!data) {
        engine::Debug::LogWarning("PopupReward: pushed without rewards; closed");
        hidden_ = true;
        HideImmediately();
        return;
    }
    // Read before Init, because an empty reward list must still resume the level right after it.
    data->TryGet("isRevive", isRevive);
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(KeySound::Buy_Iap);
    std::vector<Reward> rewards;
    data->TryGet("rewards", rewards);
    Init(rewards);
    // Nothing to show still resumes a revived level: no close would ever do it.
    if (hidden_ && isRevive) ReviveLevel();
}

// A list that is empty or holds just noAds hides the popup at once, and the loop below then spawns
// nothing. A list of noAds and coins gives one item, for the coins.
void PopupReward::Init(const std::vector<Reward>& rewards) {
    if (rewards.empty() || (rewards.size() == 1 && rewards[0].id == RewardID::noAds)) {
        hidden_ = true;
        HideImmediately();
    }
    uiRewards.clear();
    engine::ObjectPool& pool = engine::ObjectPool::Get();
    for (const Reward& r : rewards) {
        if (r.id == RewardID::noAds) continue;
        engine::GameObject* go = pool.SpawnLocal(rewardPrefab, rewardContainer);
        if (!go) {
            engine::Debug::LogError("PopupReward: no reward item template '" + rewardPrefab + "'");
            return;
        }
        // A pooled item may come back with the scale its last use left on it.
        go->transform().SetLocalScale({1, 1, 1});
        auto* item = go->GetComponent<UIReward>();
        if (!item) continue;
        SOManager* so = SOManager::Instance();
        // Without the SO manager the item is still shown, with an empty sprite name and the right
        // amount.
        item->Init(r.id, so ? so->GetRewardSprite(r.id) : "", r.amount);
        uiRewards.push_back(item);
    }
}

void PopupReward::ReviveLevel() {
    if (!isRevive) return;
    isRevive = false;  // once per push
    ZorvanTracking::SetCurrentScreenName(EScreen::Ingame);
    if (MusicManager* music = MusicManager::Instance()) music->FadeVolume(1, 0.5f, 0);
    if (GameplayManager* gm = GameplayManager::Instance()) gm->Revive();
}

// The swap empties uiRewards before the items go out, so a second call claims nothing. The
// hand-over and the revive both come before the base class closes the popup.
void PopupReward::Dismiss() {
    if (!uiRewards.empty()) {
        std::vector<UIReward*> items;
        items.swap(uiRewards);  // handed over once
        if (HomeManager* home = HomeManager::Instance()) home->ClaimRewards(std::move(items));
    }
    ReviveLevel();
    PopupBase::Dismiss();
}

}  // namespace game
