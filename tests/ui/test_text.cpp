#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/engine/ui/Text.h"
#include "tests/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;
using uitest::UiFixture;

namespace {

struct ParseCase {
    const char* name;
    const char* src;
    std::vector<TextRun> runs;
};

// Builds an expected run. explicitColor marks a colour that came from a tag, as opposed to one the
// run takes from its label later.
TextRun T(const char* text, Color c = Color::White(), bool bold = false, bool italic = false, bool explicitColor = false) {
    TextRun r;
    r.text = text;
    r.color = c;
    r.bold = bold;
    r.italic = italic;
    r.explicitColor = explicitColor;
    return r;
}
// A sprite stands as a run of its own with no text, so it also separates the words around it.
TextRun S(const char* sprite) {
    TextRun r;
    r.sprite = sprite;
    return r;
}

TEST(RichText, ParsesTagsIntoRuns) {
    const Color red = Color::Hex(0xFF0000);
    const ParseCase cases[] = {
        {"plain", "Level 12", {T("Level 12")}},
        {"colour and bold", "<color=#FF0000>red</color> and <b>bold</b>",
         {T("red", red, false, false, true), T(" and "), T("bold", Color::White(), true)}},
        {"inline sprite", "<sprite name=coin> 3000", {S("coin"), T(" 3000")}},
        {"quoted sprite name", "x<sprite name=\"ads\">y", {T("x"), S("ads"), T("y")}},
        {"named colour, any case", "<COLOR=red>R</Color>", {T("R", red, false, false, true)}},
        {"nesting and italics", "<i><b>x</b></i>", {T("x", Color::White(), true, true)}},
        {"colour with alpha", "<color=#00FF0080>g</color>", {T("g", Color(0, 1, 128 / 255.0f * 0, 128 / 255.0f), false, false, true)}},
        {"line break tag", "a<br>b", {T("a\nb")}},
        {"not a tag", "a < b > c", {T("a < b > c")}},
        {"unknown tag stays text", "<size=40>big", {T("<size=40>big")}},
        {"bad colour stays text", "<color=#zzz>x", {T("<color=#zzz>x")}},
        {"unclosed bracket", "x <b", {T("x <b")}},
        {"stray close tags are dropped", "</color>a</b>", {T("a")}},
    };
    // Neighbouring text with the same look has to come back as one run: a tag left standing as
    // letters joins the text after it, and a line break tag becomes a newline inside the run. A
    // closing tag with nothing to close disappears without splitting the text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto runs = ParseRichText(c.src, true, {});
        // Stops the test on a wrong count, since the loop indexes both lists.
        ASSERT_EQ(runs.size(), c.runs.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text);
            EXPECT_EQ(runs[i].sprite, c.runs[i].sprite);
            EXPECT_EQ(runs[i].bold, c.runs[i].bold);
            EXPECT_EQ(runs[i].italic, c.runs[i].italic);
            EXPECT_EQ(runs[i].explicitColor, c.runs[i].explicitColor);
            // Without a colour tag the run's colour is not part of the result checked here; such
            // runs are drawn in the label's colour.
            if (c.runs[i].explicitColor) {
                EXPECT_NEAR(runs[i].color.r, c.runs[i].color.r, 1e-3);
                EXPECT_NEAR(runs[i].color.g, c.runs[i].color.g, 1e-3);
                EXPECT_NEAR(runs[i].color.a, c.runs[i].color.a, 1e-3);
            }
        }
    }
    // Rich text off: tags are letters.
    auto raw = ParseRichText("<b>x</b>", false, {});
    ASSERT_EQ(raw.size(), 1u);
    EXPECT_EQ(raw[0].text, "<b>x</b>");
}

