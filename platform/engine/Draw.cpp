/*
 * Keeps one process-wide list of draw callbacks, sorted as they are added, and runs them in that
 * order on a target.
 */
#include "platform/engine/Draw.h"

#include <algorithm>

namespace engine {

namespace {
struct Layer {
    int order;
    const void* owner;
    DrawLayers::Fn fn;
    uint64_t seq;
};
std::vector<Layer>& Layers() {
    // Built on first use, so it is ready even for callers that run during static initialisation.
    static std::vector<Layer> layers;
    return layers;
}
uint64_t g_seq = 0;
}  // namespace

void DrawLayers::Add(int order, const void* owner, Fn fn) {
    Layers().push_back({order, owner, std::move(fn), ++g_seq});
    // The stable sort keeps layers of equal order in the order they were added.
    std::stable_sort(Layers().begin(), Layers().end(), [](const Layer& a, const Layer& b) { return a.order < b.order; });
}

void DrawLayers::Remove(const void* owner) {
    auto& v = Layers();
    v.erase(std::remove_if(v.begin(), v.end(), [owner](const Layer& l) { return l.owner == owner; }), v.end());
}

void IDrawTarget::FillTexturedTriangles(const std::shared_ptr<const Texture2D>& /*texture*/, uint64_t /*content*/,
                                        const std::vector<TexturedVertex>& tris) {
    std::vector<DrawVertex> plain;
    plain.reserve(tris.size());
    // Drops uv, so the shape is filled with the vertex colours alone.
    for (const TexturedVertex& v : tris) plain.push_back({v.pos, v.color});
    FillTriangles(plain);
}

// Relies on Add keeping the list sorted.
int DrawLayers::LowestOrder() { return Layers().empty() ? 0 : Layers().front().order; }

void DrawLayers::DrawAll(IDrawTarget& target) {
    auto copy = Layers();  // a layer may add or remove layers while drawing
    for (auto& l : copy) l.fn(target);
}

}  // namespace engine
