/*
 * Builds and runs the shop list and the single-pack offers. The shop's rows are made in Build
 * without variables, and OnSetup hands them their events once the popup manager is known; the
 * ad-removal flag then decides which of the listed rows show, through a subscription held while
 * the popup is enabled. The offers share one base: Buy passes the key to the purchaser, whose
 * answer either reopens the offer or leads to OnBuySuccess and the claim. Build must come before
 * OnSetup, which wires the widgets Build creates.
 */
#include "game/Popups/PopupShop.h"

#include "game/Managers/IAPManager.h"
#include "game/Managers/SOManager.h"
#include "game/Managers/ZorvanTracking.h"
#include "game/PopupFactory/PopupConfig.h"
#include "game/PopupFactory/PopupManager.h"
#include "game/Popups/PopupLose.h"
#include "game/Popups/PopupWin.h"
#include "game/UI/CoinDailyReward.h"
#include "game/UI/UIShopPack.h"
#include "platform/engine/Log.h"
#include "platform/engine/Tween.h"
#include "platform/engine/ui/Factory.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiSprites.h"
#include "platform/engine/ui/UiSystem.h"
#include "sdk/Kernel.h"
#include "sdk/Services/BasePurchaser.h"

namespace game {

// ---------------------------------------------------------------------------------
// Shop

void PopupShop::Build() {
    using namespace engine::ui;
    engine::GameObject* panel = BuildLook({1000, 1640}, "Shop", true);
    engine::GameObject* scroll = CreateUIObject("Scroll", panel);
    Place(GetRect(scroll), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -50}, {960, 1480});
    auto* sr = scroll->AddComponent<ScrollRect>();
    sr->horizontal = false;
    engine::GameObject* viewport = CreateUIObject("Viewport", scroll);
    GetRect(viewport)->Stretch();
    viewport->AddComponent<RectMask2D>();
    Image* hit = viewport->AddComponent<Image>();  // drags anywhere in the list
    hit->SetColor(engine::Color::Clear());
    engine::GameObject* content = CreateUIObject("Content", viewport);
    verticalLayoutGroup = content->AddComponent<VerticalLayoutGroup>();
    verticalLayoutGroup->spacing = 16;
    verticalLayoutGroup->childAlignment = TextAnchor::UpperCenter;
    verticalLayoutGroup->childForceExpandWidth = false;
    verticalLayoutGroup->childForceExpandHeight = false;
    sr->viewport = GetRect(viewport);
    sr->content = GetRect(content);

    struct RowSpec {
        ShopItemKey key;
        float height;
    };
    // The order here is the order down the list, below the daily reward. Both loops include their
    // end value and rely on the enum values in between being consecutive.
    std::vector<RowSpec> rows{{ShopItemKey::StarterPack, 210}, {ShopItemKey::NoAds, 150}};
    for (int k = ToInt(ShopItemKey::Coin1); k <= ToInt(ShopItemKey::Coin6); ++k) rows.push_back({static_cast<ShopItemKey>(k), 150});
    for (int k = ToInt(ShopItemKey::CompactBundle); k <= ToInt(ShopItemKey::PresidentialBundle); ++k)
        rows.push_back({static_cast<ShopItemKey>(k), 190});
    rows.push_back({ShopItemKey::JustFun, 190});
    float height = 0;
    // The first row: the daily coin reward (its variables come at set-up).
    dailyReward = CoinDailyReward::Build(content, nullptr);
    GetRect(dailyReward->gameObject())->SetSizeDelta({920, 200});
    // The running height adds a spacing after each row, the last included: the reward takes 200 +
    // 16 = 216, the starter row 226, the no-ads row 166.
    height += 200 + verticalLayoutGroup->spacing;
    // The toast and starter event are wired at set-up, once the stack is known.
    GameVariables* v = nullptr;
    for (const RowSpec& r : rows) {
        UIShopPack* view = UIShopPack::BuildRow(content, r.key, {920, r.height}, v);
        moveElements.push_back(GetRect(view->gameObject()));
        // The starter pack is not listed, so ShowNoAdsRows leaves its row alone.
        if (r.key == ShopItemKey::NoAds || r.key == ShopItemKey::JustFun) noAds.push_back(view->gameObject());
        height += r.height + verticalLayoutGroup->spacing;
    }
    RectTransform* crt = GetRect(content);
    // Stretched along the viewport's top edge with a top pivot, so a width delta of 0 means the
    // full viewport width and the height extends downwards. The scroll range comes from this
    // height, so a new row must be counted in it.
    crt->SetAnchors({0, 1}, {1, 1});
    crt->SetPivot({0.5f, 1});
    crt->SetAnchoredPosition({0, 0});
    crt->SetSizeDelta({0, height});
}

