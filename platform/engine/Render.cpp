#include "platform/engine/Render.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/engine/Camera.h"
#include "platform/engine/Log.h"
#include "platform/engine/Png.h"
#include "platform/engine/Sprite.h"

namespace engine {

// ---- triangulation ----

float PolygonArea(const std::vector<Vec2>& pts) {
    double a = 0;
    for (size_t i = 0, n = pts.size(); i < n; ++i) {
        const Vec2& p = pts[i];
        const Vec2& q = pts[(i + 1) % n];
        a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return static_cast<float>(a * 0.5);
}

namespace {
double Cross3(Vec2 a, Vec2 b, Vec2 c) {  // (b - a) x (c - a)
    return (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
           (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
}
}  // namespace

std::vector<int> TriangulatePolygon(const std::vector<Vec2>& pts) {
    std::vector<int> out;
    if (pts.size() < 3) return out;

    float minX = pts[0].x, maxX = minX, minY = pts[0].y, maxY = minY;
    for (const Vec2& p : pts) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    const double span = std::max<double>(maxX - minX, maxY - minY);
    const double eps = span * span * 1e-9;
    const float same = static_cast<float>(span * 1e-6);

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

    auto inside = [&](Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
        return Cross3(a, b, p) >= -eps && Cross3(b, c, p) >= -eps && Cross3(c, a, p) >= -eps;
    };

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

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(mathf::Clamp01(v) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

int ArcSegments(float radiusPx) { return std::clamp(static_cast<int>(radiusPx * 0.6f), 3, 24); }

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

void SdlDrawTarget::SetFontFiles(const std::string& regular, const std::string& bold) {
    g_fontRegular = regular;
    g_fontBold = bold;
}

SdlDrawTarget::SdlDrawTarget(SDL_Renderer* renderer, int width, int height)
    : renderer_(renderer), width_(width), height_(height) {
    if (TTF_Init() == 0) {
        ttfReady_ = true;
    } else {
        Debug::LogWarning(std::string("text: SDL_ttf unavailable: ") + TTF_GetError());
    }
    if (renderer_) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_RendererInfo info;
        spans_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    }
}

SdlDrawTarget::~SdlDrawTarget() {
    for (auto& [key, e] : textCache_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (ttfReady_) TTF_Quit();
}

void SdlDrawTarget::Clear(Color c) {
    clips_.clear();
    ApplyClip();
    SDL_Color s = ToSdl(c);
    SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
    SDL_RenderClear(renderer_);
}

void SdlDrawTarget::Geometry(const std::vector<DrawVertex>& tris) {
    if (clipEmpty_ || tris.size() < 3) return;
    std::vector<SDL_Vertex> v;
    v.reserve(tris.size());
    for (const DrawVertex& d : tris) v.push_back({{d.pos.x, d.pos.y}, ToSdl(d.color), {0, 0}});
    int n = static_cast<int>(v.size() - v.size() % 3);
    SDL_RenderGeometry(renderer_, nullptr, v.data(), n, nullptr, 0);
}

void SdlDrawTarget::FillTriangles(const std::vector<DrawVertex>& tris) { Geometry(tris); }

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
            if ((a.y <= sy) != (b.y <= sy)) xs.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {  // even-odd: the same as nonzero for simple polygons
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
    if (clipEmpty_ || pts.size() < 3 || c.a <= 0) return;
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
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    std::vector<Vec2> ring;
    if (radius < 0.5f) {
        ring = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    } else {
        const int seg = ArcSegments(radius);
        const Vec2 centres[4] = {{r.x + r.w - radius, r.y + radius},
                                 {r.x + r.w - radius, r.y + r.h - radius},
                                 {r.x + radius, r.y + r.h - radius},
                                 {r.x + radius, r.y + radius}};
        for (int k = 0; k < 4; ++k) {
            float start = -90.0f + 90.0f * k;  // y down: -90 is the top
            for (int i = 0; i <= seg; ++i) {
                float a = (start + 90.0f * i / seg) * kDeg2Rad;
                ring.push_back(centres[k] + Vec2{std::cos(a), std::sin(a)} * radius);
            }
        }
    }
    FillOutline(ring, c);
}

void SdlDrawTarget::FillCircle(Vec2 center, float radius, Color c) {
    if (c.a <= 0 || radius <= 0) return;
    const int seg = std::clamp(static_cast<int>(radius * 0.8f), 12, 96);
    std::vector<Vec2> ring;
    ring.reserve(seg);
    for (int i = 0; i < seg; ++i) {
        float a = 2 * kPi * i / seg;
        ring.push_back(center + Vec2{std::cos(a), std::sin(a)} * radius);
    }
    FillOutline(ring, c);
}

void SdlDrawTarget::DrawLine(Vec2 a, Vec2 b, float width, Color c) {
    if (c.a <= 0 || width <= 0) return;
    Vec2 d = b - a;
    float len = d.Length();
    if (len < 1e-4f) return;
    Vec2 n = Vec2{-d.y, d.x} * (width * 0.5f / len);
    FillOutline({a + n, b + n, b - n, a - n}, c);
}

TTF_Font* SdlDrawTarget::Font(int px, bool bold) {
    if (!ttfReady_) return nullptr;
    auto key = std::make_pair(px, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    const std::string& path = bold ? g_fontBold : g_fontRegular;
    TTF_Font* f = TTF_OpenFont(path.c_str(), px);
    if (!f && MissingFontsLogged().insert(path).second)
        Debug::LogError("text: cannot open font " + path + "; text will not be drawn");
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

SdlDrawTarget::TextEntry* SdlDrawTarget::LineTexture(const std::string& line, int px, bool bold) {
    std::string key = line;
    key += '\x1f';
    key += std::to_string(px);
    key += bold ? 'b' : 'r';
    auto it = textCache_.find(key);
    if (it != textCache_.end()) {
        textLru_.splice(textLru_.end(), textLru_, it->second.lru);
        return &it->second;
    }
    TTF_Font* font = Font(px, bold);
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
    int px = std::clamp(static_cast<int>(std::lround(size)), 1, 512);
    TTF_Font* font = Font(px, bold);
    std::vector<std::string> lines = SplitLines(text);
    if (!font) {
        // Keep layouts sane without a font: an average glyph is about half an em wide.
        size_t longest = 0;
        for (auto& l : lines) longest = std::max(longest, l.size());
        return {0.55f * px * longest, static_cast<float>(px * lines.size())};
    }
    int maxW = 0;
    for (const auto& l : lines) {
        int w = 0, h = 0;
        if (!l.empty() && TTF_SizeUTF8(font, l.c_str(), &w, &h) == 0) maxW = std::max(maxW, w);
    }
    int skip = TTF_FontLineSkip(font);
    int height = lines.size() == 1 ? TTF_FontHeight(font) : skip * static_cast<int>(lines.size() - 1) + TTF_FontHeight(font);
    return {static_cast<float>(maxW), static_cast<float>(height)};
}

void SdlDrawTarget::DrawText(const std::string& text, Vec2 topLeft, float size, Color c, bool bold) {
    if (clipEmpty_ || text.empty() || c.a <= 0) return;
    int px = std::clamp(static_cast<int>(std::lround(size)), 1, 512);
    TTF_Font* font = Font(px, bold);
    if (!font) return;
    int skip = TTF_FontLineSkip(font);
    SDL_Color sc = ToSdl(c);
    float y = topLeft.y;
    for (const auto& line : SplitLines(text)) {
        if (!line.empty())
            if (TextEntry* e = LineTexture(line, px, bold)) {
                SDL_SetTextureColorMod(e->texture, sc.r, sc.g, sc.b);
                SDL_SetTextureAlphaMod(e->texture, sc.a);
                SDL_FRect dst{topLeft.x, y, static_cast<float>(e->w), static_cast<float>(e->h)};
                SDL_RenderCopyF(renderer_, e->texture, nullptr, &dst);
            }
        y += skip;
    }
}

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

void SdlDrawTarget::ApplyClip() {
    clipEmpty_ = false;
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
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
    SDL_RenderSetClipRect(renderer_, &rect);
}

// ---- RenderDevice ----

std::unique_ptr<RenderDevice> RenderDevice::CreateHeadless() {
    std::unique_ptr<RenderDevice> d(new RenderDevice());
    d->surface_ = SDL_CreateRGBSurfaceWithFormat(0, kLogicalWidth, kLogicalHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!d->surface_) {
        Debug::LogError(std::string("render: cannot create headless surface: ") + SDL_GetError());
        return nullptr;
    }
    d->renderer_ = SDL_CreateSoftwareRenderer(d->surface_);
    if (!d->renderer_) {
        Debug::LogError(std::string("render: cannot create software renderer: ") + SDL_GetError());
        return nullptr;
    }
    d->target_ = std::make_unique<SdlDrawTarget>(d->renderer_, kLogicalWidth, kLogicalHeight);
    return d;
}

std::unique_ptr<RenderDevice> RenderDevice::OpenWindow(const std::string& title) {
    std::unique_ptr<RenderDevice> d(new RenderDevice());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::LogError(std::string("render: no video: ") + SDL_GetError());
        return nullptr;
    }
    d->videoInit_ = true;
    d->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kLogicalWidth,
                                  kLogicalHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!d->window_) {
        Debug::LogError(std::string("render: cannot open window: ") + SDL_GetError());
        return nullptr;
    }
    d->renderer_ = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_ACCELERATED);
    if (!d->renderer_) d->renderer_ = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!d->renderer_) {
        Debug::LogError(std::string("render: cannot create renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RenderSetLogicalSize(d->renderer_, kLogicalWidth, kLogicalHeight);
    d->target_ = std::make_unique<SdlDrawTarget>(d->renderer_, kLogicalWidth, kLogicalHeight);
    return d;
}

RenderDevice::~RenderDevice() {
    target_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void RenderDevice::Present() { SDL_RenderPresent(renderer_); }

void RenderDevice::SetVSync(bool on) {
    if (!window_ || vsync_ == (on ? 1 : 0)) return;
    vsync_ = on ? 1 : 0;
    SDL_RenderSetVSync(renderer_, vsync_);
}

bool RenderDevice::ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) {
    // Read the whole output: in a window that includes the letterbox bars.
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(renderer_, &lw, &lh);
    if (lw) SDL_RenderSetLogicalSize(renderer_, 0, 0);
    bool ok = SDL_GetRendererOutputSize(renderer_, &width, &height) == 0 && width > 0 && height > 0;
    if (ok) {
        rgba.assign(static_cast<size_t>(width) * height * 4, 0);
        ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, rgba.data(), width * 4) == 0;
    }
    if (lw) SDL_RenderSetLogicalSize(renderer_, lw, lh);
    if (!ok) Debug::LogError(std::string("render: cannot read pixels: ") + SDL_GetError());
    return ok;
}

// ---- RenderSystem ----

RenderSystem::RenderSystem(RenderDevice* device) : device_(device) {
    DrawLayers::Add(0, this, [](IDrawTarget& t) { WorldRenderer::DrawPass(t, 0); });
}

RenderSystem::~RenderSystem() {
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

void RenderSystem::OnDraw() {
    if (!device_) return;
    SdlDrawTarget& t = device_->target();
    Camera::SetScreenSize(t.Width(), t.Height());
    if (drawOnlyCaptured_ && !captureNext_ && !captureAll_) return;
    Camera* cam = Camera::main();
    t.Clear(cam ? cam->backgroundColor : clearColor);
    SyncLiftedPasses();
    DrawLayers::DrawAll(t);
    ++frames_;
    if (captureNext_ || captureAll_) {
        captureNext_ = false;
        if (!device_->ReadPixels(captureW_, captureH_, capture_)) capture_.clear();
    }
    device_->Present();
}

bool RenderSystem::SaveCapture(const std::string& pngPath) const {
    if (capture_.empty()) {
        Debug::LogError("screenshot: no frame was drawn");
        return false;
    }
    return WritePng(pngPath, captureW_, captureH_, capture_);
}

}  // namespace engine
