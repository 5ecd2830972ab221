#pragma once
// Shared set-up of the record tests: a fake-clock engine, in-memory preferences, a
// throw-away level folder, the shared variables, and process-wide state put back.
#include <gtest/gtest.h>

#include "tests/support/ScratchAssets.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "game/Configs/GameDefine.h"
#include "game/Configs/GameVariables.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Resources.h"
#include "sdk/Kernel.h"
#include "sdk/Services/AdsManager.h"
#include "sdk/ZorvanSdkSetup.h"

namespace record_test {

// Records every banner and no-ads call; the flag itself lives in memory.
struct AdsCalls {
    struct Call {
        std::string what;
        double at;  // unscaled seconds
    };
    bool noAds = false;
    std::vector<Call> calls;

    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const Call& c : calls) out.push_back(c.what);
        return out;
    }
    void Add(const std::string& w) {
        calls.push_back({w, engine::Engine::Current() ? engine::Time::unscaledTime() : 0.0});
    }
};

// The ad service as the game reaches it, answering from AdsCalls.
class RecordingAds : public ZorvanSdk::AdsManager {
    ENGINE_TYPE_TAG(RecordingAds, ZorvanSdk::AdsManager, "Tests.RecordingAds")
public:
    AdsCalls* rec = nullptr;
    const engine::TypeTag& GetThisType() const override { return ZorvanSdk::AdsManager::StaticType(); }
    bool IsNoAds() override { return rec->noAds; }
    void EnableNoAds() override { rec->noAds = true, rec->Add("EnableNoAds"); }
    void DisableNoAds() override { rec->noAds = false, rec->Add("DisableNoAds"); }
    void DestroyBanner() override { rec->Add("DestroyBanner"); }
    void ShowBanner() override { rec->Add("ShowBanner"); }
    void HideBanner() override { rec->Add("HideBanner"); }
};

class RecordTest : public ::testing::Test {
protected:
    RecordTest() { InstallAds(); }
    ~RecordTest() override {
        engine_.reset();
        ZorvanSdk::Kernel::ResetStatics();
    }

    // A kernel whose only service is the recording ad service.
    void InstallAds() {
        ZorvanSdk::Kernel::ResetStatics();
        engine::GameObject* root = engine::GameObject::Create("Kernel");
        root->SetActive(false);
        root->AddComponent<ZorvanSdk::Kernel>();
        engine::GameObject::Create("AdsManager", root)->AddComponent<RecordingAds>()->rec = &adsCalls;
        root->SetActive(true);
    }
    // The game sees no ad service at all.
    void RemoveAds() { ZorvanSdk::Kernel::ResetStatics(); }

    engine::Engine& E() { return *engine_; }
    // A new process: new engine and shared variables; the preferences stay.
    void Restart() {
        engine_.reset();
        vars = std::make_unique<game::GameVariables>();
        engine_ = std::make_unique<engine::Engine>(std::make_unique<engine::FakeClock>());
        InstallAds();
    }

    void Write(const std::string& relPath, const std::string& text) {
        std::filesystem::create_directories((dir_ / relPath).parent_path());
        std::ofstream(dir_ / relPath, std::ios::binary) << text;
    }
    // Levels 1..n, level k with k passengers, so tests can tell the files apart.
    void WriteLevels(int n) {
        for (int k = 1; k <= n; ++k)
            Write("Levels/" + std::to_string(k) + ".json",
                  "{\"eDifficulty\":0,\"guestDatas\":[{\"eColor\":0,\"number\":" + std::to_string(k) + "}]}");
    }

    std::unique_ptr<game::GameVariables> vars = std::make_unique<game::GameVariables>();
    AdsCalls adsCalls;
    AdsCalls* ads = &adsCalls;
    ScratchAssets scratch_{"curbside_record_"};
    const std::filesystem::path& dir_ = scratch_.dir();

private:
    std::unique_ptr<engine::Engine> engine_ = std::make_unique<engine::Engine>(std::make_unique<engine::FakeClock>());
};

}  // namespace record_test
