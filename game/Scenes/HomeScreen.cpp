/*
 * Builds the home screen in code: the home panel with its level path, play button and side
 * widgets, the collection panel, and a bottom bar with four tabs. MakeTab builds a tab and
 * MakeNode a step of the path; BuildHomeScreen lays everything out, then hands tabs, panels and
 * callbacks to the HomeManager. From then on a change of gameState to Home makes that manager
 * select the home panel. The canvas is left inactive, so whoever calls this has to rely on the
 * game state to show it.
 */
#include "game/Scenes/HomeScreen.h"

#include <string>

#include "game/Managers/HomeManager.h"
#include "game/UI/GameSprites.h"
#include "game/UI/HomeButton.h"
#include "game/UI/ToggleActive.h"
#include "game/UI/UICollection.h"
#include "game/UI/UIHome.h"
#include "game/UI/Widgets.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Factory.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiSprites.h"

namespace game {

namespace {

using namespace engine::ui;
using engine::GameObject;

// The level path, the play button and the collection panel are all placed relative to this height,
// so changing it moves them too.
constexpr float kBarHeight = 230;
// The bar's canvas: over the home canvas, and over the popups while the shop shows.
constexpr int kBarOrder = 2;
// One above the popup canvas's sorting order of 10 in the game scene shell; the two have to change
// together.
constexpr int kBarOverPopups = 11;
constexpr float kNodeGap = 190;

// Builds one step of the level path, counted from the bottom: node 0 is the larger one (170
// against 140) with the title-size text. Nodes start 190 apart, so node 4 starts at 760 and ends
// at 900, inside the 950 high path. The level text is left blank for the controller to fill.
UINodeLevel* MakeNode(GameObject* content, int index) {
    const Palette& pal = UiTheme::palette();
    Image* icon = CreateImage("Node" + std::to_string(index), content, "level_node");
    Place(icon->rectTransform(), {0.5f, 0.0f}, {0.5f, 0.0f}, {0, index * kNodeGap}, {index == 0 ? 170.f : 140.f, index == 0 ? 170.f : 140.f});
    icon->SetRaycastTarget(false);
    auto* node = icon->gameObject()->AddComponent<UINodeLevel>();
    node->icon = icon;
    node->levelText = CreateText("Level", icon->gameObject(), "", index == 0 ? UiTheme::type().title : UiTheme::type().body,
                                 pal.textLight);
    node->levelText->fontStyle = FontStyle::Bold;
    GetRect(node->levelText->gameObject())->Stretch();
    node->levelText->SetRaycastTarget(false);
    // The dotted road between this node and the one above.
    for (int d = 1; d <= 2 && index < 4; ++d) {
        // The dots sit 16 and 32 above the node's top edge. Node 1 spans 190 to 330, so its dots
        // are centred at 346 and 362, just below node 2 at 380. Node 4 gets none because it is the
        // last of the five; a longer path needs the limit in this loop raised.
        Image* dot = CreateImage("Dot" + std::to_string(d), content, "circle", engine::Color::Hex(0xFFFFFF, 0.8f));
        Place(dot->rectTransform(), {0.5f, 0.0f}, {0.5f, 0.5f}, {0, index * kNodeGap + (index == 0 ? 170 : 140) + d * 16.f},
              {14, 14});
        dot->SetRaycastTarget(false);
    }
    return node;
}

// Builds one tab in a quarter of the bar's width. The anchor is the middle of its quarter: slot 2
// gives 0.625, which is 675 on the 1080 wide bar. A locked tab is greyed and gets a lock picture,
// but its button is still built; the state is passed on to the HomeButton.
HomeButton* MakeTab(GameObject* bar, const std::string& name, const std::string& label, const std::string& sprite,
                    HomeBtnType type, HomeBtnState state, int slot, PopupManager* popups) {
    const Palette& pal = UiTheme::palette();
    // The button's own image is fully transparent and serves as the touch area. The visible parts
    // are children with raycasts off, so they do not catch the tap in its place.
    Button* button = CreateButton(name, bar, "", "square", engine::Color(0, 0, 0, 0));
    Place(GetRect(button->gameObject()), {slot * 0.25f + 0.125f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {250, kBarHeight - 20});
    button->colorTint = false;
    // The selected look: a raised tile behind the icon.
    Image* selected = CreateImage("Selected", button->gameObject(), "panel", pal.secondary);
    Place(selected->rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {230, 200});
    selected->SetRaycastTarget(false);
    Image* icon = CreateImage("Icon", button->gameObject(), sprite, state == HomeBtnState::Lock ? pal.disabled : pal.textLight);
    Place(icon->rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 28}, {96, 96});
    icon->SetRaycastTarget(false);
    Text* text = CreateText("Label", button->gameObject(), label, UiTheme::type().small,
                            state == HomeBtnState::Lock ? pal.disabled : pal.textLight);
    Place(text->rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -56}, {240, 50});
    text->SetRaycastTarget(false);
    if (state == HomeBtnState::Lock) {
        Image* lock = CreateImage("Lock", button->gameObject(), "lock", pal.textLight);
        Place(lock->rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {46, 60}, {50, 50});
        lock->SetRaycastTarget(false);
    }
    auto* hb = button->gameObject()->AddComponent<HomeButton>();
    hb->Type = type;
    hb->State = state;
    hb->button = button;
    hb->popups = popups;
    // The toggle sits on the button, not on the tile it controls, so hiding the tile does not
    // switch off the toggle as well.
    auto* look = button->gameObject()->AddComponent<ToggleScriptActive>();
    look->target = selected->gameObject();
    hb->onSelect.push_back(look);
    // Tabs start unselected; the highlight appears only once a selection runs through onSelect.
    selected->gameObject()->SetActive(false);
    return hb;
}

}  // namespace

