#pragma once
// PLACEHOLDER (seasons): the loading screen's art for one season, read from a JSON
// resource {"themeEvent": int, "bg": sprite, "logo": sprite}. The seasons' own work
// replaces this file.
#include <optional>
#include <string>

#include "game/Configs/GameConfigs.h"

namespace game {

struct SplashSO {
    BgThemeEvent themeEvent = BgThemeEvent::None;
    std::string bg;
    std::string logo;

    static std::optional<SplashSO> Parse(const std::string& text, const std::string& source);
};

}  // namespace game
