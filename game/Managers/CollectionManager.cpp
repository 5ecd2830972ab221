/*
 * Keeps the player's list of backgrounds, unlocked and in use, beside the collection table it was
 * made from. Load() takes the table, reads the saved list or builds a first one, adds entries for
 * rows the list lacks, and saves. UseBg() and UnlockBg() then change the list in memory and write
 * it back whole. The saved list is matched to the table by position when it grows, but by theme
 * and event when an entry is changed.
 */
#include "game/Managers/CollectionManager.h"

#include "game/Managers/SOManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "sdk/Services/RemoteConfigHelper.h"

namespace game {

namespace {
bool Unlocked(const BgCollectionData& row, int level) {
    // Strictly below: a free row with levelUnlock 5 is unlocked from level 6 on, not on 5.
    return row.purchaseType == CollectionPurchaseType::Free && row.levelUnlock < level;
}
}  // namespace

std::vector<BgSaveData> CollectionManager::BgSaveDatas() {
    if (engine::PlayerPrefs::HasKey(BG_SAVE_KEY)) {
        const std::string text = engine::PlayerPrefs::GetString(BG_SAVE_KEY);
        std::string why;
        if (std::optional<std::vector<BgSaveData>> list = BgSaveDataFromJson(text, &why)) return *list;
        engine::Debug::LogError("CollectionManager: BgSaveData cannot be read (" + why + "); the first list is used");
        // Kept once, so the broken text can still be looked at after the first list replaces it.
        if (!engine::PlayerPrefs::HasKey(kCorruptKey)) engine::PlayerPrefs::SetString(kCorruptKey, text);
    }
    // Reached with no saved list and with an unreadable one. The new list is only returned here;
    // Load() stores it.
    return InitBgSaveData();
}

void CollectionManager::SetBgSaveDatas(const std::optional<std::vector<BgSaveData>>& list) {
    if (!list) {
        engine::PlayerPrefs::DeleteKey(BG_SAVE_KEY);
        return;
    }
    engine::PlayerPrefs::SetString(BG_SAVE_KEY, BgSaveDataToJson(*list));
}

std::vector<BgSaveData> CollectionManager::InitBgSaveData() {
    // Only the remote value 1 chooses night; any other, or none, means day.
    const bool night = ZorvanSdk::RemoteConfigHelper::GetValueInt(kThemeKey, 0) == 1;
    // Remembered: later launches rearrange the collection the same way.
    engine::PlayerPrefs::SetInt(kDefaultNightKey, night ? 1 : 0);
    std::vector<BgSaveData> list;
    if (!bgCollectionSO) return list;
    // Must come before the loop, which copies the rows in the order this leaves them.
    bgCollectionSO->ChangeBgDefault(night);
    const int level = currentLevel->Value();
    const BgThemeEvent used = night ? BgThemeEvent::Night : BgThemeEvent::Day;
    for (const BgCollectionData& row : bgCollectionSO->bgCollectionData)
        list.emplace_back(row.bgTheme, row.bgThemeEvent, Unlocked(row, level),
                          row.bgTheme == BgTheme::Restaurant && row.bgThemeEvent == used);
    return list;
}

void CollectionManager::Start() {
    // A Load() made before Start() is not repeated, so the list it read is kept.
    if (!loaded_) Load();
}

void CollectionManager::Load() {
    loaded_ = true;
    if (!bgCollectionSO) {
        std::shared_ptr<const BgCollectionSO> so = SOManager::GetSO<BgCollectionSO>(BgCollectionSO::kPath);
        // A copy of its own, because ChangeBgDefault() rearranges it and the shared table is
        // const. Without the asset the collection is empty.
        bgCollectionSO = std::make_shared<BgCollectionSO>(so ? *so : BgCollectionSO{});
    }
    // The default chosen with the first list, applied again in memory.
    if (engine::PlayerPrefs::HasKey(BG_SAVE_KEY) && engine::PlayerPrefs::HasKey(kDefaultNightKey))
        bgCollectionSO->ChangeBgDefault(engine::PlayerPrefs::GetInt(kDefaultNightKey) == 1);

    // On a first launch there is no saved list yet, so the block above is skipped and
    // InitBgSaveData() sets the default instead.
    bgSaveDatas = BgSaveDatas();
    const std::vector<BgCollectionData>& rows = bgCollectionSO->bgCollectionData;
    if (rows.size() < bgSaveDatas.size()) {
        engine::Debug::Log("CollectionManager: the collection has fewer rows than the saved list; the list is kept as it is");
        return;
    }
    const int level = currentLevel->Value();
    // Starts at the first row without an entry: with 3 saved and 5 rows, rows 3 and 4 are added.
    // This relies on new rows being put at the end of the table. A list just built has as many
    // entries as rows, so nothing is added and it is only saved.
    for (size_t i = bgSaveDatas.size(); i < rows.size(); ++i)
        bgSaveDatas.emplace_back(rows[i].bgTheme, rows[i].bgThemeEvent, Unlocked(rows[i], level),
                                 rows[i].bgTheme == BgTheme::Restaurant && rows[i].bgThemeEvent == BgThemeEvent::Day);
    Save();
}

void CollectionManager::Save() { SetBgSaveDatas(bgSaveDatas); }

void CollectionManager::UseBg(BgTheme theme, BgThemeEvent themeEvent) {
    // One pass marks the match and clears all others. A pair that is not in the list leaves none
    // in use, and GetUsingBg() then returns nothing.
    for (BgSaveData& d : bgSaveDatas) d.isUsing = d.bgTheme == theme && d.bgThemeEvent == themeEvent;
    Save();
}

void CollectionManager::UnlockBg(BgTheme theme, BgThemeEvent themeEvent) {
    for (BgSaveData& d : bgSaveDatas)
        if (d.bgTheme == theme && d.bgThemeEvent == themeEvent) {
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

bool CollectionManager::IsProgressRow(const BgCollectionData& d) const {
    return d.purchaseType == CollectionPurchaseType::Free && d.HasValidSpan();
}

bool CollectionManager::IsShowProgressBg(int level) const {
    if (!bgCollectionSO) return true;
    for (const BgCollectionData& d : bgCollectionSO->bgCollectionData)
        if (IsProgressRow(d) && d.levelUnlock >= level) return false;
    return true;
}

const BgCollectionData* CollectionManager::GetCurrentProgressBg(int level) const {
    if (!bgCollectionSO) return nullptr;
    // Both ends count: a span of 5 to 10 matches levels 5 and 10, and the first matching row wins.
    // The pointer goes into the collection's own vector, so it must not be kept once the
    // collection is rearranged or replaced.
    for (const BgCollectionData& d : bgCollectionSO->bgCollectionData)
        if (IsProgressRow(d) && d.levelStartUnlock <= level && level <= d.levelUnlock) return &d;
    return nullptr;
}

}  // namespace game
