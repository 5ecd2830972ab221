/*
 * Maps level numbers to level files and reads them, going down to a lower file when the wanted one
 * is absent or unreadable. The free functions are plain arithmetic over a file count and an
 * existence test, LevelFiles parses and remembers what it has already logged, and LevelLoader
 * joins both to the resource folder, an optional pack source and the loaded record. GetLevelDiff
 * and PlanCurLevel rely on the count that CountLevel stores, so it has to run before them.
 */
#include "game/Managers/LevelLoader.h"

#include <algorithm>

#include "game/Configs/GameDefine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Numbers.h"
#include "platform/engine/Resources.h"
#include "sdk/Services/DownloadLevelManager.h"

namespace game {

int LoopingRangeStart(int fileCount) {
    // The half is cut to a whole number before rounding to tens: 118 files give 59, then 5.9, then
    // 60. Ties go to the even ten, so 50 files give 25, then 2.5, then 20.
    const int half = std::max(fileCount, 0) / 2;
    return 10 * engine::numbers::RoundHalfEvenToInt(half / 10.0);
}

int LoopingImage(int level, int fileCount) {
    level = std::max(level, 1);
    const int e = LoopingRangeStart(fileCount);
    // With E = 60, level 120 gives 0 + 60 = 60 and level 125 gives 5 + 60 = 65.
    if (e > 0) return level % e + e;
    // Keeps the modulo below from dividing by zero.
    if (fileCount <= 0) return 1;
    // Shifted by one because files start at 1: with 5 files, level 5 stays 5 and level 6 becomes
    // 1.
    return (level - 1) % fileCount + 1;
}

int ResolveLevelFile(int level, int fileCount, const LevelExistsFn& exists) {
    level = std::max(level, 1);
    if (exists(level)) return level;
    const int image = LoopingImage(level, fileCount);
    if (exists(image)) return image;
    // With 118 files, level 119 has image 119, which is absent, so the search starts at min(118,
    // 118) = 118.
    for (int l = std::min(image - 1, fileCount); l >= 1; --l)
        if (exists(l)) return l;
    // Returned even when file 1 is absent, so a result of 1 does not prove that a file exists.
    return 1;
}

CurLevelPlan ChooseCurLevel(int cur, int fileCount, const LevelExistsFn& exists) {
    cur = std::max(cur, 1);
    // With 40 files and cur 45, realLevel is 41; that file is absent, so the plan loads 45 % 20 +
    // 20 = 25.
    const int real = exists(cur) ? cur : fileCount + 1;
    if (exists(real)) return {real, true, real};
    return {real, false, ResolveLevelFile(cur, fileCount, exists)};
}

void LevelLoader::CountLevel() {
    GameDefine::MAX_LEVEL = engine::Resources::Count(kFolder);
    if (GameDefine::MAX_LEVEL <= 0) engine::Debug::LogError("No level files in " + std::string(kFolder));
}

bool LevelLoader::ExistLevel(int level) {
    return engine::Resources::Exists(std::string(kFolder) + "/" + std::to_string(level));
}

namespace {
std::string FilePath(int level) { return std::string(LevelLoader::kFolder) + "/" + std::to_string(level); }
}  // namespace

std::optional<LevelData> LevelFiles::Read(int level) {
    const std::string path = FilePath(level);
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) return std::nullopt;
    // The hash tells whether this text was met before; changed text under the same number is
    // parsed and logged afresh.
    const size_t hash = std::hash<std::string>{}(*text);
    auto it = seen_.find(level);
    const bool known = it != seen_.end() && it->second.hash == hash;
    // Known bad text is not parsed again. Readable text is, since only its hash is kept and not
    // its record.
    if (known && !it->second.readable) return std::nullopt;
    std::vector<std::string> lines;
    std::optional<LevelData> record = ParseLevelData(*text, "Level file " + path, &lines);
    if (!known) {
        for (const std::string& l : lines) engine::Debug::LogError(l);
        seen_[level] = {hash, record.has_value(), false};
    }
    return record;
}

std::optional<LevelData> LevelFiles::ReadAtOrBelow(int level) {
    level = std::max(level, 1);
    const bool exists = LevelLoader::ExistLevel(level);
    if (exists)
        if (std::optional<LevelData> record = Read(level)) return record;
    // What replaces a broken file is said once; a missing one every time.
    bool tell = true;
    // Looked up after Read, which has just made or refreshed the entry; new text resets `told`, so
    // its replacement is announced again.
    if (auto it = seen_.find(level); exists && it != seen_.end()) {
        tell = !it->second.told;
        it->second.told = true;
    }
    const std::string what = "Level file " + FilePath(level) + (exists ? " is unreadable" : " is missing");
    // Files are numbered from 1 without gaps; a number far past them need not walk every
    // number on the way down.
    int top = level - 1;
    // The folder is counted again because MAX_LEVEL may not be set yet. With 80 files, level
    // 1000000 starts its walk at 80.
    if (top > GameDefine::MAX_LEVEL)
        top = std::min(top, std::max(GameDefine::MAX_LEVEL, engine::Resources::Count(LevelLoader::kFolder)));
    for (int l = top; l >= 1; --l) {
        if (!LevelLoader::ExistLevel(l)) continue;
        if (std::optional<LevelData> record = Read(l)) {
            if (tell) engine::Debug::LogError(what + "; level " + std::to_string(l) + " is played instead");
            return record;
        }
    }
    if (tell) engine::Debug::LogError(what + " and no level file below it can be read");
    return std::nullopt;
}

LevelData LevelLoader::GetLevelDefault(const std::string& levelText) {
    std::optional<int> parsed = engine::numbers::ParseInt(levelText);
    if (!parsed) engine::Debug::LogError("Level number '" + levelText + "' is not a number; level 1 is read");
    const int level = parsed && *parsed >= 2 ? *parsed : 1;
    // A fresh reader has no memory of earlier calls, so a bad file is logged at each call.
    LevelFiles files;
    return files.ReadAtOrBelow(level).value_or(LevelData{});
}

std::optional<LevelData> LevelLoader::Read(int level) const {
    // The source hands back a plain LevelData, so this flag carries a failed built-in read out of
    // the callback. It stays true when the callback is not called.
    bool ok = true;
    auto builtIn = [this, &ok](const std::string& name) {
        std::optional<int> n = engine::numbers::ParseInt(name);
        std::optional<LevelData> record = files_.ReadAtOrBelow(n ? *n : 1);
        ok = record.has_value();
        return record ? std::move(*record) : LevelData{};
    };
    LevelData record = source_ ? source_->GetData<LevelData>(std::to_string(level), builtIn) : builtIn(std::to_string(level));
    if (!ok) return std::nullopt;
    return record;
}

bool LevelLoader::LoadLevel(int level) {
    std::optional<LevelData> record = Read(level);
    if (!record) return false;
    // A new object is made instead of overwriting the old one, so holders of the earlier
    // shared_ptr keep their record unchanged.
    levelData_ = std::make_shared<LevelData>(std::move(*record));
    return true;
}

Difficulty LevelLoader::GetLevelDiff(int level) const {
    // The number is mapped to a file first, and the loaded record is not touched.
    std::optional<LevelData> record = Read(ResolveLevelFile(level, GameDefine::MAX_LEVEL, &LevelLoader::ExistLevel));
    return record ? record->eDifficulty : Difficulty::Normal;
}

CurLevelPlan LevelLoader::PlanCurLevel() const {
    return ChooseCurLevel(currentLevel_.Value(), GameDefine::MAX_LEVEL, &LevelLoader::ExistLevel);
}

}  // namespace game
