/*
 * Turns numbers, lists and int-keyed maps into compact text and back, and strips white space from
 * UTF-8 text. The list and map readers cut the text with Split and pass the pieces to ParseWhole,
 * which accepts a piece only when all of it is a number. One bad piece logs an error and discards
 * the whole result, so callers never get a partial list or map. An empty result alone does not
 * tell a failure from empty input.
 */
#include "sdk/QuabeSerializationExtensions.h"

#include <cctype>
#include <charconv>

#include "platform/engine/Log.h"

namespace ZorvanSdk {

namespace {
// Empty pieces are kept: "1,,2" gives three, a trailing separator adds an empty last one, and ""
// gives one empty piece rather than none.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t p = text.find(sep, start);
        if (p == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, p - start));
        start = p + 1;
    }
}

// The plus is dropped only when no minus follows: "+5" becomes "5", but "+-5" stays as it is and
// from_chars then refuses it.
std::string TrimNumber(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    std::string t = s.substr(b, e - b);
    // from_chars takes '-' but not '+'
    if (t.size() > 1 && t[0] == '+' && t[1] != '-') t.erase(0, 1);
    return t;
}

// The end check refuses "12x", where from_chars stops at the x, and ec refuses a number too large
// for T, such as 2147483648 for a 32-bit int. out is written only on success.
template <typename T>
bool ParseWhole(const std::string& text, T& out) {
    std::string t = TrimNumber(text);
    if (t.empty()) return false;
    T v{};
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc() || p != t.data() + t.size()) return false;
    out = v;
    return true;
}

void ParseError() { engine::Debug::LogError("Parse err"); }

// Decodes one UTF-8 code point at i; advances i. Broken bytes decode as themselves.
char32_t Decode(const std::string& s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the text counts as one byte, which keeps s[i + k] below in
    // range.
    if (i + len > s.size()) len = 1;
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc >> 6) != 0x2) {
            len = 1;
            cp = c;
            break;
        }
        // Each continuation byte adds six bits: E3 80 80 starts as 3, then gives 0xC0 and 0x3000,
        // the ideographic space that IsWhite accepts.
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += len;
    return cp;
}

bool IsWhite(char32_t cp) {
    return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F ||
           cp == 0x3000;
}

template <typename V, typename ParseV>
std::map<int, V> DictFromString(const std::string& text, ParseV parseValue) {
    std::map<int, V> out;
    if (text.empty()) return out;
    for (const auto& piece : Split(text, ',')) {
        auto kv = Split(piece, ':');
        int key = 0;
        V value{};
        // The order of these tests matters: the size check guards kv[1], and count(key) needs the
        // key ParseWhole has just filled. "1:2,1:3" fails on its second piece.
        if (kv.size() < 2 || !ParseWhole(kv[0], key) || !parseValue(kv[1], value) || out.count(key)) {
            ParseError();
            return {};
        }
        out[key] = value;
    }
    return out;
}

// Every comma-separated piece, or nothing (and the error line) when one does not parse.
template <typename T>
std::vector<T> ListFromString(const std::string& text) {
    std::vector<T> out;
    for (const auto& piece : Split(text, ',')) {
        T v = 0;
        if (!ParseWhole(piece, v)) {
            ParseError();
            return {};
        }
        out.push_back(v);
    }
    return out;
}
}  // namespace

bool QuabeSerializationExtensions::TryParseInt(const std::string& text, int& out) { return ParseWhole(text, out); }
bool QuabeSerializationExtensions::TryParseLong(const std::string& text, long long& out) { return ParseWhole(text, out); }
bool QuabeSerializationExtensions::TryParseFloat(const std::string& text, float& out) { return ParseWhole(text, out); }

// 0.1f gives "0.1" and 1e20f gives "1E+20".
std::string QuabeSerializationExtensions::FloatText(float v) {
    char buf[48];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc()) return "0";
    std::string s(buf, p);
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

std::string QuabeSerializationExtensions::ToString(const std::vector<int>& list) {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(list[i]);
    }
    return out;
}

std::string QuabeSerializationExtensions::ToString(const std::vector<float>& list) {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) out += ',';
        out += FloatText(list[i]);
    }
    return out;
}

std::vector<int> QuabeSerializationExtensions::ListIntFromString(const std::string& text) {
    // Without this test Split's single empty piece would fail to parse, and a saved empty list
    // would log an error when read back.
    if (text.empty()) return {};
    return ListFromString<int>(text);
}

std::vector<float> QuabeSerializationExtensions::ListFloatFromString(const std::string& text) {
    return ListFromString<float>(text);
}

std::map<int, int> QuabeSerializationExtensions::DictIntFromString(const std::string& text) {
    return DictFromString<int>(text, [](const std::string& s, int& v) { return ParseWhole(s, v); });
}

std::map<int, float> QuabeSerializationExtensions::DictFloatFromString(const std::string& text) {
    return DictFromString<float>(text, [](const std::string& s, float& v) { return ParseWhole(s, v); });
}

std::string QuabeSerializationExtensions::RemoveWhiteSpace(const std::string& text) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        size_t start = i;
        char32_t cp = Decode(text, i);
        // Copies the original bytes instead of encoding cp again, so a kept character stays byte
        // for byte the same.
        if (!IsWhite(cp)) out.append(text, start, i - start);
    }
    return out;
}

}  // namespace ZorvanSdk
