/*
 * Sells or gives away one booster per push, for coins or for a watched video. OnPush loads the
 * booster's info through Init, and both buttons refuse to act until that has succeeded. The two
 * paths share taken_: whichever completes first sets it, adds the booster and dismisses the popup,
 * and the other then does nothing. Too few coins lead to the shop instead, with this popup left
 * open.
 */
#include "game/Popups/PopupBooster.h"

#include "game/Managers/BoosterManager.h"
#include "game/Managers/SOManager.h"
#include "game/Managers/ZorvanTracking.h"
#include "game/PopupFactory/PopupConfig.h"
#include "game/PopupFactory/PopupManager.h"
#include "game/Popups/PopupUnlockBooster.h"
#include "game/UI/ClickedButton.h"
#include "game/UI/ScaleUpButton.h"
#include "platform/engine/Log.h"
#include "platform/engine/Pool.h"
#include "platform/engine/ui/Factory.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiSprites.h"

namespace game {

// Gives null, with an error logged, both when there is no SOManager and when it has no entry for
// the type, so callers must test the result.
const BoosterInfo* FindBoosterInfo(BoosterType type) {
    SOManager* so = SOManager::Instance();
    const BoosterInfo* info = so ? so->GetBoosterInfo(type) : nullptr;
    if (!info) engine::Debug::LogError("Cant find info of booster " + EnumName(type));
    return info;
}

// Title, description and cost are placeholders here; Init fills them in for the booster being
// offered.
void PopupBooster::Build() {
    using namespace engine::ui;
    const Palette& pal = UiTheme::palette();
    engine::GameObject* panel = BuildLook({900, 1150}, "Booster", true);
    boosterIcon = CreateImage("Icon", panel, "square");
    Place(boosterIcon->rectTransform(), {0.5f, 1}, {0.5f, 0.5f}, {0, -390}, {360, 360});
    boosterIcon->SetRaycastTarget(false);
    descriptionText = CreateText("Description", panel, "", UiTheme::type().body, pal.text, TextAnchor::MiddleCenter);
    Place(descriptionText->rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60}, {760, 180});
    descriptionText->SetRaycastTarget(false);

    buyBtn = CreateButton("BtnBuy", panel, "", "button", pal.secondary);
    Place(GetRect(buyBtn->gameObject()), {0.5f, 0}, {0.5f, 0.5f}, {0, 330}, {520, 150});
    costText = CreateText("Text", buyBtn->gameObject(), "", UiTheme::type().body, pal.textLight);
    costText->rectTransform()->Stretch();
    costText->SetRaycastTarget(false);
    buyBtn->gameObject()->AddComponent<ClickedButton>();

    adsBtn = CreateButton("BtnAds", panel, "<sprite name=ads> Free", "button", pal.accent);
    Place(GetRect(adsBtn->gameObject()), {0.5f, 0}, {0.5f, 0.5f}, {0, 150}, {520, 150});
    adsBtn->gameObject()->AddComponent<ClickedButton>();
}

void PopupBooster::OnSetup() {
    PopupBase::OnSetup();
    // Variables assigned beforehand are kept. Manager() also falls back to the scene's stack, so a
    // popup made by hand can still find its coins.
    if (!vars)
        if (PopupManager* m = Manager()) vars = m->vars();
    if (buyBtn) buyBtn->onClick.AddListener([this] { BuyWithCoins(); });
    if (adsBtn) adsBtn->onClick.AddListener([this] { WatchVideo(); });
}

void PopupBooster::OnPush(const Data* data) {
    PopupBase::OnPush(data);
    // Reset on each push, or a cached popup that has sold once would ignore both buttons.
    taken_ = false;
    BoosterType t{};
    // The argument must be stored as a BoosterType: a missing key just skips Init, while a value
    // of another type throws ScreenError.
    if (data && data->TryGet<BoosterType>("boosterType", t)) Init(t);
    ZorvanTracking::LogShowUI("user", currentLevel->Value(), "buy_booster", "ingame", EnumName(type()), "open");
}

void PopupBooster::OnPop() {
    // Does all that PopupBase::OnPop does, so the base need not be called as well. Listeners hear
    // of the pop before the tracking calls go out.
    PopFinished();
    const int level = currentLevel->Value();
    ZorvanTracking::LogShowUI("user", level, "buy_booster", "ingame", EnumName(type()), "close");
    ZorvanTracking::LogSpentTime(level, "buy_booster", "ingame", EnumName(type()), timeSpent);
}

