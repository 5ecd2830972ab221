#include "platform/services/AnalyticsJsonLines.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace services {

namespace {
using Json = nlohmann::ordered_json;

Json ParamValue(const AnalyticsParam& p) {
    if (const auto* s = std::get_if<std::string>(&p.value)) return *s;
    if (const auto* i = std::get_if<int64_t>(&p.value)) return *i;
    return std::get<double>(p.value);  // NaN and infinities are written as null
}
}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file) : file_(std::move(file)) {
    out_ = std::fopen(file_.c_str(), "a");
    if (!out_) Fail(std::strerror(errno));
}

JsonLinesAnalytics::~JsonLinesAnalytics() {
    if (out_) std::fclose(out_);
}

void JsonLinesAnalytics::Fail(const std::string& what) {
    engine::Debug::LogError("Analytics: cannot write " + file_.string() + " (" + what +
                            "); events are kept in memory only");
    if (out_) std::fclose(out_);
    out_ = nullptr;
}

std::string JsonLinesAnalytics::IsoTime(int64_t unixMs) {
    if (unixMs < 0) unixMs = 0;
    const std::time_t seconds = static_cast<std::time_t>(unixMs / 1000);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(unixMs % 1000));
    return buf;
}

std::string JsonLinesAnalytics::ToJsonLine(const AnalyticsRecord& r) {
    try {
        Json line;
        line["time"] = IsoTime(r.wallMs);
        line["frame"] = r.frame;
        line["client"] = r.client;
        if (r.kind == AnalyticsRecord::Kind::Event) {
            line["kind"] = "event";
            line["name"] = r.name;
            Json params = Json::array();
            for (const auto& p : r.params) params.push_back(Json{{"name", p.name}, {"value", ParamValue(p)}});
            line["params"] = std::move(params);
        } else {
            line["kind"] = "user_property";
            line["name"] = r.name;
            line["value"] = r.value;
        }
        return line.dump(-1, ' ', false, Json::error_handler_t::replace);
    } catch (...) {
        // Not expected with the replacing handler; a line that still parses beats none.
        return std::string(R"({"kind":"error","message":"record not written"})");
    }
}

void JsonLinesAnalytics::OnRecord(const AnalyticsRecord& record) {
    if (!out_) return;
    const std::string line = ToJsonLine(record) + "\n";
    if (std::fwrite(line.data(), 1, line.size(), out_) != line.size() || std::fflush(out_) != 0)
        Fail(std::strerror(errno));
}

}  // namespace services
