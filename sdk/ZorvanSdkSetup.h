#pragma once
// Building the kit into a program.
#include <filesystem>
#include <functional>
#include <string>

#include "platform/engine/Object.h"

namespace ZorvanSdk {

// The kernel object of the first scene: a root "Kernel" kept across scene changes,
// with the Firebase service (and its remote-configuration component holding the
// kit's default table), the attribution service (its keys from the services
// settings) and the Facebook service as children. `addServices` adds further service objects
// under the root before the kernel wakes, so they are registered with it. The kit's
// overlay canvas (no-internet panel, force update) is made beside it.
engine::GameObject* CreateKernelObject(const std::function<void(engine::GameObject* root)>& addServices = {});

// The --remote-config option: serve remote values from this JSON file instead of
// assets/remote/defaults.json. False (after an error line) when it cannot be read.
bool UseRemoteConfigFile(const std::string& path);

// The --services option: deployment settings and the stand-ins' outcomes. False
// (after an error line) when the file cannot be used; the built-in defaults apply.
bool UseServicesFile(const std::string& path);
// The backend's host and pinned key from the services settings.
void UseBackendSettings();

// The folder where the outside clients' stand-ins keep their own files (the data
// folder). Set it before UseRemoteConfigFile: the remote client is made afresh.
void UseDataFolder(const std::filesystem::path& folder);

// Every process-wide flag, list and registration of the kit and its stand-ins back
// to the start-up state (between tests).
void ResetProcessState();

}  // namespace ZorvanSdk
