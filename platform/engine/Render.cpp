/*
 * Draws frames through an SDL renderer, either in a window or on a memory surface.
 * RenderSystem::OnDraw runs a frame: it sends the draw layers to the target, directly or through a
 * recorder that lets unchanged frames be skipped, then reads pixels back if asked and presents.
 * The world layer goes through DrawWorld, which keeps the unchanging front of the sorted items in
 * a texture. SdlDrawTarget turns shapes into triangles, or into pixel rows on a software renderer,
 * and caches fonts, text lines and textures. RenderDevice owns the renderer and the target that
 * draws with it.
 */
#include "platform/engine/Render.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

#include "platform/engine/Camera.h"
#include "platform/engine/FrameRecorder.h"
#include "platform/engine/Log.h"
#include "platform/engine/Png.h"
#include "platform/engine/Shapes.h"
#include "platform/engine/Sprite.h"

namespace engine {

// ---- triangulation ----

float PolygonArea(const std::vector<Vec2>& pts) {
    // Shoelace sum, signed by winding: the square (0,0), (1,0), (1,1), (0,1) sums to 2 and gives
    // 1, and the reverse order gives -1. No points give 0.
    double a = 0;
    for (size_t i = 0, n = pts.size(); i < n; ++i) {
        const Vec2& p = pts[i];
        const Vec2& q = pts[(i + 1) % n];
        a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return static_cast<float>(a * 0.5);
}

namespace {
// Positive when c lies to the left of a->b with y up, so the sign tells a convex corner from a
// reflex one in a counter-clockwise outline.
double Cross3(Vec2 a, Vec2 b, Vec2 c) {  // (b - a) x (c - a)
    return (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
           (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
}
}  // namespace

// Ear clipping: cuts off one convex corner at a time whose triangle holds no other corner. The
// result is index triples into pts, counter-clockwise for a simple polygon whatever the input
// order; it is empty when fewer than three distinct points remain or the area is close to zero.
// The work can grow with the cube of the point count.
std::vector<int> TriangulatePolygon(const std::vector<Vec2>& pts) {
    std::vector<int> out;
    if (pts.size() < 3) return out;

    float minX = pts[0].x, maxX = minX, minY = pts[0].y, maxY = minY;
    for (const Vec2& p : pts) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    const double span = std::max<double>(maxX - minX, maxY - minY);
    // Tolerances follow the size of the shape: a span of 100 gives 1e-5 for the cross products,
    // which are twice an area, and 1e-4 for distances.
    const double eps = span * span * 1e-9;
    const float same = static_cast<float>(span * 1e-6);

    // Neighbours that coincide are dropped, including a last point that repeats the first. The
    // list keeps original indices, so the output still refers to pts.
    std::vector<int> idx;
    for (int i = 0; i < static_cast<int>(pts.size()); ++i)
        if (idx.empty() || Vec2::Distance(pts[i], pts[idx.back()]) > same) idx.push_back(i);
    while (idx.size() > 1 && Vec2::Distance(pts[idx.front()], pts[idx.back()]) <= same) idx.pop_back();
    if (idx.size() < 3) return out;

    double area2 = 0;
    for (size_t i = 0; i < idx.size(); ++i) {
        const Vec2& p = pts[idx[i]];
        const Vec2& q = pts[idx[(i + 1) % idx.size()]];
        area2 += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    if (std::fabs(area2) <= eps) return out;
    if (area2 < 0) std::reverse(idx.begin(), idx.end());  // work counter-clockwise

    // The border counts as inside, so a corner that merely touches a candidate ear blocks it.
    auto inside = [&](Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
        return Cross3(a, b, p) >= -eps && Cross3(b, c, p) >= -eps && Cross3(c, a, p) >= -eps;
    };

    // Each pass removes one corner and starts over from the front of the list, or ends in the fan
    // below, so the loop cannot spin.
    while (idx.size() > 3) {
        const size_t m = idx.size();
        bool clipped = false;
        for (size_t i = 0; i < m && !clipped; ++i) {
            int ia = idx[(i + m - 1) % m], ib = idx[i], ic = idx[(i + 1) % m];
            Vec2 a = pts[ia], b = pts[ib], c = pts[ic];
            double cr = Cross3(a, b, c);
            if (std::fabs(cr) <= eps) {  // collinear: dropping it does not change the shape
                idx.erase(idx.begin() + static_cast<long>(i));
                clipped = true;
                break;
            }
            if (cr < 0) continue;  // reflex
            bool ear = true;
            for (size_t j = 0; j < m && ear; ++j) {
                int ip = idx[j];
                if (ip == ia || ip == ib || ip == ic) continue;
                Vec2 p = pts[ip];
                // An outline may visit one position twice under different indices, as where a
                // bridge joins a hole to the rim. Such a twin would otherwise count as inside and
                // block the ear.
                if (p == a || p == b || p == c) continue;
                if (inside(p, a, b, c)) ear = false;
            }
            if (!ear) continue;
            out.insert(out.end(), {ia, ib, ic});
            idx.erase(idx.begin() + static_cast<long>(i));
            clipped = true;
        }
        if (!clipped) {
            // Not simple: no ear left. Fan the rest rather than give up or spin.
            for (size_t i = 1; i + 1 < idx.size(); ++i) out.insert(out.end(), {idx[0], idx[i], idx[i + 1]});
            return out;
        }
    }
    if (idx.size() == 3 && std::fabs(Cross3(pts[idx[0]], pts[idx[1]], pts[idx[2]])) > eps)
        out.insert(out.end(), {idx[0], idx[1], idx[2]});
    return out;
}

// ---- SdlDrawTarget ----

namespace {
std::string g_fontRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
std::string g_fontBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
std::set<std::string>& MissingFontsLogged() {
    static std::set<std::string> s;
    return s;
}

// Rounds to nearest after clamping: 0.5 becomes 127.5 and then 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(mathf::Clamp01(v) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// Gives at least one line, which MeasureText relies on when it subtracts one from the count; "a\n"
// gives "a" and an empty line.
std::vector<std::string> SplitLines(const std::string& s) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        size_t nl = s.find('\n', start);
        lines.push_back(s.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}
}  // namespace

// Affects fonts opened from now on: handles in fonts_ and lines in textCache_ keep the old faces.
// The paths are shared by all targets in the process.
void SdlDrawTarget::SetFontFiles(const std::string& regular, const std::string& bold) {
    g_fontRegular = regular;
    g_fontBold = bold;
}

// Delegates with an empty opener so that SDL_ttf is started in one place, then adopts the given
// renderer. The caller keeps ownership; the destructor here does not destroy it.
SdlDrawTarget::SdlDrawTarget(SDL_Renderer* renderer, int width, int height)
    : SdlDrawTarget(std::function<SDL_Renderer*()>(), width, height) {
    renderer_ = renderer;
    open_ = nullptr;
    if (renderer_) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_RendererInfo info;
        // A software renderer gets pixel rows from FillSpans and SampleTriangles instead of
        // SDL_RenderGeometry.
        spans_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    }
}

SdlDrawTarget::SdlDrawTarget(std::function<SDL_Renderer*()> openRenderer, int width, int height)
    : renderer_(nullptr), open_(std::move(openRenderer)), width_(width), height_(height) {
    if (TTF_Init() == 0) {
        ttfReady_ = true;
    } else {
        Debug::LogWarning(std::string("text: SDL_ttf unavailable: ") + TTF_GetError());
    }
}

// Opens the renderer on first need. The opener is taken out before it is called, so after a
// failure later calls return false at once instead of trying again.
bool SdlDrawTarget::Ready() {
    if (renderer_) return true;
    if (!open_) return false;
    auto open = std::move(open_);
    open_ = nullptr;
    renderer_ = open();
    if (!renderer_) return false;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    spans_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    // Clips pushed before the renderer existed were only recorded; they reach SDL now.
    ApplyClip();
    return true;
}

// The renderer must still be alive here because the cached textures belong to it, and fonts have
// to be closed before SDL_ttf shuts down.
SdlDrawTarget::~SdlDrawTarget() {
    for (auto& [key, e] : textCache_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    for (auto& [key, e] : textures_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (ttfReady_) TTF_Quit();
}

void SdlDrawTarget::Clear(Color c) {
    // A new frame starts unclipped even if the last one left pushes without pops.
    clips_.clear();
    if (!Ready()) return;
    ApplyClip();
    SDL_Color s = ToSdl(c);
    SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
    SDL_RenderClear(renderer_);
}

void SdlDrawTarget::Geometry(const std::vector<DrawVertex>& tris) {
    if (clipEmpty_ || tris.size() < 3 || !Ready()) return;
    std::vector<SDL_Vertex> v;
    v.reserve(tris.size());
    for (const DrawVertex& d : tris) v.push_back({{d.pos.x, d.pos.y}, ToSdl(d.color), {0, 0}});
    // Vertices that do not complete a triangle are cut off: 7 vertices draw as 6.
    int n = static_cast<int>(v.size() - v.size() % 3);
    SDL_RenderGeometry(renderer_, nullptr, v.data(), n, nullptr, 0);
}

void SdlDrawTarget::FillTriangles(const std::vector<DrawVertex>& tris) { Geometry(tris); }

// Looks the texture up by content alone, so changed pixels need a new content value; on a hit, tex
// is not read. splice moves the key to the recently used end without invalidating the iterator
// stored in the entry.
SDL_Texture* SdlDrawTarget::UploadedTexture(const Texture2D& tex, uint64_t content) {
    auto it = textures_.find(content);
    if (it != textures_.end()) {
        textureLru_.splice(textureLru_.end(), textureLru_, it->second.lru);
        return it->second.texture;
    }
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, tex.width, tex.height);
    if (t && SDL_UpdateTexture(t, nullptr, tex.pixels.data(), tex.width * 4) != 0) {
        SDL_DestroyTexture(t);
        t = nullptr;
    }
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        ++textureUploads_;
    } else {
        Debug::LogWarning("render: cannot make a " + std::to_string(tex.width) + "x" + std::to_string(tex.height) +
                          " texture (" + SDL_GetError() + "); it is sampled instead");
    }
    // Makes room before inserting, so the cache stays within its limit and the new entry is not
    // the one evicted.
    while (textures_.size() >= kTextureCacheLimit && !textureLru_.empty()) {
        auto old = textures_.find(textureLru_.front());
        if (old != textures_.end()) {
            if (old->second.texture) SDL_DestroyTexture(old->second.texture);
            textures_.erase(old);
        }
        textureLru_.pop_front();
    }
    TextureEntry e;
    e.texture = t;  // a failure is kept too, so it is neither retried nor logged every frame
    e.lru = textureLru_.insert(textureLru_.end(), content);
    textures_[content] = e;
    return t;
}

void SdlDrawTarget::FillTexturedTriangles(const std::shared_ptr<const Texture2D>& texture, uint64_t content,
                                          const std::vector<TexturedVertex>& tris) {
    if (clipEmpty_ || tris.size() < 3 || !texture || !texture->valid() || !Ready()) return;
    // Null here means either a software renderer or an upload that failed, now or earlier; both
    // are drawn by sampling.
    SDL_Texture* t = spans_ ? nullptr : UploadedTexture(*texture, content);
    if (!t) {
        SampleTriangles(*texture, tris);
        return;
    }
    std::vector<SDL_Vertex> v;
    v.reserve(tris.size());
    for (const TexturedVertex& d : tris) v.push_back({{d.pos.x, d.pos.y}, ToSdl(d.color), {d.uv.x, d.uv.y}});
    int n = static_cast<int>(v.size() - v.size() % 3);
    SDL_RenderGeometry(renderer_, t, v.data(), n, nullptr, 0);
}

void SdlDrawTarget::SampleTriangles(const Texture2D& tex, const std::vector<TexturedVertex>& tris) {
    // Pixel centres inside each triangle (half-open on both axes, so triangles that
    // share an edge never both cover a pixel), each given its nearest texel times the
    // interpolated colour. Runs of one colour become one rectangle.
    std::vector<SDL_FRect> rects;
    uint32_t current = 0;
    // One SDL call fills many rectangles in a single colour, so the batch must go out before the
    // colour changes. Colours are packed with red in the low byte and alpha in the high one.
    auto flush = [&] {
        if (rects.empty()) return;
        SDL_SetRenderDrawColor(renderer_, current & 0xFF, (current >> 8) & 0xFF, (current >> 16) & 0xFF, current >> 24);
        SDL_RenderFillRectsF(renderer_, rects.data(), static_cast<int>(rects.size()));
        rects.clear();
    };
    auto emit = [&](int x0, int x1, int y, uint32_t rgba) {
        if (x1 <= x0 || (rgba >> 24) == 0) return;
        if (rgba != current) {
            flush();
            current = rgba;
        }
        rects.push_back({static_cast<float>(x0), static_cast<float>(y), static_cast<float>(x1 - x0), 1.0f});
    };
    for (size_t t = 0; t + 3 <= tris.size(); t += 3) {
        const TexturedVertex* v[3] = {&tris[t], &tris[t + 1], &tris[t + 2]};
        const double ax = v[0]->pos.x, ay = v[0]->pos.y;
        const double e1x = v[1]->pos.x - ax, e1y = v[1]->pos.y - ay, e2x = v[2]->pos.x - ax, e2y = v[2]->pos.y - ay;
        // Twice the signed area. Slivers are skipped because the weights divide by it; either
        // winding works, since the sign cancels in the division.
        const double det = e1x * e2y - e2x * e1y;
        if (std::fabs(det) < 1e-9) continue;
        const bool flat = v[0]->color == v[1]->color && v[0]->color == v[2]->color;
        const SDL_Color flatColor = ToSdl(v[0]->color);
        // Weights of vertices 1 and 2 at a point.
        auto weights = [&](double px, double py, double& w1, double& w2) {
            // Solves p - v0 = w1 * e1 + w2 * e2. Vertex 0 has the remaining weight, 1 - w1 - w2,
            // which lerp takes in by adding differences to a.
            w1 = ((px - ax) * e2y - e2x * (py - ay)) / det;
            w2 = (e1x * (py - ay) - (px - ax) * e1y) / det;
        };
        auto lerp = [](double a, double b, double c, double w1, double w2) { return a + w1 * (b - a) + w2 * (c - a); };
        float minY = std::min({v[0]->pos.y, v[1]->pos.y, v[2]->pos.y});
        float maxY = std::max({v[0]->pos.y, v[1]->pos.y, v[2]->pos.y});
        int y0 = std::max(0, static_cast<int>(std::floor(minY)));
        int y1 = std::min(height_, static_cast<int>(std::ceil(maxY)));
        for (int y = y0; y < y1; ++y) {
            const double sy = y + 0.5;
            double xs[2];
            int nx = 0;
            for (int i = 0; i < 3 && nx < 2; ++i) {
                Vec2 p = v[i]->pos, q = v[(i + 1) % 3]->pos;
                // A corner exactly on the sample line counts with one side only, so a row meets
                // two edges or none. Level edges are skipped too, which keeps the division below
                // from being by zero.
                if ((p.y <= sy) == (q.y <= sy)) continue;
                // Neighbouring triangles walk their shared edge in opposite directions; a fixed
                // order makes both compute the identical crossing, without gap or overlap.
                if (q.y < p.y || (q.y == p.y && q.x < p.x)) std::swap(p, q);  // one edge, one answer
                xs[nx++] = p.x + (sy - p.y) * (static_cast<double>(q.x) - p.x) / (static_cast<double>(q.y) - p.y);
            }
            if (nx < 2) continue;
            if (xs[0] > xs[1]) std::swap(xs[0], xs[1]);
            // The first pixel whose centre is at or right of the crossing: 2.3 gives 2 (centre
            // 2.5), 2.6 gives 3. The right end uses the same formula as an exclusive bound, so a
            // centre exactly on an edge belongs to one side.
            int x0 = std::max(0, static_cast<int>(std::ceil(xs[0] - 0.5)));
            int x1 = std::min(width_, static_cast<int>(std::ceil(xs[1] - 0.5)));
            int runStart = x0;
            uint32_t runColor = 0;
            for (int x = x0; x < x1; ++x) {
                double w1, w2;
                weights(x + 0.5, sy, w1, w2);
                double u = lerp(v[0]->uv.x, v[1]->uv.x, v[2]->uv.x, w1, w2);
                double w = lerp(v[0]->uv.y, v[1]->uv.y, v[2]->uv.y, w1, w2);
                // A uv of 1 would index one texel past the end. Coordinates outside 0..1 repeat
                // the edge texel; nothing wraps.
                int tx = std::clamp(static_cast<int>(std::floor(u * tex.width)), 0, tex.width - 1);
                int ty = std::clamp(static_cast<int>(std::floor(w * tex.height)), 0, tex.height - 1);
                const uint8_t* texel = &tex.pixels[(static_cast<size_t>(ty) * tex.width + tx) * 4];
                SDL_Color k = flatColor;
                if (!flat) {
                    auto ch = [&](float Color::*m) {
                        return static_cast<float>(lerp(v[0]->color.*m, v[1]->color.*m, v[2]->color.*m, w1, w2));
                    };
                    k = ToSdl(Color(ch(&Color::r), ch(&Color::g), ch(&Color::b), ch(&Color::a)));
                }
                // Adding 127 rounds the division, so a white tint leaves a texel as it was: 200 *
                // 255 + 127 over 255 is 200.
                auto mul = [](uint8_t a, uint8_t b) { return static_cast<uint32_t>((a * b + 127) / 255); };
                uint32_t rgba = mul(texel[0], k.r) | mul(texel[1], k.g) << 8 | mul(texel[2], k.b) << 16 | mul(texel[3], k.a) << 24;
                // The first pixel only starts a run; the last run is emitted after the loop.
                if (x > x0 && rgba != runColor) {
                    emit(runStart, x, y, runColor);
                    runStart = x;
                }
                runColor = rgba;
            }
            emit(runStart, x1, y, runColor);
        }
    }
    flush();
}

// Scanline fill for software renderers: finds where each row of pixel centres crosses the outline
// and fills between pairs of crossings. It reads pts[0] at once, so the list must not be empty;
// FillOutline sees to that.
void SdlDrawTarget::FillSpans(const std::vector<Vec2>& pts, Color c) {
    float minY = pts[0].y, maxY = pts[0].y;
    for (const Vec2& p : pts) minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    int y1 = std::min(height_, static_cast<int>(std::ceil(maxY)));
    std::vector<float> xs;
    std::vector<SDL_FRect> rows;
    const size_t n = pts.size();
    for (int y = y0; y < y1; ++y) {
        const float sy = y + 0.5f;  // sample at the pixel centre
        xs.clear();
        for (size_t i = 0; i < n; ++i) {
            const Vec2& a = pts[i];
            const Vec2& b = pts[(i + 1) % n];
            // The half-open test gives a closed outline an even number of crossings in a row, so
            // they pair up after sorting, and level edges do not reach the division.
            if ((a.y <= sy) != (b.y <= sy)) xs.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {  // even-odd: the same as nonzero for simple polygons
            // Rounding a crossing picks pixels by their centres: from 2.3 to 5.6 fills pixels 2 to
            // 5.
            float xl = std::max(0.0f, std::round(xs[i]));
            float xr = std::min(static_cast<float>(width_), std::round(xs[i + 1]));
            if (xr > xl) rows.push_back({xl, static_cast<float>(y), xr - xl, 1.0f});
        }
    }
    if (rows.empty()) return;
    SDL_Color s = ToSdl(c);
    SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
    SDL_RenderFillRectsF(renderer_, rows.data(), static_cast<int>(rows.size()));
}

void SdlDrawTarget::FillOutline(const std::vector<Vec2>& pts, Color c) {
    if (clipEmpty_ || pts.size() < 3 || c.a <= 0 || !Ready()) return;
    if (spans_) {
        FillSpans(pts, c);
        return;
    }
    std::vector<int> tri = TriangulatePolygon(pts);
    std::vector<DrawVertex> v;
    v.reserve(tri.size());
    for (int i : tri) v.push_back({pts[i], c});
    Geometry(v);
}

void SdlDrawTarget::FillPolygon(const std::vector<Vec2>& pts, Color c) { FillOutline(pts, c); }

void SdlDrawTarget::FillRoundedRect(PixelRect r, float radius, Color c) {
    if (c.a <= 0 || r.w <= 0 || r.h <= 0) return;
    FillOutline(shapes::RoundedRect(Rect{r.x, r.y, r.w, r.h}, radius), c);
}

void SdlDrawTarget::FillCircle(Vec2 center, float radius, Color c) {
    if (c.a <= 0 || radius <= 0) return;
    FillOutline(shapes::Circle(center, radius), c);
}

void SdlDrawTarget::DrawLine(Vec2 a, Vec2 b, float width, Color c) {
    if (c.a <= 0 || width <= 0) return;
    Vec2 d = b - a;
    float len = d.Length();
    if (len < 1e-4f) return;
    // The perpendicular of d, scaled to half the width: from (0,0) to (10,0) at width 2, n is
    // (0,1) and the quad spans y -1 to 1. The ends are cut square at a and b.
    Vec2 n = Vec2{-d.y, d.x} * (width * 0.5f / len);
    FillOutline({a + n, b + n, b - n, a - n}, c);
}

TTF_Font* SdlDrawTarget::Font(int px, FontFace face) {
    if (!ttfReady_) return nullptr;
    const int style = face.italic ? TTF_STYLE_ITALIC : TTF_STYLE_NORMAL;
    // Bold is flagged at 0x100, above SDL_ttf's style bits, because it selects another file rather
    // than a style.
    auto key = std::make_pair(px, style | (face.bold ? 0x100 : 0));
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    // No italic file: SDL_ttf slants the face the weight picks.
    const std::string& path = face.bold ? g_fontBold : g_fontRegular;
    TTF_Font* f = TTF_OpenFont(path.c_str(), px);
    // insert reports true only for a new path, so a missing file is logged once per process and
    // not once per size.
    if (!f && MissingFontsLogged().insert(path).second)
        Debug::LogError("text: cannot open font " + path + "; text will not be drawn");
    if (f) TTF_SetFontStyle(f, style);
    // Evicts in the order of opening, as a hit above does not move its key. A returned font is
    // valid until a later call evicts it; DrawText can hold one across LineTexture because that
    // asks for the same key and hits the cache.
    if (fonts_.size() >= kFontCacheLimit) {
        auto old = fontLru_.front();
        fontLru_.pop_front();
        if (fonts_[old]) TTF_CloseFont(fonts_[old]);
        fonts_.erase(old);
    }
    fonts_[key] = f;  // a failed open is remembered too, so it is not retried every frame
    fontLru_.push_back(key);
    return f;
}

SdlDrawTarget::TextEntry* SdlDrawTarget::LineTexture(const std::string& line, int px, FontFace face) {
    // The separator keeps line "a1" at size 2 apart from "a" at size 12.
    std::string key = line;
    key += '\x1f';
    key += std::to_string(px);
    key += face.bold ? 'b' : 'r';
    if (face.italic) key += 'i';
    auto it = textCache_.find(key);
    if (it != textCache_.end()) {
        textLru_.splice(textLru_.end(), textLru_, it->second.lru);
        return &it->second;
    }
    TTF_Font* font = Font(px, face);
    if (!font) return nullptr;
    // White glyphs, tinted at draw time: one texture serves every colour.
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, s);
    TextEntry e;
    e.w = s->w;
    e.h = s->h;
    SDL_FreeSurface(s);
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    e.texture = tex;
    // The least recently used lines go first. An entry pointer handed out earlier may die here, so
    // DrawText finishes with one line before asking for the next.
    while (textCache_.size() >= kTextCacheLimit && !textLru_.empty()) {
        auto old = textCache_.find(textLru_.front());
        if (old != textCache_.end()) {
            SDL_DestroyTexture(old->second.texture);
            textCache_.erase(old);
        }
        textLru_.pop_front();
    }
    e.lru = textLru_.insert(textLru_.end(), key);
    return &(textCache_[key] = e);
}

Vec2 SdlDrawTarget::MeasureText(const std::string& text, float size, bool bold) {
    // The same rounding and limits as in DrawText, so the measured font is the one drawn.
    int px = std::clamp(static_cast<int>(std::lround(size)), 1, 512);
    TTF_Font* font = Font(px, FontFace(bold));
    std::vector<std::string> lines = SplitLines(text);
    if (!font) {
        // Keep layouts sane without a font: an average glyph is about half an em wide.
        size_t longest = 0;
        for (auto& l : lines) longest = std::max(longest, l.size());
        // Length is counted in bytes: two lines, the longer of 10 bytes, at 20 px give 110 by 40.
        return {0.55f * px * longest, static_cast<float>(px * lines.size())};
    }
    int maxW = 0;
    for (const auto& l : lines) {
        int w = 0, h = 0;
        if (!l.empty() && TTF_SizeUTF8(font, l.c_str(), &w, &h) == 0) maxW = std::max(maxW, w);
    }
    int skip = TTF_FontLineSkip(font);
    // Every line but the last adds a full line skip: three lines with skip 24 and glyph height 23
    // measure 71.
    int height = lines.size() == 1 ? TTF_FontHeight(font) : skip * static_cast<int>(lines.size() - 1) + TTF_FontHeight(font);
    return {static_cast<float>(maxW), static_cast<float>(height)};
}

void SdlDrawTarget::DrawText(const std::string& text, Vec2 topLeft, float size, Color c, FontFace face) {
    if (clipEmpty_ || text.empty() || c.a <= 0 || !Ready()) return;
    int px = std::clamp(static_cast<int>(std::lround(size)), 1, 512);
    TTF_Font* font = Font(px, face);
    if (!font) return;
    int skip = TTF_FontLineSkip(font);
    SDL_Color sc = ToSdl(c);
    float y = topLeft.y;
    for (const auto& line : SplitLines(text)) {
        if (!line.empty())
            if (TextEntry* e = LineTexture(line, px, face)) {
                SDL_SetTextureColorMod(e->texture, sc.r, sc.g, sc.b);
                SDL_SetTextureAlphaMod(e->texture, sc.a);
                // On whole pixels: a glyph texture sampled between texels blurs, and some GL drivers drop thin strokes.
                SDL_FRect dst{std::round(topLeft.x), std::round(y), static_cast<float>(e->w), static_cast<float>(e->h)};
                SDL_RenderCopyF(renderer_, e->texture, nullptr, &dst);
            }
        // Empty lines advance as well, so blank rows keep their room.
        y += skip;
    }
}

// Clips nest by intersection: inside a parent spanning x 0 to 100, a clip at 80 of width 50
// becomes 80 to 100. Sizes stop at zero, so clips that do not meet give an empty one.
void SdlDrawTarget::PushClip(PixelRect r) {
    if (!clips_.empty()) {
        const PixelRect& p = clips_.back();
        float x0 = std::max(p.x, r.x), y0 = std::max(p.y, r.y);
        float x1 = std::min(p.x + p.w, r.x + r.w), y1 = std::min(p.y + p.h, r.y + r.h);
        r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clips_.push_back(r);
    ApplyClip();
}

void SdlDrawTarget::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

// Hands the top clip to SDL, widened to whole pixels: x 10.4 with width 5 covers 10 to 16. For an
// empty clip SDL keeps its old rectangle, and the drawing methods must test clipEmpty_ themselves.
void SdlDrawTarget::ApplyClip() {
    clipEmpty_ = false;
    if (clips_.empty()) {
        if (renderer_) SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const PixelRect& r = clips_.back();
    int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    int x1 = static_cast<int>(std::ceil(r.x + r.w)), y1 = static_cast<int>(std::ceil(r.y + r.h));
    if (x1 <= x0 || y1 <= y0) {
        clipEmpty_ = true;  // SDL would take an empty rect as "no clipping"
        return;
    }
    SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
    if (renderer_) SDL_RenderSetClipRect(renderer_, &rect);
}

// ---- layers ----

SdlLayer::~SdlLayer() { Release(); }

// May be called repeatedly. The renderer that made the texture must still exist when there is one
// to destroy.
void SdlLayer::Release() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    w_ = h_ = 0;
}

// Logical size times the renderer's scale: 1000x500 at scale 1.5 gives 1500x750. Before the
// renderer is open the scale counts as 1.
std::pair<int, int> SdlDrawTarget::LayerPixelSize() const {
    float sx = 1, sy = 1;
    if (renderer_) SDL_RenderGetScale(renderer_, &sx, &sy);
    return {std::max(1, static_cast<int>(std::lround(width_ * sx))), std::max(1, static_cast<int>(std::lround(height_ * sy)))};
}

bool SdlDrawTarget::BeginLayer(SdlLayer& layer, Color c) {
    if (!Ready()) return false;
    SDL_RendererInfo info;
    // Without target textures no layer can be made; DrawWorld then draws its items directly.
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || !(info.flags & SDL_RENDERER_TARGETTEXTURE)) return false;
    float sx = 1, sy = 1;
    // Read before the target switches, because SDL keeps a separate scale for a texture target.
    SDL_RenderGetScale(renderer_, &sx, &sy);
    auto [w, h] = LayerPixelSize();
    if (!layer.texture_ || layer.w_ != w || layer.h_ != h) {
        layer.Release();
        layer.texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!layer.texture_) return false;
        layer.w_ = w;
        layer.h_ = h;
    }
    if (SDL_SetRenderTarget(renderer_, layer.texture_) != 0) return false;
    // Drawing keeps its logical coordinates: the window's scale carries over.
    SDL_RenderSetScale(renderer_, sx, sy);
    // Clips are dropped here and again in EndLayer, so a layer must not be built inside a clip the
    // caller still needs.
    clips_.clear();
    ApplyClip();
    // Opaque whatever alpha c has, since the layer later stands in for a cleared frame.
    SDL_Color k = ToSdl(c.WithAlpha(1));
    SDL_SetRenderDrawColor(renderer_, k.r, k.g, k.b, 255);
    SDL_RenderClear(renderer_);
    return true;
}

void SdlDrawTarget::EndLayer() {
    if (!renderer_) return;
    clips_.clear();
    SDL_SetRenderTarget(renderer_, nullptr);
    ApplyClip();
}

void SdlDrawTarget::CopyLayer(const SdlLayer& layer) {
    if (!layer.texture_ || !Ready()) return;
    // Blending is off, so the copy overwrites whatever was drawn before it; that is why DrawWorld
    // uses layers only when it draws first.
    SDL_SetTextureBlendMode(layer.texture_, SDL_BLENDMODE_NONE);
    SDL_FRect dst{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
    SDL_RenderCopyF(renderer_, layer.texture_, nullptr, &dst);
}

// ---- RenderDevice ----

std::unique_ptr<RenderDevice> RenderDevice::CreateHeadless() {
    std::unique_ptr<RenderDevice> d(new RenderDevice());
    RenderDevice* self = d.get();
    // The raw pointer stays good because the device owns the target and lives on the heap, so
    // moving the unique_ptr does not move it. The surface is created at the first need to draw or
    // read.
    d->target_ = std::make_unique<SdlDrawTarget>([self] { return self->OpenSurface(); }, kLogicalWidth, kLogicalHeight);
    return d;
}

SDL_Renderer* RenderDevice::OpenSurface() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kLogicalWidth, kLogicalHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        Debug::LogError(std::string("render: cannot create headless surface: ") + SDL_GetError());
        return nullptr;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) Debug::LogError(std::string("render: cannot create software renderer: ") + SDL_GetError());
    return renderer_;
}

// Finds the largest size of the logical shape that fits the usable area minus the frame. It does
// not exceed the logical size, nor drop below a quarter of the logical height, even when that no
// longer fits. The third term is the height the width allows: for a shape twice as high as wide, w
// = 300 allows 600.
RenderDevice::Size RenderDevice::FitWindow(int usableW, int usableH, int frameW, int frameH) {
    const int w = std::max(0, usableW - std::max(0, frameW));
    const int h = std::max(0, usableH - std::max(0, frameH));
    int fitH = std::min({kLogicalHeight, h, w * kLogicalHeight / kLogicalWidth});
    fitH = std::max(fitH, kLogicalHeight / 4);
    return {fitH * kLogicalWidth / kLogicalHeight, fitH};
}

namespace {
// SDL falls back to drivers that show nothing when there is no display; they
// count only when SDL_VIDEODRIVER names them.
bool InvisibleDriver(const char* name) {
    if (!name) return true;
    const std::string n = name;
    if (n != "offscreen" && n != "dummy") return false;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return !(asked && SDL_strcasecmp(asked, name) == 0);
}

// The window frame the manager puts around a window, when it says.
std::pair<int, int> FrameSize(SDL_Window* w) {
    int top = 0, left = 0, bottom = 0, right = 0;
    // When the frame size is not available, zeros make OpenWindow skip its second fit.
    if (SDL_GetWindowBordersSize(w, &top, &left, &bottom, &right) != 0) return {0, 0};
    return {left + right, top + bottom};
}
}  // namespace

// Separates two failures. Lack of a display goes into *noDisplay when given, else to the log; a
// window or renderer that cannot be made is logged and leaves *noDisplay empty. On an early return
// the device's destructor undoes what was opened so far.
std::unique_ptr<RenderDevice> RenderDevice::OpenWindow(const std::string& title, std::string* noDisplay) {
    auto refuse = [noDisplay](const std::string& why) {
        if (noDisplay)
            *noDisplay = why;
        else
            Debug::LogError("render: no display: " + why);
        return nullptr;
    };
    if (noDisplay) noDisplay->clear();
    std::unique_ptr<RenderDevice> d(new RenderDevice());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return refuse(SDL_GetError());
    d->videoInit_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (InvisibleDriver(driver))
        return refuse(std::string("SDL found only its ") + (driver ? driver : "no") + " video driver");
    SDL_Rect usable{0, 0, kLogicalWidth, kLogicalHeight};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, kLogicalWidth, kLogicalHeight};
    Size size = FitWindow(usable.w, usable.h, 0, 0);
    d->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!d->window_) {
        Debug::LogError(std::string("render: cannot open window: ") + SDL_GetError());
        return nullptr;
    }
    // Once shown, the frame is known: shrink so that it fits as well.
    auto [frameW, frameH] = FrameSize(d->window_);
    if (frameW > 0 || frameH > 0) {
        Size framed = FitWindow(usable.w, usable.h, frameW, frameH);
        if (!(framed == size)) {
            SDL_SetWindowSize(d->window_, framed.w, framed.h);
            SDL_SetWindowPosition(d->window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
    }
    // Tried from best to plainest: target textures are asked for first because the world cache
    // needs them, and software comes last.
    d->renderer_ = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!d->renderer_) d->renderer_ = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_ACCELERATED);
    if (!d->renderer_) d->renderer_ = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!d->renderer_) {
        Debug::LogError(std::string("render: cannot create renderer: ") + SDL_GetError());
        return nullptr;
    }
    // SDL scales and letterboxes from here on, so drawing code keeps to logical coordinates at any
    // window size.
    SDL_RenderSetLogicalSize(d->renderer_, kLogicalWidth, kLogicalHeight);
    d->target_ = std::make_unique<SdlDrawTarget>(d->renderer_, kLogicalWidth, kLogicalHeight);
    return d;
}

