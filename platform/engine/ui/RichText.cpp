/*
 * Turns marked-up text into styled runs and then into positioned pieces on lines. ParseRichText
 * scans the source once, asks ReadTag about each bracketed part and ends a run where the style may
 * change. LayoutText splits those runs into words, blanks, breaks and sprites, measures them with
 * the caller's function, fills lines greedily and joins neighbours of equal style again. An
 * unknown tag or unreadable colour comes back as an empty optional, and the parser then keeps its
 * characters as text. The UTF-8 helpers only tell lead bytes from continuation bytes and do not
 * validate their input.
 */
#include "platform/engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace engine::ui {

namespace {

std::string Lower(std::string s) {
    // The cast matters: tolower is undefined for negative values, which a plain char may hold for
    // UTF-8 bytes. The length stays the same, so ReadTag can use a position found in the lowered
    // copy on the original body.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Unquote(std::string v) {
    // At least two characters are needed, or a lone quote would count as its own closing mark.
    // Mismatched quotes are left in place.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}

// Returns -1 for anything but a hex digit; ParseColorValue tests every digit for that before it
// does arithmetic with the result.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Only ColorOpen fills color and only Sprite fills sprite; the other kinds leave both at their
// defaults.
struct Tag {
    enum Kind { ColorOpen, ColorClose, BoldOpen, BoldClose, ItalicOpen, ItalicClose, Break, Sprite } kind;
    Color color;
    std::string sprite;
};

// Recognises the tag body between '<' and '>'.
std::optional<Tag> ReadTag(const std::string& body) {
    std::string low = Lower(body);
    if (low == "b") return Tag{Tag::BoldOpen, {}, {}};
    if (low == "/b") return Tag{Tag::BoldClose, {}, {}};
    if (low == "i") return Tag{Tag::ItalicOpen, {}, {}};
    if (low == "/i") return Tag{Tag::ItalicClose, {}, {}};
    if (low == "/color") return Tag{Tag::ColorClose, {}, {}};
    if (low == "br" || low == "br/" || low == "br /") return Tag{Tag::Break, {}, {}};
    if (low.rfind("color=", 0) == 0) {
        // A colour that cannot be read makes the whole tag unknown, so it shows up as plain text
        // instead of vanishing.
        if (auto c = ParseColorValue(Unquote(body.substr(6)))) return Tag{Tag::ColorOpen, *c, {}};
        return std::nullopt;
    }
    if (low.rfind("sprite", 0) == 0) {
        size_t at = low.find("name=");
        if (at == std::string::npos) return std::nullopt;
        // Cut from body, not from the lowered copy, so the sprite name keeps its case.
        std::string v = body.substr(at + 5);
        size_t end = v.find(' ');
        // A quoted name runs to its closing quote and may hold blanks: for "gold coin" the second
        // quote is at 10, end becomes 11 and Unquote yields gold coin. Without quotes the name
        // ends at the first space, and npos takes all that is left.
        if (!v.empty() && (v[0] == '"' || v[0] == '\'')) end = v.find(v[0], 1) == std::string::npos ? std::string::npos : v.find(v[0], 1) + 1;
        v = Unquote(v.substr(0, end));
        if (v.empty()) return std::nullopt;
        return Tag{Tag::Sprite, {}, v};
    }
    return std::nullopt;
}

}  // namespace

// Takes a known name in any case, or # with 3, 4, 6 or 8 hex digits, alpha last. Without alpha
// digits the colour is opaque. Any other length, a bare # included, gives nullopt.
std::optional<Color> ParseColorValue(const std::string& value) {
    static const std::map<std::string, uint32_t> names = {
        {"red", 0xFF0000},   {"green", 0x00FF00}, {"blue", 0x0000FF},   {"white", 0xFFFFFF},
        {"black", 0x000000}, {"yellow", 0xFFFF00}, {"orange", 0xFF8000}, {"purple", 0xA020F0},
        {"grey", 0x808080},  {"gray", 0x808080},  {"cyan", 0x00FFFF},   {"magenta", 0xFF00FF}};
    if (value.empty()) return std::nullopt;
    if (value[0] != '#') {
        auto it = names.find(Lower(value));
        if (it == names.end()) return std::nullopt;
        return Color::Hex(it->second);
    }
    std::string h = value.substr(1);
    // All digits are checked first because byte and nib have no way to report a bad one.
    for (char c : h)
        if (Hex(c) < 0) return std::nullopt;
    auto byte = [&](size_t i) { return (Hex(h[i]) * 16 + Hex(h[i + 1])) / 255.0f; };
    if (h.size() == 3 || h.size() == 4) {
        // Times 17 doubles the digit: 8 becomes 136, the same as hex 88, and F becomes 255, so
        // #F80 equals #FF8800.
        auto nib = [&](size_t i) { return Hex(h[i]) * 17 / 255.0f; };
        return Color(nib(0), nib(1), nib(2), h.size() == 4 ? nib(3) : 1.0f);
    }
    if (h.size() == 6 || h.size() == 8) return Color(byte(0), byte(2), byte(4), h.size() == 8 ? byte(6) : 1.0f);
    return std::nullopt;
}

// Open colours form a stack while bold and italic are counters, so tags may nest and the three
// kinds need not close in order. Opening red, then blue, then closing once leaves red in force.
std::vector<TextRun> ParseRichText(const std::string& src, bool rich, RunStyle base) {
    std::vector<TextRun> runs;
    // The base colour stays at the bottom and is never popped, so back() is valid and a size above
    // 1 means a colour tag is open.
    std::vector<Color> colors{base.color};
    int bold = 0, italic = 0;
    std::string cur;
    // Ends the current run with the style in force now, so it has to run before a tag changes that
    // style. Text styled like the run before is appended to it, as happens after a stray closing
    // tag; a sprite in between prevents the join.
    auto flush = [&] {
        if (cur.empty()) return;
        TextRun r;
        r.text = std::move(cur);
        r.color = colors.back();
        r.bold = base.bold || bold > 0;
        r.italic = base.italic || italic > 0;
        r.explicitColor = colors.size() > 1;
        if (!runs.empty() && runs.back().sprite.empty() && runs.back().color == r.color && runs.back().bold == r.bold &&
            runs.back().italic == r.italic && runs.back().explicitColor == r.explicitColor)
            runs.back().text += r.text;
        else
            runs.push_back(std::move(r));
        // A moved-from string has an unspecified value, so it is emptied explicitly before new
        // text is collected.
        cur.clear();
    };
    if (!rich) {
        cur = src;
        flush();
        return runs;
    }
    for (size_t i = 0; i < src.size();) {
        if (src[i] == '<') {
            size_t close = src.find('>', i + 1);
            size_t nextOpen = src.find('<', i + 1);
            // The closing bracket must come before the next opening one. In 1 < 2 followed by a
            // bold tag, the first bracket meets another before any close, so it stays text and the
            // bold tag is still found.
            if (close != std::string::npos && (nextOpen == std::string::npos || close < nextOpen)) {
                if (auto tag = ReadTag(src.substr(i + 1, close - i - 1))) {
                    flush();
                    switch (tag->kind) {
                        case Tag::ColorOpen: colors.push_back(tag->color); break;
                        case Tag::ColorClose:
                            if (colors.size() > 1) colors.pop_back();
                            break;
                        case Tag::BoldOpen: ++bold; break;
                        // Stops at zero, so a surplus closing tag cannot cancel a later opening
                        // one. Nor can it end bold set by base, since flush combines the two with
                        // "or".
                        case Tag::BoldClose: bold = std::max(0, bold - 1); break;
                        case Tag::ItalicOpen: ++italic; break;
                        case Tag::ItalicClose: italic = std::max(0, italic - 1); break;
                        case Tag::Break:
                            // The newline can still merge into the previous run, as the style is
                            // unchanged; LayoutText splits on the character later.
                            cur.push_back('\n');
                            flush();
                            break;
                        case Tag::Sprite: {
                            // A sprite run has no text, so StripRichText adds nothing for it. It
                            // takes the current colour but not bold or italic.
                            TextRun r;
                            r.sprite = tag->sprite;
                            r.color = colors.back();
                            r.explicitColor = colors.size() > 1;
                            runs.push_back(std::move(r));
                            break;
                        }
                    }
                    i = close + 1;
                    continue;
                }
            }
        }
        // Also reached for a bracket that opened no known tag: only that one character is taken,
        // and what follows it is scanned as usual.
        cur += src[i++];
    }
    flush();
    return runs;
}

std::string StripRichText(const std::string& src) {
    std::string out;
    for (const TextRun& r : ParseRichText(src, true, {})) out += r.text;
    return out;
}

// Counts the bytes that are not continuation bytes (10xxxxxx), so é, the two bytes C3 A9, counts
// once.
size_t Utf8Length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::vector<std::string> Utf8Chars(const std::string& s) {
    std::vector<std::string> out;
    // Each piece takes at least one byte, so the loop ends on malformed input too and no piece is
    // empty; InputField::Filter relies on that when it reads ch[0].
    for (size_t i = 0; i < s.size();) {
        size_t j = i + 1;
        while (j < s.size() && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80) ++j;
        out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

// Removes bytes from the end up to and including the first lead byte: é loses A9, then C3. An
// empty string stays as it is.
void Utf8PopBack(std::string& s) {
    while (!s.empty()) {
        unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}

Vec2 FixedMetrics(const std::string& text, float size, bool /*bold*/) {
    // Three characters at size 20 measure 33 by 24.
    return {0.55f * size * static_cast<float>(Utf8Length(text)), 1.2f * size};
}

// Works in three passes: runs to atoms, atoms to lines, lines to placed runs. Atoms point into
// runs and lines point into atoms, so the atom vector must not grow once lines are being filled.
TextLayout LayoutText(const std::vector<TextRun>& runs, const TextLayoutSettings& s, const MeasureFn& measure) {
    struct Atom {
        enum Kind { Word, Space, Newline, Sprite } kind;
        const TextRun* run;
        std::string text;
        float w;
    };
    // One height for the whole text, taken from a regular blank; neither bold runs nor sprites
    // make a line taller.
    const float lineH = measure(" ", s.fontSize, false).y * s.lineSpacing;
    std::vector<Atom> atoms;
    for (const TextRun& r : runs) {
        if (!r.sprite.empty()) {
            atoms.push_back({Atom::Sprite, &r, {}, InlineSpriteSize(s.fontSize)});
            continue;
        }
        const std::string& t = r.text;
        for (size_t i = 0; i < t.size();) {
            if (t[i] == '\n') {
                atoms.push_back({Atom::Newline, &r, {}, 0});
                ++i;
            } else if (t[i] == ' ' || t[i] == '\t') {
                size_t j = i;
                while (j < t.size() && (t[j] == ' ' || t[j] == '\t')) ++j;
                std::string sp(j - i, ' ');
                atoms.push_back({Atom::Space, &r, sp, measure(sp, s.fontSize, r.bold).x});
                i = j;
            } else if (t[i] == '\r') {
                // Dropped, so a CRLF pair breaks the line once.
                ++i;
            } else {
                size_t j = i;
                while (j < t.size() && t[j] != ' ' && t[j] != '\t' && t[j] != '\n' && t[j] != '\r') ++j;
                std::string w = t.substr(i, j - i);
                atoms.push_back({Atom::Word, &r, w, measure(w, s.fontSize, r.bold).x});
                i = j;
            }
        }
    }

    TextLayout out;
    // Starts with one line, so empty text still reports one line and its height.
    std::vector<std::vector<const Atom*>> lines(1);
    std::vector<float> widths(1, 0.0f);
    auto trim = [&] {
        // Trailing blanks would shift text that is not left-aligned, so they and their widths go
        // before the line is closed.
        while (!lines.back().empty() && lines.back().back()->kind == Atom::Space) {
            widths.back() -= lines.back().back()->w;
            lines.back().pop_back();
        }
    };
    bool wrapped = false;  // the current line began at a wrap: it drops leading blanks
    for (const Atom& a : atoms) {
        if (a.kind == Atom::Newline) {
            trim();
            lines.emplace_back();
            widths.push_back(0);
            wrapped = false;
            continue;
        }
        // Blanks at the start of the text or after a real line break stay as indentation.
        if (a.kind == Atom::Space && wrapped && lines.back().empty()) continue;
        bool hasContent = false;
        for (const Atom* p : lines.back()) hasContent |= p->kind != Atom::Space;
        // A word wider than the box stays whole and overhangs; hasContent keeps it from leaving an
        // empty line before it. The 0.01 absorbs rounding in the summed widths: a box of 100
        // accepts 100.005 but not 100.02.
        if (s.wrap && a.kind != Atom::Space && hasContent && widths.back() + a.w > s.boxWidth + 0.01f) {
            trim();
            lines.emplace_back();
            widths.push_back(0);
            wrapped = true;
        }
        lines.back().push_back(&a);
        widths.back() += a.w;
    }
    trim();

    out.lines = static_cast<int>(lines.size());
    out.height = lineH * out.lines;
    for (float w : widths) out.width = std::max(out.width, w);
    // With a factor of 0.5, a box of 100 and text of 40, the first line starts at 30. Text taller
    // than the box makes the difference negative, so it overhangs and is not shrunk.
    float y0 = (s.boxHeight - out.height) * AnchorY(s.alignment);
    for (size_t li = 0; li < lines.size(); ++li) {
        float x = (s.boxWidth - widths[li]) * AnchorX(s.alignment);
        float y = y0 + lineH * li;
        for (const Atom* a : lines[li]) {
            const TextRun& r = *a->run;
            if (a->kind == Atom::Sprite) {
                PlacedRun p;
                p.sprite = r.sprite;
                p.color = r.color;
                p.explicitColor = r.explicitColor;
                p.x = x;
                // Centres the sprite in the line: at size 20 under FixedMetrics with spacing 1 it
                // is 22 high in a line of 24, so it starts 1 lower.
                p.y = y + (lineH - a->w) * 0.5f;
                p.w = p.h = a->w;
                p.line = static_cast<int>(li);
                out.runs.push_back(std::move(p));
            } else {
                // Pieces of equal style on one line are joined, so a plain line becomes one placed
                // run. Its x stays that of the first piece and its width is the sum of the
                // separately measured pieces.
                PlacedRun* last = out.runs.empty() ? nullptr : &out.runs.back();
                if (last && last->sprite.empty() && last->line == static_cast<int>(li) && last->color == r.color &&
                    last->bold == r.bold && last->italic == r.italic && last->explicitColor == r.explicitColor) {
                    last->text += a->text;
                    last->w += a->w;
                } else {
                    PlacedRun p;
                    p.text = a->text;
                    p.color = r.color;
                    p.bold = r.bold;
                    p.italic = r.italic;
                    p.explicitColor = r.explicitColor;
                    p.x = x;
                    p.y = y;
                    p.w = a->w;
                    p.h = lineH;
                    p.line = static_cast<int>(li);
                    out.runs.push_back(std::move(p));
                }
            }
            x += a->w;
        }
    }
    return out;
}

}  // namespace engine::ui
