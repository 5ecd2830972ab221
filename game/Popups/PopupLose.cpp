/*
 * Shows the level-lost popup and replays the level from its one button. Each push raises numLose,
 * and OnReplay uses that count and the remote gap to choose between an interstitial first and a
 * direct replay. Both ways end in ReplayStep, which closes the popup and restarts the level.
 */
#include "game/Popups/PopupLose.h"

#include "game/Managers/GameplayManager.h"
#include "game/Managers/ZorvanTracking.h"
#include "game/PopupFactory/PopupManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Factory.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiSprites.h"
#include "sdk/Services/RemoteConfigHelper.h"

namespace game {

void PopupLose::Build() {
    using namespace engine::ui;
    const Palette& pal = UiTheme::palette();
    engine::GameObject* panel = BuildLook({860, 760}, "Level Failed", false);

    Text* info = CreateText("Info", panel, "No space left for the passengers.", UiTheme::type().body, pal.text,
                            TextAnchor::MiddleCenter);
    Place(info->rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {720, 200});
    info->SetRaycastTarget(false);

    replayBtn = CreateButton("BtnReplay", panel, "Replay", "button", pal.primary);
    Place(GetRect(replayBtn->gameObject()), {0.5f, 0.0f}, {0.5f, 0.5f}, {0, 150}, {520, 150});
}

void PopupLose::OnSetup() {
    PopupBase::OnSetup();
    if (!vars)
        if (PopupManager* m = Manager()) vars = m->vars();
    // The counters start over at setup and then run on across the pushes of this instance.
    numLose = 0;
    loseGap = 0;
    ZorvanTracking::SetCurrentScreenName(EScreen::Lose);
    if (replayBtn) replayBtn->onClick.AddListener([this] { OnReplay(); });
}

void PopupLose::OnPush(const Data* data) {
    PopupBase::OnPush(data);
    // Arms the button again for this showing.
    replaying_ = false;
    ++numLose;
    ZorvanTracking::LogShowUI("auto", currentLevel->Value(), "lose", "lose", "fail", "open");
}

void PopupLose::OnPop() {
    PopFinished();
    const int level = currentLevel->Value();
    ZorvanTracking::LogShowUI("user", level, "lose", "lose", "fail", "close");
    ZorvanTracking::LogSpentTime(level, "fail", "lose", "fail", timeSpent);
}

// With a gap of 3, the first replay goes through the ad, the next two raise loseGap to 1 and 2 and
// skip it, and the third later one reaches 3 and shows it again.
bool PopupLose::TakeInterstitialTurn(long long gap) {
    if (numLose == 1) {
        loseGap = 0;
        return true;
    }
    ++loseGap;
    if (gap <= 0) return true;
    return loseGap % gap == 0;
}

void PopupLose::OnReplay() {
    if (replaying_) return;  // a second tap before the popup has gone
    replaying_ = true;
    // The first replay ignores the gap, so the remote value is not read for it.
    const long long gap = numLose == 1 ? 0 : ZorvanSdk::RemoteConfigHelper::GetValueInt(kGapKey, 0);
    if (TakeInterstitialTurn(gap)) {
        // The popup may be gone when the ad ends; the callback then does nothing.
        engine::WeakRef<PopupLose> self(this);
        ZorvanTracking::ShowInterstitial(
            currentLevel->Value(), "lose", "fail",
            [self] {
                if (PopupLose* p = self.get()) p->ReplayStep();
            },
            0);
    } else {
        ReplayStep();
    }
}

void PopupLose::ReplayStep() {
    Dismiss();
    if (GameplayManager* gm = GameplayManager::Instance()) gm->Replay();
}

}  // namespace game
