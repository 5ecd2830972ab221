#pragma once
// Level loading: the built-in level files "Levels/<n>", the level-pack source in
// front of them, and the looping range that maps level numbers past the last file
// back into the upper half of the files.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "game/Objects/LevelData.h"
#include "platform/engine/Events.h"

namespace ZorvanSdk {
class DownloadLevelManager;
}

namespace game {

using LevelExistsFn = std::function<bool(int level)>;

// First level E of the looping range: 10 x (floor(count / 2) / 10, halves to even).
// 0 for fewer than 12 files.
int LoopingRangeStart(int fileCount);

// One mapping step: (level mod E) + E, a number in E .. 2E-1. With fewer than 12
// files (E = 0) every file is in the range and levels wrap over 1 .. count. A level
// below 1 maps as level 1.
int LoopingImage(int level, int fileCount);

// The file a level number plays (below 1: as level 1): the level itself when its file
// exists, else its image. Some file counts give images past the last file (118 files: 119); those
// fall back to the nearest existing file below the image, so this always ends.
int ResolveLevelFile(int level, int fileCount, const LevelExistsFn& exists);

// Which file a level start loads for the current level `cur` (below 1: as level 1).
struct CurLevelPlan {
    int realLevel;    // cur when its file exists, else count + 1
    bool builtIn;     // realLevel has a file: it is loaded as is
    int fileLevel;    // the file to load: realLevel, or the looping image of cur
};
CurLevelPlan ChooseCurLevel(int cur, int fileCount, const LevelExistsFn& exists);

// Reads built-in level files. A file that is missing, not a level, or past the level
// limits is passed over for the nearest readable file below it. What a file's reader
// complains about is logged the first time this reader meets that file's text.
class LevelFiles {
public:
    // The record of file `level`, else of the nearest readable file below it; nullopt
    // (logged) when none down to file 1 can be read.
    std::optional<LevelData> ReadAtOrBelow(int level);

private:
    // nullopt when missing or unreadable.
    std::optional<LevelData> Read(int level);

    struct Seen {
        size_t hash;    // of the text its lines were logged for
        bool readable;
        bool told;      // what plays instead of it was said
    };
    std::map<int, Seen> seen_;
};

class LevelLoader {
public:
    static constexpr const char* kFolder = "Levels";

    explicit LevelLoader(const engine::IntVar& currentLevel) : currentLevel_(currentLevel) {}

    // The level-pack service asked first; null loads built-in files only.
    void SetLevelSource(ZorvanSdk::DownloadLevelManager* source) { source_ = source; }

    // GameDefine::MAX_LEVEL = number of files in "Levels".
    static void CountLevel();
    // A built-in file "Levels/<level>" exists (packs are not consulted).
    static bool ExistLevel(int level);
    // Built-in file of a level number given as text; below 2 reads level 1. A file that
    // is missing or unreadable gives the nearest readable one below it; an empty record
    // (with an error line) when there is none.
    static LevelData GetLevelDefault(const std::string& levelText);

    // Replaces the loaded record with file `level`, pack first (built-in files as
    // GetLevelDefault reads them). False, and the record left as it was, when neither
    // the pack nor any built-in file at or below `level` can be read.
    bool LoadLevel(int level);
    // Difficulty of the file `level` plays, read for this answer only.
    Difficulty GetLevelDiff(int level) const;
    Difficulty GetCurrentLevelDiff() const { return GetLevelDiff(currentLevel_.Value()); }
    // Passengers of the loaded record.
    int GetCurrentLevelGuests() const { return levelData_->GuestCount(); }
    // The mapping a level start uses for `currentLevel`, over the built-in files.
    CurLevelPlan PlanCurLevel() const;

    // The loaded record: an empty one until the first load, replaced at each load.
    const std::shared_ptr<LevelData>& levelData() const { return levelData_; }

private:
    std::optional<LevelData> Read(int level) const;

    const engine::IntVar& currentLevel_;
    mutable LevelFiles files_;
    ZorvanSdk::DownloadLevelManager* source_ = nullptr;
    std::shared_ptr<LevelData> levelData_ = std::make_shared<LevelData>();
};

}  // namespace game
