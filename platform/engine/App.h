#pragma once
// The desktop runner: command line, window (or headless surface), the SDL event
// pump feeding Input and the application hooks, the frame limiter and screenshots.
#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

union SDL_Event;

namespace engine {
namespace gui {
class ImGuiBackend;
class GuiSystem;
}  // namespace gui

class RenderDevice;
class RenderSystem;

// Command-line options. The built-ins are registered by the constructor; other
// modules add theirs before Parse(). Anything not registered is an error.
class AppOptions {
public:
    AppOptions();
    AppOptions(const AppOptions&) = delete;  // handlers point into this object
    AppOptions& operator=(const AppOptions&) = delete;

    using ValueFn = std::function<bool(const std::string& value, std::string& error)>;
    // name includes the dashes ("--level"). Registering a name twice keeps the first.
    bool AddFlag(const std::string& name, const std::string& help, std::function<void()> onSet);
    bool AddValue(const std::string& name, const std::string& valueName, const std::string& help, ValueFn onValue);
    bool AddInt(const std::string& name, const std::string& valueName, const std::string& help, int* target,
                int min = INT_MIN, int max = INT_MAX);
    bool AddString(const std::string& name, const std::string& valueName, const std::string& help, std::string* target);

    enum class Result { Run, Help, Error };
    // Accepts "--name value" and "--name=value".
    Result Parse(int argc, const char* const* argv);
    const std::string& error() const { return error_; }
    std::string Usage(const std::string& program) const;

    bool headless = false;
    int frames = 0;  // 0: until quit
    std::string dataDir;
    std::string assetsDir;
    std::string screenshot;

    static constexpr int kExitUsage = 2;

private:
    struct Option {
        std::string name, valueName, help;
        std::function<void()> onFlag;
        ValueFn onValue;
    };
    const Option* Find(const std::string& name) const;
    std::vector<Option> options_;
    std::string error_;
};

// Window state the pump needs between events.
struct AppEventState {
    bool minimized = false;
};

// One SDL event into the engine: pointer events (already in the 540x960 logical
// space; SDL maps them through the letterbox) go to Input, focus to
// SendApplicationFocus, minimise/restore to SendApplicationPause, quit to Quit.
void DispatchSdlEvent(const SDL_Event& ev, Engine& engine, AppEventState& state);

class AppRunner {
public:
    // options must outlive the runner.
    explicit AppRunner(const AppOptions& options);
    ~AppRunner();
    AppRunner(const AppRunner&) = delete;
    AppRunner& operator=(const AppRunner&) = delete;

    // Resources the program cannot start without ("Levels/1"): Init refuses an
    // asset root that lacks one.
    void RequireAssets(std::vector<std::string> paths) { requiredAssets_ = std::move(paths); }

    // The asset root, the engine (fake clock headless, real clock windowed), the
    // render device and audio. False (one line logged) when the game cannot run;
    // then initFailureCode() is 2 when the setup is at fault (no display, no
    // assets) and 1 otherwise.
    bool Init(const std::string& title = "Curbside");
    int initFailureCode() const { return initFailure_; }

    // The first candidate folder holding every required resource, else nullopt
    // and one line saying what is missing where.
    static std::optional<std::string> FindAssets(const std::vector<std::string>& candidates,
                                                 const std::vector<std::string>& required, std::string& error);
    // Where assets are looked for: --assets alone when given, else the folder
    // next to the executable, then the source tree's.
    static std::vector<std::string> AssetCandidates(const std::string& assetsOption);
    Engine& engine() { return *engine_; }
    RenderSystem& renderSystem() { return *renderSystem_; }
    RenderDevice& device() { return *device_; }

    // Runs until quit or the frame count; then writes the screenshot of the frame
    // the run ended on, however it ended (drawn then if it was not). Exit code.
    int Run();
    int64_t framesRun() const { return framesRun_; }

    static constexpr double kHeadlessDelta = 1.0 / 60.0;

private:
    void PumpEvents();
    void Limit(double& nextFrame);

    const AppOptions& options_;
    std::vector<std::string> requiredAssets_;
    int initFailure_ = 1;
    bool sdlInit_ = false;
    std::unique_ptr<RenderDevice> device_;
    std::unique_ptr<RenderSystem> renderSystem_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<gui::ImGuiBackend> imgui_;
    std::unique_ptr<gui::GuiSystem> guiSystem_;
    AppEventState events_;
    int64_t framesRun_ = 0;
};

}  // namespace engine
