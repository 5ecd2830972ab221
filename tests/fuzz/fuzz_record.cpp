// The stored player record.
#include <string>

#include "FuzzCommon.h"
#include "game/Configs/PlayerData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string why;
    std::optional<game::PlayerData> record = game::PlayerData::FromJson(fuzz::Text(data, size), &why);
    if (!record) {
        // A refusal must explain itself, and the bound keeps the reason from quoting a whole large
        // input.
        fuzz::Check(!why.empty() && why.size() < 400, "a refused record gives no short reason");
        return 0;
    }
    // What the game writes back must read again, the same.
    const std::string written = record->ToJson();
    std::optional<game::PlayerData> again = game::PlayerData::FromJson(written, &why);
    // Aborts on an empty result, so the next line can dereference it.
    fuzz::Check(again.has_value(), "a written record does not read back");
    // Compares the two written texts, not the raw input, which may be laid out differently.
    fuzz::Check(again->ToJson() == written, "a written record reads back different");
    return 0;
}