RenderDevice::~RenderDevice() {
    // The target goes first because its textures need the renderer, and the renderer goes before
    // the surface or window it draws on.
    target_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void RenderDevice::Present() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

void RenderDevice::SetVSync(bool on) {
    if (!window_ || vsync_ == (on ? 1 : 0)) return;
    vsync_ = on ? 1 : 0;
    SDL_RenderSetVSync(renderer_, vsync_);
}

bool RenderDevice::ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) {
    // Opens a headless renderer if nothing has been drawn yet.
    if (!target_->Ready()) return false;
    // Read the whole output: in a window that includes the letterbox bars.
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(renderer_, &lw, &lh);
    if (lw) SDL_RenderSetLogicalSize(renderer_, 0, 0);
    bool ok = SDL_GetRendererOutputSize(renderer_, &width, &height) == 0 && width > 0 && height > 0;
    if (ok) {
        rgba.assign(static_cast<size_t>(width) * height * 4, 0);
        // On little-endian machines this packed format lies in memory as R, G, B, A bytes, the
        // order EncodePng takes.
        ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, rgba.data(), width * 4) == 0;
    }
    // Restored on failure too, or later frames would be drawn unscaled.
    if (lw) SDL_RenderSetLogicalSize(renderer_, lw, lh);
    if (!ok) Debug::LogError(std::string("render: cannot read pixels: ") + SDL_GetError());
    return ok;
}

