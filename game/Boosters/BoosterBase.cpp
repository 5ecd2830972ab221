/*
 * Runs one booster button: its stock, whether the current level has opened it, and what a tap
 * does. Load reads the unlock level from the booster table and has to come before LoadData, which
 * takes the stock from the player record and chooses Lock or Unlock. From then on Add and Use
 * change the stock, save it and call CheckOutOfBooster to refresh the button. The click listener
 * carries the state, so it is replaced whenever the button is locked, opened or restocked.
 */
#include "game/Boosters/BoosterBase.h"

#include <algorithm>
#include <climits>

#include "game/Configs/PlayerData.h"
#include "game/Managers/DataManager.h"
#include "game/Managers/SOManager.h"
#include "game/Managers/SoundManager.h"
#include "game/Managers/ZorvanTracking.h"
#include "game/PopupFactory/PopupConfig.h"
#include "game/PopupFactory/PopupManager.h"
#include "game/UI/ClickedButton.h"
#include "game/UI/ToggleScript.h"
#include "platform/engine/Log.h"
#include "platform/engine/Tween.h"
#include "platform/engine/ui/Effects.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"

namespace game {

std::string FormatLockToast(int level) {
    std::string s = BoosterBase::kLockToast;
    // The toast text must contain "{0}": without it find returns npos and replace throws. The 3 is
    // the length of that mark.
    s.replace(s.find("{0}"), 3, std::to_string(level));
    return s;
}

int BoosterBase::CurrentLevel() const { return vars ? vars->currentLevel.Value() : 0; }

// The saved record wins over the amount field, so stock changed elsewhere is picked up. A negative
// record reads as 0; with no record the field is used.
int BoosterBase::RecordAmount() const {
    DataManager* data = DataManager::Instance();
    const Booster* b = data ? data->playerData.FindBooster(type) : nullptr;
    return b ? std::max(0, b->amount) : amount;
}

void BoosterBase::Toast(const std::string& text) const {
    if (PopupManager* pm = PopupManager::Instance()) pm->ShowNotiAlert(text);
}

void BoosterBase::PlaySound(KeySound key) const {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(key);
}

void BoosterBase::ClearNav() const {
    if (vars) vars->isNavBooster = false;
}

void BoosterBase::Load() {
    SOManager* so = SOManager::Instance();
    // The table is read when the scene's managers start, after the board's; until then
    // there is nothing to judge the row by.
    if (!so || !so->boosterSO) return;
    const BoosterInfo* info = so->GetBoosterInfo(type);
    if (!info) {
        // Load can run more than once; the flag keeps a missing row from being logged each time,
        // and LoadData does nothing while it is set.
        if (!missing_)
            engine::Debug::LogError("BoosterBase: no booster table row for " + EnumName(type) + "; button hidden");
        missing_ = true;
        gameObject()->SetActive(false);
        return;
    }
    missing_ = false;
    levelUnlock = info->levelUnlock;
    if (levelUnlockText) levelUnlockText->SetText("LEVEL " + std::to_string(levelUnlock));
}

void BoosterBase::LoadData() {
    if (missing_) return;
    amount = RecordAmount();
    DataManager* data = DataManager::Instance();
    const bool firstPlay = data ? data->IsFirstPlay() : true;
    const int level = CurrentLevel();
    // With levelUnlock 5, level 4 is locked and level 6 is open, while level 5 opens only once it
    // is no longer the first play. Without a DataManager it counts as the first play, so level 5
    // stays locked.
    if (levelUnlock < level || (levelUnlock == level && !firstPlay))
        Unlock();
    else
        Lock();
}

void BoosterBase::Lock() {
    isLocking = true;
    if (lockObj) lockObj->SetActive(true);
    if (unlockObj) unlockObj->SetActive(false);
    if (toggleBg) toggleBg->OnChanged(false);
    // The level is read at the time of the tap, so a later Load also changes the toast.
    if (button) button->onClick.SetListener([this] { Toast(FormatLockToast(levelUnlock)); });
}

void BoosterBase::Unlock() {
    // Has to be cleared before CheckOutOfBooster, which returns at once while it is set.
    isLocking = false;
    if (lockObj) lockObj->SetActive(false);
    if (unlockObj) unlockObj->SetActive(true);
    if (toggleBg) toggleBg->OnChanged(true);
    CheckOutOfBooster();
}

void BoosterBase::CheckOutOfBooster() {
    if (isLocking) return;
    // Runs after every stock change, so without this the listeners would pile up and one tap would
    // spend several boosters.
    if (button) button->onClick.RemoveAllListeners();
    if (amount <= 0) {
        if (toggleState) toggleState->OnChanged(false);
        if (plusObj) plusObj->SetActive(true);
        if (amountText) amountText->gameObject()->SetActive(false);
        if (button)
            button->onClick.AddListener([this] {
                if (PopupManager* pm = PopupManager::Instance())
                    pm->QueuePush(PopupConfig::PopupBooster, View::Data().Add("boosterType", type));
                PlaySound(KeySound::Btn_Open);
            });
    } else {
        if (toggleState) toggleState->OnChanged(true);
        if (plusObj) plusObj->SetActive(false);
        if (amountText) {
            amountText->gameObject()->SetActive(true);
            amountText->SetText(std::to_string(amount));
        }
        if (button) button->onClick.AddListener([this] { Use(); });
    }
}

void BoosterBase::Use() {
    amount = std::max(0, amount - 1);
    if (amountText) amountText->SetText(std::to_string(amount));
    if (vars) vars->useBoosterCount = vars->useBoosterCount.Value() + 1;
    Save();
    // Going from 1 to 0 here swaps the tap from using the booster to opening its popup.
    CheckOutOfBooster();
    const std::string name = EnumName(type);
    ZorvanTracking::LogUseBoosterUA();
    ZorvanTracking::LogUseBooster(CurrentLevel(), name);
    ZorvanTracking::LogSpendCurrency(name, "booster", 1, "ingame", "ingame", std::nullopt, std::nullopt);
}

void BoosterBase::Save() {
    DataManager* data = DataManager::Instance();
    if (!data) return;
    // A booster with no entry in the record yet gets one appended, so its first stock is kept too.
    if (Booster* b = data->playerData.FindBooster(type))
        b->amount = amount;
    else
        data->playerData.boosters.emplace_back(type, amount, "");
    data->Save();
}

void BoosterBase::Add(int value, EarnBy earnBy, bool isLog, bool isUseInstantly) {
    // Summed in 64 bits so that a large grant stops at INT_MAX instead of overflowing; a negative
    // value can't go below zero, so 3 plus -5 gives 0.
    const long long sum = static_cast<long long>(RecordAmount()) + value;
    amount = static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX));
    if (amountText) amountText->SetText(std::to_string(amount));
    Save();
    CheckOutOfBooster();
    if (isLog) {
        const std::string name = EnumName(type);
        // Both stay unset for any source other than ads or coins.
        ZorvanTracking::OptText itemType, itemId;
        if (earnBy == EarnBy::Ads) {
            itemType = "ads";
            itemId = "rwd_ads";
        } else if (earnBy == EarnBy::Coin) {
            itemType = "currency";
            itemId = "coin";
        }
        ZorvanTracking::LogEarnCurrency(name, "booster", value, "ingame", name, "non_iap", CurrentLevel(), itemType,
                                        itemId, false);
    }
    // Comes last so that the use spends from stock already raised and saved: 0 plus 1 gives 1,
    // then back to 0.
    if (isUseInstantly) Use();
}

// True bars the button and false frees it. A level-locked button is left alone, otherwise freeing
// it would give it the unlocked background.
void BoosterBase::LockInteract(bool value) {
    if (isLocking) return;
    canClick = value;
    if (toggleBg) toggleBg->OnChanged(!value);
    if (clickedButton) clickedButton->SetEnabled(!value);
}

void BoosterBase::Navigate(bool value) {
    if (!icon) return;
    if (value) {
        // Ends a pulse already running, so repeated calls don't stack; the new one loops until
        // Navigate(false).
        engine::Tweens::Kill(icon);
        engine::Tweens::Scale(*icon, {1.1f, 1.1f, 1.1f}, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
    } else {
        // Rewinding puts the icon back to its starting scale and needs the tween alive; killed
        // first, the icon would stay at whatever size the pulse had reached.
        engine::Tweens::Rewind(icon);
        engine::Tweens::Kill(icon);
    }
}

void BoosterBase::PlayUnlockEffect() {
    if (unlockEffect) unlockEffect->Play();
    PlaySound(KeySound::Booster_Receive);
}

}  // namespace game
