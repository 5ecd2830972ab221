/*
 * Turns a string into placed runs and draws them, with an optional material preset for face tint,
 * outline and boldness. Layout parses the rich text and breaks it into lines for the current
 * rectangle, and keeps the result until one of its inputs changes. Drawing goes run by run, or
 * letter by letter when a mesh modifier is present, so that the modifier's colours can reach
 * single letters. Presets live in one shared table and texts hold their names, so a changed preset
 * shows at the next draw.
 */
#include "platform/engine/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>

#include "platform/engine/Log.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiSprites.h"
#include "platform/engine/ui/UiSystem.h"

namespace engine::ui {

namespace {

// Built on the first call, so it can be used while other files' statics are still being set up.
std::map<std::string, TextMaterialPreset>& Presets() {
    static std::map<std::string, TextMaterialPreset> m = [] {
        std::map<std::string, TextMaterialPreset> p;
        p["hard"] = {Color::White(), Color::Hex(0xC0392B), 4, true};
        p["superhard"] = {Color::Hex(0xFFE9A8), Color::Hex(0x6A1B9A), 5, true};
        return p;
    }();
    return m;
}

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The returned function holds the UI system's raw pointer, so it must not outlive that system.
MeasureFn Measurer() {
    UiSystem* ui = UiSystem::Current();
    if (!ui) return FixedMetrics;
    return [ui](const std::string& t, float size, bool bold) { return ui->MeasureText(t, size, bold); };
}

}  // namespace

// Replacing a preset keeps its address, because map nodes do not move, so pointers from Find stay
// valid and show the new values.
void TextMaterials::Register(const std::string& name, TextMaterialPreset preset) { Presets()[name] = preset; }

const TextMaterialPreset* TextMaterials::Find(const std::string& name) {
    auto it = Presets().find(name);
    return it == Presets().end() ? nullptr : &it->second;
}

// Labels start out not being raycast targets; one that should take the pointer itself must turn
// this on.
Text::Text() { SetRaycastTarget(false); }

// An empty name takes the preset off and needs no lookup.
bool Text::SetMaterial(const std::string& name) {
    if (!name.empty() && !TextMaterials::Find(name)) {
        Debug::LogWarning("Text material not found: " + name);
        return false;
    }
    material_ = name;
    return true;
}

// Bit 1 of the style means bold (Bold is 1, BoldItalic is 3). A preset can add boldness but cannot
// take it away.
bool Text::bold() const {
    const TextMaterialPreset* m = material_.empty() ? nullptr : TextMaterials::Find(material_);
    return (static_cast<int>(fontStyle) & 1) || (m && m->bold);
}

std::string Text::GetParsedText() const { return richText ? StripRichText(text_) : text_; }

std::optional<int> Text::TryGetInt() const {
    std::string s = GetParsedText();
    // The casts below matter: a UTF-8 byte above 127 may be negative as a char, which isspace does
    // not accept.
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    s = s.substr(b, e - b);
    // Without this, strtol would read blank text as a valid 0.
    if (s.empty()) return std::nullopt;
    // strtol sets errno on overflow but does not reset it on success, so an older error would
    // spoil the test below.
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    // The whole string must be used up: " 42 " gives 42, but "4 2" stops at the blank and gives
    // nothing. The range test matters where long is wider than int.
    if (errno != 0 || *end != '\0' || v < INT_MIN || v > INT_MAX) return std::nullopt;
    return static_cast<int>(v);
}

int Text::GetInt(int fallback) const {
    if (auto v = TryGetInt()) return *v;
    Debug::LogWarning("Text '" + gameObject()->name() + "' does not show a number: \"" + GetParsedText() + "\"");
    return fallback;
}

// The reference points into the cache and its content changes at the next rebuild. The cached font
// size starts at -1, which no text can have, so the first call always builds.
const TextLayout& Text::layout() const {
    RectTransform* rt = rectTransform();
    Vec2 sz = rt ? rt->size() : Vec2{};
    UiSystem* ui = UiSystem::Current();
    uint64_t metrics = ui ? ui->metricsVersion() : 0;
    bool b = bold(), it = italic();
    Cache& c = cache_;
    // A new setting that affects layout must be added both to this test and to the copies below,
    // or texts keep stale lines. Colour is left out because RunColor applies it at draw time.
    if (c.text != text_ || c.fontSize != fontSize_ || c.w != sz.x || c.h != sz.y || c.lineSpacing != lineSpacing ||
        c.wrap != wrap || c.rich != richText || c.bold != b || c.italic != it || c.alignment != alignment ||
        c.metrics != metrics) {
        c.text = text_;
        c.fontSize = fontSize_;
        c.w = sz.x;
        c.h = sz.y;
        c.lineSpacing = lineSpacing;
        c.wrap = wrap;
        c.rich = richText;
        c.bold = b;
        c.italic = it;
        c.alignment = alignment;
        c.metrics = metrics;
        TextLayoutSettings s;
        s.fontSize = fontSize_;
        s.wrap = wrap;
        s.boxWidth = sz.x;
        s.boxHeight = sz.y;
        s.alignment = alignment;
        s.lineSpacing = lineSpacing;
        // White is a placeholder: runs without a colour of their own take the text's colour in
        // RunColor.
        c.layout = LayoutText(ParseRichText(text_, richText, {Color::White(), b, it}), s, Measurer());
    }
    return c.layout;
}

// Measures without wrapping and without the cache, so each call lays the text out again.
Vec2 Text::PreferredSize() const {
    TextLayoutSettings s;
    s.fontSize = fontSize_;
    s.wrap = false;
    s.lineSpacing = lineSpacing;
    TextLayout l = LayoutText(ParseRichText(text_, richText, {Color::White(), bold(), italic()}), s, Measurer());
    return {l.width, l.height};
}

float Text::preferredWidth() const { return PreferredSize().x; }

// Wrapped height depends on the width the rectangle has now, so the width must be settled before
// this is asked.
float Text::preferredHeight() const {
    if (!wrap) return PreferredSize().y;
    return layout().height;
}

Color Text::RunColor(const PlacedRun& r) const {
    Color base = color();
    const TextMaterialPreset* m = material_.empty() ? nullptr : TextMaterials::Find(material_);
    // A colour from a tag still fades with the text: tag alpha 1 and text alpha 0.5 give 0.5.
    Color c = r.explicitColor ? Color(r.color.r, r.color.g, r.color.b, r.color.a * base.a) : base;
    return m ? Mul(c, m->face) : c;
}

// Gives one glyph per code point and one per sprite, in run order; PopulateMesh and Draw pair
// quads with glyphs by that order.
void Text::BuildGlyphs(std::vector<Glyph>& out) const {
    out.clear();
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect box = rt->rect();
    const TextLayout& l = layout();
    UiSystem* ui = UiSystem::Current();
    for (const PlacedRun& r : l.runs) {
        // Runs measure y downwards from the top of the box, while the rectangle's y goes up.
        float top = box.y + box.h - r.y;
        if (!r.sprite.empty()) {
            out.push_back({{}, r.sprite, {box.x + r.x, top - r.h, r.w, r.h}, false, false});
            continue;
        }
        auto chars = Utf8Chars(r.text);
        std::vector<float> adv(chars.size());
        float sum = 0;
        for (size_t i = 0; i < chars.size(); ++i) {
            adv[i] = ui ? ui->MeasureText(chars[i], fontSize_, r.bold).x : FixedMetrics(chars[i], fontSize_, r.bold).x;
            sum += adv[i];
        }
        // Letters measured singly may not add up to the run's width, so they are scaled to fit: a
        // sum of 100 in a run of 90 gives 0.9.
        float k = sum > 0 ? r.w / sum : 0;
        float x = box.x + r.x;
        for (size_t i = 0; i < chars.size(); ++i) {
            out.push_back({chars[i], {}, {x, top - r.h, adv[i] * k, r.h}, r.bold, r.italic});
            x += adv[i] * k;
        }
    }
}

bool Text::DrawBounds(Rect& out) const {
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    Rect box = rt->rect();
    float x0 = box.x, x1 = box.x + box.w, top = box.y + box.h, y0 = box.y;
    for (const PlacedRun& r : layout().runs) {
        x0 = std::min(x0, box.x + r.x);
        x1 = std::max(x1, box.x + r.x + r.w);
        y0 = std::min(y0, top - r.y - r.h);
        top = std::max(top, box.y + box.h - r.y);
    }
    // Room for outlines and italics.
    float pad = fontSize_ * 0.25f;
    // The origin moves out by pad, so each size grows by twice that: at font size 36 pad is 9 and
    // the width gains 18.
    out = {x0 - pad, y0 - pad, x1 - x0 + 2 * pad, top - y0 + 2 * pad};
    return true;
}

void Text::PopulateMesh(MeshBuilder& mb) const {
    std::vector<Glyph> glyphs;
    BuildGlyphs(glyphs);
    // One quad per glyph, coloured like its run, so modifiers can recolour letters.
    const TextLayout& l = layout();
    size_t gi = 0;
    for (const PlacedRun& r : l.runs) {
        // Must count as BuildGlyphs does, or later letters would take the colour of another run.
        size_t n = r.sprite.empty() ? Utf8Length(r.text) : 1;
        Color c = RunColor(r);
        for (size_t i = 0; i < n && gi < glyphs.size(); ++i, ++gi) mb.Quad(glyphs[gi].box, c);
    }
}

void Text::Draw(DrawContext& ctx) const {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect box = rt->rect();
    const TextLayout& l = layout();
    const TextMaterialPreset* mat = material_.empty() ? nullptr : TextMaterials::Find(material_);
    const float px = fontSize_ * ctx.pixelScale;
    auto drawString = [&](const std::string& s, Vec2 localTopLeft, Color c, FontFace b) {
        Vec2 p = ctx.localToScreen.Apply(localTopLeft);
        if (mat && mat->outlineWidth > 0 && mat->outline.a > 0) {
            float o = mat->outlineWidth * ctx.pixelScale;
            // The outline follows the alpha of text and multiplier, so it fades with the letters,
            // but it ignores their hue.
            Color oc = Mul(mat->outline, Color(1, 1, 1, ctx.multiplier.a * c.a));
            // The diagonals use 0.7 so that all eight copies lie about equally far out (0.7 * 1.41
            // is 0.99). They are drawn first, so the letters cover them.
            const Vec2 dirs[8] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-0.7f, -0.7f}, {0.7f, -0.7f}, {-0.7f, 0.7f}, {0.7f, 0.7f}};
            for (Vec2 d : dirs) ctx.target.DrawText(s, p + d * o, px, oc, b);
        }
        ctx.target.DrawText(s, p, px, Mul(c, ctx.multiplier), b);
    };
    auto drawSprite = [&](const std::string& name, Rect r, Color c) {
        const SpriteDef* d = UiSprites::Find(name);
        if (!d) return;  // unknown sprite: its space stays empty
        // The mesh is cached in white and takes just the alpha here, so icons keep their own
        // colours and a fade needs no new mesh.
        DrawTriangles(ctx, UiSprites::Cached(*d, r.w, r.h, Color::White()), {r.x, r.y}, Color(1, 1, 1, c.a));
    };

    if (ctx.hasModifier) {
        std::vector<Glyph> glyphs;
        BuildGlyphs(glyphs);
        BuildMesh(ctx.mesh);
        // Six vertices per glyph are needed to match quads to letters; with another count the text
        // is drawn run by run below.
        if (ctx.mesh.size() == glyphs.size() * 6) {
            std::vector<UIVertex> quads = ctx.mesh;
            for (size_t i = 0; i < glyphs.size(); ++i) {
                float r = 0, g = 0, b = 0, a = 0;
                for (size_t k = 0; k < 6; ++k) {
                    Color c = quads[i * 6 + k].color.ToColor();
                    r += c.r, g += c.g, b += c.b, a += c.a;
                }
                // A string is drawn in one colour, so a gradient inside a letter is averaged:
                // three vertices at 1 and three at 0 give 0.5. Vertex positions are not read, so
                // moved vertices do not move the letter.
                Color avg{r / 6, g / 6, b / 6, a / 6};
                const Glyph& gl = glyphs[i];
                if (!gl.sprite.empty())
                    drawSprite(gl.sprite, gl.box, avg);
                else if (gl.text != " ")
                    drawString(gl.text, {gl.box.x, gl.box.y + gl.box.h}, avg, {gl.bold, gl.italic});
            }
            return;
        }
    }
    for (const PlacedRun& r : l.runs) {
        float top = box.y + box.h - r.y;
        if (!r.sprite.empty())
            drawSprite(r.sprite, {box.x + r.x, top - r.h, r.w, r.h}, RunColor(r));
        else
            drawString(r.text, {box.x + r.x, top}, RunColor(r), {r.bold, r.italic});
    }
}

}  // namespace engine::ui
