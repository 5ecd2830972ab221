#include "game/Managers/CollectionManager.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Json.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"

namespace game {

void CollectionManager::Start() {
    if (loaded_) return;
    loaded_ = true;
    bgSaveDatas = BgSaveDatas();
    const auto& rows = bgCollectionSO->bgCollectionData;
    if (rows.size() < bgSaveDatas.size()) return;
    for (size_t i = bgSaveDatas.size(); i < rows.size(); ++i)
        bgSaveDatas.push_back({rows[i].bgTheme, rows[i].bgThemeEvent,
                               rows[i].purchaseType == CollectionPurchaseType::Free && rows[i].levelUnlock < Level(),
                               rows[i].bgTheme == BgTheme::Restaurant && rows[i].bgThemeEvent == BgThemeEvent::Day});
    Save();
}

std::vector<BgSaveData> CollectionManager::BgSaveDatas() const {
    if (!engine::PlayerPrefs::HasKey(BG_SAVE_KEY)) return InitBgSaveData();
    engine::JsonParse parsed = engine::ParseJson(engine::PlayerPrefs::GetString(BG_SAVE_KEY));
    std::vector<BgSaveData> list;
    if (!parsed.ok() || !parsed.value.is_array()) {
        engine::Debug::LogWarning("CollectionManager: the stored BgSaveData is unreadable; starting afresh");
        return InitBgSaveData();
    }
    for (const auto& e : parsed.value) {
        if (!e.is_object()) continue;
        BgSaveData d;
        d.bgTheme = static_cast<BgTheme>(e.value("bgTheme", 0));
        d.bgThemeEvent = static_cast<BgThemeEvent>(e.value("bgThemeEvent", 0));
        d.isUnlocked = e.value("isUnlocked", false);
        d.isUsing = e.value("isUsing", false);
        list.push_back(d);
    }
    return list;
}

void CollectionManager::SetBgSaveDatas(const std::vector<BgSaveData>* list) {
    if (!list) {
        engine::PlayerPrefs::DeleteKey(BG_SAVE_KEY);
        return;
    }
    nlohmann::ordered_json arr = nlohmann::ordered_json::array();
    for (const BgSaveData& d : *list)
        arr.push_back({{"bgTheme", static_cast<int>(d.bgTheme)},
                       {"bgThemeEvent", static_cast<int>(d.bgThemeEvent)},
                       {"isUnlocked", d.isUnlocked},
                       {"isUsing", d.isUsing}});
    engine::PlayerPrefs::SetString(BG_SAVE_KEY, arr.dump());
}

std::vector<BgSaveData> CollectionManager::InitBgSaveData() const {
    std::vector<BgSaveData> list;
    for (const BgCollectionData& r : bgCollectionSO->bgCollectionData)
        list.push_back({r.bgTheme, r.bgThemeEvent, r.purchaseType == CollectionPurchaseType::Free && r.levelUnlock < Level(),
                        r.bgTheme == BgTheme::Restaurant && r.bgThemeEvent == BgThemeEvent::Day});
    return list;
}

void CollectionManager::Save() { SetBgSaveDatas(&bgSaveDatas); }

void CollectionManager::UseBg(BgTheme theme, BgThemeEvent event) {
    for (BgSaveData& d : bgSaveDatas) d.isUsing = d.bgTheme == theme && d.bgThemeEvent == event;
    Save();
}

void CollectionManager::UnlockBg(BgTheme theme, BgThemeEvent event) {
    for (BgSaveData& d : bgSaveDatas)
        if (d.bgTheme == theme && d.bgThemeEvent == event) {
            d.isUnlocked = true;
            Save();
            return;
        }
}

std::optional<BgSaveData> CollectionManager::GetUsingBg() const {
    for (const BgSaveData& d : bgSaveDatas)
        if (d.isUsing) return d;
    return std::nullopt;
}

}  // namespace game
