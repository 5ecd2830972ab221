/*
 * Builds a lot, a scene shell and a popup stack around one set of game variables and a fake clock
 * before each test, then offers helpers to push popups, step time and read back the result. The
 * set-up order matters: shared state is reset first, then come the record, the board, the popup
 * stack and the kernel, and the record is loaded after one frame. Analytics come from a shared
 * recorder that is read from a mark onwards, so a test sees the events sent after its set-up or
 * after its last mark.
 */
#pragma once
// The real lot and scene shell, the player record, the screen stack on a popup canvas with its overlays, and the end
// popups' templates; a kernel with an ad service whose readiness the test sets, and
// the popups' analytics read back from the recorder.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/Board/BoardBuilder.h"
#include "game/Configs/GameDefine.h"
#include "game/Configs/GameVariables.h"
#include "game/Managers/CanvasManager.h"
#include "game/Managers/DataManager.h"
#include "game/Managers/GameplayManager.h"
#include "game/Managers/ParkingLotManager.h"
#include "game/Managers/ZorvanTracking.h"
#include "game/Objects/ParkingSpace.h"
#include "game/PopupFactory/PopupConfig.h"
#include "game/PopupFactory/PopupManager.h"
#include "game/Popups/PopupLose.h"
#include "game/Popups/PopupOutOfSpace.h"
#include "game/Popups/PopupWin.h"
#include "game/UI/UICurrency.h"
#include "game/Scenes/GameSceneShell.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Pool.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Tween.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Effects.h"
#include "platform/engine/ui/Factory.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiSystem.h"
#include "platform/engine/ui/UiTest.h"
#include "platform/services/RemoteConfigClient.h"
#include "sdk/Services/SharedRemoteConfigController.h"
#include "sdk/ZorvanSdkSetup.h"
#include "tests/support/AnalyticsSupport.h"
#include "tests/support/RemoteSupport.h"

namespace endtest {

using engine::ui::UiTest;
using game::PopupConfig;

// One show_ui event with its parameters as plain fields, in the order in which Shown() fills them;
// reordering the strings here would silently swap values there.
struct ShowUI {
    std::string openBy;
    int level;
    std::string name, screen, placement, action;
};

class EndPopupsTest : public ::testing::Test {
public:
    game::GameVariables vars;  // outlives the engine, whose objects unsubscribe when destroyed
    engine::Engine engine{std::make_unique<engine::FakeClock>()};
    // Initialised from the engine, so it has to be declared after it.
    engine::ui::UiSystem& ui = engine.System<engine::ui::UiSystem>();
    game::DataManager* data = nullptr;
    game::BoardObjects objs;
    game::GameSceneShell shell;
    game::PopupManager* pm = nullptr;
    engine::ui::Canvas* popupCanvas = nullptr;
    // Stays null when realAds is set, so tests on the real ad service must not use it.
    testsupport::RecordingAds* ads = nullptr;
    // The kit's own ad service instead of the recording one; settings are set just
    // before the kernel is made.
    bool realAds = false;
    // SetUp reads this hook and realAds once, so a derived fixture has to set them before it calls
    // the base SetUp.
    std::function<void()> beforeKernel;
    int levelStarts = 0;

    static constexpr double kDt = 0.02;

    void SetUp() override {
        // A fresh in-memory store for each test keeps saved progress from passing from one test to
        // the next.
        engine::PlayerPrefs::Use(engine::MakeMemoryPrefs());
        ZorvanSdk::ResetProcessState();
        engine::Input::Reset();
        ui.SetScreenSize(540, 960);
        // The template registry is global and outlives the fixture, so a function-local static
        // registers the popups once per process; the comma expression just gives it a value.
        static const bool registered = (game::RegisterEndPopups(engine::Templates::Global()), true);
        (void)registered;
        data = engine::GameObject::Create("DataManager")->AddComponent<game::DataManager>(vars);
        objs = game::BoardBuilder::Build(game::BoardAssets::Load(), vars);
        // The board gets an empty level and needs no level file. Each call makes a new object, so
        // changes to one level do not show up in the next.
        objs.board->levelSource = [] { return std::make_shared<game::LevelData>(); };
        shell = game::BuildGameSceneShell(vars);

        popupCanvas = shell.canvas->CanvasPopup();
        pm = engine::GameObject::Create("PopupManager")->AddComponent<game::PopupManager>();
        pm->UseVariables(vars);
        engine::GameObject* screens = engine::ui::CreateUIObject("Screens", popupCanvas->gameObject());
        engine::ui::GetRect(screens)->Stretch();
        pm->SetRootCanvas(screens);
        // The scene's coin counter exists before any popup.
        game::UICoin::Build(popupCanvas->gameObject(), pm, &vars);
        pm->BuildOverlays(popupCanvas->gameObject());

        if (beforeKernel) beforeKernel();
        // The virtual hook is reached from SetUp and not from the constructor, where a derived
        // class's override would not be called yet.
        const auto more = [this](engine::GameObject* root) { AddKernelServices(root); };
        if (realAds)
            testsupport::InstallKernel(/*withAds=*/false, true, more);
        else
            ads = testsupport::InstallKernel(true, true, more);
        vars.OnStartLevel.Subscribe([this] { ++levelStarts; });
        engine.StepFrames(1);
        data->Load();
        // Set after the load, so the test starts in play whatever state the steps before it left.
        vars.gameState = game::GameState::Ingame;
        // Level starts counted during the set-up are dropped, and the mark below does the same for
        // analytics events.
        levelStarts = 0;
        analyticsMark_ = testsupport::Recorder().Records().size();
    }
    // The body runs before the members are destroyed, so the kit is reset while the engine and its
    // objects still exist.
    ~EndPopupsTest() override {
        ZorvanSdk::ResetProcessState();
        engine::PlayerPrefs::Use(nullptr);
    }

