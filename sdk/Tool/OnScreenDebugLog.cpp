/*
 * Keeps the list of analytics lines and draws two consoles, one for that list and one for the
 * entries UIDebugLog stores. Log puts a line in the shared deque and bumps a version number; OnGUI
 * compares that number with the one it last drew and rebuilds its joined text when they differ.
 * The logger console does the same with UIDebugLog's own version. Each console type has one weak
 * slot, filled in OnCreate, through which the static calls find the current console.
 */
#include "sdk/Tool/OnScreenDebugLog.h"

#include "sdk/Services/FireBaseController.h"
#include "sdk/Services/UIDebugLog.h"
#include "sdk/tracking_module/ZorvanLogEvents.h"

namespace ZorvanSdk {

namespace gui = engine::gui;

namespace {
constexpr const char* kNoInstance = "Please set a Instance";
constexpr size_t kMaxEvents = 30;  // more than this drops the oldest before the insert

engine::WeakRef<OnScreenDebugLog>& EventsConsole() {
    static engine::WeakRef<OnScreenDebugLog> c;
    return c;
}
engine::WeakRef<OnScreenDebugLogForUIDebugLog>& LoggerConsole() {
    static engine::WeakRef<OnScreenDebugLogForUIDebugLog> c;
    return c;
}
uint64_t& EventsVersion() {
    static uint64_t v = 0;
    return v;
}

void ServiceLine(const std::string& line) { UIDebugLog::Log(line, false, LogType::Service); }

// The common top of both consoles' passes: false when the console draws nothing more.
template <typename Console>
bool ShowOrHide(Console& c) {
    if (c.IsShow) return true;
    // The press sets IsShow but this pass still returns false, so the panel first appears on the
    // next pass.
    if (c.ShowButton && c.Button("Show")) c.IsShow = true;
    return false;
}

void SizeAndColorRow(ConsoleBase& c) {
    gui::Gui::BeginHorizontal();
    if (c.Button("Size +")) c.SizeUp();
    if (c.Button("Size -")) c.SizeDown();
    if (c.Button("Color")) {
        c.Nextcolor();
        // c is a ConsoleBase here, so this is the base's Clear, not the static Clear(message) of
        // either console.
        c.Clear();
    }
    gui::Gui::EndHorizontal();
}

void ScrolledText(ConsoleBase& c, const std::string& text) {
    // The returned position is stored and passed back on the next pass; without that the view
    // would not stay scrolled.
    c.scrollPosition = gui::Gui::BeginScrollView(c.scrollPosition, {.minWidth = static_cast<float>(ConsoleBase::MainWindowFullWidth())});
    gui::Gui::TextArea(text, c.TextStyle(), {.maxWidth = static_cast<float>(ConsoleBase::MainWindowWidth()), .expandHeight = true});
    gui::Gui::EndScrollView();
}
}  // namespace

// ---- analytics console ----

OnScreenDebugLog* OnScreenDebugLog::Instance() { return EventsConsole().get(); }
std::deque<std::string>& OnScreenDebugLog::events() {
    static std::deque<std::string> e;
    return e;
}
uint64_t OnScreenDebugLog::eventsVersion() { return EventsVersion(); }

// The line goes to the service log whether or not a console exists, but enters the deque only when
// one does. With 31 lines held, the oldest is dropped to leave 30 and the insert makes 31 again.
// The trim precedes the console check, so it happens even when the new line is then turned away.
void OnScreenDebugLog::Log(const std::string& message) {
    ServiceLine(message);
    auto& e = events();
    if (e.size() > kMaxEvents) {
        // New lines enter at the front, so the back is the oldest.
        e.pop_back();
        ++EventsVersion();
    }
    if (!Instance()) {
        ServiceLine(kNoInstance);
        return;
    }
    e.push_front(message + "\n");
    ++EventsVersion();
}

void OnScreenDebugLog::Clear(const std::string& /*message*/) {
    if (!Instance()) {
        ServiceLine(kNoInstance);
        return;
    }
    events().clear();
    ++EventsVersion();
}

void OnScreenDebugLog::Show() {
    if (OnScreenDebugLog* c = Instance())
        c->IsShow = !c->IsShow;
    else
        ServiceLine(kNoInstance);
}

void OnScreenDebugLog::OnCreate() {
    EventsConsole() = this;
    // Runs after the slot is filled, so Instance() can still find a console that starts hidden.
    if (autoHideOnDevice) gameObject()->SetActive(false);
}

void OnScreenDebugLog::OnGUI() {
    if (!ShowOrHide(*this)) return;
    gui::Gui::BeginVertical();
    gui::Gui::BeginHorizontal();
    if (Button("Clear")) {
        events().clear();
        ++EventsVersion();
    }
    if (Button("Close")) IsShow = false;
    gui::Gui::EndHorizontal();
    gui::Gui::BeginHorizontal();
    if (Button("Check"))
        Log(std::string("FireBaseController.FireBaseRemoteReady") + (FireBaseController::FireBaseRemoteReady ? "True" : "False"));
    if (Button("Fire a test log")) {
        auto log = ZorvanLogScreenView::Make();
        // A test event must not replace the player's saved last screen.
        log->saveLastScreen = false;
        log->Post(false, 0);
    }
    gui::Gui::EndHorizontal();
    SizeAndColorRow(*this);
    gui::Gui::EndVertical();
    ApplyDrag();
    // joinedVersion_ starts at UINT64_MAX and the counter at 0, so the first pass builds the text.
    // Stored lines already end in a newline, so joining adds a blank line between them: "b\n" and
    // "a\n" become "b\n\na\n".
    if (joinedVersion_ != EventsVersion()) {
        joined_.clear();
        bool first = true;
        for (const std::string& line : events()) {
            if (!first) joined_ += "\n";
            joined_ += line;
            first = false;
        }
        joinedVersion_ = EventsVersion();
    }
    ScrolledText(*this, joined_);
}

void OnScreenDebugLog::ResetStatics() {
    events().clear();
    // Bumped, not set back to 0, so a console still alive sees a new number and drops its cached
    // text.
    ++EventsVersion();
    EventsConsole() = {};
}

// ---- logger console ----

OnScreenDebugLogForUIDebugLog* OnScreenDebugLogForUIDebugLog::Instance() { return LoggerConsole().get(); }

// Unlike the analytics console, a call without an instance does nothing and logs nothing.
void OnScreenDebugLogForUIDebugLog::Clear(const std::string& /*message*/) {
    if (Instance()) UIDebugLog::Clear();
}

void OnScreenDebugLogForUIDebugLog::Show() {
    if (OnScreenDebugLogForUIDebugLog* c = Instance()) c->IsShow = !c->IsShow;
}

void OnScreenDebugLogForUIDebugLog::OnCreate() {
    LoggerConsole() = this;
    if (autoHideOnDevice) gameObject()->SetActive(false);
}

void OnScreenDebugLogForUIDebugLog::OnGUI() {
    if (!ShowOrHide(*this)) return;
    gui::Gui::BeginVertical();
    gui::Gui::BeginHorizontal();
    if (Button("Clear")) UIDebugLog::Clear();
    if (Button("Close")) IsShow = false;
    gui::Gui::EndHorizontal();
    SizeAndColorRow(*this);
    gui::Gui::EndVertical();
    ApplyDrag();
    if (joinedVersion_ != UIDebugLog::LogsVersion()) {
        joined_.clear();
        bool first = true;
        for (const auto& e : UIDebugLog::Logs()) {
            if (!first) joined_ += "\n";
            joined_ += e.Mess;
            first = false;
        }
        joinedVersion_ = UIDebugLog::LogsVersion();
    }
    ScrolledText(*this, joined_);
}

// Empties the slot only; the entries belong to UIDebugLog and stay.
void OnScreenDebugLogForUIDebugLog::ResetStatics() { LoggerConsole() = {}; }

}  // namespace ZorvanSdk