// ---- RenderSystem ----

RenderSystem::RenderSystem(RenderDevice* device) : device_(device) {
    // The world at order 0 has three routes. The device's own target gets DrawWorld with its layer
    // cache. A recorder around that target gets one custom step, which carries the world's
    // signature. Another target gets the plain pass, as the cached texture belongs to this
    // device's renderer.
    DrawLayers::Add(0, this, [this](IDrawTarget& t) {
        auto* frame = dynamic_cast<FrameRecorder*>(&t);
        if (device_ && &t == &device_->target()) {
            DrawWorld(device_->target());
        } else if (device_ && frame && &frame->real() == &device_->target()) {
            frame->Custom([this] { DrawWorld(device_->target()); }, WorldSignature());
        } else {
            WorldRenderer::DrawPass(t, 0);
        }
    });
}

RenderSystem::~RenderSystem() {
    // The callbacks capture this, so they must not outlive it. Lifted passes have their own token,
    // which lets SyncLiftedPasses replace them without removing the world layer.
    DrawLayers::Remove(this);
    DrawLayers::Remove(&liftToken_);
}

void RenderSystem::SyncLiftedPasses() {
    std::vector<int> passes = WorldRenderer::LiftedPasses();
    if (passes == liftedPasses_) return;
    liftedPasses_ = passes;
    DrawLayers::Remove(&liftToken_);
    for (int p : passes) DrawLayers::Add(p, &liftToken_, [p](IDrawTarget& t) { WorldRenderer::DrawPass(t, p); });
}

