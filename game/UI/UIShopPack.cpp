/*
 * Builds a shop row for a pack key, fills it from the pack's record, takes the press on its buy
 * button and has the rewards claimed once the purchase service reports success. BuildRow picks the
 * view class from the key and hands it its texts and events; Init, run from Start, then looks the
 * key up and copies the record into data, from which the subclasses fill their own texts. A press
 * goes from OnBuyPress through TakePress and GrantItem to the virtual OnBuySuccess, and
 * IAPManager::Claim follows. Subclasses vary the sale by overriding these steps.
 */
#include "game/UI/UIShopPack.h"

#include <algorithm>

#include "game/Configs/GameVariables.h"
#include "game/Managers/IAPManager.h"
#include "game/Managers/ParkingLotManager.h"
#include "game/Managers/SOManager.h"
#include "game/PopupFactory/PopupConfig.h"
#include "game/PopupFactory/PopupManager.h"
#include "game/Popups/PopupBooster.h"
#include "game/Popups/PopupOutOfSpace.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Factory.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Mesh.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiSprites.h"
#include "sdk/Kernel.h"
#include "sdk/Services/AdsManager.h"
#include "sdk/Services/BasePurchaser.h"

namespace game {

namespace {

// Resolved afresh at each use rather than kept; the result can be null, so callers test it.
ZorvanSdk::BasePurchaser* Purchaser() { return ZorvanSdk::Kernel::Resolve<ZorvanSdk::BasePurchaser>(); }

// Asks the registered AdsManager first; with none registered it falls back to the static flag.
bool NoAdsNow() {
    if (auto* ads = ZorvanSdk::Kernel::Resolve<ZorvanSdk::AdsManager>()) return ads->IsNoAds();
    return ZorvanSdk::AdsManager::NoAds();
}

}  // namespace

// ---- plain view ----

void UIShopPack::Start() {
    // An Init that already ran is not repeated, because each run of Init adds another listener to
    // the buy button and one tap would then buy twice.
    if (!initialised_) Init();
}

void UIShopPack::Init() {
    initialised_ = true;
    // Cleared before the lookup, so a key without a record leaves data empty. The subclasses test
    // for that and stop early.
    data.reset();
    if (SOManager* so = SOManager::Instance())
        if (const ShopPack* p = so->GetShopPack(key)) data = *p;
    if (costText) {
        ZorvanSdk::BasePurchaser* purchaser = Purchaser();
        costText->SetText(purchaser ? purchaser->GetPriceText(ToInt(key)) : "");
    }
    if (buyBtn) buyBtn->onClick.AddListener([this] { OnBuyPress(); });
}

void UIShopPack::OnBuyPress() {
    engine::Debug::Log("click buy " + EnumName(key));
    // Tested before TakePress: an offline tap must not use up the single press that the revive
    // pack allows per showing.
    if (!ZorvanSdk::Kernel::IsInternetConnection()) {
        if (OnShowNotiAlert) OnShowNotiAlert->Raise(kOfflineText);
        return;
    }
    if (!TakePress()) return;
    // The analytics context comes from the view GetPreScreen returns. With no such view, or no
    // PopupManager at all, the press counts as one in the shop and the product id is the
    // placement. A view of another kind clears both strings, so the context of an earlier press
    // does not leak into this one.
    PopupManager* pm = PopupManager::Instance();
    View* below = pm ? pm->GetPreScreen() : nullptr;
    if (!below) {
        screen = "shop_iap";
        placement = IAPManager::GetProductID(key).value_or("");
    } else if (below->id() == PopupConfig::PopupOutOfSpace) {
        screen = "lose";
        placement = "out_of_space";
    } else if (auto* booster = dynamic_cast<PopupBooster*>(below)) {
        screen = "ingame";
        placement = EnumName(booster->type());
    } else {
        screen.clear();
        placement.clear();
    }
    ZorvanSdk::BasePurchaser* purchaser = Purchaser();
    if (!purchaser) {
        engine::Debug::LogError("UIShopPack: no shop-item service; nothing is bought");
        return;
    }
    // The answer may arrive after the view is destroyed, so the callback holds a weak reference
    // and its own copy of the key instead of using this.
    const engine::WeakRef<UIShopPack> self(this);
    const ShopItemKey k = key;
    purchaser->GrantItem(ToInt(k), [self, k](bool ok) {
        UIShopPack* view = self.get();
        if (!ok) {
            if (view && view->OnShowNotiAlert) view->OnShowNotiAlert->Raise(kFailedText);
            return;
        }
        // The view may be gone by the store's answer: the claim still follows.
        std::string screen = view ? view->screen : "", placement = view ? view->placement : "";
        // Runs ahead of Claim, so the reward popup is queued and a sold card hidden first. The two
        // strings above are already copies, so nothing after this line needs the view.
        if (view) view->OnBuySuccess();
        IAPManager::Claim(k, screen, placement, "iap");
    });
}

// Queues the reward popup with the pack's rewards, or with an empty list when the pack has no
// record. It only shows them; the granting is left to the claim in OnBuyPress.
void UIShopPack::QueueReward(bool isRevive) {
    if (key == ShopItemKey::NoAds) return;  // no-ads shows nothing to claim
    PopupManager* pm = PopupManager::Instance();
    if (!pm) return;
    View::Data bag;
    bag.Add("rewards", data ? data->rewards : std::vector<Reward>{});
    // The entry is absent, not false, for an ordinary purchase, so a reader of the bag has to take
    // a missing "isRevive" as false.
    if (isRevive) bag.Add("isRevive", true);
    pm->QueuePush(PopupConfig::PopupReward, std::move(bag));
}

void UIShopPack::OnBuySuccess() { QueueReward(false); }

// ---- coin pack ----

void UICoinPack::Init() {
    // The base runs first because it fills data, which the rest of this method reads.
    UIShopPack::Init();
    if (!data) return;
    if (packIcon) packIcon->SetSprite(data->packIcon);
    // Only the first coin reward is shown: with coin rewards of 100 and 50 the text reads 100, not
    // 150.
    for (const Reward& r : data->rewards)
        if (r.id == RewardID::coin) {
            if (valueText) valueText->SetText(std::to_string(r.amount));
            break;
        }
}

// ---- bundle ----

void UIBundlePack::Init() {
    UIShopPack::Init();
    if (!data) return;
    if (packIcon) packIcon->SetSprite(data->packIcon);
    if (packName) packName->SetText(data->name);
    // Each text is optional; a card laid out without one of them skips that amount.
    auto set = [](engine::ui::Text* t, const std::string& s) {
        if (t) t->SetText(s);
    };
    // Amounts are written, not added up, so a second reward of the same id replaces the first. An
    // amount of 3 reads "3" for coins and "x3" for a booster. A text whose reward is not in the
    // pack keeps what it had, which is empty in a row from BuildRow.
    for (const Reward& r : data->rewards) {
        const std::string times = "x" + std::to_string(r.amount);
        switch (r.id) {
            case RewardID::coin: set(coinAmount, std::to_string(r.amount)); break;
            case RewardID::shuffer_car: set(shuffleAmount, times); break;
            case RewardID::sorting_guest: set(sortAmount, times); break;
            case RewardID::parking_vip: set(parkingVipAmount, times); break;
            case RewardID::magnet: set(magnetAmount, times); break;
            default: break;
        }
    }
}

// Queues the reward popup through the base, then hides the two cards that are sold once. Buying
// the starter pack also raises OnBuyStarter, which lets other views of the same offer, such as
// WidgetStarter, hide themselves.
void UIBundlePack::OnBuySuccess() {
    UIShopPack::OnBuySuccess();
    if (key == ShopItemKey::JustFun) gameObject()->SetActive(false);
    if (key == ShopItemKey::StarterPack) {
        gameObject()->SetActive(false);
        if (OnBuyStarter) OnBuyStarter->Raise();
    }
}

// Hides a card whose offer no longer applies: just-for-fun once ads are off, the starter pack once
// its key is in the purchased list. The check runs at each enabling. Without a purchase service
// the list is unknown and the starter card stays visible.
void UIBundlePack::OnEnable() {
    if (key == ShopItemKey::JustFun && NoAdsNow()) {
        gameObject()->SetActive(false);
    } else if (key == ShopItemKey::StarterPack) {
        if (ZorvanSdk::BasePurchaser* p = Purchaser()) {
            const std::vector<int> bought = p->GetListPurchased();
            if (std::find(bought.begin(), bought.end(), ToInt(ShopItemKey::StarterPack)) != bought.end())
                gameObject()->SetActive(false);
        }
    }
}

// ---- revive pack ----

void ReviveBundle::OnEnable() {
    // Each showing of the offer allows one new press.
    taken_ = false;
    ParkingLotManager* lot = ParkingLotManager::Instance();
    // Without a ParkingLotManager the offer counts as available. Only content is switched, so this
    // component's own object stays active while the pack is hidden.
    const bool canOpen = !lot || !lot->IsMaxSpace();
    if (content) content->SetActive(canOpen);
}

// Consumes the press as well as testing for it: the first call returns true and later ones false
// until OnEnable clears the flag. Do not call it merely to ask whether a press is possible.
bool ReviveBundle::TakePress() {
    if (taken_) return false;  // a second tap while the offer closes grants nothing
    taken_ = true;
    return true;
}

// Does not call the base version, which would queue a second reward popup without the revive mark.
void ReviveBundle::OnBuySuccess() {
    if (popupOutOfSpace) popupOutOfSpace->ReviveByPack();
    QueueReward(true);
}

// ---- look ----

UIShopPack* UIShopPack::BuildRow(engine::GameObject* parent, ShopItemKey key, engine::Vec2 size, GameVariables* vars) {
    using namespace engine::ui;
    // Must come before a pack icon is set by name below; names already registered are skipped, so
    // repeating it for each row costs little.
    RegisterPackSprites();
    const Palette& pal = UiTheme::palette();
    const std::string name = EnumName(key);
    engine::GameObject* go = CreateUIObject(name, parent);
    Place(GetRect(go), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    // Both range tests rely on the order of ShopItemKey: a key inserted between the end points
    // changes the class its row gets.
    const bool coins = key >= ShopItemKey::Coin1 && key <= ShopItemKey::Coin6;
    const bool bundle = key >= ShopItemKey::StarterPack && key <= ShopItemKey::PresidentialBundle;
    UIShopPack* view = nullptr;
    // Tested ahead of the ranges, so this key gets the revive view whether or not its value falls
    // inside one of them.
    if (key == ShopItemKey::SafetyNetBundle)
        view = go->AddComponent<ReviveBundle>();
    else if (coins)
        view = go->AddComponent<UICoinPack>();
    else if (bundle)
        view = go->AddComponent<UIBundlePack>();
    else
        view = go->AddComponent<UIShopPack>();
    view->key = key;
    // The view keeps a pointer into vars, so vars must outlive it. With null vars the row still
    // works but shows no alerts.
    if (vars) view->OnShowNotiAlert = &vars->OnShowNotiAlert;

    // Everything visible hangs under this child, not under the row object itself, so ReviveBundle
    // can hide it and still receive OnEnable.
    engine::GameObject* content = CreateUIObject("Pack", go);
    GetRect(content)->Stretch();
    Image* bg = CreateImage("Bg", content, "panel", key == ShopItemKey::StarterPack ? engine::Color::Hex(0xFFF1C9) : pal.panelShade);
    bg->rectTransform()->Stretch();
    const float h = size.y;
    Image* icon = CreateImage("Icon", content, "");
    Place(icon->rectTransform(), {0, 0.5f}, {0, 0.5f}, {20, 0}, {h - 30, h - 30});
    icon->SetRaycastTarget(false);
    view->packIcon = icon;
    auto label = [&](const std::string& n, const std::string& text, engine::Vec2 pos, float w, float fontSize,
                     engine::Color c) {
        Text* t = CreateText(n, content, text, fontSize, c, TextAnchor::MiddleLeft);
        Place(t->rectTransform(), {0, 1}, {0, 1}, pos, {w, 60});
        t->SetRaycastTarget(false);
        return t;
    };
    // Text starts 20 units right of the icon. For a height of 200 the icon is 170 wide and spans
    // 20 to 190, and x is 210.
    const float x = h + 10;
    // Looked up here as well because data stays empty until Init runs. A missing record leaves the
    // defaults, and the row is still built.
    ShopPack record;
    if (SOManager* so = SOManager::Instance())
        if (const ShopPack* p = so->GetShopPack(key)) record = *p;
    if (auto* c = dynamic_cast<UICoinPack*>(view)) {
        icon->SetSprite(record.packIcon);
        label("Name", record.name, {x, -14}, 420, UiTheme::type().small, pal.textDim);
        // Left empty on purpose: UICoinPack::Init writes the amount.
        c->valueText = label("Value", "", {x + 60, -70}, 360, UiTheme::type().title, pal.text);
        Image* coin = CreateImage("CoinIcon", content, "coin");
        Place(coin->rectTransform(), {0, 1}, {0, 1}, {x, -74}, {52, 52});
    } else if (auto* b = dynamic_cast<UIBundlePack*>(view)) {
        if (vars) b->OnBuyStarter = &vars->OnBuyStarter;
        b->packName = label("PackName", "", {x, -12}, 460, UiTheme::type().body, pal.text);
        b->coinAmount = label("CoinAmount", "", {x + 56, -72}, 180, UiTheme::type().body, pal.text);
        Image* coin = CreateImage("CoinIcon", content, "coin");
        Place(coin->rectTransform(), {0, 1}, {0, 1}, {x, -76}, {48, 48});
        // The order here has to match the four assignments after the loop, which hand the texts to
        // the view by index.
        const std::pair<const char*, const char*> boosters[] = {
            {"sort", "SortAmount"}, {"shuffle", "ShuffleAmount"}, {"vip", "ParkingVipAmount"}, {"magnet", "MagnetAmount"}};
        engine::ui::Text* amounts[4] = {};
        for (int i = 0; i < 4; ++i) {
            Image* bi = CreateImage(std::string(boosters[i].second) + "Icon", content, boosters[i].first);
            // Columns are 96 apart: the fourth icon starts at x + 288 and its amount at x + 334, 2
            // units past the 44-wide icon.
            Place(bi->rectTransform(), {0, 1}, {0, 1}, {x + 96.0f * i, -128}, {44, 44});
            amounts[i] = label(boosters[i].second, "", {x + 96.0f * i + 46, -120}, 60, UiTheme::type().small, pal.text);
        }
        b->sortAmount = amounts[0];
        b->shuffleAmount = amounts[1];
        b->parkingVipAmount = amounts[2];
        b->magnetAmount = amounts[3];
    } else {
        icon->SetSprite(record.packIcon);
        label("Name", record.name, {x, -20}, 420, UiTheme::type().body, pal.text);
        Text* info = label("Info", key == ShopItemKey::NoAds ? "No more ads between levels" : "", {x, -80}, 420,
                           UiTheme::type().small, pal.textDim);
        (void)info;
        if (auto* r = dynamic_cast<ReviveBundle*>(view)) r->content = content;
    }
    view->buyBtn = CreateButton("BtnBuy", content, "", "button", pal.primary);
    // The button is 110 high at most and keeps 30 units free in low rows: a height of 120 gives
    // 90, a height of 200 gives 110.
    Place(GetRect(view->buyBtn->gameObject()), {1, 0.5f}, {1, 0.5f}, {-20, 0}, {230, std::min(110.0f, h - 30)});
    view->costText = CreateText("Cost", view->buyBtn->gameObject(), "", UiTheme::type().body, pal.textLight);
    view->costText->rectTransform()->Stretch();
    view->costText->SetRaycastTarget(false);
    return view;
}

// ---- pack icons ----

void RegisterPackSprites() {
    using engine::Color;
    using engine::Rect;
    using engine::ui::MeshBuilder;
    using engine::ui::UiSprites;
    const Color gold = Color::Hex(0xFFC83D), dark = Color::Hex(0xD99100);
    // Multiplies channel by channel, so a white tint leaves the colour as it is and a tint with
    // lower alpha fades the whole icon.
    auto tint = [](Color c, Color t) { return Color{c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a}; };
    for (int n = 1; n <= 6; ++n) {
        const std::string name = "pack_coin_" + std::to_string(n);
        // A sprite already registered under the name wins over the drawn one, which also makes
        // repeated calls harmless.
        if (UiSprites::Find(name)) continue;
        UiSprites::Register(name, {{160, 160}, [n, gold, dark, tint](MeshBuilder& mb, const Rect& r, Color t) {
                                      const float s = std::min(r.w, r.h);
                                      for (int i = 0; i < n + 1; ++i) {
                                          // Scatters the n + 1 coins without a random source, so
                                          // the icon looks the same on each draw. The factor (i *
                                          // 37) % 10 runs 0, 7, 4, 1 and so on, placing the
                                          // centres at 0.30, 0.58, 0.46 and 0.34 of the width.
                                          const float cx = r.x + r.w * (0.3f + 0.4f * ((i * 37) % 10) / 10.0f);
                                          // Each coin sits a tenth of the size further along. In a
                                          // square icon with n = 6 the last centre is at 0.8, and
                                          // its radius of 0.2 just reaches the edge.
                                          const float cy = r.y + r.h * 0.2f + i * s * 0.1f;
                                          mb.Circle({cx, cy}, s * 0.2f, tint(dark, t));
                                          mb.Circle({cx, cy + s * 0.02f}, s * 0.17f, tint(gold, t));
                                      }
                                  }});
    }
    const std::pair<const char*, Color> boxes[] = {
        {"pack_starter", Color::Hex(0xFF7A59)},   {"pack_just_fun", Color::Hex(0x4FC3F7)},
        {"pack_bundle_9", Color::Hex(0x8BC34A)},  {"pack_bundle_10", Color::Hex(0x29B6F6)},
        {"pack_bundle_11", Color::Hex(0xAB47BC)}, {"pack_bundle_12", Color::Hex(0x5C6BC0)},
        {"pack_bundle_13", Color::Hex(0xFFB300)}, {"pack_safety_net", Color::Hex(0x26A69A)}};
    for (const auto& [name, color] : boxes) {
        if (UiSprites::Find(name)) continue;
        // The stored draw function outlives the local table, so it captures its own copy of the
        // colour.
        const Color c = color;
        UiSprites::Register(name, {{160, 160}, [c, tint](MeshBuilder& mb, const Rect& r, Color t) {
                                      // The body ends at 0.68 of the height and the lid covers
                                      // 0.60 to 0.78, so they overlap without a gap. The ribbon,
                                      // 0.7 high from the same base, ends level with the lid.
                                      const Rect box{r.x + r.w * 0.12f, r.y + r.h * 0.08f, r.w * 0.76f, r.h * 0.6f};
                                      mb.RoundedRect(box, r.w * 0.06f, tint(c, t));
                                      mb.Quad({r.x + r.w * 0.06f, r.y + r.h * 0.6f, r.w * 0.88f, r.h * 0.18f},
                                              tint(Color::Lerp(c, Color::White(), 0.25f), t));
                                      mb.Quad({r.x + r.w * 0.44f, box.y, r.w * 0.12f, r.h * 0.7f}, tint(Color::Hex(0xFFE066), t));
                                      mb.Circle({r.x + r.w * 0.38f, r.y + r.h * 0.84f}, r.w * 0.1f, tint(Color::Hex(0xFFE066), t));
                                      mb.Circle({r.x + r.w * 0.62f, r.y + r.h * 0.84f}, r.w * 0.1f, tint(Color::Hex(0xFFE066), t));
                                  }});
    }
    // Shares the drawing of "noads". If that sprite is not registered yet nothing is added, and a
    // later call tries again.
    if (!UiSprites::Find("pack_no_ads"))
        if (const engine::ui::SpriteDef* noads = UiSprites::Find("noads")) UiSprites::Register("pack_no_ads", {{160, 160}, noads->draw});
}

}  // namespace game
