/*
 * Puts the loading and game scenes together in code, creating objects and handing each the
 * pointers it needs. The loading scene sets up the record, settings and time managers, and its
 * screen gets a hook that may replace the current level once the record is loaded. The game scene
 * then builds from the board outward: queue, shell, popups, home screen, in-game bar, booster bar
 * and, on request, the autoplay tool. Both scenes work on the same GameVariables, which is held by
 * reference and must outlive them. Later steps use pointers returned by earlier ones, so the order
 * of the calls matters.
 */
#include "game/Scenes/LevelScene.h"

#include "game/Managers/CheatManager.h"

#include "game/Board/BoardBuilder.h"
#include "game/Boosters/BoosterBar.h"
#include "game/Managers/BoosterManager.h"
#include "game/Managers/TutorialManager.h"
#include "game/Managers/TutorialManagerHand.h"
#include "platform/engine/Camera.h"
#include "game/Popups/PopupBooster.h"
#include "game/Popups/PopupTutLv1.h"
#include "game/UI/BannerStrip.h"
#include "game/UI/ScreenFit.h"
#include "game/Managers/CanvasManager.h"
#include "game/UI/UICurrency.h"
#include "game/UI/UIReward.h"
#include "game/Managers/DataManager.h"
#include "game/Managers/GameplayManager.h"
#include "game/Managers/GuestManager.h"
#include "game/Managers/GuestQueueBuilder.h"
#include "game/Managers/ParkingLotManager.h"
#include "game/Managers/TimeManager.h"
#include "game/Managers/CollectionManager.h"
#include "game/Managers/EventManager.h"
#include "game/Managers/HomeManager.h"
#include "game/Popups/PopupLevelStart.h"
#include "game/Popups/MetaPopups.h"
#include "game/PopupFactory/PopupManager.h"
#include "game/Popups/PopupWin.h"
#include "game/Scenes/GameSceneShell.h"
#include "game/Scenes/HomeScreen.h"
#include "game/UI/UIHome.h"
#include "game/Scenes/UILoading.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/HomeManager.h"
#include "game/Popups/PopupSetting.h"
#include "game/UI/SettingButton.h"
#include "game/UI/UIIngame.h"
#include "game/Tools/Autoplay.h"
#include "sdk/Loading/LoadingTransition.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Pool.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Factory.h"
#include "platform/engine/ui/RectTransform.h"
#include "sdk/Kernel.h"