// Draws the sorted items, taking the unchanged front from one texture. Take A, B, C, D where C
// changes every frame: the first frame draws all four; the second finds A and B unchanged, draws
// them into the layer, copies it and draws C and D on top; the third needs only the copy, C and D.
void RenderSystem::DrawWorld(SdlDrawTarget& t) {
    Camera* cam = Camera::main();
    if (!cam) return;
    std::vector<WorldDrawable*> items = WorldRenderer::Sorted(0);
    std::vector<Held> front;
    if (cacheOn_ && DrawLayers::LowestOrder() >= 0)  // nothing drawn before the world that the copy would cover
        for (WorldDrawable* d : items) {
            // The cached part must be a prefix: an item after a changing one has to be drawn over
            // it again.
            if (!d->Cacheable()) break;
            front.push_back({d->sequence(), d->DrawKey()});
        }
    const Color bg = cam->backgroundColor;
    const uint64_t frame = FrameKey(*cam);
    size_t stable = 0;  // unchanged since the last frame drawn
    if (frame == lastFrame_)
        while (stable < front.size() && stable < last_.size() && front[stable] == last_[stable]) ++stable;
    last_ = front;
    lastFrame_ = frame;
    // The layer is usable when the view is the same and its items still open the current list in
    // the same order.
    const bool valid = layer_.ready() && frame == cachedFrame_ && !cached_.empty() && cached_.size() <= front.size() &&
                       std::equal(cached_.begin(), cached_.end(), front.begin());
    // Also rebuilt when more has settled: once C above stays the same for two frames running,
    // stable is 4 against 2 cached.
    if (!valid || stable > cached_.size()) {
        // Emptied before the attempt, so if BeginLayer fails everything is drawn directly below.
        cached_.clear();
        if (stable > 0 && t.BeginLayer(layer_, bg)) {
            for (size_t i = 0; i < stable; ++i) items[i]->DrawWorld(t, *cam);
            t.EndLayer();
            cached_.assign(front.begin(), front.begin() + static_cast<long>(stable));
            cachedFrame_ = frame;
            ++layerBuilds_;
        }
    }
    size_t from = 0;
    if (!cached_.empty()) {
        t.CopyLayer(layer_);
        from = cached_.size();
    }
    for (size_t i = from; i < items.size(); ++i) items[i]->DrawWorld(t, *cam);
}

