#include "platform/engine/Json.h"

#include <algorithm>

namespace engine {

namespace {

using nlohmann::json;

struct TooDeep {};

// "line 3, column 1 (byte 57)" for a 0-based byte offset.
std::string Where(std::string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    size_t line = 1, lineStart = 0;
    for (size_t i = 0; i < offset; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1) + " (byte " +
           std::to_string(offset) + ")";
}

// Where the container that breaks the limit opens. Only run once the parser refused the
// text, so the text is well formed up to that point.
size_t DepthBreak(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

// Cut before a UTF-8 continuation byte never splits a character.
size_t CharBoundary(std::string_view s, size_t at) {
    at = std::min(at, s.size());
    while (at > 0 && at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80) --at;
    return at;
}

std::string Dump(const json& v) { return v.dump(-1, ' ', false, json::error_handler_t::replace); }

// Each level writes at least one character before it descends, so the recursion never
// goes deeper than the budget, however deep the value is.
void Print(const json& v, std::string& out, size_t budget) {
    if (out.size() > budget) return;
    switch (v.type()) {
        case json::value_t::object: {
            out += '{';
            bool first = true;
            for (auto it = v.begin(); it != v.end() && out.size() <= budget; ++it) {
                if (!first) out += ',';
                first = false;
                const std::string& key = it.key();
                out += Dump(json(key.substr(0, CharBoundary(key, budget + 1))));
                out += ':';
                Print(it.value(), out, budget);
            }
            out += '}';
            break;
        }
        case json::value_t::array: {
            out += '[';
            bool first = true;
            for (auto it = v.begin(); it != v.end() && out.size() <= budget; ++it) {
                if (!first) out += ',';
                first = false;
                Print(*it, out, budget);
            }
            out += ']';
            break;
        }
        case json::value_t::string: {
            const auto& s = v.get_ref<const std::string&>();
            out += Dump(json(s.substr(0, CharBoundary(s, budget + 1))));
            break;
        }
        default: out += Dump(v); break;
    }
}

}  // namespace

JsonParse ParseJson(std::string_view text, int maxDepth) {
    JsonParse out;
    const json::parser_callback_t refuseDeep = [maxDepth](int depth, json::parse_event_t event, json&) {
        if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
            depth >= maxDepth)
            throw TooDeep{};
        return true;
    };
    try {
        // The per-event callback costs a third of a large parse; a document whose
        // brackets never nest too deep cannot trip it, so those skip it.
        if (DepthBreak(text, maxDepth) == text.size())
            out.value = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/true);
        else
            out.value = json::parse(text.begin(), text.end(), refuseDeep, /*allow_exceptions=*/true);
    } catch (const TooDeep&) {
        out.value = json(json::value_t::discarded);
        out.error = "nested deeper than " + std::to_string(maxDepth) + " levels at " +
                    Where(text, DepthBreak(text, maxDepth));
    } catch (const json::parse_error& e) {
        // "[json.exception.parse_error.101] parse error at line 1, column 12: <what>"
        std::string what = e.what();
        if (size_t col = what.find("column "); col != std::string::npos)
            if (size_t colon = what.find(": ", col); colon != std::string::npos) what.erase(0, colon + 2);
        if (what.rfind("syntax error while parsing ", 0) == 0)
            if (size_t dash = what.find(" - "); dash != std::string::npos) what.erase(0, dash + 3);
        out.value = json(json::value_t::discarded);
        out.error = "not valid JSON at " + Where(text, e.byte > 0 ? e.byte - 1 : 0) + ": " + QuoteText(what, 160);
    } catch (const json::exception& e) {
        // A number too large for a double; the library gives no place.
        std::string what = e.what();
        if (size_t b = what.find("] "); b != std::string::npos) what.erase(0, b + 2);
        out.value = json(json::value_t::discarded);
        out.error = "not valid JSON: " + QuoteText(what, 160);
    }
    return out;
}

std::string JsonQuote(const nlohmann::json& v, size_t limit) {
    std::string out;
    Print(v, out, limit);
    if (out.size() <= limit) return out;
    out.resize(CharBoundary(out, limit));
    return out + "...";
}

std::string QuoteText(std::string_view text, size_t limit) {
    if (text.size() <= limit) return std::string(text);
    return std::string(text.substr(0, CharBoundary(text, limit))) + "...";
}

}  // namespace engine
