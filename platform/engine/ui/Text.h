#pragma once
// Text elements: plain or rich, wrapped in their rectangle, with swappable
// material presets ("hard", "superhard") and the shown text readable back.
#include <optional>
#include <string>

#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RichText.h"

namespace engine::ui {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

// A font material: outline and face tint drawn around the letters.
struct TextMaterialPreset {
    Color face = Color::White();  // multiplies the text colour
    Color outline = Color::Clear();
    float outlineWidth = 0;       // canvas units
    bool bold = false;
};

class TextMaterials {
public:
    static void Register(const std::string& name, TextMaterialPreset preset);
    static const TextMaterialPreset* Find(const std::string& name);
};

class Text : public Graphic, public ILayoutElement {
public:
    Text();

    const std::string& text() const { return text_; }
    void SetText(const std::string& t) { text_ = t; }
    float fontSize() const { return fontSize_; }
    void SetFontSize(float s) { fontSize_ = s > 0 ? s : 1.0f; }
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool richText = true;
    float lineSpacing = 1.0f;

    // Swaps the material preset; an unknown name logs and keeps the current one.
    bool SetMaterial(const std::string& name);
    const std::string& material() const { return material_; }

    // The shown text without tags.
    std::string GetParsedText() const;
    // The shown text as a whole number (surrounding blanks allowed).
    std::optional<int> TryGetInt() const;
    // Logs and answers fallback when the shown text is not a number.
    int GetInt(int fallback = 0) const;

    // Lines in the current rectangle (cached until something changes).
    const TextLayout& layout() const;
    Vec2 PreferredSize() const;

    float preferredWidth() const override;
    float preferredHeight() const override;

    void PopulateMesh(MeshBuilder& mb) const override;
    void Draw(DrawContext& ctx) const override;
    bool DrawBounds(Rect& out) const override;

private:
    struct Glyph {
        std::string text;    // one code point; empty for a sprite
        std::string sprite;
        Rect box;            // local rectangle space
        bool bold, italic;
    };
    void BuildGlyphs(std::vector<Glyph>& out) const;
    Color RunColor(const PlacedRun& r) const;
    bool bold() const;
    bool italic() const { return static_cast<int>(fontStyle) & 2; }

    std::string text_;
    float fontSize_ = 36;
    std::string material_;

    struct Cache {
        std::string text;
        float fontSize = -1, w = -1, h = -1, lineSpacing = -1;
        bool wrap = false, rich = false, bold = false, italic = false;
        TextAnchor alignment{};
        uint64_t metrics = 0;
        TextLayout layout;
    };
    mutable Cache cache_;
};

}  // namespace engine::ui