// canvasHome and mgr must not be null, as both are used directly. vars, popups and mgr are kept by
// the widgets and callbacks made here, so they have to outlive the screen.
HomeScreen BuildHomeScreen(engine::ui::Canvas* canvasHome, GameVariables& vars, PopupManager* popups,
                           HomeManager* mgr) {
    EnsureGameSprites();
    // Built asleep: the screens wake (and the home panel offers the starter pack) only
    // when the game state first shows the home canvas.
    canvasHome->gameObject()->SetActive(false);
    const Palette& pal = UiTheme::palette();
    HomeScreen s;
    GameObject* root = canvasHome->gameObject();

    Image* bg = CreateImage("HomeBg", root, "home_bg");
    bg->rectTransform()->Stretch();

    // ---- the home panel ----
    GameObject* homeGo = CreateUIObject("UIHome", root);
    GetRect(homeGo)->Stretch();
    UIHome* home = homeGo->AddComponent<UIHome>();
    home->vars = &vars;
    home->popups = popups;

    home->settingBtn = CreateButton("BtnSetting", homeGo, "", "settings", pal.secondary);
    Place(GetRect(home->settingBtn->gameObject()), {0.0f, 1.0f}, {0.5f, 0.5f}, {90, -80}, {120, 120});

    GameObject* path = CreateUIObject("LevelPath", homeGo);
    // The height holds five nodes of 190 each, or 950, and matches numberInitNode below. The
    // bottom edge lies at 230 + 420 = 650, clear of the bar and the play button, whose top is at
    // 230 + 230 + 90 = 550.
    Place(GetRect(path), {0.5f, 0.0f}, {0.5f, 0.0f}, {0, kBarHeight + 420}, {300, 5 * kNodeGap});
    auto* pathCtl = path->AddComponent<UILevelHomeController>();
    pathCtl->content = path;
    pathCtl->numberInitNode = 5;
    // Handed over as a function, not called here: the controller makes its nodes through it.
    pathCtl->nodeLevelPrefab = MakeNode;

    home->playBtn = CreateButton("BtnPlay", homeGo, "", "button_normal");
    Place(GetRect(home->playBtn->gameObject()), {0.5f, 0.0f}, {0.5f, 0.5f}, {0, kBarHeight + 230}, {560, 180});
    home->playImage = home->playBtn->gameObject()->GetComponent<Image>();
    home->playText = CreateText("Text", home->playBtn->gameObject(), "Level 1", 64, pal.textLight);
    home->playText->fontStyle = FontStyle::Bold;
    GetRect(home->playText->gameObject())->Stretch();
    home->playText->SetRaycastTarget(false);

    Button* starterBtn = CreateButton("WidgetStarter", homeGo, "", "star", engine::Color::White());
    Place(GetRect(starterBtn->gameObject()), {0.0f, 0.5f}, {0.5f, 0.5f}, {110, 260}, {150, 150});
    Text* starterText = CreateText("Label", starterBtn->gameObject(), "Starter", UiTheme::type().small, pal.textLight);
    // Anchored to the button's bottom edge with the pivot at the label's own top, so the caption
    // hangs below the picture.
    Place(starterText->rectTransform(), {0.5f, 0.0f}, {0.5f, 1.0f}, {0, 0}, {200, 44});
    auto* starter = starterBtn->gameObject()->AddComponent<WidgetStarter>();
    starter->openBtn = starterBtn;
    starter->vars = &vars;
    starter->popups = popups;

    Button* funBtn = CreateButton("WidgetJustFun", homeGo, "", "noads", engine::Color::White());
    // Mirrors the starter widget: 110 in from the right edge instead of the left, at the same
    // height.
    Place(GetRect(funBtn->gameObject()), {1.0f, 0.5f}, {0.5f, 0.5f}, {-110, 260}, {150, 150});
    Text* funText = CreateText("Label", funBtn->gameObject(), "Just Fun", UiTheme::type().small, pal.textLight);
    Place(funText->rectTransform(), {0.5f, 0.0f}, {0.5f, 1.0f}, {0, 0}, {200, 44});
    auto* fun = funBtn->gameObject()->AddComponent<WidgetJustFun>();
    fun->openBtn = funBtn;
    fun->vars = &vars;
    fun->popups = popups;

    // ---- the collection panel (hidden until its tab is chosen) ----
    GameObject* collectionPanel = CreateUIObject("CollectionPanel", root);
    Place(GetRect(collectionPanel), {0.5f, 0.0f}, {0.5f, 0.0f}, {0, kBarHeight}, {1080, 1920 - kBarHeight - 170});
    GetRect(collectionPanel)->SetAnchors({0, 0}, {1, 1});
    GetRect(collectionPanel)->SetSizeDelta({0, -(kBarHeight + 170)});
    GetRect(collectionPanel)->SetAnchoredPosition({0, kBarHeight / 2 - 85});
    s.collection = UICollection::Build(collectionPanel, vars);
    collectionPanel->SetActive(false);

    // ---- the bottom bar, on its own canvas ----
    GameObject* barCanvasGo = CreateUIObject("HomeBarCanvas", root);
    GetRect(barCanvasGo)->Stretch();
    Canvas* barCanvas = barCanvasGo->AddComponent<Canvas>();
    // The bar is a child of the home canvas and so is hidden with it, but it sorts by its own
    // order. That lets it rise over the popups without taking the rest of the home screen along.
    barCanvas->SetOverrideSorting(true);
    barCanvas->SetSortingOrder(kBarOrder);
    // The tabs are drawn by this nested canvas, so it needs its own raycaster to receive their
    // taps.
    barCanvasGo->AddComponent<GraphicRaycaster>();
    Image* bar = CreateImage("HomeBar", barCanvasGo, "panel_dark", pal.backdrop);
    Place(bar->rectTransform(), {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 0}, {1080, kBarHeight});
    GameObject* barGo = bar->gameObject();
    // The position in this list matches the slot on the bar, and the code below picks tabs by
    // index: 1 is Home, 2 is Collection. Inserting or reordering tabs means updating those
    // indexes.
    std::vector<HomeButton*> tabs{
        MakeTab(barGo, "BtnShop", "Shop", "shop", HomeBtnType::Shop, HomeBtnState::Unlock, 0, popups),
        MakeTab(barGo, "BtnHome", "Home", "home", HomeBtnType::Home, HomeBtnState::Unlock, 1, popups),
        MakeTab(barGo, "BtnCollection", "Collection", "collection", HomeBtnType::Collection, HomeBtnState::Unlock, 2,
                popups),
        MakeTab(barGo, "BtnLeaderboard", "Leaderboard", "leaderboard", HomeBtnType::Leaderboard, HomeBtnState::Lock, 3,
                popups),
    };
    // Only Home and Collection get a panel of their own here; Shop and Leaderboard are left
    // without one.
    tabs[1]->panelDisplay = homeGo;
    tabs[2]->panelDisplay = collectionPanel;

    mgr->homeButtons = tabs;
    mgr->panelBot = barCanvas;
    // Layer 3 is the special case that lifts the bar over the popups. Other layers count up from
    // the normal order: 0 gives 2 and 1 gives 3.
    mgr->panelBotOrder = [](int layer) { return layer == 3 ? kBarOverPopups : kBarOrder + layer; };
    mgr->homePanel = homeGo;
    // Captures the home panel as a plain pointer, so this callback must not be called after that
    // panel is destroyed.
    mgr->homePanelClaim = [home](const std::vector<UIReward*>& items) { home->ClaimRewards(items); };
    mgr->boosterRcvPos = &tabs[1]->transform();
    // Every return home shows the home panel afresh.
    vars.gameState.Subscribe(
        [mgr](const GameState& st) {
            if (st != GameState::Home) return;
            // Clearing the current panel first makes the selection start from none, even when Home
            // was the last panel chosen.
            mgr->curPanel = HomeBtnType::None;
            mgr->SelectPanel(HomeBtnType::Home);
        },
        mgr);
    // By now the manager holds its tabs, bar, panels and callbacks; keep new wiring above this
    // call.
    mgr->SetActionAllPanels();

    s.home = home;
    s.manager = mgr;
    s.homeTab = &tabs[1]->transform();
    s.bar = barCanvas;
    return s;
}

}  // namespace game
