/*
 * Turns a command line into a running engine: options are parsed into plain fields, Init builds
 * the pieces from them, and Run steps the engine until it is asked to quit or the frame count is
 * reached. Init's order matters: the asset root is settled before SDL starts, and the render
 * device exists before the render system, text measurer and GUI backend that use it. A windowed
 * run pumps SDL events into the engine and UI, steps, then paces itself. A headless run skips
 * events and pacing and moves a fake clock instead. The destructor takes the pieces down in a
 * fixed order, with SDL last.
 */
#include "platform/engine/App.h"

#include "platform/engine/Camera.h"
#include "platform/engine/ui/Gui.h"
#include "platform/engine/ui/ImGuiBackend.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/UiSystem.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "platform/engine/Audio.h"
#include "platform/engine/DataDir.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Render.h"
#include "platform/engine/Resources.h"
#include "platform/services/DeviceInfo.h"

namespace engine {

// ---- options ----

AppOptions::AppOptions() {
    AddFlag("--headless", "no window: software drawing, fake clock at 1/60 s a frame", [this] { headless = true; });
    AddInt("--frames", "N", "run N frames, then quit", &frames, 1);
    // Only the help text names the default; dataDir stays empty when the option is not given.
    AddString("--data-dir", "DIR", "where preferences and caches live (default: " + DataDir::Default().string() + ")",
              &dataDir);
    AddValue("--assets", "DIR",
             "game data folder (default: assets/ next to the program, else " + std::string(CURBSIDE_ASSETS_DIR) + ")",
             [this](const std::string& v, std::string& err) {
                 // With the error_code overload, a path that cannot be examined counts as no
                 // directory instead of throwing.
                 std::error_code ec;
                 if (!std::filesystem::is_directory(v, ec)) {
                     err = "--assets: not a directory: " + v;
                     return false;
                 }
                 assetsDir = v;
                 return true;
             });
    AddString("--screenshot", "FILE", "write a PNG of the last frame", &screenshot);
    // The handler does nothing because Parse recognises --help by name; it is registered so that
    // Find accepts it and Usage lists it.
    AddFlag("--help", "show this help", [] {});
}

// onSet must hold a function: Parse tells a flag from a value option by whether onFlag is set.
// Returns false, changing nothing, when the name is taken.
bool AppOptions::AddFlag(const std::string& name, const std::string& help, std::function<void()> onSet) {
    if (Find(name)) return false;
    options_.push_back({name, "", help, std::move(onSet), nullptr});
    return true;
}

bool AppOptions::AddValue(const std::string& name, const std::string& valueName, const std::string& help,
                          ValueFn onValue) {
    if (Find(name)) return false;
    // A value option never has an empty valueName, so Usage can take an empty one as the mark of a
    // flag.
    options_.push_back({name, valueName.empty() ? "VALUE" : valueName, help, nullptr, std::move(onValue)});
    return true;
}

// The target is written only when the whole value passes, and it must outlive the options. With
// min 1, "--frames 0" leaves it alone and reports "--frames: expected an integer >= 1, got '0'".
bool AppOptions::AddInt(const std::string& name, const std::string& valueName, const std::string& help, int* target,
                        int min, int max) {
    return AddValue(name, valueName, help, [name, target, min, max](const std::string& v, std::string& err) {
        int n = 0;
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        // from_chars stops at the first character it cannot use, so "12x" is caught by the end
        // check, and a number too large for int by ec.
        if (ec != std::errc() || end != v.data() + v.size() || n < min || n > max) {
            err = name + ": expected an integer";
            if (min != INT_MIN) err += " >= " + std::to_string(min);
            if (max != INT_MAX) err += " <= " + std::to_string(max);
            err += ", got '" + v + "'";
            return false;
        }
        *target = n;
        return true;
    });
}

bool AppOptions::AddString(const std::string& name, const std::string& valueName, const std::string& help,
                           std::string* target) {
    return AddValue(name, valueName, help, [name, target](const std::string& v, std::string& err) {
        // Refusing an empty value keeps "--screenshot=" from passing silently as if no screenshot
        // had been asked for.
        if (v.empty()) {
            err = name + ": empty value";
            return false;
        }
        *target = v;
        return true;
    });
}

// The pointer leads into options_, so it holds only until another option is added.
const AppOptions::Option* AppOptions::Find(const std::string& name) const {
    for (const auto& o : options_)
        if (o.name == name) return &o;
    return nullptr;
}

// Handlers run as their options are met, so those before a bad argument have already taken effect
// when Error is returned, and a repeated option keeps its last value. Help is reported only after
// the whole line has parsed, so a later error wins over it.
AppOptions::Result AppOptions::Parse(int argc, const char* const* argv) {
    error_.clear();
    bool help = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string name = arg, value;
        bool inlineValue = false;
        // Only the first '=' splits: "--data-dir=a=b" gives the value "a=b". An argument without
        // leading dashes is looked up whole.
        if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            inlineValue = true;
        }
        const Option* o = Find(name);
        if (!o) {
            error_ = "unknown option: " + arg;
            return Result::Error;
        }
        if (name == "--help") help = true;
        if (o->onFlag) {
            if (inlineValue) {
                error_ = name + " takes no value";
                return Result::Error;
            }
            o->onFlag();
            continue;
        }
        if (!inlineValue) {
            if (i + 1 >= argc) {
                error_ = name + ": missing " + o->valueName;
                return Result::Error;
            }
            // The next argument is taken whatever it looks like, which lets a negative number
            // through as a value.
            value = argv[++i];
        }
        if (!o->onValue(value, error_)) {
            // A handler may refuse a value without a message; the caller still gets one.
            if (error_.empty()) error_ = name + ": bad value '" + value + "'";
            return Result::Error;
        }
    }
    return help ? Result::Help : Result::Run;
}

