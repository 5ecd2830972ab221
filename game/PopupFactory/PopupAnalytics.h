#pragma once
// How popups report being shown, closed and how long they stayed on top. Calls go
// nowhere until the game's analytics facade installs its sink (tests install their own).
#include <functional>
#include <string>

namespace game {

class PopupAnalytics {
public:
    // openBy "auto" or "user"; action "open" or "close".
    using ShowUISink = std::function<void(const std::string& openBy, int level, const std::string& name,
                                          const std::string& screen, const std::string& placement,
                                          const std::string& action)>;
    using SpentTimeSink = std::function<void(int level, const std::string& name, const std::string& screen,
                                             const std::string& placement, float seconds)>;

    static void LogShowUI(const std::string& openBy, int level, const std::string& name, const std::string& screen,
                          const std::string& placement, const std::string& action) {
        if (showUI()) showUI()(openBy, level, name, screen, placement, action);
    }
    static void LogSpentTime(int level, const std::string& name, const std::string& screen,
                             const std::string& placement, float seconds) {
        if (spentTime()) spentTime()(level, name, screen, placement, seconds);
    }

    static void SetSinks(ShowUISink show, SpentTimeSink spent) {
        showUI() = std::move(show);
        spentTime() = std::move(spent);
    }

private:
    static ShowUISink& showUI() {
        static ShowUISink s;
        return s;
    }
    static SpentTimeSink& spentTime() {
        static SpentTimeSink s;
        return s;
    }
};

}  // namespace game