TEST(RichText, LinesWrapAndAlignWithFixedMetrics) {
    // Size 20: 11 units a character, lines 24 high.
    struct Case {
        const char* name;
        const char* text;
        bool wrap;
        float width;
        TextAnchor align;
        std::vector<std::pair<std::string, Vec2>> runs;  // text and top-left
    } cases[] = {
        {"wraps at the space", "hello world", true, 70, TextAnchor::UpperLeft, {{"hello", {0, 0}}, {"world", {0, 24}}}},
        {"no wrap keeps one line", "hello world", false, 70, TextAnchor::UpperLeft, {{"hello world", {0, 0}}}},
        {"centred lines", "ab\ncdef", true, 100, TextAnchor::MiddleCenter, {{"ab", {39, 26}}, {"cdef", {28, 50}}}},
        {"right aligned drops trailing blanks", "ab  ", true, 100, TextAnchor::UpperRight, {{"ab", {78, 0}}}},
        {"a long word overflows alone", "abcdefghij x", true, 50, TextAnchor::UpperLeft, {{"abcdefghij", {0, 0}}, {"x", {0, 24}}}},
        {"wrapped line drops its leading blank", "aaa bbb", true, 40, TextAnchor::UpperLeft, {{"aaa", {0, 0}}, {"bbb", {0, 24}}}},
    };
    // "ab" is 22 wide and "cdef" 44, so in a box of 100 they start at 39 and 28; two lines are 48
    // high and start at (100 - 48) / 2 = 26. On the right, "ab  " counts as 22, not 44, and starts
    // at 78. "hello world" would be 121 wide and breaks at 70, while a single word of 110 in a box
    // of 50 stays whole, as it has no blank to break at.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextLayoutSettings s;
        s.fontSize = 20;
        s.wrap = c.wrap;
        s.boxWidth = c.width;
        s.boxHeight = 100;
        s.alignment = c.align;
        // Takes the measuring function as an argument, so no font is needed.
        TextLayout l = LayoutText(ParseRichText(c.text, true, {}), s, FixedMetrics);
        ASSERT_EQ(l.runs.size(), c.runs.size());
        for (size_t i = 0; i < l.runs.size(); ++i) {
            EXPECT_EQ(l.runs[i].text, c.runs[i].first);
            EXPECT_NEAR(l.runs[i].x, c.runs[i].second.x, 1e-3);
            EXPECT_NEAR(l.runs[i].y, c.runs[i].second.y, 1e-3);
        }
    }
}

class TextTest : public UiFixture {
protected:
    // Puts the label in the middle of a new canvas on each call; with the default size its upper
    // left corner is at canvas (-200, 50). A test that calls this in a loop has to destroy the
    // canvas, which is the label's parent.
    Text* Label(const std::string& s, Vec2 size = {400, 100}) {
        Canvas* c = MakeCanvas("C");
        Text* t = CreateText("Label", c->gameObject(), s, 36, Color::White(), TextAnchor::UpperLeft);
        Place(GetRect(t->gameObject()), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
        return t;
    }
};

TEST_F(TextTest, ShownTextReadsBackAsAnInteger) {
    Text* t = Label("<sprite name=coin> 3000");
    // The sprite adds nothing to the parsed text, but the blank after it stays, so reading the
    // number has to skip blanks.
    EXPECT_EQ(t->GetParsedText(), " 3000");
    EXPECT_EQ(t->TryGetInt(), 3000);
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"-5", -5}, {" 42 ", 42}, {"12a", std::nullopt}, {"", std::nullopt}, {"99999999999", std::nullopt}};
    // Blanks on both sides are allowed, but the rest must be a number to its end: "12a" gives
    // nothing instead of 12. The last case does not fit an int and gives nothing either.
    for (auto [s, v] : cases) {
        t->SetText(s);
        EXPECT_EQ(t->TryGetInt(), v) << s;
    }
    LogCapture cap;
    t->SetText("abc");
    // The form with a fallback returns it and logs, where TryGetInt reports the same case through
    // its empty result.
    EXPECT_EQ(t->GetInt(7), 7);
    EXPECT_TRUE(cap.Has("does not show a number"));
}