std::string AppOptions::Usage(const std::string& program) const {
    std::string out = "usage: " + program + " [options]\n";
    // The width is that of the longest name plus value name. "--screenshot FILE" takes 17 columns,
    // so if it is the longest, "--frames N" with 10 is padded by 9 spaces, which include the gap
    // of two.
    size_t width = 0;
    for (const auto& o : options_) width = std::max(width, o.name.size() + (o.valueName.empty() ? 0 : o.valueName.size() + 1));
    for (const auto& o : options_) {
        std::string left = o.name + (o.valueName.empty() ? "" : " " + o.valueName);
        out += "  " + left + std::string(width - left.size() + 2, ' ') + o.help + "\n";
    }
    return out;
}

// ---- events ----

void DispatchSdlEvent(const SDL_Event& ev, Engine& engine, AppEventState& state) {
    switch (ev.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Other mouse buttons are dropped here, so the engine sees a single pointer.
            if (ev.button.button != SDL_BUTTON_LEFT) break;
            Input::Inject({ev.type == SDL_MOUSEBUTTONDOWN ? PointerEventKind::Down : PointerEventKind::Up,
                           {static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)}});
            break;
        case SDL_MOUSEMOTION:
            Input::Inject({PointerEventKind::Move, {static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)}});
            break;
        case SDL_MOUSEWHEEL: {
            // preciseY is the fractional scroll amount; when it is zero the whole-step count is
            // used.
            float w = ev.wheel.preciseY != 0 ? ev.wheel.preciseY : static_cast<float>(ev.wheel.y);
            // SDL reports a flipped wheel with its sign reversed; negating gives both kinds the
            // same direction.
            if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) w = -w;
            Input::Inject({PointerEventKind::Wheel, Input::mousePosition(), w});
            break;
        }
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: engine.SendApplicationFocus(true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: engine.SendApplicationFocus(false); break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    // The flag pairs the calls: one pause per minimise, one resume after it. SDL
                    // also sends RESTORED when a maximised window returns to normal size, and that
                    // must not resume an engine that was never paused.
                    if (!state.minimized) {
                        state.minimized = true;
                        engine.SendApplicationPause(true);
                    }
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    if (state.minimized) {
                        state.minimized = false;
                        engine.SendApplicationPause(false);
                    }
                    break;
                default: break;
            }
            break;
        case SDL_QUIT: engine.Quit(); break;
        default: break;
    }
}

// ---- runner ----