void RenderSystem::OnDraw() {
    skippedLast_ = false;
    if (!device_) return;
    SdlDrawTarget& t = device_->target();
    Camera::SetScreenSize(t.Width(), t.Height());
    const bool capture = captureNext_ || captureAll_;
    if (drawOnlyCaptured_ && !capture) return;
    Camera* cam = Camera::main();
    const Color bg = cam ? cam->backgroundColor : clearColor;
    // Comes before the layers are drawn, as it changes which layers are registered.
    SyncLiftedPasses();
    if (skipUnchanged_) {
        FrameRecorder frame(t);
        frame.Clear(bg);
        DrawLayers::DrawAll(frame);
        const std::optional<uint64_t> sig = frame.signature();
        // An equal signature means the screen already shows this frame, so neither replay nor
        // present is needed. A frame without a signature is drawn, and so is a captured one, since
        // its pixels must exist to be read.
        if (!capture && sig && shown_ == sig) {
            ++framesSkipped_;
            skippedLast_ = true;
            return;
        }
        frame.Replay();
        shown_ = sig;
    } else {
        t.Clear(bg);
        DrawLayers::DrawAll(t);
        // Forgets the shown frame, so the first one after skipping is switched back on is drawn.
        shown_.reset();
    }
    ++frames_;
    if (capture) {
        captureNext_ = false;
        // Read before Present, after which SDL no longer guarantees the back buffer's contents. A
        // failed read empties the capture, which SaveCapture reports.
        if (!device_->ReadPixels(captureW_, captureH_, capture_)) capture_.clear();
    }
    device_->Present();
}

