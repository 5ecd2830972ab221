#pragma once
// Console output of the engine layer. Tests capture it to check exact log lines.
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Debug {
public:
    static void Log(const std::string& text);
    static void LogWarning(const std::string& text);
    static void LogError(const std::string& text);
    static void Write(LogLevel level, const std::string& text);
    // A debugger break on the phone; nothing here.
    static void Break() {}

    // Lines are kept (instead of printed) while a capture is active.
    static void BeginCapture();
    static std::vector<LogLine> EndCapture();
    static const std::vector<LogLine>& Captured();
    static bool Contains(const std::string& fragment);
    static void SetQuiet(bool quiet);  // suppresses stdout printing (benchmarks)
};

// RAII capture for tests.
class LogCapture {
public:
    LogCapture() { Debug::BeginCapture(); }
    ~LogCapture() { Debug::EndCapture(); }
    const std::vector<LogLine>& Lines() const { return Debug::Captured(); }
    bool Has(const std::string& fragment) const { return Debug::Contains(fragment); }
    int Count(const std::string& fragment) const;
};

}  // namespace engine
