/*
 * Offers one more parking space after a loss, paid by coins, a video or the revive pack. Each way
 * sets taken_, records itself in reviveBy, unlocks the space and calls Dismiss. Dismiss then reads
 * reviveBy to decide what follows: resuming the level, waiting for the pack's reward popup, or
 * queueing the lose popup. OnPush resets this state, so the same popup can be shown again.
 */
#include "game/Popups/PopupOutOfSpace.h"

#include "game/UI/UIShopPack.h"

#include "game/Configs/GameDefine.h"
#include "game/Managers/GameplayManager.h"
#include "game/Managers/MusicManager.h"
#include "game/Managers/ParkingLotManager.h"
#include "game/Managers/ZorvanTracking.h"
#include "game/PopupFactory/PopupConfig.h"
#include "game/PopupFactory/PopupManager.h"
#include "game/UI/UIShopPack.h"
#include "platform/engine/Log.h"
#include "platform/engine/Pool.h"
#include "platform/engine/ui/Factory.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiSprites.h"

namespace game {

namespace {

// Does nothing when there is no music manager, so callers need no check of their own.
void FadeMusic(float volume, float duration) {
    if (MusicManager* music = MusicManager::Instance()) music->FadeVolume(volume, duration, 0);
}

void UnlockNextSpace(EarnBy by) {
    if (ParkingLotManager* board = ParkingLotManager::Instance()) board->UnlockNextSpace(by);
}

}  // namespace

void PopupOutOfSpace::Build() {
    using namespace engine::ui;
    const Palette& pal = UiTheme::palette();
    engine::GameObject* panel = BuildLook({900, 1150}, "Out of Space", true);

    Text* info = CreateText("Info", panel, "Open one more parking space and keep playing?", UiTheme::type().body,
                            pal.text, TextAnchor::MiddleCenter);
    Place(info->rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 300}, {740, 200});
    info->SetRaycastTarget(false);

    buyBtn = CreateButton("BtnBuy", panel, "", "button", pal.secondary);
    Place(GetRect(buyBtn->gameObject()), {0.5f, 0.0f}, {0.5f, 0.5f}, {0, 330}, {520, 150});
    buyBtn->gameObject()->SetActive(true);
    // Uses the caption the button already has, and creates one if there is none, so that OnSetup
    // has a text for the price.
    costText = buyBtn->gameObject()->GetComponentInChildren<Text>();
    if (!costText) {
        costText = CreateText("Text", buyBtn->gameObject(), "", UiTheme::type().body, pal.textLight,
                              TextAnchor::MiddleCenter);
        costText->rectTransform()->Stretch();
        costText->SetRaycastTarget(false);
    }

    adsBtn = CreateButton("BtnAds", panel, "<sprite name=ads> Free", "button", pal.accent);
    Place(GetRect(adsBtn->gameObject()), {0.5f, 0.0f}, {0.5f, 0.5f}, {0, 150}, {520, 150});

    // The revive pack, a shop pack of its own.
    auto* pack = dynamic_cast<ReviveBundle*>(UIShopPack::BuildRow(panel, ShopItemKey::SafetyNetBundle, {820, 200}, nullptr));
    // The cast gives null if no row was built or the row is of another type; the offer then works
    // with coins and video alone. The link back to this popup lets the pack report its claim
    // through ReviveByPack.
    if (pack) {
        Place(GetRect(pack->gameObject()), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {820, 200});
        pack->popupOutOfSpace = this;
    }
    revivePack = pack;
}

void PopupOutOfSpace::OnSetup() {
    PopupBase::OnSetup();
    if (!vars)
        if (PopupManager* m = Manager()) vars = m->vars();
    ZorvanTracking::SetCurrentScreenName(EScreen::Lose);
    if (costText) costText->SetText("<sprite name=coin> " + std::to_string(GameDefine::COIN_REVIVE));
    if (buyBtn) buyBtn->onClick.AddListener([this] { BuyWithCoins(); });
    if (adsBtn) adsBtn->onClick.AddListener([this] { WatchVideo(); });
    // Needs vars, so it comes after the lookup above. An alert already set on the pack is kept.
    if (revivePack && vars && !revivePack->OnShowNotiAlert) revivePack->OnShowNotiAlert = &vars->OnShowNotiAlert;
}

