#pragma once
// Rich text: tags into styled runs, runs into lines.
//
// Tags: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=#RGB>, <color=red> (a few
// names), </color>, <b>, </b>, <i>, </i>, <br>, <sprite name=coin> (quotes
// allowed). Tag names ignore case; anything else in angle brackets is text.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/ui/UiBase.h"

namespace engine::ui {

struct TextRun {
    std::string text;    // empty for an inline sprite
    std::string sprite;  // inline sprite name
    Color color;
    bool bold = false;
    bool italic = false;
    bool explicitColor = false;  // set by a colour tag (else the base colour)
    bool operator==(const TextRun&) const = default;
};

struct RunStyle {
    Color color = Color::White();
    bool bold = false;
    bool italic = false;
};

// Without rich text the whole string is one run (line breaks still break).
std::vector<TextRun> ParseRichText(const std::string& src, bool rich, RunStyle base);
// The text a player sees: tags removed, sprites left out.
std::string StripRichText(const std::string& src);
std::optional<Color> ParseColorValue(const std::string& value);

// Size of a UTF-8 string at a pixel size.
using MeasureFn = std::function<Vec2(const std::string& text, float size, bool bold)>;
// The fixed metrics used headless: 0.55 x size per character, 1.2 x size high.
Vec2 FixedMetrics(const std::string& text, float size, bool bold);
size_t Utf8Length(const std::string& s);
// Splits into code points (each a UTF-8 string).
std::vector<std::string> Utf8Chars(const std::string& s);
// Drops the last code point.
void Utf8PopBack(std::string& s);

struct PlacedRun {
    std::string text;
    std::string sprite;
    Color color;
    bool bold = false, italic = false;
    bool explicitColor = false;
    float x = 0, y = 0;  // from the box's top-left, y down
    float w = 0, h = 0;
    int line = 0;
};

struct TextLayoutSettings {
    float fontSize = 36;
    bool wrap = true;
    float boxWidth = 0, boxHeight = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
};

struct TextLayout {
    std::vector<PlacedRun> runs;
    float width = 0;   // widest line
    float height = 0;  // all lines
    int lines = 0;
};

TextLayout LayoutText(const std::vector<TextRun>& runs, const TextLayoutSettings& s, const MeasureFn& measure);
// Width of an inline sprite at a font size (square, a little larger than the letters).
inline float InlineSpriteSize(float fontSize) { return fontSize * 1.1f; }

}  // namespace engine::ui
