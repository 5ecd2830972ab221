/*
 * Reads one season's loading screen art from JSON text; only a text that is not an object gives
 * nullopt, since the results of the three field reads are ignored.
 */
#include "game/SO/SplashSO.h"

#include <nlohmann/json.hpp>

#include "game/Utils/JsonFields.h"
#include "platform/engine/Json.h"

namespace game {

std::optional<SplashSO> SplashSO::Parse(const std::string& text, const std::string& source) {
    const JsonFields f(source);
    nlohmann::json j = engine::ParseJson(text).value;
    if (j.is_discarded() || !j.is_object()) {
        f.Error("", "not a JSON object");
        return std::nullopt;
    }
    SplashSO so;
    f.Enum(j, "themeEvent", so.themeEvent, "");
    f.String(j, "bg", so.bg, "");
    f.String(j, "logo", so.logo, "");
    return so;
}

}  // namespace game