void PopupOutOfSpace::OnPush(const Data* data) {
    PopupBase::OnPush(data);
    taken_ = false;
    dismissed_ = false;
    // Silences the music for the offer. The coin and video ways bring it back in Dismiss; after
    // the pack, the reward popup does so when it resumes the level.
    FadeMusic(0, kMusicFade);
    reviveBy = ReviveBy::None;
    ZorvanTracking::LogShowUI("auto", currentLevel->Value(), "out_of_space", "lose", "out_of_space", "open");
}

void PopupOutOfSpace::OnPop() {
    PopFinished();
    const int level = currentLevel->Value();
    ZorvanTracking::LogShowUI("auto", level, "out_of_space", "lose", "out_of_space", "close");
    ZorvanTracking::LogSpentTime(level, "out_of_space", "lose", "out_of_space", timeSpent);
}

// Holding exactly the price is enough: with 3500 coins and a price of 3000, 500 remain. When coins
// are short, taken_ stays false, so the offer can still be accepted after a visit to the shop.
void PopupOutOfSpace::BuyWithCoins() {
    if (taken_) return;
    if (vars && vars->coin.Value() >= GameDefine::COIN_REVIVE) {
        // Set before the coins change, so a second tap cannot pay twice.
        taken_ = true;
        vars->coin = vars->coin.Value() - GameDefine::COIN_REVIVE;
        ZorvanTracking::LogSpendCurrency("coin", "currency", GameDefine::COIN_REVIVE, "lose", "out_of_space",
                                         "booster", "revive_out_of_space");
        // Must be set before Dismiss, which would otherwise treat the close as a refusal and queue
        // the lose popup.
        reviveBy = ReviveBy::Coin;
        UnlockNextSpace(EarnBy::Coin);
        Dismiss();
        return;
    }
    if (!vars) engine::Debug::LogError("PopupOutOfSpace: no shared variables; no coins to pay with");
    // Short of coins: the shop opens over the offer, which stays underneath.
    PopupManager* pm = Manager();
    if (!pm) return;
    if (!pm->HasTemplate(PopupConfig::PopupShop)) {
        engine::Debug::Log("PopupOutOfSpace: PopupShop is not available yet; skipped");
        return;
    }
    pm->QueuePush(PopupConfig::PopupShop);
}

void PopupOutOfSpace::WatchVideo() {
    // taken_ is not set here but in the callback, so a video that does not reach the callback
    // leaves the offer open.
    if (taken_) return;
    engine::WeakRef<PopupOutOfSpace> self(this);
    ZorvanTracking::PlayVideoAds(
        "add_parking_lot",
        [self] {
            PopupOutOfSpace* p = self.get();
            // Checked again because the offer may have been taken another way between the request
            // and this callback.
            if (!p || p->taken_) return;
            p->taken_ = true;
            p->reviveBy = ReviveBy::Ads;
            UnlockNextSpace(EarnBy::Ads);
            p->Dismiss();
        },
        "booster", "lose", "out_of_space");
}

// Reached after a pack claim. It unlocks the space like the other ways, but leaves the resuming of
// the level to the reward popup.
void PopupOutOfSpace::ReviveByPack() {
    if (taken_) return;
    taken_ = true;
    reviveBy = ReviveBy::Iap;
    UnlockNextSpace(EarnBy::Iap);
    Dismiss();
}

// Closes first, then starts what follows from reviveBy. The guard makes the follow-up run once per
// push, so repeated taps cannot queue two lose popups or revive twice.
void PopupOutOfSpace::Dismiss() {
    if (dismissed_) return;  // a second tap on the close button during the exit
    dismissed_ = true;
    PopupBase::Dismiss();
    switch (reviveBy) {
        case ReviveBy::Coin:
        case ReviveBy::Ads:
            ZorvanTracking::SetCurrentScreenName(EScreen::Ingame);
            FadeMusic(1, kMusicFade);
            if (GameplayManager* gm = GameplayManager::Instance()) gm->Revive();
            break;
        case ReviveBy::Iap:
            // The revive itself follows when the reward popup of the pack closes.
            if (vars) vars->isGameOver = false;
            break;
        case ReviveBy::None:
            // Nothing was taken, so the loss stands.
            if (PopupManager* pm = Manager()) pm->QueuePush(PopupConfig::PopupLose);
            break;
    }
}

}  // namespace game