AppRunner::AppRunner(const AppOptions& options) : options_(options) {}

AppRunner::~AppRunner() {
    // Gui was given a raw pointer to the backend, so it is cleared before imgui_ goes. The engine
    // likewise has raw pointers to both systems and must go before them; the members' own
    // destruction order would free guiSystem_ first.
    if (engine_) gui::Gui::SetBackend(nullptr);
    engine_.reset();  // components first; they may still talk to audio
    guiSystem_.reset();
    imgui_.reset();
    renderSystem_.reset();
    device_.reset();
    Audio::UseBackend(nullptr);  // closes the device before SDL goes
    if (sdlInit_) SDL_Quit();
}

std::vector<std::string> AppRunner::AssetCandidates(const std::string& assetsOption) {
    // A folder given by hand has no fallback, so a wrong one is reported rather than hidden by
    // another that works.
    if (!assetsOption.empty()) return {assetsOption};
    std::vector<std::string> out;
    std::error_code ec;
    // The link names the running program on Linux, whatever the working directory: /opt/game/run
    // gives /opt/game/assets. If it cannot be read, this candidate is left out.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) out.push_back((exe.parent_path() / "assets").string());
    out.push_back(CURBSIDE_ASSETS_DIR);
    return out;
}

std::optional<std::string> AppRunner::FindAssets(const std::vector<std::string>& candidates,
                                                 const std::vector<std::string>& required, std::string& error) {
    // Resources::Exists looks under the current root, so each candidate is made the root for its
    // check and the saved one put back. The caller decides whether to adopt the result. With
    // nothing required, the first existing folder wins.
    const std::string saved = Resources::Root();
    std::string firstMissing;
    for (const std::string& dir : candidates) {
        std::error_code ec;
        if (!std::filesystem::is_directory(dir, ec)) continue;
        Resources::SetRoot(dir);
        std::string missing;
        for (const std::string& r : required)
            if (!Resources::Exists(r)) missing += (missing.empty() ? "" : ", ") + r;
        Resources::SetRoot(saved);
        if (missing.empty()) return dir;
        // Only the first incomplete folder is reported, with everything it lacks; the list of
        // places tried is used when no candidate was a folder at all.
        if (firstMissing.empty()) firstMissing = dir + " lacks " + missing;
    }
    std::string tried;
    for (const std::string& dir : candidates) tried += (tried.empty() ? "" : ", ") + dir;
    error = firstMissing.empty() ? "assets: no game data folder (looked in " + tried + "); give --assets DIR"
                                 : "assets: " + firstMissing + "; give --assets DIR with the game's data";
    return std::nullopt;
}