    // Further services under the kernel object (a fixture's own).
    virtual void AddKernelServices(engine::GameObject* /*root*/) {}

    // Shown() and Spent() count from here on.
    void MarkAnalytics() { analyticsMark_ = testsupport::Recorder().Records().size(); }

    // The value a fetch brought for key, as the remote reads see it.
    void Serve(const std::string& key, const std::string& value) { testsupport::ServeFetched(engine, key, value); }

    template <typename T>
    T* Push(const game::View::Id& id) {
        // No frame is stepped between the push and the look-up, so the caller gets whatever the
        // stack holds for that id at this moment.
        pm->QueuePush(id);
        return pm->GetScreen<T>(id);
    }
    std::vector<std::string> StackNames() const {
        std::vector<std::string> out;
        for (game::View* v : pm->Stack()) out.push_back(v->id().name());
        return out;
    }
    // Null when there is no counter or when it is of another type, so check before use.
    game::UICoin* Counter() const { return dynamic_cast<game::UICoin*>(pm->uiCoin); }
    std::string Toast() const {
        // A hidden toast reads as empty even if its text object still holds the last message, so a
        // non-empty result means that a toast is up.
        return pm->notiAlert && pm->notiAlert->gameObject()->activeSelf() && pm->notiText ? pm->notiText->text() : "";
    }
    int OpenBays() const {
        int n = 0;
        // The negated lock flag counts as 1 for an open bay and 0 for a locked one.
        for (game::ParkingSpace* b : objs.board->parkingSpaces) n += !b->IsLock();
        return n;
    }
    // Time passes in steps of 0.02 s, so one second is about 50 frames and tweens and timers run
    // through their middle states.
    void Step(double seconds) { engine.StepSeconds(seconds, kDt); }

    // The popups' show_ui and app_spent_time events since the set-up.
    std::vector<ShowUI> Shown() const {
        std::vector<ShowUI> out;
        // std::stoi throws when the level is missing or not a number, so a malformed event fails
        // the test and does not read as level 0.
        for (const auto& r : Since("show_ui"))
            out.push_back({P(r, "open_by"), std::stoi(P(r, "level")), P(r, "name"), P(r, "screen"), P(r, "placement"),
                           P(r, "action")});
        return out;
    }
    // "name/screen/placement@level"
    std::vector<std::string> Spent() const {
        std::vector<std::string> out;
        for (const auto& r : Since("app_spent_time"))
            out.push_back(P(r, "name") + "/" + P(r, "screen") + "/" + P(r, "placement") + "@" + P(r, "level"));
        return out;
    }

private:
    static std::string P(const services::AnalyticsRecord& r, const std::string& name) {
        return testsupport::Param(r, name);
    }
    std::vector<services::AnalyticsRecord> Since(const std::string& name) const {
        std::vector<services::AnalyticsRecord> out;
        const auto& records = testsupport::Recorder().Records();
        // Starts at the mark and keeps one client's records, so an event that also went to another
        // client is not counted twice. The matches are copied and stay valid when the recorder
        // grows.
        for (size_t i = analyticsMark_; i < records.size(); ++i)
            if (records[i].name == name && records[i].client == "firebase") out.push_back(records[i]);
        return out;
    }
    size_t analyticsMark_ = 0;
};

}  // namespace endtest