TEST_F(TextTest, DrawsRunsWithTagColoursAndTheFadedAlpha) {
    Text* t = Label("<color=#FF0000>red</color> ok <sprite name=coin>");
    t->SetColor(Color(0, 0, 1, 1));
    t->SetAlpha(0.5f);  // a fade keeps the colour
    // The group sits on the canvas object above the label and fades what is below it.
    t->gameObject()->parent()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    ui.Layout();
    uitest::FakeDrawTarget target;
    ui.Draw(target);
    auto texts = target.Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->text, "red");
    EXPECT_NEAR(texts[0]->color.r, 1, 1e-3);
    // A tag replaces the colour but not the fade: 0.5 from the label times 0.5 from the group.
    EXPECT_NEAR(texts[0]->color.a, 0.25f, 1e-3);
    EXPECT_EQ(texts[1]->text, " ok ");
    // The untagged run is drawn in the label's own blue.
    EXPECT_NEAR(texts[1]->color.b, 1, 1e-3);
    EXPECT_NEAR(texts[1]->size, 18, 1e-3);  // 36 canvas units on the x 0.5 canvas
    // The label's top-left corner on the window: canvas (-200, 50).
    EXPECT_NEAR(texts[0]->pos.x, 270 - 100, 1e-3);
    EXPECT_NEAR(texts[0]->pos.y, 480 - 25, 1e-3);
    // The coin is drawn as triangles after the words.
    EXPECT_EQ(target.calls.back().kind, uitest::DrawCall::Triangles);
}

TEST_F(TextTest, MaterialPresetsAddAnOutline) {
    Text* t = Label("HARD");
    ui.Layout();
    uitest::FakeDrawTarget plain;
    ui.Draw(plain);
    EXPECT_EQ(plain.textCalls, 1);
    // No layout pass comes between this and the next draw: the material changes how the text is
    // drawn, not where it stands.
    ASSERT_TRUE(t->SetMaterial("hard"));
    uitest::FakeDrawTarget hard;
    ui.Draw(hard);
    EXPECT_EQ(hard.textCalls, 9);  // eight outline passes and the face
    // The face comes last, so that it covers the inner part of the outline.
    EXPECT_TRUE(hard.Texts().back()->bold);
    LogCapture cap;
    EXPECT_FALSE(t->SetMaterial("glow"));
    // An unknown name is refused with a log entry and the material in use stays.
    EXPECT_EQ(t->material(), "hard");
    EXPECT_TRUE(cap.Has("Text material not found: glow"));
}

// Colours by x across the mesh, like a horizontal two-colour gradient.
struct XGradient : BaseMeshEffect {
    void ModifyMesh(std::vector<UIVertex>& v) override {
        // The first vertex is read next, so an empty mesh has to leave here.
        if (v.empty()) return;
        float lo = v[0].position.x, hi = lo;
        // The range must be complete before the first vertex is coloured, hence two loops over the
        // mesh.
        for (auto& p : v) lo = std::min(lo, p.position.x), hi = std::max(hi, p.position.x);
        for (auto& p : v) {
            // Runs from 0 at the left edge to 1 at the right; a mesh without width gets 0 instead
            // of a division by zero. With x from -200 to 200, a vertex at 0 gives 0.5 and the
            // colour (127, 0, 127), the fraction being cut off.
            float t = hi > lo ? (p.position.x - lo) / (hi - lo) : 0;
            p.color = Color32(static_cast<uint8_t>(255 * (1 - t)), 0, static_cast<uint8_t>(255 * t), 255);
        }
    }
};

