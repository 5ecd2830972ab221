#pragma once
// A whole level scene for the play tests: the real lot and passenger queue, the data
// manager reading hand-made level files from a throw-away folder, the screen stack with
// recording stand-ins for the popups a test asks for, on a fake clock.
#include <gtest/gtest.h>

#include "tests/support/CarRecord.h"
#include "tests/support/ScratchAssets.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/Board/BoardBuilder.h"
#include "game/Configs/GameDefine.h"
#include "game/Configs/GameVariables.h"
#include "game/Managers/DataManager.h"
#include "game/Managers/GameplayManager.h"
#include "game/Managers/GuestManager.h"
#include "game/Managers/GuestQueueBuilder.h"
#include "game/Managers/ParkingLotManager.h"
#include "game/Objects/Car.h"
#include "game/Objects/Guest.h"
#include "game/Objects/ParkingSpace.h"
#include "game/PopupFactory/PopupConfig.h"
#include "game/PopupFactory/PopupManager.h"
#include "game/Tools/Autoplay.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Pool.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Tween.h"
#include "sdk/ZorvanSdkSetup.h"

namespace play_test {

using engine::Vec2;
using engine::Vec3;
using game::CarData;
using game::CarSize;
using game::Direction;
using game::ObjectColor;

// A screen that records its pushes and closes when told.
class RecordingScreen : public game::View {
public:
    struct Push {
        std::string name;
        bool hasData = false;
        int guestCount = -1;
        int levelDiff = -1;
        double at = 0;  // unscaled seconds
    };
    std::vector<Push>* log = nullptr;

    void OnSetup() override {}
    void OnPush(const Data* data) override {
        Push p{id().name(), data != nullptr, -1, -1, engine::Time::unscaledTime()};
        if (data) {
            int n = 0;
            if (data->TryGet("guestCount", n)) p.guestCount = n;
            game::Difficulty d{};
            if (data->TryGet("levelDiff", d)) p.levelDiff = static_cast<int>(d);
        }
        if (log) log->push_back(p);
        PushFinished();
    }
    void OnPop() override { PopFinished(); }
    void OnFocus() override {}
    void OnFocusLost() override {}
};

inline std::shared_ptr<CarData> Record(Direction d, Vec2 p, ObjectColor c, CarSize s = CarSize::Small4Slots) {
    return testsupport::CarRecord(d, p, c, s);
}

// Tables read once from the shipped assets, before a test points the resources elsewhere.
struct SharedAssets {
    std::shared_ptr<const game::BoardAssets> board;
    std::shared_ptr<const game::GuestAssets> guests;
    static const SharedAssets& Get() {
        static SharedAssets a = [] {
            const std::string saved = engine::Resources::Root();
            engine::Resources::SetRoot(CURBSIDE_ASSETS_DIR);
            SharedAssets s{game::BoardAssets::Load(), game::GuestAssets::Load()};
            engine::Resources::SetRoot(saved);
            return s;
        }();
        return a;
    }
};

class PlayFixture : public ::testing::Test {
protected:
    PlayFixture() {
        engine::Random::Seed(1234);
        assets_ = &SharedAssets::Get();
    }
    ~PlayFixture() override {
        engine_.reset();
    }

    // ---- level files ----

    game::LevelData& Level(int n = 1) {
        if (static_cast<int>(levels_.size()) < n) levels_.resize(n);
        return levels_[n - 1];
    }
    std::shared_ptr<CarData> AddCar(Direction d, Vec2 p, ObjectColor c, CarSize s = CarSize::Small4Slots,
                                    int level = 1) {
        auto r = Record(d, p, c, s);
        Level(level).carDatas.push_back(r);
        return r;
    }
    void AddGuests(ObjectColor c, int n, int level = 1) { Level(level).guestDatas.push_back({c, n}); }
    void AddGarage(Direction d, Vec2 p, std::vector<std::shared_ptr<CarData>> queue, int level = 1) {
        auto g = std::make_shared<game::GarageInfo>();
        g->direction = d;
        g->position = {p.x, p.y};
        g->cars = std::move(queue);
        Level(level).garageDatas.push_back(g);
    }

    // Recording stand-ins for these popups; the others are not there.
    void ProvideScreens(std::initializer_list<const game::View::Id*> ids) {
        for (const game::View::Id* id : ids)
            screens_.Register("Popups/" + id->defaultPrefabName(), [this](engine::GameObject* parent) {
                auto* go = engine::GameObject::Create("Screen", parent);
                go->AddComponent<RecordingScreen>()->log = &pushes;
                return go;
            });
    }

