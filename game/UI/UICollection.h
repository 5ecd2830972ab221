#pragma once
// The collection panel of the home screen: a tile per saved background, a large
// preview with the selected one's name, and one action under it (EQUIP, WATCH ADS or
// LOCKED). The car-skin tab only answers "Coming soon". With no background in use no
// tile is selected: the preview and name are empty and no action shows until a tap.
#include <string>
#include <vector>

#include "game/Configs/GameVariables.h"
#include "game/SO/BgCollectionSO.h"
#include "platform/engine/Events.h"
#include "platform/engine/Object.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class ToggleScript;
class CollectionManager;

class ElementCollection : public engine::Component {
public:
    engine::ui::Image* iconElement = nullptr;
    engine::GameObject *onSelectObj = nullptr, *equippedObj = nullptr, *lockObj = nullptr, *unlockObj = nullptr,
                       *watchAdsObj = nullptr;
    engine::ui::Button* button = nullptr;
    BgCollectionData data;
    bool isUnlocked = false, isUsing = false, canUnlock = false;
    engine::Event<ElementCollection*> OnClicked;

    bool IsUsing() const { return isUsing; }
    bool IsUnlocked() const { return isUnlocked; }
    bool CanUnlock() const { return canUnlock; }
    const BgCollectionData& Data() const { return data; }

    void Start() override;
    void Init(const BgCollectionData& row, bool using_, bool unlocked);
    void UpdateVisual();
    void Click();
    void OnSelect();
    void OnDeselect();
    void OnEquip();
    void OnUnEquip();
    void OnWatchAds(std::function<void()> onSuccess);

private:
    bool wired_ = false;
};

class UICollection : public engine::Component {
public:
    enum class Tab { Background = 0, CarSkin = 1 };
    static constexpr const char* kTileTemplate = "UI/ElementCollection";

    engine::ui::Image* previewImg = nullptr;
    engine::ui::Text* elementName = nullptr;
    engine::ui::Text* purchaseText = nullptr;
    engine::GameObject* equippedText = nullptr;
    engine::ui::Button* bgTabBtn = nullptr;
    engine::ui::Button* carSkinTabBtn = nullptr;
    engine::ui::Button* purchaseBtn = nullptr;
    ToggleScript* toggleState = nullptr;
    engine::GameObject* bgContainer = nullptr;
    std::string elementPrefab = kTileTemplate;
    std::shared_ptr<BgCollectionSO> bgCollectionSO;  // null: the collection manager's
    Tab tab = Tab::Background;
    std::vector<ElementCollection*> elementList;
    ElementCollection* selectingElement = nullptr;
    GameVariables* vars = nullptr;  // the toast

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void SelectTab(Tab t);
    void UpdateTabData();
    void Select(ElementCollection* tile);
    void OnPurchase();

    // The panel under parent and the tile template.
    static UICollection* Build(engine::GameObject* parent, GameVariables& vars);
    static void RegisterTile();

private:
    void ClearSelection();
    bool wired_ = false;
    engine::SubscriptionOwner tiles_;
};

}  // namespace game
