/*
 * Turns each draw call into two things: bytes folded into a running hash, and a closure that
 * repeats the call later. Nothing reaches the real target until Replay runs the closures, so a
 * caller can compare signature() first and skip the replay.
 */
#include "platform/engine/FrameRecorder.h"

namespace engine {

// An FNV-1a step per byte, continuing from the current hash_, so the order of calls counts as well
// as their arguments.
void FrameRecorder::HashBytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) hash_ = (hash_ ^ b[i]) * 1099511628211ull;
}

void FrameRecorder::Add(int kind, std::function<void(IDrawTarget&)> cmd) {
    Hash(kind);
    commands_.push_back(std::move(cmd));
}

// Recorded like any other command: earlier commands and the hash stay.
void FrameRecorder::Clear(Color c) {
    Hash(c);
    Add(0, [c](IDrawTarget& t) { t.Clear(c); });
}

void FrameRecorder::FillPolygon(const std::vector<Vec2>& pts, Color c) {
    HashBytes(pts.data(), pts.size() * sizeof(Vec2));
    Hash(c);
    // The closure holds its own copy of pts, so the caller may reuse the vector before Replay.
    Add(1, [pts, c](IDrawTarget& t) { t.FillPolygon(pts, c); });
}

void FrameRecorder::FillRoundedRect(PixelRect r, float radius, Color c) {
    Hash(r), Hash(radius), Hash(c);
    Add(2, [r, radius, c](IDrawTarget& t) { t.FillRoundedRect(r, radius, c); });
}

void FrameRecorder::FillCircle(Vec2 center, float radius, Color c) {
    Hash(center), Hash(radius), Hash(c);
    Add(3, [center, radius, c](IDrawTarget& t) { t.FillCircle(center, radius, c); });
}

void FrameRecorder::DrawLine(Vec2 a, Vec2 b, float width, Color c) {
    Hash(a), Hash(b), Hash(width), Hash(c);
    Add(4, [a, b, width, c](IDrawTarget& t) { t.DrawLine(a, b, width, c); });
}

void FrameRecorder::FillTriangles(const std::vector<DrawVertex>& tris) {
    HashBytes(tris.data(), tris.size() * sizeof(DrawVertex));
    Add(5, [tris](IDrawTarget& t) { t.FillTriangles(tris); });
}

void FrameRecorder::FillTexturedTriangles(const std::shared_ptr<const Texture2D>& texture, uint64_t content,
                                          const std::vector<TexturedVertex>& tris) {
    // The texture's identity and pixels are not hashed; content alone must change when the picture
    // does.
    Hash(content);
    HashBytes(tris.data(), tris.size() * sizeof(TexturedVertex));
    Add(10, [texture, content, tris](IDrawTarget& t) { t.FillTexturedTriangles(texture, content, tris); });
}

void FrameRecorder::DrawText(const std::string& text, Vec2 topLeft, float size, Color c, FontFace face) {
    Hash(text.size());
    HashBytes(text.data(), text.size());
    Hash(topLeft), Hash(size), Hash(c), Hash(face.bold), Hash(face.italic);
    Add(6, [text, topLeft, size, c, face](IDrawTarget& t) { t.DrawText(text, topLeft, size, c, face); });
}

void FrameRecorder::PushClip(PixelRect r) {
    Hash(r);
    Add(7, [r](IDrawTarget& t) { t.PushClip(r); });
}

void FrameRecorder::PopClip() {
    // With no arguments, kind 8 is all this adds to the hash.
    Add(8, [](IDrawTarget& t) { t.PopClip(); });
}

void FrameRecorder::Custom(const std::function<void()>& fn, std::optional<uint64_t> signature) {
    if (signature) {
        Hash(*signature);
    } else {
        // Nothing sets this back, so signature() stays empty for this recorder's lifetime.
        settled_ = false;
    }
    Add(9, [fn](IDrawTarget&) { fn(); });
}

void FrameRecorder::Replay() {
    // The list is kept, so a second Replay draws everything again.
    for (auto& c : commands_) c(real_);
}

}  // namespace engine
