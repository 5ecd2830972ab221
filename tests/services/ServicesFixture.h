#pragma once
// Shared set-up of the outside-services tests: the kit's fixture, a kernel object as
// the game builds it, a scratch folder for the stand-ins' own files, and short
// readers of the analytics records and the console.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../sdk/SdkFixture.h"
#include "platform/engine/Log.h"
#include "platform/services/Analytics.h"
#include "platform/services/RemoteConfigClient.h"
#include "platform/services/StandIns.h"
#include "sdk/Kernel.h"
#include "sdk/Services/FireBaseController.h"
#include "sdk/Services/SharedRemoteConfigController.h"
#include "sdk/ZorvanSdkSetup.h"

namespace servicestest {

class ServicesTest : public sdktest::SdkTest {
protected:
    ~ServicesTest() override {
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }

    // A folder for the stand-ins' files that survives Restart().
    const std::filesystem::path& Folder() {
        if (folder_.empty()) {
            std::string tmpl = (std::filesystem::temp_directory_path() / "curbside-services-XXXXXX").string();
            if (mkdtemp(tmpl.data())) folder_ = tmpl;
        }
        return folder_;
    }
    // A new process that keeps its preferences and the stand-ins' files.
    void RestartKeepingFiles() {
        kernelRoot = nullptr;
        Restart();
        ZorvanSdk::UseDataFolder(Folder());
    }

    ZorvanSdk::Kernel* BuildKernel() {
        kernelRoot = ZorvanSdk::CreateKernelObject();
        return kernelRoot->GetComponent<ZorvanSdk::Kernel>();
    }
    ZorvanSdk::RemoteConfigController* Remote() {
        if (!kernelRoot) BuildKernel();
        return kernelRoot->GetComponentInChildren<ZorvanSdk::RemoteConfigController>();
    }
    ZorvanSdk::FireBaseController* Fire() {
        if (!kernelRoot) BuildKernel();
        return kernelRoot->GetComponentInChildren<ZorvanSdk::FireBaseController>();
    }
    static services::LocalRemoteConfigClient& Client() { return *services::RemoteConfig::Local(); }

    static int Events(const std::string& name, const std::string& client = "") {
        int n = 0;
        for (const auto& r : services::Analytics::Recorder()->Records())
            if (r.kind == services::AnalyticsRecord::Kind::Event && r.name == name && (client.empty() || r.client == client))
                ++n;
        return n;
    }
    static std::vector<std::string> Texts(const engine::LogCapture& cap) {
        std::vector<std::string> out;
        for (const auto& l : cap.Lines()) out.push_back(l.text);
        return out;
    }

    engine::GameObject* kernelRoot = nullptr;

private:
    std::filesystem::path folder_;
};

}  // namespace servicestest
