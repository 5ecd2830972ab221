#include "game/Managers/LevelLoader.h"

#include <algorithm>

#include "game/Configs/GameDefine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Numbers.h"
#include "platform/engine/Resources.h"
#include "sdk/Services/DownloadLevelManager.h"

namespace game {

int LoopingRangeStart(int fileCount) {
    const int half = std::max(fileCount, 0) / 2;
    return 10 * engine::numbers::RoundHalfEvenToInt(half / 10.0);
}

int LoopingImage(int level, int fileCount) {
    const int e = LoopingRangeStart(fileCount);
    if (e > 0) return level % e + e;  // remainder keeps the sign of level: -5 -> 95
    if (fileCount <= 0) return 1;
    const int r = (level - 1) % fileCount;
    return (r < 0 ? r + fileCount : r) + 1;
}

int ResolveLevelFile(int level, int fileCount, const LevelExistsFn& exists) {
    if (exists(level)) return level;
    const int image = LoopingImage(level, fileCount);
    if (exists(image)) return image;
    for (int l = std::min(image - 1, fileCount); l >= 1; --l)
        if (exists(l)) return l;
    return 1;
}

CurLevelPlan ChooseCurLevel(int cur, int fileCount, const LevelExistsFn& exists) {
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

LevelData LevelLoader::GetLevelDefault(const std::string& levelText) {
    std::optional<int> parsed = engine::numbers::ParseInt(levelText);
    if (!parsed) engine::Debug::LogError("Level number '" + levelText + "' is not a number; level 1 is read");
    const int level = parsed && *parsed >= 2 ? *parsed : 1;
    const std::string path = std::string(kFolder) + "/" + std::to_string(level);
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Debug::LogError("Level file " + path + " is missing; the level is empty");
        return {};
    }
    if (auto parsed = ParseLevelData(*text, "Level file " + path)) return std::move(*parsed);
    engine::Debug::LogError("Level file " + path + " is unreadable; the level is empty");
    return {};
}

LevelData LevelLoader::Read(int level) const {
    const std::string name = std::to_string(level);
    if (!source_) return GetLevelDefault(name);
    return source_->GetData<LevelData>(name, &LevelLoader::GetLevelDefault);
}

void LevelLoader::LoadLevel(int level) { levelData_ = std::make_shared<LevelData>(Read(level)); }

Difficulty LevelLoader::GetLevelDiff(int level) const {
    return Read(ResolveLevelFile(level, GameDefine::MAX_LEVEL, &LevelLoader::ExistLevel)).eDifficulty;
}

CurLevelPlan LevelLoader::PlanCurLevel() const {
    return ChooseCurLevel(currentLevel_.Value(), GameDefine::MAX_LEVEL, &LevelLoader::ExistLevel);
}

}  // namespace game
