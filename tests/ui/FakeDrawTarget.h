/*
 * Stands in for a real renderer: drawing calls become records in one list, in the order they
 * arrive, which tests then inspect. Triangle and text calls also raise counters, and these keep
 * working when detailed recording is switched off. Counters add up over successive draws until
 * Reset, so a test that compares two draws resets in between.
 */
#pragma once
// A draw target that records what it is asked to draw; text is measured with
// the fixed metrics (0.55 x size per character, 1.2 x size high).
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Draw.h"
#include "platform/engine/ui/RichText.h"

namespace uitest {

// One flat record serves all kinds of call. Fields that do not belong to the kind keep their
// defaults, so check the kind before reading them.
struct DrawCall {
    enum Kind { Triangles, Textured, Text, PushClip, PopClip, Other } kind;
    DrawCall(Kind k = Other) : kind(k) {}
    std::string text;
    engine::Vec2 pos;
    float size = 0;
    engine::Color color;
    bool bold = false, italic = false;
    std::vector<engine::DrawVertex> vertices;
    std::vector<engine::TexturedVertex> textured;
    std::shared_ptr<const engine::Texture2D> texture;
    uint64_t content = 0;
    engine::PixelRect clip;
};

class FakeDrawTarget : public engine::IDrawTarget {
public:
    // With keepVertices false, text, textured triangles and clips go unrecorded as well as plain
    // triangles. The simple shapes still leave an Other entry.
    explicit FakeDrawTarget(int w = 540, int h = 960, bool keepVertices = true) : w_(w), h_(h), keep_(keepVertices) {}
    int Width() const override { return w_; }
    int Height() const override { return h_; }
    // Drops the recorded calls but leaves the counters as they are.
    void Clear(engine::Color) override { calls.clear(); }
    void FillPolygon(const std::vector<engine::Vec2>&, engine::Color) override { calls.emplace_back(DrawCall::Other); }
    void FillRoundedRect(engine::PixelRect, float, engine::Color) override { calls.emplace_back(DrawCall::Other); }
    void FillCircle(engine::Vec2, float, engine::Color) override { calls.emplace_back(DrawCall::Other); }
    void DrawLine(engine::Vec2, engine::Vec2, float, engine::Color) override { calls.emplace_back(DrawCall::Other); }
    void FillTriangles(const std::vector<engine::DrawVertex>& tris) override {
        // Counted before the early return, so the totals hold even when nothing is stored.
        ++triangleCalls;
        vertexCount += tris.size();
        if (!keep_) return;
        DrawCall c(DrawCall::Triangles);
        c.vertices = tris;
        calls.push_back(std::move(c));
    }
    // Textured triangles do not add to triangleCalls or vertexCount.
    void FillTexturedTriangles(const std::shared_ptr<const engine::Texture2D>& texture, uint64_t content,
                               const std::vector<engine::TexturedVertex>& tris) override {
        if (!keep_) return;
        DrawCall c(DrawCall::Textured);
        c.texture = texture;
        c.content = content;
        c.textured = tris;
        calls.push_back(std::move(c));
    }
    engine::Vec2 MeasureText(const std::string& text, float size, bool bold) override {
        return engine::ui::FixedMetrics(text, size, bold);
    }
    void DrawText(const std::string& text, engine::Vec2 topLeft, float size, engine::Color c, engine::FontFace face) override {
        ++textCalls;
        if (!keep_) return;
        DrawCall d(DrawCall::Text);
        d.text = text;
        d.pos = topLeft;
        d.size = size;
        d.color = c;
        d.bold = face.bold;
        d.italic = face.italic;
        calls.push_back(std::move(d));
    }
    void PushClip(engine::PixelRect r) override {
        DrawCall d(DrawCall::PushClip);
        d.clip = r;
        if (keep_) calls.push_back(std::move(d));
    }
    void PopClip() override {
        if (keep_) calls.emplace_back(DrawCall::PopClip);
    }

    // The pointers lead into the calls vector, so they dangle once more drawing is recorded or the
    // list is cleared.
    std::vector<const DrawCall*> Texts() const {
        std::vector<const DrawCall*> out;
        for (const auto& c : calls)
            if (c.kind == DrawCall::Text) out.push_back(&c);
        return out;
    }
    void Reset() {
        calls.clear();
        triangleCalls = textCalls = 0;
        vertexCount = 0;
    }

    std::vector<DrawCall> calls;
    int triangleCalls = 0, textCalls = 0;
    size_t vertexCount = 0;

private:
    int w_, h_;
    bool keep_;
};

}  // namespace uitest
