/*
 * Writes messages to the console and keeps recent ones in a shared list, tagged and filtered by an
 * on-screen panel when there is one. The list, its version counter and the weak panel reference
 * are static, so entries outlive a panel. A new entry only marks the panel's text stale; text()
 * joins the visible entries when it is next read. The version counters tell readers when to copy
 * again.
 */
#include "sdk/Services/UIDebugLog.h"

#include <algorithm>
#include <cstdio>

#include "platform/engine/Log.h"
#include "sdk/Test/TestingSettings.h"

namespace ZorvanSdk {

namespace {
std::deque<UIDebugLog::LogData>& Entries() {
    static std::deque<UIDebugLog::LogData> logs;
    return logs;
}
uint64_t& Version() {
    static uint64_t v = 0;
    return v;
}
// A weak reference, so a destroyed panel reads as null and Store falls back to keeping entries
// itself.
engine::WeakRef<UIDebugLog>& Panel() {
    static engine::WeakRef<UIDebugLog> panel;
    return panel;
}
}  // namespace

const char* ToString(LogType t) {
    switch (t) {
        case LogType::Bypass: return "Bypass";
        case LogType::Ads: return "Ads";
        case LogType::Service: return "Service";
        case LogType::PopupAndScreen: return "PopupAndScreen";
    }
    return "Bypass";
}

// ---- static API ----

void UIDebugLog::Store(const std::string& log, bool force, LogType logType) {
    // With a panel, force has no effect: its accepted types alone decide.
    if (UIDebugLog* panel = Instance()) {
        panel->ShowLog(log, logType);
        return;
    }
    if (logType != LogType::Service || !force) return;
    auto& logs = Entries();
    logs.push_back({1, log});
    ++Version();
    if (static_cast<int>(logs.size()) > DefaultMaxLengthOfLog) logs.pop_front();
}

void UIDebugLog::Log(const std::string& log, bool force, LogType logType) {
    engine::Debug::Log(std::string(ToString(logType)) + ":Zorvan " + log);
    Store(log, force, logType);
}

// Console and list are both skipped when the level is too high: at DebugLevel 1 Log1 and Log2
// still write, at 2 only Log2, at 3 none of the three.
void UIDebugLog::Log0(const std::string& log, bool force, LogType logType) {
    if (TestingSettings::DebugLevel <= 0) Log(log, force, logType);
}
void UIDebugLog::Log1(const std::string& log, bool force, LogType logType) {
    if (TestingSettings::DebugLevel < 2) Log(log, force, logType);
}
void UIDebugLog::Log2(const std::string& log, bool force, LogType logType) {
    if (TestingSettings::DebugLevel < 3) Log(log, force, logType);
}

void UIDebugLog::LogError(const std::string& log, bool force, LogType logType) { Store(log, force, logType); }
void UIDebugLog::LogWarning(const std::string& log, bool force, LogType logType) { Store(log, force, logType); }

std::vector<std::string> UIDebugLog::GetLogs() {
    std::vector<std::string> out;
    for (const auto& e : Entries()) out.push_back(e.Mess);
    return out;
}
const std::deque<UIDebugLog::LogData>& UIDebugLog::Logs() { return Entries(); }
void UIDebugLog::Clear() {
    Entries().clear();
    ++Version();
}
uint64_t UIDebugLog::LogsVersion() { return Version(); }
UIDebugLog* UIDebugLog::Instance() { return Panel().get(); }

void UIDebugLog::ResetForTests() {
    Entries().clear();
    ++Version();
    Panel() = {};
}

uint8_t UIDebugLog::ToByte(float channel) {
    channel = std::clamp(channel, 0.0f, 1.0f);
    // Truncates: 0.5 * 255 = 127.5 becomes 127, written 7F in the hex form.
    return static_cast<uint8_t>(channel * 255.0f);
}

std::string UIDebugLog::ToRgbHex(engine::Color c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", ToByte(c.r), ToByte(c.g), ToByte(c.b));
    return buf;
}

// ---- panel ----

void UIDebugLog::Awake() {
    Panel() = this;
    SetText("");
    if (deactivateOnStart) gameObject()->SetActive(false);  // still the panel: entries keep coming
    // The filter set is fixed here. Tags, dimmed colours and flags share these positions, and
    // LogData::TypeIndex refers to them, so they must be built together.
    const size_t n = acceptedLogs.size();
    _colorTags.clear();
    _inactiveColors.clear();
    for (size_t i = 0; i < n; ++i) {
        engine::Color c = i < colors.size() ? colors[i] : engine::Color::White();
        _colorTags.push_back("<color=" + ToRgbHex(c) + ">" + ToString(acceptedLogs[i]) + "</color>: ");
        _inactiveColors.push_back({c.r / 2, c.g / 2, c.b / 2, c.a});
    }
    _unenable.assign(n, false);
    filterShown_.assign(n, false);
    UpdateToggle();
    filterShown_.assign(n, true);
}

bool UIDebugLog::categoryHidden(int position) const {
    return position >= 0 && position < static_cast<int>(_unenable.size()) && _unenable[position];
}

void UIDebugLog::PressClose() { gameObject()->SetActive(false); }

void UIDebugLog::PressDelete() {
    SetText("");
    Clear();
}

void UIDebugLog::PressFilter(int position) {
    if (position < 0 || position >= static_cast<int>(_unenable.size())) return;
    _unenable[position] = !_unenable[position];
    UpdateToggle();
}

void UIDebugLog::UpdateToggle() {
    filterImgs_.resize(_unenable.size());
    for (size_t i = 0; i < _unenable.size(); ++i) {
        engine::Color c = i < colors.size() ? colors[i] : engine::Color::White();
        filterImgs_[i] = _unenable[i] ? _inactiveColors[i] : c;
    }
    UpdateTextLog();
}

void UIDebugLog::UpdateTextLog() {
    textStale_ = true;
    ++textVersion_;
}

const std::string& UIDebugLog::text() const {
    // Rebuilt only if something changed since the last read. With b hidden, entries a, b, c give a
    // and c joined by a space and a line break.
    if (textStale_) {
        text_.clear();
        bool first = true;
        for (const auto& e : Entries()) {
            if (categoryHidden(e.TypeIndex)) continue;
            if (!first) text_ += " \n";
            text_ += e.Mess;
            first = false;
        }
        textStale_ = false;
    }
    return text_;
}

std::vector<std::string> UIDebugLog::GetLog() const {
    std::vector<std::string> out;
    // Entries kept before any panel carry index 1, which a panel with fewer
    // filters does not have: those stay visible.
    for (const auto& e : Entries())
        if (!categoryHidden(e.TypeIndex)) out.push_back(e.Mess);
    return out;
}

void UIDebugLog::ShowLog(const std::string& log, LogType logType) {
    auto& logs = Entries();
    // Taking the shorter size keeps the index valid for both arrays, and drops everything logged
    // to a panel before Awake has built the tags.
    const size_t n = std::min(acceptedLogs.size(), _colorTags.size());  // the set taken at creation
    for (size_t i = 0; i < n; ++i) {
        // No break after a match: a type accepted twice is stored twice, once per filter. A type
        // not accepted is dropped.
        if (acceptedLogs[i] != logType) continue;
        logs.push_back({static_cast<int>(i), _colorTags[i] + log});
        ++Version();
        // Drops at most one entry per push, so a longer list kept from before the panel does not
        // shrink to maxLog, it only stops growing.
        if (static_cast<int>(logs.size()) > maxLog) logs.pop_front();
        UpdateTextLog();
    }
}

void UIDebugLog::SetText(const std::string& t) {
    text_ = t;
    // The given text counts as current, so text() returns it as is until the next change marks it
    // stale.
    textStale_ = false;
    ++textVersion_;
}

}  // namespace ZorvanSdk
