#pragma once
// Shared set-up of the kit's tests: a fake-clock engine, fresh in-memory
// preferences and every process-wide kit state back at start-up.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Prefs.h"
#include "sdk/ZorvanSdkSetup.h"

namespace sdktest {

// Memory preferences that count writes, and survive a simulated restart.
class CountingPrefs : public engine::IPrefsStore {
public:
    std::optional<long long> GetInt(const std::string& k) override { return inner_->GetInt(k); }
    std::optional<double> GetFloat(const std::string& k) override { return inner_->GetFloat(k); }
    std::optional<std::string> GetString(const std::string& k) override { return inner_->GetString(k); }
    bool Has(const std::string& k) override { return inner_->Has(k); }
    void SetInt(const std::string& k, long long v) override {
        ++writes[k];
        inner_->SetInt(k, v);
    }
    void SetFloat(const std::string& k, double v) override {
        ++writes[k];
        inner_->SetFloat(k, v);
    }
    void SetString(const std::string& k, const std::string& v) override {
        ++writes[k];
        inner_->SetString(k, v);
    }
    void Delete(const std::string& k) override {
        ++writes[k];
        inner_->Delete(k);
    }
    void DeleteAll() override { inner_->DeleteAll(); }

    int Writes(const std::string& k) const {
        auto it = writes.find(k);
        return it == writes.end() ? 0 : it->second;
    }
    std::map<std::string, int> writes;

private:
    std::unique_ptr<engine::IPrefsStore> inner_ = engine::MakeMemoryPrefs();
};

class SdkTest : public ::testing::Test {
protected:
    SdkTest() {
        auto store = std::make_unique<CountingPrefs>();
        prefs = store.get();
        engine::PlayerPrefs::Use(std::move(store));
        ZorvanSdk::ResetProcessState();
    }
    ~SdkTest() override {
        engine_.reset();
        ZorvanSdk::ResetProcessState();
        engine::PlayerPrefs::Use(nullptr);
    }

    engine::Engine& E() { return *engine_; }
    // A new process: a new engine and fresh kit state; the preferences stay.
    void Restart() {
        engine_.reset();
        ZorvanSdk::ResetProcessState();
        engine_ = std::make_unique<engine::Engine>(std::make_unique<engine::FakeClock>());
    }

    CountingPrefs* prefs = nullptr;
    std::unique_ptr<engine::Engine> engine_ = std::make_unique<engine::Engine>(std::make_unique<engine::FakeClock>());
};

}  // namespace sdktest