namespace game {

namespace {

// Weak, because the scene owns the tool; this reference must not be what keeps it alive.
engine::WeakRef<Autoplay> gAutoplay;

}  // namespace

// Prepares what the loading routine relies on: the DataManager it asks to load the record and the
// TimeManager whose fetch it waits for. Both are created before the screen that looks them up.
void BuildLoadingScene(GameVariables& vars, const LevelSceneOptions& options) {
    // The overlay around full-screen ads, kept across scenes.
    ZorvanSdk::LoadingTransition::Create();
    // Survives into the game scene, as the record's owner does.
    DataManager* data = engine::GameObject::Create("DataManager")->AddComponent<DataManager>(vars);
    // The volumes and the vibration switch, kept across launches for as long as the record's owner lives.
    BindSettingPrefs(vars, data);
    engine::GameObject::Create("TimeManager")->AddComponent<TimeManager>();
    engine::ui::Canvas* canvas = engine::ui::CreateCanvas("CanvasLoading", 0);
    canvas->gameObject()->AddComponent<SetCanvasScaler>();
    UILoading* loading = UILoading::Build(canvas->gameObject());
    const int level = options.level;
    // Assigned in both cases, so a run without a chosen level also clears the static flag.
    GameManager::playLevelDirectly = level > 0;
    // Deferred, because UILoading calls DataManager::Load first and this hook after it: with level
    // 12 the loaded value is replaced by 12. The level is captured by value, since options may be
    // gone by then.
    if (level > 0) loading->afterLoad = [&vars, level] { vars.currentLevel = level; };
}

void BuildGameScene(GameVariables& vars, const LevelSceneOptions& options) {
    // The loading scene has handed over: an app-open ad that loads from now on stays away.
    ZorvanSdk::Kernel::loadingComplete = true;
    // One shared set of assets serves the board, the queue area and later the autoplay's solver,
    // so all of them work from the same layout.
    const std::shared_ptr<const BoardAssets> boardAssets = BoardAssets::Load();
    BoardObjects objs = BoardBuilder::Build(boardAssets, vars);
    // Looks the manager up at each call instead of keeping a pointer; without a manager the board
    // gets a null level.
    objs.board->levelSource = [] {
        DataManager* data = DataManager::Instance();
        return data ? data->levelData() : nullptr;
    };
    // After the board: at each level start the board clears before the queue refills.
    GuestQueueBuilder::Build(GuestAssets::Load(), vars, boardAssets->layout.queueArea, objs.root);

    // Before the shell, so the saved backgrounds are loaded when the first level dresses the board.
    engine::GameObject::Create("CollectionManager")->AddComponent<CollectionManager>()->currentLevel = &vars.currentLevel;
    GameSceneShell shell = BuildGameSceneShell(vars);
    engine::GameObject* popupRoot = engine::GameObject::Create("PopupManager");
    auto* popups = popupRoot->AddComponent<PopupManager>();
    popups->UseVariables(vars);
    // The registrations need the popup manager's prefab directory, so they follow its creation,
    // and they come before the screens that may open these popups.
    RegisterEndPopups(engine::Templates::Global(), popups->resourcePrefabDirectory);
    RegisterBoosterPopups(engine::Templates::Global(), popups->resourcePrefabDirectory);
    RegisterTutorialPanel(engine::Templates::Global(), popups->resourcePrefabDirectory);
    RegisterLevelStartPopups(engine::Templates::Global(), popups->resourcePrefabDirectory);
    RegisterMetaPopups(engine::Templates::Global(), popups->resourcePrefabDirectory);
    RegisterRewardItems(engine::Templates::Global(), &vars);
    engine::GameObject* canvas = shell.canvas->CanvasPopup()->gameObject();
    // A rectangle over the whole canvas, so each screen's backdrop covers the window.
    engine::GameObject* screens = engine::ui::CreateUIObject("Screens", canvas);
    engine::ui::GetRect(screens)->Stretch();
    // Screens open inside this rectangle, not directly on the canvas, which leaves the coin
    // counter and the overlays as separate siblings beside it.
    popups->SetRootCanvas(screens);
    // The coin counter: above the screens while one shows coins, under the overlays.
    UICoin::Build(canvas, popups, &vars);
    popups->BuildOverlays(canvas);
    RegisterSettingPopups(engine::Templates::Global(), popups->resourcePrefabDirectory);
    auto* homeManager = engine::GameObject::Create("HomeManager")->AddComponent<HomeManager>();
    homeManager->vars = &vars;
    // The coin counter was built just above; its icon becomes the home manager's coin target. With
    // no counter the manager keeps its own default.
    if (popups->uiCoin) homeManager->uiCoin = popups->uiCoin->GetIconTrf();
    const HomeScreen home = BuildHomeScreen(shell.canvas->canvasHome, vars, popups, homeManager);
    // Copied only now because the home panel does not exist before BuildHomeScreen returns.
    home.home->uiCoin = homeManager->uiCoin;
    BuildIngameBar(shell.canvas->canvasIngame, vars, popups, objs);

    for (engine::ui::Canvas* c : {shell.canvas->canvasIngame, shell.canvas->canvasHome, shell.canvas->canvasPopup})
        c->gameObject()->AddComponent<SetCanvasScaler>();
    if (objs.camera) objs.camera->gameObject()->AddComponent<MatchWidthCamera>()->cam = objs.camera;
    // The booster and tutorial managers sit on the board's own object, so they are fetched from
    // there and not created here.
    engine::GameObject* managers = objs.board->gameObject();
    engine::GameObject* boosterBar = BuildBoosterBar(shell.canvas->canvasIngame, vars, managers->GetComponent<BoosterManager>());
    BuildBannerStrip(shell.canvas->canvasIngame);
    if (auto* tutorial = managers->GetComponent<TutorialManager>()) {
        tutorial->vars = &vars;
        tutorial->handTut = TutorialHand::Create(objs.root);
        tutorial->popupContainer = shell.canvas->canvasIngame->gameObject();
    }

    // In a level the booster items fly to the booster bar, at home into the home tab.
    if (boosterBar) home.manager->boosterRcvPos = &boosterBar->transform();
    engine::Transform* homeTab = home.homeTab;
    engine::Transform* barTrf = boosterBar ? &boosterBar->transform() : nullptr;
    // Captures plain pointers, as the local HomeScreen ends with this function. States other than
    // Home and Ingame leave the target alone; without a booster bar, Ingame does too, so the home
    // tab stays the target after a visit home.
    vars.gameState.Subscribe(
        [mgr = home.manager, homeTab, barTrf](const GameState& st) {
            if (st == GameState::Home) mgr->boosterRcvPos = homeTab;
            if (st == GameState::Ingame && barTrf) mgr->boosterRcvPos = barTrf;
        },
        home.manager);

    BuildCheatManager(vars, objs.scenery);
    if (options.autoplay) {
        auto* autoplay = engine::GameObject::Create("Autoplay")->AddComponent<Autoplay>();
        autoplay->vars = &vars;
        autoplay->cam = objs.camera;
        autoplay->solve = options.solve;
        // The solver must judge the level against the very layout and car data the board was built
        // from.
        autoplay->assets = boardAssets;
        autoplay->count = options.count;
        autoplay->rewarded = options.rewarded;
        gAutoplay = autoplay;
    }
}

Autoplay* CurrentAutoplay() { return gAutoplay.get(); }

}  // namespace game