bool AppRunner::Init(const std::string& title) {
    // General failures keep this code; those caused by the setup overwrite it before returning.
    initFailure_ = 1;
    std::string assetError;
    std::optional<std::string> assets = FindAssets(AssetCandidates(options_.assetsDir), requiredAssets_, assetError);
    if (!assets) {
        Debug::LogError(assetError);
        initFailure_ = AppOptions::kExitUsage;
        return false;
    }
    Resources::SetRoot(*assets);
    // With 0 SDL starts no subsystem; a headless run never polls events.
    if (SDL_Init(options_.headless ? 0 : SDL_INIT_EVENTS) != 0) {
        Debug::LogError(std::string("app: SDL init failed: ") + SDL_GetError());
        return false;
    }
    sdlInit_ = true;
    if (options_.headless) {
        // Frames step by a fixed delta, but dates saved in the record are today's.
        engine_ = std::make_unique<Engine>(std::make_unique<FakeClock>(RealClock().UtcNowMs()));
        device_ = RenderDevice::CreateHeadless();
    } else {
        engine_ = std::make_unique<Engine>(std::make_unique<RealClock>());
        std::string noDisplay;
        device_ = RenderDevice::OpenWindow(title, &noDisplay);
        // A filled noDisplay tells a missing display, which the user can remedy, from any other
        // failure to open the window.
        if (!device_ && !noDisplay.empty()) {
            Debug::LogError("no display to open a window on (" + noDisplay + "); --headless runs without one");
            initFailure_ = AppOptions::kExitUsage;
        } else if (!device_) {
            Debug::LogError("app: no window could be opened; --headless runs without one");
        }
    }
    if (!device_) return false;
    if (!options_.headless) {
        // The tools that scale to the display read its density and refresh rate.
        SDL_Window* w = device_->window();
        // SDL returns a negative index on failure, and the first display stands in. A density or
        // rate that cannot be read leaves DeviceInfo as it was.
        const int display = w ? SDL_GetWindowDisplayIndex(w) : 0;
        float ddpi = 0;
        if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &ddpi, nullptr, nullptr) == 0) services::DeviceInfo::SetScreenDpi(ddpi);
        SDL_DisplayMode mode{};
        if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0) services::DeviceInfo::SetRefreshRate(mode.refresh_rate);
    }
    renderSystem_ = std::make_unique<RenderSystem>(device_.get());
    engine_->AddSystem(renderSystem_.get());
    renderSystem_->SetDrawOnlyCaptured(options_.headless);
    renderSystem_->SetSkipUnchangedFrames(!options_.headless);

    // The canvas measures text with the font it is drawn in, and shares the board camera's world.
    ui::UiSystem& uiSystem = ui::UiSystem::Get();
    // The measurer keeps this raw pointer into device_, so it may be called only while the device
    // lives.
    SdlDrawTarget* target = &device_->target();
    uiSystem.SetTextMeasure(
        [target](const std::string& text, float size, bool bold) { return target->MeasureText(text, size, bold); });
    uiSystem.SetWorldScreenMapping(
        [](Vec2 world) {
            // The camera is looked up on each call, so a change of main camera is followed.
            // Without one, only y is flipped: at a screen height of 960, (100, 200) maps to (100,
            // 760), and the reverse mapping brings it back.
            if (Camera* cam = Camera::main()) return cam->WorldToScreen({world.x, world.y, 0});
            return Vec2{world.x, static_cast<float>(Camera::screenHeight()) - world.y};
        },
        [](Vec2 screen) {
            if (Camera* cam = Camera::main()) {
                Vec3 w = cam->ScreenToWorld(screen);
                return Vec2{w.x, w.y};
            }
            return Vec2{screen.x, static_cast<float>(Camera::screenHeight()) - screen.y};
        });

    if (!options_.headless) {
        imgui_ = std::make_unique<gui::ImGuiBackend>();
        // A GUI that fails to start does not fail Init. imgui_ is cleared so that PumpEvents
        // passes every event on, and the backend is published only once it works.
        if (imgui_->Init(device_->window(), device_->renderer())) {
            guiSystem_ = std::make_unique<gui::GuiSystem>();
            guiSystem_->backend = imgui_.get();
            engine_->AddSystem(guiSystem_.get());
            gui::Gui::SetBackend(imgui_.get());
        } else {
            imgui_.reset();
        }
    }
    // A missing sound device does not fail Init either, since the SDL backend then runs silently.
    if (options_.headless)
        Audio::UseBackend(std::make_unique<RecordingAudioBackend>());
    else
        Audio::UseBackend(std::make_unique<SdlAudioBackend>());
    return true;
}

