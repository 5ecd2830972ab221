/*
 * One process-wide bridge sits in a function-local static: Get() fills the empty slot on demand
 * and Use() replaces its content.
 */
#include "game/Managers/AdsBridge.h"

#include "platform/engine/Prefs.h"

namespace game {

bool PrefsAdsBridge::IsNoAds() { return engine::PlayerPrefs::GetInt(kNoAdsKey, 0) == 1; }
void PrefsAdsBridge::EnableNoAds() { engine::PlayerPrefs::SetInt(kNoAdsKey, 1); }
void PrefsAdsBridge::DisableNoAds() { engine::PlayerPrefs::SetInt(kNoAdsKey, 0); }

namespace {
std::unique_ptr<IAdsBridge>& Slot() {
    static std::unique_ptr<IAdsBridge> bridge;
    return bridge;
}
}  // namespace

IAdsBridge& AdsBridge::Get() {
    auto& s = Slot();
    if (!s) s = std::make_unique<PrefsAdsBridge>();
    return *s;
}

// The old bridge is destroyed here, so a reference from an earlier Get() must not be kept across
// this call.
void AdsBridge::Use(std::unique_ptr<IAdsBridge> bridge) { Slot() = std::move(bridge); }

}  // namespace game
