// The level reader, as the built-in files and a level pack reach it.
#include <string>
#include <vector>

#include "FuzzCommon.h"
#include "game/Objects/LevelData.h"
#include "sdk/Services/DownloadLevelManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    std::vector<std::string> lines;
    std::optional<game::LevelData> level = game::ParseLevelData(text, "fuzz", &lines);
    if (level) {
        // What is read keeps the limits, so a board built from it stays small.
        fuzz::Check(game::LevelLimitFaults(*level).empty(), "a read level breaks the limits");
        fuzz::Check(level->GuestCount() >= 0 && level->GuestCount() <= game::LevelLimits::kMaxPassengers,
                    "passenger count out of range");
        (void)game::LevelDataToJson(*level, true);
    } else {
        fuzz::Check(!lines.empty(), "a refused level gives no reason");
    }
    for (const std::string& l : lines) fuzz::Check(l.size() < 400, "an error line quotes too much");

    // The pack path reads through from_json; anything it refuses falls back.
    ZorvanSdk::DownloadLevelManager packs;
    packs.UsePack("fuzz", [&](const std::string&) { return std::optional<std::string>(text); });
    game::LevelData served = packs.GetData<game::LevelData>("1", [](const std::string&) {
        game::LevelData fallback;
        fallback.scaleFactor = -1;
        return fallback;
    });
    fuzz::Check(game::LevelLimitFaults(served).empty(), "a pack level breaks the limits");
    return 0;
}