// Fills in only what is still null, so a value given beforehand is kept. vars has to be resolved
// first, because the row events, isNoAds and the daily reward take theirs from it.
void PopupShop::OnSetup() {
    PopupBase::OnSetup();
    if (PopupManager* m = Manager()) {
        if (!vars) vars = m->vars();
        // The rows were built before the stack was known: give them the toast now.
        for (engine::ui::RectTransform* row : moveElements)
            if (auto* view = row->gameObject()->GetComponent<UIShopPack>(); view && vars && !view->OnShowNotiAlert) {
                view->OnShowNotiAlert = &vars->OnShowNotiAlert;
                if (auto* b = dynamic_cast<UIBundlePack*>(view); b && !b->OnBuyStarter) b->OnBuyStarter = &vars->OnBuyStarter;
            }
    }
    if (!isNoAds && vars) isNoAds = &vars->isNoAds;
    if (dailyReward && !dailyReward->vars) dailyReward->vars = vars;
    // If OnEnable has already subscribed, the count check in Follow prevents a second
    // subscription.
    if (gameObject()->activeInHierarchy()) Follow();  // enabled before the flag was known
}

// Hiding and showing are not symmetrical. With true, each listed row is hidden; with false, the
// no-ads row is shown but the just-for-fun row is left as it is, so this method cannot bring that
// one back.
void PopupShop::ShowNoAdsRows(bool adsRemoved) {
    for (engine::GameObject* row : noAds)
        if (row && (adsRemoved || row->GetComponent<UIShopPack>()->key != ShopItemKey::JustFun)) row->SetActive(!adsRemoved);
}

// Applies the current value at once, then subscribes for later changes. OnSetup and OnEnable both
// call it, in either order, so it returns while the flag is unknown and subscribes only when the
// owner holds nothing.
void PopupShop::Follow() {
    if (!isNoAds) return;
    ShowNoAdsRows(isNoAds->Value());
    if (whileEnabled_.SubscriptionCount() == 0)
        isNoAds->Subscribe([this](const bool& v) { ShowNoAdsRows(v); }, &whileEnabled_);
}

void PopupShop::OnEnable() { Follow(); }

// Besides stopping the callback, this empties the owner, which is what lets the next OnEnable
// subscribe again.
void PopupShop::OnDisable() { whileEnabled_.EndSubscriptions(); }

void PopupShop::OnPush(const Data* data) {
    PopupBase::OnPush(data);
    if (data) data->TryGet("isAuto", isAuto);
    ZorvanTracking::LogShowUI(isAuto ? "auto" : "user", currentLevel->Value(), "shop_iap", "ingame", "shop_iap", "open");
    if (closeBtn) closeBtn->gameObject()->SetActive(vars && vars->gameState.Value() == GameState::Ingame);
}