// Folds the view and the items, in draw order, into one number. Without a camera it is a constant
// 0, as DrawWorld then draws nothing; one item that is not cacheable means no signature.
std::optional<uint64_t> RenderSystem::WorldSignature() const {
    Camera* cam = Camera::main();
    if (!cam) return 0;
    uint64_t h = FrameKey(*cam);
    for (WorldDrawable* d : WorldRenderer::Sorted(0)) {
        if (!d->Cacheable()) return std::nullopt;
        for (uint64_t v : {d->sequence(), d->DrawKey()}) h = (h ^ v) * 1099511628211ull;
    }
    return h;
}

// Covers what changes the cached pixels apart from the items: camera matrix, background colour and
// layer size in pixels. Background alpha is left out, as the layer's clear ignores it. Float bits
// are compared exactly, so 0.0 and -0.0 differ, which costs at most a rebuild.
uint64_t RenderSystem::FrameKey(const Camera& cam) const {
    const Affine2 m = cam.WorldToScreenMatrix();
    const auto [pw, ph] = device_->target().LayerPixelSize();
    const Color bg = cam.backgroundColor;
    uint64_t frame = 1469598103934665603ull;
    for (float f : {m.a, m.b, m.c, m.d, m.tx, m.ty, bg.r, bg.g, bg.b, static_cast<float>(pw), static_cast<float>(ph)}) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        frame = (frame ^ bits) * 1099511628211ull;
    }
    return frame;
}

bool RenderSystem::SaveCapture(const std::string& pngPath) const {
    if (capture_.empty()) {
        Debug::LogError("screenshot: no frame was drawn");
        return false;
    }
    return WritePng(pngPath, captureW_, captureH_, capture_);
}

}  // namespace engine
