/*
 * Turns each analytics record into one line of JSON and appends it to a file opened at
 * construction. The base class stores a record first and then calls OnRecord, which builds the
 * line, writes it and flushes it. A failure to open, write or flush goes through Fail, which
 * closes the file and leaves a null handle; from then on OnRecord returns at once.
 */
#include "platform/services/AnalyticsJsonLines.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Numbers.h"

namespace services {

namespace {

// Appends `text` as a JSON string: quotes, backslashes and control characters escaped,
// each byte that does not belong to a well-formed UTF-8 sequence replaced by U+FFFD.
void AppendString(std::string& out, const std::string& text) {
    static const char* const kHex = "0123456789abcdef";
    out += '"';
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            switch (c) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                case '\b': out += "\\b"; break;
                case '\f': out += "\\f"; break;
                default:
                    if (c < 0x20) {
                        out += "\\u00";
                        out += kHex[c >> 4];
                        out += kHex[c & 15];
                    } else {
                        out += static_cast<char>(c);
                    }
            }
            ++i;
            continue;
        }
        // Length and the allowed range of the second byte (no overlongs, surrogates or
        // code points past U+10FFFF).
        size_t len = 0;
        // A lead byte that fits no branch, such as 0xC0 or a stray 0x80, leaves len at 0 and fails
        // below. ED A0 80, a surrogate, fails because A0 is above the narrowed hi of 9F.
        unsigned char lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) len = 2;
        else if (c == 0xE0) len = 3, lo = 0xA0;
        else if (c == 0xED) len = 3, hi = 0x9F;
        else if (c >= 0xE1 && c <= 0xEF) len = 3;
        else if (c == 0xF0) len = 4, lo = 0x90;
        else if (c == 0xF4) len = 4, hi = 0x8F;
        else if (c >= 0xF1 && c <= 0xF3) len = 4;
        // The length test must come before the reads of p[i + 1]: a two-byte lead as the last byte
        // gives i + len = n + 1, and the check stops there.
        bool ok = len > 0 && i + len <= n && p[i + 1] >= lo && p[i + 1] <= hi;
        for (size_t k = 2; ok && k < len; ++k) ok = p[i + k] >= 0x80 && p[i + k] <= 0xBF;
        if (ok) {
            out.append(text, i, len);
            i += len;
        } else {
            out += "\xEF\xBF\xBD";
            // Skipping a single byte lets the scan resume right after a broken lead, so E2 41
            // becomes U+FFFD followed by A.
            ++i;
        }
    }
    out += '"';
}

void AppendValue(std::string& out, const AnalyticsParam& p) {
    if (const auto* s = std::get_if<std::string>(&p.value)) {
        AppendString(out, *s);
    } else if (const auto* i = std::get_if<int64_t>(&p.value)) {
        out += std::to_string(*i);
    } else {
        const double d = std::get<double>(p.value);
        if (!std::isfinite(d)) {
            out += "null";  // JSON has no infinities or NaN
            return;
        }
        const std::string text = engine::numbers::FloatToString(d);
        // An exponent counts as well as a point, since ".0" after a text like 1e20 would not be
        // valid JSON.
        out += text;
        // A double keeps looking like one: 562.0, not 562.
        if (text.find_first_of(".e") == std::string::npos) out += ".0";
    }
}

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file) : file_(std::move(file)) {
    // Append mode keeps the lines already in the file.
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
    // The null handle stops later writes and keeps the destructor from closing the file twice.
    out_ = nullptr;
}

std::string JsonLinesAnalytics::IsoTime(int64_t unixMs) {
    // Without the clamp a negative time would give a negative remainder in the millisecond field.
    if (unixMs < 0) unixMs = 0;
    const std::time_t seconds = static_cast<std::time_t>(unixMs / 1000);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char buf[40];
    // tm_year counts from 1900 and tm_mon from 0. For 1738317606250 the seconds give
    // 2025-01-31T10:00:06 and the remainder 250 gives the .250.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(unixMs % 1000));
    return buf;
}

std::string JsonLinesAnalytics::ToJsonLine(const AnalyticsRecord& r) {
    std::string line;
    line.reserve(160 + 48 * r.params.size());
    line += "{\"time\":\"" + IsoTime(r.wallMs) + "\",\"frame\":" + std::to_string(r.frame) + ",\"client\":";
    AppendString(line, r.client);
    const bool event = r.kind == AnalyticsRecord::Kind::Event;
    line += std::string(",\"kind\":\"") + ToString(r.kind) + "\",\"name\":";
    AppendString(line, r.name);
    if (event) {
        // Parameters go out as an array of name and value pairs, so their order and any repeated
        // name survive.
        line += ",\"params\":[";
        for (size_t i = 0; i < r.params.size(); ++i) {
            line += i ? ",{\"name\":" : "{\"name\":";
            AppendString(line, r.params[i].name);
            line += ",\"value\":";
            AppendValue(line, r.params[i]);
            line += '}';
        }
        line += "]}";
    } else {
        line += ",\"value\":";
        AppendString(line, r.value);
        line += '}';
    }
    return line;
}

void JsonLinesAnalytics::OnRecord(const AnalyticsRecord& record) {
    if (!out_) return;
    std::string line = ToJsonLine(record);
    line += '\n';
    // Both results are checked because fwrite may only fill the buffer, and a full disk then shows
    // up at the flush.
    if (std::fwrite(line.data(), 1, line.size(), out_) != line.size() || std::fflush(out_) != 0)
        Fail(std::strerror(errno));
}

}  // namespace services