void PopupBooster::Init(BoosterType t) {
    const BoosterInfo* found = FindBoosterInfo(t);
    if (!found) return;
    info = *found;
    // Set only after the lookup has succeeded; BuyWithCoins and WatchVideo return early without
    // it.
    hasInfo_ = true;
    if (titleText) titleText->SetText(info.name);
    if (descriptionText) descriptionText->SetText(info.description);
    if (costText) costText->SetText("<sprite name=coin> " + std::to_string(info.cost));
    if (boosterIcon) {
        boosterIcon->SetSprite(info.bigIcon);
        // Takes the size from the sprite just set, so it has to follow SetSprite. It replaces the
        // 360 by 360 given in Build.
        boosterIcon->SetNativeSize();
    }
}

void PopupBooster::BuyWithCoins() {
    if (taken_ || !hasInfo_) return;
    if (!vars) {
        engine::Debug::LogError("PopupBooster: no shared variables; no coins to pay with");
        return;
    }
    // The exact price is enough: at a cost of 100, 100 coins buy and leave 0, while 99 open the
    // shop. That branch returns with taken_ still false, so the player can come back and buy.
    if (vars->coin.Value() < info.cost) {
        PopupManager* pm = Manager();
        if (!pm) return;
        // Checked first, so a build that has not registered the shop logs a message instead of
        // queueing a screen with no template.
        if (!pm->HasTemplate(PopupConfig::PopupShop)) {
            engine::Debug::Log(kShopMissing);
            return;
        }
        pm->QueuePush(PopupConfig::PopupShop, View::Data().Add("isAuto", true));
        return;
    }
    // Set before any coins move, so a second tap during the exit fade cannot pay twice.
    taken_ = true;
    const std::string name = EnumName(type());
    vars->coin = vars->coin.Value() - info.cost;
    ZorvanTracking::LogSpendCurrency("coin", "currency", info.cost, "ingame", name, "booster", name);
    if (BoosterManager* boosters = BoosterManager::Instance())
        boosters->AddBooster(type(), 1, EarnBy::Coin, true, true);
    Dismiss();
}

void PopupBooster::WatchVideo() {
    if (taken_ || !hasInfo_) return;
    const std::string name = EnumName(type());
    // The reward callback may run after the popup has been destroyed, so it holds a weak reference
    // and tests it before use.
    engine::WeakRef<PopupBooster> self(this);
    ZorvanTracking::PlayVideoAds(
        name,
        [self] {
            PopupBooster* p = self.get();
            // Checked again because a coin purchase may have completed since the video was
            // requested. The flag is not set at the start, so a video that brings no reward leaves
            // both buttons usable.
            if (!p || p->taken_) return;
            p->taken_ = true;
            if (BoosterManager* boosters = BoosterManager::Instance())
                boosters->AddBooster(p->type(), 1, EarnBy::Ads, true, true);
            p->Dismiss();
        },
        "booster", "ingame", name);
}

void RegisterBoosterPopups(engine::Templates& templates, const std::string& folder) {
    using engine::TemplateSettings;
    // Same path rule as in RegisterMetaPopups, so both groups can share one folder.
    const std::string dir = folder.empty() ? "" : folder + "/";
    templates.Register(
        dir + PopupConfig::PopupBooster.defaultPrefabName(),
        [](engine::GameObject* parent) {
            engine::GameObject* go = engine::ui::CreateUIObject("PopupBooster", parent);
            go->AddComponent<PopupBooster>()->Build();
            return go;
        },
        TemplateSettings{}.Set("showEffect", true).Set("showCoin", true));
    // The unlock popup does not ask for showCoin, unlike the one above, where the player needs to
    // see the balance while buying.
    templates.Register(
        dir + PopupConfig::PopupUnlockBooster.defaultPrefabName(),
        [](engine::GameObject* parent) {
            engine::GameObject* go = engine::ui::CreateUIObject("PopupUnlockBooster", parent);
            go->AddComponent<PopupUnlockBooster>()->Build();
            return go;
        },
        TemplateSettings{}.Set("showEffect", true).Set("keepCached", false));
}

}  // namespace game
