/*
 * Sends each log line either to an in-memory list or to the console, steered by two file-wide
 * flags. The three level helpers funnel into Write, which tests the capture flag before the quiet
 * flag, so lines are captured even in quiet mode. BeginCapture empties the list and EndCapture
 * hands it over.
 */
#include "platform/engine/Log.h"

#include <cstdio>

namespace engine {
namespace {
bool g_capturing = false;
bool g_quiet = false;
std::vector<LogLine> g_lines;
}  // namespace

void Debug::Log(const std::string& text) { Write(LogLevel::Info, text); }
void Debug::LogWarning(const std::string& text) { Write(LogLevel::Warning, text); }
void Debug::LogError(const std::string& text) { Write(LogLevel::Error, text); }

void Debug::Write(LogLevel level, const std::string& text) {
    if (g_capturing) {
        g_lines.push_back({level, text});
        return;
    }
    if (g_quiet) return;
    FILE* out = level == LogLevel::Info ? stdout : stderr;
    const char* prefix = level == LogLevel::Info ? "" : (level == LogLevel::Warning ? "warning: " : "error: ");
    std::fprintf(out, "%s%s\n", prefix, text.c_str());
    std::fflush(out);
}

void Debug::BeginCapture() {
    g_capturing = true;
    // Starting again during a capture drops what was gathered so far.
    g_lines.clear();
}

std::vector<LogLine> Debug::EndCapture() {
    g_capturing = false;
    std::vector<LogLine> out;
    // The swap leaves g_lines empty, so Contains finds nothing after the capture ends.
    out.swap(g_lines);
    return out;
}

const std::vector<LogLine>& Debug::Captured() { return g_lines; }

bool Debug::Contains(const std::string& fragment) {
    for (const auto& l : g_lines)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

void Debug::SetQuiet(bool quiet) { g_quiet = quiet; }

int LogCapture::Count(const std::string& fragment) const {
    int n = 0;
    for (const auto& l : Debug::Captured())
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