TEST_F(TextTest, MeshModifiersRecolourImagesAndLetters) {
    Canvas* c = MakeCanvas("C");
    Image* img = Box("Bar", c->gameObject(), {0, 300}, {400, 100});
    img->gameObject()->AddComponent<XGradient>();
    Text* t = CreateText("T", c->gameObject(), "ab", 40, Color::White(), TextAnchor::UpperLeft);
    Place(GetRect(t->gameObject()), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -300}, {400, 100});
    t->gameObject()->AddComponent<XGradient>();
    ui.Layout();
    uitest::FakeDrawTarget target;
    ui.Draw(target);
    // Points into target.calls, so it holds while nothing more is drawn to this target. The image
    // is what gets drawn as triangles; the letters arrive as text calls.
    const uitest::DrawCall* tri = nullptr;
    for (const auto& k : target.calls)
        if (k.kind == uitest::DrawCall::Triangles) tri = &k;
    ASSERT_TRUE(tri);
    for (const DrawVertex& v : tri->vertices) {
        // 270 is the middle of the window. The 400 wide bar spans 170 to 370 there and its
        // vertices lie on those two edges, so each is fully red or fully blue.
        bool left = v.pos.x < 270;
        EXPECT_NEAR(v.color.r, left ? 1 : 0, 1e-3);
        EXPECT_NEAR(v.color.b, left ? 0 : 1, 1e-3);
    }
    // Letters are drawn one by one in their quad's colour.
    auto texts = target.Texts();
    ASSERT_EQ(texts.size(), 2u);
    // "a" covers the left half of the gradient and "b" the right, so the first must be redder and
    // the second bluer.
    EXPECT_GT(texts[0]->color.r, texts[1]->color.r);
    EXPECT_LT(texts[0]->color.b, texts[1]->color.b);
}

TEST_F(TextTest, ItalicReachesTheDrawCall) {
    struct Drawn {
        const char* text;
        bool bold, italic;
    };
    struct Case {
        const char* src;
        FontStyle style;
        bool rich, letters;  // letters: a mesh modifier draws them one by one
        std::vector<Drawn> drawn;
    };
    const Case cases[] = {
        {"<i>slant</i> up", FontStyle::Normal, true, false, {{"slant", false, true}, {" up", false, false}}},
        {"plain", FontStyle::Italic, true, false, {{"plain", false, true}}},
        {"both", FontStyle::BoldItalic, true, false, {{"both", true, true}}},
        {"<b>b</b><i>i</i>", FontStyle::Normal, true, false, {{"b", true, false}, {"i", false, true}}},
        {"<i>x</i>", FontStyle::Normal, false, false, {{"<i>x</i>", false, false}}},
        {"<i>ab</i>", FontStyle::Bold, true, true, {{"a", true, true}, {"b", true, true}}},
    };
    // Bold and italic from the label's style and from tags add up: <i>ab</i> in a bold label is
    // drawn bold and italic. With rich text off, the tag is drawn as letters and slants nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.src);
        Text* t = Label(c.src);
        // Style and rich text are plain fields set after the text, so the label has to take them
        // into account when it is laid out or drawn, not when the text is given.
        t->fontStyle = c.style;
        t->richText = c.rich;
        if (c.letters) t->gameObject()->AddComponent<XGradient>();
        ui.Layout();
        uitest::FakeDrawTarget target;
        ui.Draw(target);
        auto texts = target.Texts();
        ASSERT_EQ(texts.size(), c.drawn.size());
        for (size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i]->text, c.drawn[i].text);
            EXPECT_EQ(texts[i]->bold, c.drawn[i].bold) << i;
            EXPECT_EQ(texts[i]->italic, c.drawn[i].italic) << i;
        }
        GameObject::Destroy(t->gameObject()->parent());
        engine.StepFrames(1);
    }
}

TEST_F(TextTest, PreferredSizeFollowsTheText) {
    Text* t = Label("abcd efgh", {80, 10});
    t->SetFontSize(20);
    // Nine characters of 11 units: the preferred width is that of the unbroken line, although the
    // box is just 80 wide.
    EXPECT_NEAR(t->preferredWidth(), 9 * 11, 1e-3);
    // The height, by contrast, depends on the present width. It follows the text without a layout
    // pass and ignores the box height of 10.
    EXPECT_NEAR(t->preferredHeight(), 2 * 24, 1e-3);  // 99 wide: wraps in 80
    t->wrap = false;
    EXPECT_NEAR(t->preferredHeight(), 24, 1e-3);
}

}  // namespace