    // ---- the scene ----

    // Writes the level files and builds the scene; the managers start on the first frame.
    void Build() {
        for (size_t i = 0; i < levels_.size(); ++i) {
            std::ofstream(dir_ / "Levels" / (std::to_string(i + 1) + ".json")) << game::LevelDataToJson(levels_[i]);
        }
        data = engine::GameObject::Create("DataManager")->AddComponent<game::DataManager>(vars);

        engine::GameObject* popupRoot = engine::GameObject::Create("Popups");
        popups = popupRoot->AddComponent<game::PopupManager>();
        popups->templates = &screens_;
        popups->isPauseGame = &vars.isPauseGame;
        popups->isBlockInteract = &vars.isBlockInteract;
        popups->isSelectingVipCar = &vars.isSelectingVipCar;
        popups->isUsingMagnet = &vars.isUsingMagnet;
        popups->OnShowNotiAlert = &vars.OnShowNotiAlert;
        popups->SetRootCanvas(engine::GameObject::Create("PopupCanvas", popupRoot));

        objs = game::BoardBuilder::Build(assets_->board, vars);
        board = objs.board;
        gameplay = objs.gameplay;
        game::DataManager* d = data;
        board->levelSource = [d] { return d->levelData(); };
        // The queue starts after the board, so the board is cleared first at each level start.
        queue = game::GuestQueueBuilder::Build(assets_->guests, vars, assets_->board->layout.queueArea, nullptr);
        engine_->StepFrames(1);
        data->Load();
    }

    // Plays `level` from its start (state None, then Ingame).
    void Start(int level = 1) {
        vars.currentLevel = level;
        vars.gameState = game::GameState::None;
        vars.gameState = game::GameState::Ingame;
    }
    // Start, then the walk-in and the cars' tap areas.
    void StartAndWalkIn(int level = 1) {
        Start(level);
        engine_->StepSeconds(2.5);
    }

    game::Car* CarNo(size_t i) const { return i < board->carsInGame.size() ? board->carsInGame[i] : nullptr; }
    game::ParkingSpace* Bay(size_t i) const { return board->parkingSpaces[i]; }

    // Puts a standing car straight into the first free bay, as parked (no drive).
    void Park(game::Car* car) {
        game::ParkingSpace* bay = board->GetEmptyParkingSpace();
        ASSERT_NE(bay, nullptr);
        car->parkingSpace = bay;
        bay->ChangeSpaceStatus(game::ParkingSpaceStatus::Busy);
        car->isMoving = true;
        const Vec3 b = bay->transform().position();
        car->transform().SetPosition({b.x, b.y, car->transform().position().z});
        car->ReadyToSit();
    }

    // The autoplay tool on this scene, playing through the pointer.
    game::Autoplay* AddAutoplay() {
        auto* a = engine::GameObject::Create("Autoplay")->AddComponent<game::Autoplay>();
        a->vars = &vars;
        a->cam = objs.camera;
        return a;
    }
    void RunUntilDone(game::Autoplay* a, double maxSeconds = 300) {
        for (double t = 0; t < maxSeconds && a->result() == game::Autoplay::Result::Running; t += 0.5)
            E().StepSeconds(0.5);
    }

    std::vector<ObjectColor> LineColors() const {
        std::vector<ObjectColor> out;
        for (const game::Guest* g : queue->guestInLine) out.push_back(g->Color());
        return out;
    }

    engine::Engine& E() { return *engine_; }

    game::GameVariables vars;
    game::DataManager* data = nullptr;
    game::PopupManager* popups = nullptr;
    game::BoardObjects objs;
    game::ParkingLotManager* board = nullptr;
    game::GameplayManager* gameplay = nullptr;
    game::GuestManager* queue = nullptr;
    std::vector<RecordingScreen::Push> pushes;

private:
    std::unique_ptr<engine::Engine> engine_ = std::make_unique<engine::Engine>(std::make_unique<engine::FakeClock>());
    const SharedAssets* assets_ = nullptr;
    engine::Templates screens_;
    std::vector<game::LevelData> levels_;
    ScratchAssets scratch_{"curbside_play_"};
    const std::filesystem::path& dir_ = scratch_.dir();
};

}  // namespace play_test
