#pragma once
// The end-popup scene plus the collection, the home manager and the templates of the
// level-start, unlock-background, reward and shop popups.
#include "game/Managers/CollectionManager.h"
#include "game/Managers/HomeManager.h"
#include "game/Popups/MetaPopups.h"
#include "game/Popups/PopupBooster.h"
#include "game/Popups/PopupLevelStart.h"
#include "game/UI/UIReward.h"
#include "sdk/Kernel.h"
#include "sdk/Services/BasePurchaser.h"
#include "sdk/Services/Purchaser.h"
#include "tests/endpopups/EndPopupsFixture.h"

namespace metatest {

using endtest::ShowUI;
using engine::ui::UiTest;
using game::PopupConfig;

class MetaTest : public endtest::EndPopupsTest {
public:
    game::CollectionManager* collection = nullptr;
    game::HomeManager* home = nullptr;

    void SetUp() override {
        static const bool registered = (game::RegisterLevelStartPopups(engine::Templates::Global()),
                                        game::RegisterMetaPopups(engine::Templates::Global()),
                                        game::RegisterBoosterPopups(engine::Templates::Global(), "Popups"), true);
        (void)registered;
        EndPopupsTest::SetUp();
        game::RegisterRewardItems(engine::Templates::Global(), &vars);
        // The level start of the set-up pushed its popups: clear them for each test's own flow.
        pm->QueuePopAll();
        Step(1.0);
        collection = engine::GameObject::Create("CollectionManager")->AddComponent<game::CollectionManager>();
        collection->currentLevel = &vars.currentLevel;
        home = engine::GameObject::Create("HomeManager")->AddComponent<game::HomeManager>();
        home->vars = &vars;
        engine.StepFrames(1);
        levelStarts = 0;
        MarkAnalytics();
    }
    void AddKernelServices(engine::GameObject* root) override { ZorvanSdk::AddPurchaser(root); }
    bool Alive(const std::string& path) const {
        engine::GameObject* g = UiTest::Find(path);
        return g && g->activeInHierarchy();
    }
};

// With the kernel's purchaser at hand, once the kernel has registered its services.
class PurchaseTest : public MetaTest {
public:
    ZorvanSdk::BasePurchaser* purchaser = nullptr;
    void SetUp() override {
        MetaTest::SetUp();
        purchaser = ZorvanSdk::Kernel::Resolve<ZorvanSdk::BasePurchaser>();
        Step(1.5);  // the kernel registers its services
    }
};

}  // namespace metatest
