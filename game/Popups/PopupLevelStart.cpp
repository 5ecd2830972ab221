/*
 * Announces a level in two steps that run without input. The hard-level banner fades in, plays one
 * clip and dismisses itself when the clip completes; its OnPop then queues the target popup with a
 * data bag carrying the banner's own object and the guest count. The target popup waits for its
 * entry effect, counts up beside a burst clip, dismisses itself and destroys the banner it was
 * handed. The banner is held through weak references, because either popup may go before a delayed
 * step runs. Both popups are built in code by template functions registered at the end.
 */
#include "game/Popups/PopupLevelStart.h"

#include "game/Configs/GameConfigs.h"
#include "game/Managers/DataManager.h"
#include "game/Managers/ZorvanTracking.h"
#include "game/PopupFactory/PopupConfig.h"
#include "game/PopupFactory/PopupManager.h"
#include "game/UI/TweenNumber.h"
#include "platform/engine/Log.h"
#include "platform/engine/Pool.h"
#include "platform/engine/Tween.h"
#include "platform/engine/ui/Effects.h"
#include "platform/engine/ui/Factory.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiSprites.h"

namespace game {

using engine::Tweens;

namespace {

// Works on any graphic that has color() and SetColor(). The getter and setter go through the
// graphic itself, so its colour is read and written live. SetUpdate(true) keeps the fade running
// on unscaled time while the level is paused.
template <class G>
void FadeTo(G* g, float alpha, float duration, float delay) {
    Tweens::Fade(
        g, [g] { return g->color(); }, [g](engine::Color c) { g->SetColor(c); }, alpha, duration)
        .SetDelay(delay)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(true);
}

// Runs on each banner build. The Find checks keep a material that is already registered, so a
// second build does not register it again.
void RegisterMaterials() {
    using engine::ui::TextMaterials;
    if (!TextMaterials::Find("hard"))
        TextMaterials::Register("hard", {engine::Color::White(), engine::Color::Hex(0xB5301F), 6, true});
    if (!TextMaterials::Find("superhard"))
        TextMaterials::Register("superhard", {engine::Color::White(), engine::Color::Hex(0x5B1E8C), 8, true});
}

}  // namespace

// ---------------------------------------------------------------------------------
// Hard-level banner

void PopupHardLevel::Build() {
    using namespace engine::ui;
    RegisterMaterials();
    GetRect(gameObject())->Stretch();
    engine::GameObject* banner = CreateUIObject("Banner", gameObject());
    Place(GetRect(banner), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {1080, 420});
    anim = banner->AddComponent<SkeletonGraphic>();
    SkeletonData data;
    data.figure = "banner";
    data.skins = {"hard", "superhard"};
    data.clips = {{"animation", kClipLength}};
    anim->SetData(data);
    anim->initialSkinName = "hard";
    anim->SetColor(engine::Color::Hex(0xE84B4B));
    anim->SetRaycastTarget(false);
    contentText = CreateText("Content", banner, "hard level", UiTheme::type().title * 1.4f, engine::Color::White());
    contentText->rectTransform()->Stretch();
    contentText->SetRaycastTarget(false);
    // The hard look is the starting state; OnPush switches it by difficulty.
    contentText->SetMaterial(hardMat);
}

void PopupHardLevel::OnPush(const Data* data) {
    PopupBase::OnPush(data);
    // Without data there is no difficulty to announce, so the banner closes before any tween or
    // clip is started.
    if (!data) {
        Dismiss();
        return;
    }
    // Stays Normal when the bag has no levelDiff. Any value other than Hard and SuperHard leaves
    // the text, material and skin as they are, which right after Build is the hard look.
    Difficulty diff = Difficulty::Normal;
    data->TryGet("levelDiff", diff);

    if (contentText) {
        // A former push may have left fades on this text. They are stopped before the alpha is
        // reset, or they would fight the new ones.
        Tweens::Kill(contentText);
        contentText->SetAlpha(0);
        // Both fades are queued now and kept apart by their delays: the text fades in from 0.2 s
        // to 0.6 s, holds, then fades out from 1.2 s to 1.5 s.
        FadeTo(contentText, 1, kTextFadeIn, kTextFadeInDelay);
        FadeTo(contentText, 0, kTextFadeOut, kTextFadeOutDelay);
    }
    if (anim && contentText) {
        if (diff == Difficulty::Hard) {
            contentText->SetText("hard level");
            contentText->SetMaterial(hardMat);
            anim->initialSkinName = "hard";
        } else if (diff == Difficulty::SuperHard) {
            contentText->SetText("super hard level");
            contentText->SetMaterial(superHardMat);
            anim->initialSkinName = "superhard";
        }
    }
    if (anim) {
        // The skin name must be chosen before this call, since the forced rebuild of the skeleton
        // applies initialSkinName.
        anim->Initialize(true);
        anim->SetColor(anim->initialSkinName == "superhard" ? engine::Color::Hex(0x8E3BB8) : engine::Color::Hex(0xE84B4B));
        // Has to follow SetColor, which writes the alpha along with the colour; the fade then
        // starts from invisible.
        anim->SetAlpha(0);
        FadeTo(anim, 1, kAnimFade, kAnimFadeDelay);
    }
    // Drops a start still pending from an earlier push, so the clip is not started twice.
    playCall_.Cancel();
    const engine::WeakRef<PopupHardLevel> self(this);
    // The clip starts 0.1 s after the push and lasts 2.0 s, so the banner dismisses itself after
    // about 2.1 s, when the text has already faded out.
    playCall_ = engine::Engine::Get().Delay(
        kPlayDelay,
        [self] {
            PopupHardLevel* p = self.get();
            if (!p || !p->anim) return;
            std::shared_ptr<engine::ui::TrackEntry> entry = p->anim->SetAnimation(0, "animation", false);
            // The clip does not loop, so its completion marks the end of the banner. The weak
            // reference covers a popup destroyed while the clip still plays.
            entry->Complete.Subscribe([self](engine::ui::TrackEntry&) {
                if (PopupHardLevel* q = self.get()) q->Dismiss();
            });
        },
        true, gameObject());
}

void PopupHardLevel::OnPop() {
    // Stays up under the target popup, which destroys it when it is done.
    showEffect = true;
    PopFinished();
    PopupManager* pm = Manager();
    if (!pm) return;
    DataManager* data = DataManager::Instance();
    View::Data bag;
    // Hands over this object itself, so that the target popup can destroy the banner once its own
    // count is finished.
    bag.Add("popupHardLevel", gameObject());
    bag.Add("guestCount", data ? data->GetCurrentLevelGuests() : 0);
    pm->QueuePush(PopupConfig::PopupLevelTarget, std::move(bag));
}

// ---------------------------------------------------------------------------------
// Target popup

void PopupLevelTarget::Build() {
    using namespace engine::ui;
    const Palette& pal = UiTheme::palette();
    engine::GameObject* panel = BuildLook({760, 620}, "Passengers", false);
    engine::GameObject* burst = CreateUIObject("Anim", panel);
    Place(GetRect(burst), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {520, 520});
    anim = burst->AddComponent<SkeletonGraphic>();
    SkeletonData data;
    data.figure = "burst";
    // IeAnimation reads this length back through AnimationDuration to time the close.
    data.clips = {{"animation", kClipLength}};
    anim->SetData(data);
    anim->SetColor(pal.coin.WithAlpha(0.6f));
    anim->SetRaycastTarget(false);
    Image* icon = CreateImage("GuestIcon", panel, "circle", pal.secondary);
    Place(icon->rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {-150, -20}, {130, 130});
    icon->SetRaycastTarget(false);
    guestCount = CreateText("GuestCount", panel, "0", UiTheme::type().title * 1.6f, pal.text, TextAnchor::MiddleLeft);
    Place(guestCount->rectTransform(), {0.5f, 0.5f}, {0.0f, 0.5f}, {-50, -20}, {320, 160});
    guestCount->SetRaycastTarget(false);
    tweenNumber = guestCount->gameObject()->AddComponent<TweenNumber>();
}

void PopupLevelTarget::OnSetup() {
    PopupBase::OnSetup();
    // A flag assigned beforehand is kept; otherwise the manager's shared one is taken, and
    // ClearPause writes to it later.
    if (!isPauseGame)
        if (PopupManager* m = Manager()) isPauseGame = m->isPauseGame;
}

void PopupLevelTarget::OnPush(const Data* data) {
    PopupBase::OnPush(data);
    ZorvanTracking::LogShowUI("auto", currentLevel->Value(), "level_target", "ingame", "ingame", "open");
    // Cleared before the early return, so a push without data cannot keep a banner from a former
    // push.
    popupHardLevel = engine::WeakRef<engine::GameObject>();
    if (!data) return;
    // count is a member because IeAnimation needs it after the entry effect; here the label just
    // shows 0.
    data->TryGet("guestCount", count);
    if (guestCount) guestCount->SetText("0");
    engine::GameObject* banner = nullptr;
    data->TryGet("popupHardLevel", banner);
    popupHardLevel = engine::WeakRef<engine::GameObject>(banner);
    // The burst stays hidden during the entry effect; IeAnimation turns it on.
    if (anim) anim->gameObject()->SetActive(false);
}

void PopupLevelTarget::OnPop() {
    PopFinished();
    ZorvanTracking::LogShowUI("auto", currentLevel->Value(), "level_target", "ingame", "ingame", "close");
}

// Starting from here rather than from OnPush keeps the count and the burst from running while the
// popup is still entering.
void PopupLevelTarget::OnShowEffectFinish() { StartCoroutine(IeAnimation()); }

// Plays the burst, counts from 0 to count, then closes. The dismissal comes duration seconds
// before the clip ends: with a 2.4 s clip and a duration of 0.4, the wait would be 2.0 s. Without
// anim the constant clip length is used instead.
engine::Routine PopupLevelTarget::IeAnimation() {
    float length = kClipLength;
    if (anim) {
        anim->SetAnimation(0, "animation", false);
        anim->gameObject()->SetActive(true);
        length = anim->AnimationDuration("animation");
    }
    if (tweenNumber && guestCount) tweenNumber->TweenText(guestCount, 0, count);
    // Waits in real time, since scaled time may stand still while the level is paused.
    co_await engine::WaitForSecondsRealtime(length - duration);
    Dismiss();
    // The weak reference gives null if the banner has gone already, so it is not destroyed a
    // second time.
    if (engine::GameObject* banner = popupHardLevel.get()) engine::GameObject::Destroy(banner);
    popupHardLevel = engine::WeakRef<engine::GameObject>();
}

// Releases the shared pause flag. It is called on disable and on destroy, so the level is let go
// whichever way the popup ends; setting false twice changes nothing.
void PopupLevelTarget::ClearPause() {
    if (isPauseGame) *isPauseGame = false;
}

void PopupLevelTarget::OnDisable() { ClearPause(); }
void PopupLevelTarget::OnDestroy() { ClearPause(); }

// ---------------------------------------------------------------------------------
// Templates

void RegisterLevelStartPopups(engine::Templates& templates, const std::string& folder) {
    using engine::TemplateSettings;
    // The separator is added only for a non-empty folder: "Popups" gives "Popups/" plus the prefab
    // name, an empty folder the bare name.
    const std::string dir = folder.empty() ? "" : folder + "/";
    templates.Register(
        dir + PopupConfig::PopupHardLevel.defaultPrefabName(),
        [](engine::GameObject* parent) {
            engine::GameObject* go = engine::ui::CreateUIObject("PopupHardLevel", parent);
            go->AddComponent<PopupHardLevel>()->Build();
            return go;
        },
        // Without the effect: its pop keeps it up behind the target popup.
        TemplateSettings{}.Set("showEffect", false));
    templates.Register(
        dir + PopupConfig::PopupLevelTarget.defaultPrefabName(),
        [](engine::GameObject* parent) {
            engine::GameObject* go = engine::ui::CreateUIObject("PopupLevelTarget", parent);
            go->AddComponent<PopupLevelTarget>()->Build();
            return go;
        },
        TemplateSettings{}.Set("showEffect", true));
}

}  // namespace game