void AppRunner::PumpEvents() {
    if (options_.headless) return;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        // The window may have lost what it showed: the next frame draws, changed or not.
        if ((ev.type == SDL_WINDOWEVENT &&
             (ev.window.event == SDL_WINDOWEVENT_EXPOSED || ev.window.event == SDL_WINDOWEVENT_SHOWN ||
              ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || ev.window.event == SDL_WINDOWEVENT_RESTORED)) ||
            ev.type == SDL_RENDER_TARGETS_RESET || ev.type == SDL_RENDER_DEVICE_RESET)
            renderSystem_->InvalidateFrame();
        // Debug panels drawn by the immediate-mode GUI take the pointer first.
        if (imgui_ && imgui_->ProcessEvent(ev)) continue;
        // An event the GUI took reaches neither this switch nor DispatchSdlEvent. The others go
        // through both: text and keys are handled here, pointer, window and quit events there.
        switch (ev.type) {
            case SDL_TEXTINPUT: ui::UiSystem::InjectText(ev.text.text); break;
            case SDL_KEYDOWN:
                if (ev.key.keysym.sym == SDLK_BACKSPACE) ui::UiSystem::InjectKey(ui::Key::Backspace);
                if (ev.key.keysym.sym == SDLK_RETURN || ev.key.keysym.sym == SDLK_KP_ENTER)
                    ui::UiSystem::InjectKey(ui::Key::Enter);
                if (ev.key.keysym.sym == SDLK_ESCAPE) ui::UiSystem::InjectKey(ui::Key::Escape);
                // Function keys count once per press, while Backspace, Enter and Escape above also
                // act on the repeats of a held key.
                if (ev.key.repeat == 0) {
                    if (ev.key.keysym.sym == SDLK_F1) Input::InjectKeyDown(KeyCode::F1);
                    if (ev.key.keysym.sym == SDLK_F2) Input::InjectKeyDown(KeyCode::F2);
                    if (ev.key.keysym.sym == SDLK_F3) Input::InjectKeyDown(KeyCode::F3);
                    if (ev.key.keysym.sym == SDLK_F4) Input::InjectKeyDown(KeyCode::F4);
                }
                break;
            default: break;
        }
        DispatchSdlEvent(ev, *engine_, events_);
    }
}

// Waits until the next frame is due. nextFrame is a deadline in clock seconds that the caller
// keeps between calls; the settings are read anew each time, so the game can change its rate while
// running.
void AppRunner::Limit(double& nextFrame) {
    const AppSettings& s = engine_->settings();
    bool vsync = s.vSyncCount > 0;
    device_->SetVSync(vsync);
    double now = engine_->clock().Now();
    // A skipped frame presents nothing and so never waits for the display; without the second test
    // the loop would spin at full speed.
    if (vsync && !renderSystem_->lastFrameSkipped()) {  // the swap paces us
        nextFrame = now;
        return;
    }
    int fps = s.targetFrameRate > 0 ? s.targetFrameRate : 60;
    // Adding to the old deadline rather than to now keeps the average rate, although the delay is
    // cut to whole milliseconds: 11.67 ms left sleeps 11, and the next wait makes up the rest.
    nextFrame += 1.0 / fps;
    if (nextFrame > now) {
        // Being late by up to a quarter of a second is made good by frames that do not sleep.
        SDL_Delay(static_cast<Uint32>((nextFrame - now) * 1000.0));
    } else if (now - nextFrame > 0.25) {
        nextFrame = now;  // after a long stall, don't race to catch up
    }
}

int AppRunner::Run() {
    if (!engine_) return 1;
    const bool limited = options_.frames > 0;
    double nextFrame = engine_->clock().Now();
    while (!engine_->quitRequested()) {
        // framesRun_ belongs to the runner, not to this call, so frames from an earlier Run count
        // towards the limit.
        if (limited && framesRun_ >= options_.frames) {
            engine_->Quit();
            break;
        }
        PumpEvents();
        // A quit that came in with the events ends the run before another frame is stepped.
        if (engine_->quitRequested()) break;
        // The capture must be requested before the step that draws it: with --frames 3 that is
        // when framesRun_ is 2.
        if (limited && framesRun_ + 1 == options_.frames && !options_.screenshot.empty())
            renderSystem_->RequestCapture();
        // Moving the clock before the step gives the frame its 1/60 s, so 120 headless frames
        // cover two seconds of game time however long they really take.
        if (FakeClock* fc = engine_->fakeClock()) fc->Advance(kHeadlessDelta);
        engine_->Step();
        ++framesRun_;
        if (!options_.headless) Limit(nextFrame);
    }
    if (!options_.screenshot.empty()) {
        // Only a run that lasted its frame count captured its last frame on the way;
        // a quit from the game or the window draws the frame it ended on now.
        if (!(limited && framesRun_ == options_.frames && renderSystem_->HasCapture())) {
            renderSystem_->RequestCapture();
            renderSystem_->OnDraw();
        }
        // A screenshot that cannot be saved makes the exit code 1, even if the run itself went
        // well.
        if (!renderSystem_->SaveCapture(options_.screenshot)) return 1;
    }
    return 0;
}

}  // namespace engine
