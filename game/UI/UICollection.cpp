/*
 * Builds the background collection panel and runs it. Opening it turns the manager's saved entries
 * into pooled tiles and selects the one in use. A tapped tile raises OnClicked, Select redraws the
 * preview and the action button, and OnPurchase equips the tile or starts an ad for it. Tiles hold
 * their own copies of the used and unlocked flags, so equipping and unlocking update both the tile
 * and CollectionManager. The tile template has to be registered before tiles are spawned, which
 * Build takes care of.
 */
#include "game/UI/UICollection.h"

#include <set>

#include "game/Managers/CollectionManager.h"
#include "game/Managers/DataManager.h"
#include "game/Managers/EventManager.h"
#include "game/Managers/ZorvanTracking.h"
#include "game/UI/BgArt.h"
#include "game/UI/GameSprites.h"
#include "game/UI/ToggleScript.h"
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

namespace {
int SavedLevel() {
    DataManager* data = DataManager::Instance();
    return data ? data->playerData.saveLevelData.currentLevel : 1;
}
void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

// ---- a tile ----

void ElementCollection::Start() {
    // A second listener would raise OnClicked twice per tap.
    if (wired_ || !button) return;
    wired_ = true;
    button->onClick.AddListener([this] { Click(); });
}

// Pooled tiles can come back with old state, so the row and both flags are overwritten before the
// redraw.
void ElementCollection::Init(const BgCollectionData& row, bool using_, bool unlocked) {
    data = row;
    isUsing = using_;
    isUnlocked = unlocked;
    if (iconElement) iconElement->SetSprite(row.elementIcon);
    UpdateVisual();
}

// Clears the marks and then shows at most one, by priority: in use, then unlocked, then ad offer
// or lock. The selection mark is hidden too, so a caller that redraws the selected tile must
// select it again.
void ElementCollection::UpdateVisual() {
    for (engine::GameObject* o : {onSelectObj, equippedObj, lockObj, unlockObj, watchAdsObj}) Show(o, false);
    canUnlock = false;
    if (isUsing) {
        Show(equippedObj, true);
    } else if (data.purchaseType == CollectionPurchaseType::Free) {
        Show(isUnlocked ? unlockObj : lockObj, true);
    } else if (data.purchaseType == CollectionPurchaseType::WatchAds) {
        if (isUnlocked) {
            Show(unlockObj, true);
        } else if (data.bgThemeEvent == EventManager::BgThemeEvent) {
            // The offer stands only while the row's event equals EventManager::BgThemeEvent; a row
            // of another event gets the lock. canUnlock is what later lets OnPurchase start the
            // ad.
            Show(watchAdsObj, true);
            canUnlock = true;
        } else {
            Show(lockObj, true);
        }
    }
}

void ElementCollection::Click() { OnClicked.Raise(this); }

void ElementCollection::OnSelect() {
    // Sent on every selection, including the automatic one on opening and the repeat after
    // equipping.
    ZorvanTracking::ClickIcon("select_bg_" + data.name, SavedLevel(), "collection", "background");
    Show(onSelectObj, true);
}

void ElementCollection::OnDeselect() { Show(onSelectObj, false); }

void ElementCollection::OnEquip() {
    if (!isUnlocked) return;
    isUsing = true;
    ZorvanTracking::ClickIcon("equip_bg_" + data.name, SavedLevel(), "collection", "background");
}

void ElementCollection::OnUnEquip() { isUsing = false; }

void ElementCollection::OnWatchAds(std::function<void()> onSuccess) {
    if (data.purchaseType != CollectionPurchaseType::WatchAds) return;
    // The ad ends later, when the tile may be gone, so the callback holds it weakly.
    engine::WeakRef<ElementCollection> self(this);
    ZorvanTracking::PlayVideoAds(
        data.name,
        [self, onSuccess = std::move(onSuccess)] {
            ElementCollection* me = self.get();
            if (!me) return;
            // Set before onSuccess runs, because Select then reads it to offer EQUIP. canUnlock
            // stays true, which has no effect since Select and OnPurchase test IsUnlocked first.
            me->isUnlocked = true;
            for (engine::GameObject* o : {me->onSelectObj, me->equippedObj, me->lockObj, me->watchAdsObj}) Show(o, false);
            Show(me->unlockObj, true);
            if (onSuccess) onSuccess();
        },
        "background_ingame", "collection", "background");
}

// ---- the panel ----

void UICollection::Start() {
    if (wired_) return;
    wired_ = true;
    if (purchaseBtn) purchaseBtn->onClick.AddListener([this] { OnPurchase(); });
    if (carSkinTabBtn)
        carSkinTabBtn->onClick.AddListener([this] {
            if (vars) vars->OnShowNotiAlert.Raise("Coming soon");
        });
}

void UICollection::OnEnable() { SelectTab(Tab::Background); }

void UICollection::OnDisable() {
    // Ended before the tiles go back to the pool; a reused tile would otherwise still call Select
    // from its earlier use.
    tiles_.EndSubscriptions();
    for (ElementCollection* e : elementList)
        if (e) engine::ObjectPool::Get().Despawn(e->gameObject());
    elementList.clear();
    selectingElement = nullptr;
}

void UICollection::SelectTab(Tab t) {
    tab = t;
    UpdateTabData();
    ElementCollection* inUse = nullptr;
    // If the save marks several entries as used, the first one is selected.
    for (ElementCollection* e : elementList)
        if (e && e->IsUsing()) {
            inUse = e;
            break;
        }
    if (inUse)
        Select(inUse);
    else
        ClearSelection();
}

// Rebuilds the tiles from the saved entries. selectingElement can still point at a despawned tile
// afterwards, so callers should go through SelectTab, which selects or clears right after.
void UICollection::UpdateTabData() {
    tiles_.EndSubscriptions();
    for (ElementCollection* e : elementList)
        if (e) engine::ObjectPool::Get().Despawn(e->gameObject());
    elementList.clear();
    CollectionManager* cm = CollectionManager::Instance();
    if (!cm) return;
    // A collection set on the panel takes precedence over the manager's.
    const std::shared_ptr<BgCollectionSO> rows = bgCollectionSO ? bgCollectionSO : cm->bgCollectionSO;
    static std::set<std::pair<int, int>> told;  // a row-less entry is logged once
    for (const BgSaveData& entry : cm->bgSaveDatas) {
        const BgCollectionData* row = rows ? rows->GetBgCollectionData(entry.bgTheme, entry.bgThemeEvent) : nullptr;
        if (!row) {
            // insert reports true only for a pair not seen before. The set is static, so this
            // holds for the whole run and not per opening.
            if (told.insert({static_cast<int>(entry.bgTheme), static_cast<int>(entry.bgThemeEvent)}).second)
                engine::Debug::LogWarning("UICollection: no collection row for the saved background " +
                                          std::to_string(static_cast<int>(entry.bgTheme)) + "/" +
                                          std::to_string(static_cast<int>(entry.bgThemeEvent)) + "; no tile");
            continue;
        }
        engine::GameObject* go = engine::ObjectPool::Get().SpawnLocal(elementPrefab, bgContainer);
        auto* tile = go ? go->GetComponent<ElementCollection>() : nullptr;
        if (!tile) continue;
        // A reused tile may carry an old position or scale.
        go->transform().SetLocalPosition({0, 0, 0});
        go->transform().SetLocalScale({1, 1, 1});
        tile->Init(*row, entry.isUsing, entry.isUnlocked);
        // tiles_ owns these subscriptions, which lets the next rebuild or OnDisable end them
        // together.
        tile->OnClicked.Subscribe([this](ElementCollection* t) { Select(t); }, &tiles_);
        elementList.push_back(tile);
    }
}

void UICollection::ClearSelection() {
    selectingElement = nullptr;
    for (ElementCollection* e : elementList)
        if (e) e->OnDeselect();
    if (previewImg) previewImg->SetSprite("");
    // Select puts the colour back to white; without that a later preview would keep this shade.
    if (previewImg) previewImg->SetColor(engine::ui::UiTheme::palette().panelShade);
    if (elementName) elementName->SetText("");
    Show(equippedText, false);
    if (purchaseBtn) purchaseBtn->gameObject()->SetActive(false);
}

// Makes the tile the single selected one and derives the action from its flags. Unlocked and in
// use gives the EQUIPPED text and no button, unlocked alone gives EQUIP, a locked tile with an ad
// offer gives WATCH ADS, and the rest give LOCKED.
void UICollection::Select(ElementCollection* tile) {
    if (!tile) return;
    selectingElement = tile;
    for (ElementCollection* e : elementList)
        if (e && e != tile) e->OnDeselect();
    tile->OnSelect();
    if (previewImg) {
        previewImg->SetSprite(tile->Data().previewIcon);
        previewImg->SetColor(engine::Color::White());
    }
    if (elementName) elementName->SetText(tile->Data().name);
    const bool showButton = !(tile->IsUnlocked() && tile->IsUsing());
    Show(equippedText, !showButton);
    if (purchaseBtn) purchaseBtn->gameObject()->SetActive(showButton);
    if (!showButton) return;
    if (tile->IsUnlocked()) {
        if (purchaseText) purchaseText->SetText("EQUIP");
        if (toggleState) toggleState->OnChanged(true);
    } else if (tile->CanUnlock()) {
        if (purchaseText) purchaseText->SetText("WATCH ADS");
        if (toggleState) toggleState->OnChanged(true);
    } else {
        if (purchaseText) purchaseText->SetText("LOCKED");
        // The off look does not block taps; for a locked tile without an offer OnPurchase matches
        // no branch and does nothing.
        if (toggleState) toggleState->OnChanged(false);
    }
}

void UICollection::OnPurchase() {
    ElementCollection* tile = selectingElement;
    if (!tile) return;
    if (tile->IsUnlocked() && tile->IsUsing()) return;
    CollectionManager* cm = CollectionManager::Instance();
    if (tile->IsUnlocked()) {
        // The chosen tile is cleared along with the rest, so OnEquip has to follow this loop.
        for (ElementCollection* e : elementList)
            if (e) e->OnUnEquip();
        if (cm) cm->UseBg(tile->Data().bgTheme, tile->Data().bgThemeEvent);
        tile->OnEquip();
        // Redrawn once the flags are settled, so the equipped mark leaves the old tile and appears
        // on the new one.
        for (ElementCollection* e : elementList)
            if (e) e->UpdateVisual();
        // UpdateVisual hid the selection mark; this restores it and swaps the button for the
        // EQUIPPED text.
        Select(tile);
        return;
    }
    if (tile->CanUnlock() && tile->Data().purchaseType == CollectionPurchaseType::WatchAds) {
        // Either can go before the ad ends. With the panel gone but the tile alive, the unlock is
        // still recorded and only the redraw is skipped.
        engine::WeakRef<UICollection> self(this);
        engine::WeakRef<ElementCollection> t(tile);
        tile->OnWatchAds([self, t] {
            UICollection* me = self.get();
            ElementCollection* tl = t.get();
            if (!tl) return;
            if (CollectionManager* m = CollectionManager::Instance()) m->UnlockBg(tl->Data().bgTheme, tl->Data().bgThemeEvent);
            if (me) me->Select(tl);
        });
    }
}

void UICollection::RegisterTile() {
    using namespace engine::ui;
    // The template registry is global, so building a second panel finds the name and skips this.
    if (engine::Templates::Global().Has(kTileTemplate)) return;
    engine::Templates::Global().Register(kTileTemplate, [](engine::GameObject* parent) {
        const Palette& pal = UiTheme::palette();
        Image* frame = CreateImage("ElementCollection", parent, "panel", pal.panel);
        engine::GameObject* go = frame->gameObject();
        GetRect(go)->SetSizeDelta({200, 200});
        Button* b = go->AddComponent<Button>();
        b->targetGraphic = frame;
        Image* icon = CreateImage("Icon", go, "");
        Place(icon->rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {176, 176});
        // The icon and marks take no taps, leaving them to the button on the frame.
        icon->SetRaycastTarget(false);
        auto mark = [go](const std::string& name, const std::string& sprite, engine::Color c, engine::Vec2 at, float size) {
            Image* m = CreateImage(name, go, sprite, c);
            Place(m->rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, at, {size, size});
            m->SetRaycastTarget(false);
            return m->gameObject();
        };
        auto* tile = go->AddComponent<ElementCollection>();
        tile->button = b;
        tile->iconElement = icon;
        tile->onSelectObj = mark("Selected", "panel", pal.accent.WithAlpha(0.45f), {0, 0}, 200);
        tile->equippedObj = mark("Equipped", "check", pal.primary, {60, -60}, 60);
        tile->lockObj = mark("Lock", "lock", pal.textDim, {0, 0}, 90);
        // Fully transparent, so an unlocked tile that is not in use looks unmarked.
        tile->unlockObj = mark("Unlock", "circle", pal.primary.WithAlpha(0), {0, 0}, 10);
        // Shares its corner and size with the equipped mark, which works because UpdateVisual
        // shows at most one of them.
        tile->watchAdsObj = mark("WatchAds", "ads", pal.accent, {60, -60}, 60);
        return go;
    });
}

UICollection* UICollection::Build(engine::GameObject* parent, GameVariables& vars) {
    using namespace engine::ui;
    EnsureGameSprites();
    RegisterBgSprites();
    RegisterTile();
    const Palette& pal = UiTheme::palette();
    engine::GameObject* go = CreateUIObject("UICollection", parent);
    GetRect(go)->Stretch();
    auto* ui = go->AddComponent<UICollection>();
    // Kept as a pointer, so the variables must outlive the panel.
    ui->vars = &vars;

    Text* title = CreateText("Title", go, "Collection", UiTheme::type().title, pal.textLight);
    Place(title->rectTransform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -10}, {600, 80});
    title->SetRaycastTarget(false);
    ui->previewImg = CreateImage("Preview", go, "");
    Place(ui->previewImg->rectTransform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -100}, {520, 400});
    ui->previewImg->SetRaycastTarget(false);
    ui->elementName = CreateText("Name", go, "", UiTheme::type().title, pal.textLight);
    Place(ui->elementName->rectTransform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -510}, {700, 70});
    ui->elementName->SetRaycastTarget(false);
    ui->purchaseBtn = CreateButton("BtnPurchase", go, "", "button", pal.primary);
    Place(GetRect(ui->purchaseBtn->gameObject()), {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -590}, {420, 110});
    ui->purchaseText = CreateText("Text", ui->purchaseBtn->gameObject(), "EQUIP", UiTheme::type().body, pal.textLight);
    GetRect(ui->purchaseText->gameObject())->Stretch();
    ui->purchaseText->SetRaycastTarget(false);
    auto* look = ui->purchaseBtn->gameObject()->AddComponent<ToggleScriptSetImage>();
    // This is the image on the button's own object; the on state shows the first sprite below, the
    // off state the second.
    look->image = ui->purchaseBtn->gameObject()->GetComponent<Image>();
    look->SetSprite("button", "bar_bg");
    ui->toggleState = look;
    Text* equipped = CreateText("Equipped", go, "EQUIPPED", UiTheme::type().title, pal.coin);
    // Same spot and size as the purchase button, since Select shows one or the other.
    Place(equipped->rectTransform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -590}, {420, 110});
    equipped->SetRaycastTarget(false);
    ui->equippedText = equipped->gameObject();

    ui->bgTabBtn = CreateButton("BtnBackground", go, "Backgrounds", "button", pal.secondary);
    Place(GetRect(ui->bgTabBtn->gameObject()), {0.5f, 1.0f}, {1.0f, 1.0f}, {-10, -720}, {400, 90});
    ui->carSkinTabBtn = CreateButton("BtnCarSkin", go, "Car Skins", "button", pal.disabled);
    Place(GetRect(ui->carSkinTabBtn->gameObject()), {0.5f, 1.0f}, {0.0f, 1.0f}, {10, -720}, {400, 90});

    engine::GameObject* grid = CreateUIObject("Tiles", go);
    Place(GetRect(grid), {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -830}, {1000, 440});
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    // Four cells of 200 and three gaps of 16 take 848 of the 1000 width; two rows take 416 of the
    // 440 height.
    layout->cellSize = {200, 200};
    layout->spacing = {16, 16};
    layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 4;
    layout->childAlignment = TextAnchor::UpperCenter;
    ui->bgContainer = grid;
    return ui;
}

}  // namespace game