void PopupShop::OnPop() {
    PopFinished();
    const int level = currentLevel->Value();
    PopupManager* pm = Manager();
    View* top = pm ? pm->GetTopScreen() : nullptr;
    // The view on top after PopFinished decides the screen reported with the time spent: "lose"
    // over the out-of-space popup, otherwise "ingame", also when there is no manager.
    const std::string screen = top && top->id() == PopupConfig::PopupOutOfSpace ? "lose" : "ingame";
    ZorvanTracking::LogShowUI("user", level, "shop_iap", "ingame", "shop_iap", "close");
    ZorvanTracking::LogSpentTime(level, "shop_iap", screen, "shop_iap", timeSpent);
}

engine::Routine PopupShop::IeMoveElements() {
    co_await engine::WaitForEndOfFrame();
    engine::ui::UiSystem* ui = engine::Engine::Get().GetSystem<engine::ui::UiSystem>();
    const int width = ui ? static_cast<int>(ui->screenSize().x) : 1080;
    for (engine::ui::RectTransform* row : moveElements)
        row->SetAnchoredX(static_cast<float>(width * 3 / 4));
    if (verticalLayoutGroup) verticalLayoutGroup->SetEnabled(false);
    for (size_t i = 0; i < moveElements.size(); ++i) {
        engine::ui::RectTransform* row = moveElements[i];
        if (!row->gameObject()->activeSelf()) continue;
        const bool last = i + 1 == moveElements.size();
        engine::Tweens::AnchorPosX(
            row, [row] { return row->anchoredPosition(); }, [row](engine::Vec2 p) { row->SetAnchoredPosition(p); },
            static_cast<float>(width / 2), kSlideTime)
            .SetEase(engine::Ease::OutBack)
            .SetUpdate(true)
            .OnComplete([this, last] {
                if (last && verticalLayoutGroup) verticalLayoutGroup->SetEnabled(true);
            });
        co_await engine::WaitForSecondsRealtime(kSlideStagger);
    }
}

// ---------------------------------------------------------------------------------
// Single-pack offers

std::string PopupSinglePack::product() const { return IAPManager::GetProductID(key_).value_or(""); }

void PopupSinglePack::Build(const std::string& title, const std::string& blurb) {
    using namespace engine::ui;
    RegisterPackSprites();
    const Palette& pal = UiTheme::palette();
    engine::GameObject* panel = BuildLook({860, 900}, title, true);
    std::string icon;
    if (SOManager* so = SOManager::Instance())
        if (const ShopPack* p = so->GetShopPack(key_)) icon = p->packIcon;
    Image* img = CreateImage("Icon", panel, icon);
    Place(img->rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {300, 300});
    img->SetRaycastTarget(false);
    Text* text = CreateText("Blurb", panel, blurb, UiTheme::type().body, pal.text);
    Place(text->rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -120}, {740, 160});
    text->SetRaycastTarget(false);
    buyBtn = CreateButton("BtnBuy", panel, "", "button", pal.primary);
    Place(GetRect(buyBtn->gameObject()), {0.5f, 0}, {0.5f, 0.5f}, {0, 120}, {440, 140});
    costText = CreateText("Cost", buyBtn->gameObject(), "", UiTheme::type().body, pal.textLight);
    costText->rectTransform()->Stretch();
    costText->SetRaycastTarget(false);
}

// The price is read once here, not on each push, and stays blank without a purchaser. Each run
// adds another click listener, so set-up should run once per instance.
void PopupSinglePack::OnSetup() {
    PopupBase::OnSetup();
    PopupManager* m = Manager();
    if (!OnShowNotiAlert && m && m->vars()) OnShowNotiAlert = &m->vars()->OnShowNotiAlert;
    if (costText) {
        auto* purchaser = ZorvanSdk::Kernel::Resolve<ZorvanSdk::BasePurchaser>();
        costText->SetText(purchaser ? purchaser->GetPriceText(ToInt(key_)) : "");
    }
    if (buyBtn) buyBtn->onClick.AddListener([this] { Buy(); });
}

