#pragma once
// Records one frame's drawing so that it can be compared with the frame before: a
// window whose next frame would show exactly what it shows already need not draw
// or present it (an idle board then costs no drawing at all).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Draw.h"

namespace engine {

class FrameRecorder : public IDrawTarget {
public:
    // Size and text metrics come from `real`, which Replay() draws onto.
    explicit FrameRecorder(IDrawTarget& real) : real_(real) {}

    int Width() const override { return real_.Width(); }
    int Height() const override { return real_.Height(); }
    void Clear(Color c) override;
    void FillPolygon(const std::vector<Vec2>& pts, Color c) override;
    void FillRoundedRect(PixelRect r, float radius, Color c) override;
    void FillCircle(Vec2 center, float radius, Color c) override;
    void DrawLine(Vec2 a, Vec2 b, float width, Color c) override;
    void FillTriangles(const std::vector<DrawVertex>& tris) override;
    void FillTexturedTriangles(const std::shared_ptr<const Texture2D>& texture, uint64_t content,
                               const std::vector<TexturedVertex>& tris) override;
    Vec2 MeasureText(const std::string& text, float size, bool bold) override {
        return real_.MeasureText(text, size, bold);
    }
    void DrawText(const std::string& text, Vec2 topLeft, float size, Color c, FontFace face) override;
    void PushClip(PixelRect r) override;
    void PopClip() override;
    void Custom(const std::function<void()>& fn, std::optional<uint64_t> signature) override;

    IDrawTarget& real() { return real_; }
    // Equal signatures draw equal frames. Empty when something drawn had none.
    std::optional<uint64_t> signature() const { return settled_ ? std::optional<uint64_t>(hash_) : std::nullopt; }
    size_t commands() const { return commands_.size(); }
    // Draws what was recorded onto the real target, in order.
    void Replay();

private:
    template <typename T>
    void Hash(const T& v) {
        const auto* b = reinterpret_cast<const unsigned char*>(&v);
        for (size_t i = 0; i < sizeof v; ++i) hash_ = (hash_ ^ b[i]) * 1099511628211ull;
    }
    void HashBytes(const void* p, size_t n);
    void Add(int kind, std::function<void(IDrawTarget&)> cmd);

    IDrawTarget& real_;
    std::vector<std::function<void(IDrawTarget&)>> commands_;
    uint64_t hash_ = 1469598103934665603ull;
    bool settled_ = true;
};

}  // namespace engine