void PopupSinglePack::OnPush(const Data* data) {
    PopupBase::OnPush(data);
    bought_ = false;
    if (data) data->TryGet("isAuto", isAuto);
    ZorvanTracking::LogShowUI(isAuto ? "auto" : "user", currentLevel->Value(), name_, screen_, product(), "open");
}

void PopupSinglePack::OnPop() {
    PopFinished();
    const int level = currentLevel->Value();
    ZorvanTracking::LogShowUI("user", level, name_, screen_, product(), "close");
    ZorvanTracking::LogSpentTime(level, name_, screen_, product(), timeSpent);
}

// Both checks come before bought_ is set, so an offline tap or a missing service leaves the button
// usable for another try.
void PopupSinglePack::Buy() {
    if (bought_) return;  // one buy per push: a tap during the exit grants nothing
    if (!ZorvanSdk::Kernel::IsInternetConnection()) {
        if (OnShowNotiAlert) OnShowNotiAlert->Raise(UIShopPack::kOfflineText);
        return;
    }
    auto* purchaser = ZorvanSdk::Kernel::Resolve<ZorvanSdk::BasePurchaser>();
    if (!purchaser) {
        engine::Debug::LogError("PopupSinglePack: no shop-item service; nothing is bought");
        return;
    }
    // Set before GrantItem, not after: it blocks taps while the answer is pending, and if the
    // callback runs inside the call with a refusal, its reset to false is not overwritten.
    bought_ = true;
    // The answer may arrive after the popup is gone, so the callback holds a weak reference to it
    // and its own copies of what Claim needs.
    const engine::WeakRef<PopupSinglePack> self(this);
    const ShopItemKey key = key_;
    const std::string screen = screen_, placement = product();
    purchaser->GrantItem(ToInt(key), [self, key, screen, placement](bool ok) {
        PopupSinglePack* p = self.get();
        if (!ok) {
            if (p) {
                p->bought_ = false;  // refused: the offer can be taken again
                if (p->OnShowNotiAlert) p->OnShowNotiAlert->Raise(UIShopPack::kFailedText);
            }
            return;
        }
        // The popup's reaction is skipped if it no longer exists, but the claim is made either
        // way.
        if (p) p->OnBuySuccess();
        IAPManager::Claim(key, screen, placement, "iap");
    });
}

// Sends a copy of the pack's rewards, so moving the list into the bag leaves the pack intact. If
// the pack is not found, the reward popup is still queued, with an empty list.
void PopupSinglePack::PushReward() {
    PopupManager* pm = Manager();
    if (!pm) return;
    std::vector<Reward> rewards;
    if (SOManager* so = SOManager::Instance())
        if (const ShopPack* pack = so->GetShopPack(key_)) rewards = pack->rewards;
    View::Data bag;
    bag.Add("rewards", std::move(rewards));
    pm->QueuePush(PopupConfig::PopupReward, std::move(bag));
}

// Runs on every pop, bought or not, because the popup beneath is waiting to go on: a win popup
// continues with HandleNext, a lose popup with OnReplay. With another view on top, or no manager,
// both casts give null and nothing follows.
void PopupNoAds::OnPop() {
    PopupSinglePack::OnPop();
    PopupManager* pm = Manager();
    View* top = pm ? pm->GetTopScreen() : nullptr;
    if (auto* win = dynamic_cast<PopupWin*>(top))
        win->HandleNext();
    else if (auto* lose = dynamic_cast<PopupLose*>(top))
        lose->OnReplay();
}

void PopupStarter::OnSetup() {
    PopupSinglePack::OnSetup();
    if (!OnBuyStarter)
        if (PopupManager* m = Manager(); m && m->vars()) OnBuyStarter = &m->vars()->OnBuyStarter;
}

// PushReward still reads this popup's key and manager after Dismiss, so the object must outlive
// that call.
void PopupStarter::OnBuySuccess() {
    if (OnBuyStarter) OnBuyStarter->Raise();
    Dismiss();
    PushReward();
}

}  // namespace game
