#pragma once
// Drawing over SDL2: one IDrawTarget implementation serves the window and the
// headless backend (an SDL software renderer on a 540x960 surface), so headless
// screenshots show exactly what the window would.
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Draw.h"
#include "platform/engine/Engine.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class Camera;

// Ear clipping. Returns counter-clockwise index triples into pts for input of
// either winding; collinear and repeated points are tolerated. A polygon that is
// not simple still yields triangles (never loops forever), just not an exact cover.
std::vector<int> TriangulatePolygon(const std::vector<Vec2>& pts);
// Signed area, positive counter-clockwise in a y-up frame.
float PolygonArea(const std::vector<Vec2>& pts);

// A texture holding layers drawn once and copied each frame (see SdlDrawTarget).
class SdlLayer {
public:
    SdlLayer() = default;
    ~SdlLayer();
    SdlLayer(const SdlLayer&) = delete;
    SdlLayer& operator=(const SdlLayer&) = delete;
    bool ready() const { return texture_ != nullptr; }
    int pixelWidth() const { return w_; }
    int pixelHeight() const { return h_; }
    void Release();

private:
    friend class SdlDrawTarget;
    SDL_Texture* texture_ = nullptr;
    int w_ = 0, h_ = 0;
};

class SdlDrawTarget : public IDrawTarget {
public:
    // Does not own the renderer. width/height: the logical drawing size.
    SdlDrawTarget(SDL_Renderer* renderer, int width, int height);
    // The renderer is made by openRenderer when something is first drawn (the
    // headless surface is only needed for screenshots); measuring text needs none.
    SdlDrawTarget(std::function<SDL_Renderer*()> openRenderer, int width, int height);
    ~SdlDrawTarget() override;

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void Clear(Color c) override;
    void FillPolygon(const std::vector<Vec2>& pts, Color c) override;
    void FillRoundedRect(PixelRect r, float radius, Color c) override;
    void FillCircle(Vec2 center, float radius, Color c) override;
    void DrawLine(Vec2 a, Vec2 b, float width, Color c) override;
    void FillTriangles(const std::vector<DrawVertex>& tris) override;
    // Accelerated renderers draw through an SDL texture made once per content; the
    // software renderer samples the nearest texel itself, row by row (SDL's own
    // software path turns a rotated quad into a flipped copy).
    void FillTexturedTriangles(const std::shared_ptr<const Texture2D>& texture, uint64_t content,
                               const std::vector<TexturedVertex>& tris) override;
    Vec2 MeasureText(const std::string& text, float size, bool bold) override;
    void DrawText(const std::string& text, Vec2 topLeft, float size, Color c, FontFace face) override;
    void PushClip(PixelRect r) override;
    void PopClip() override;

    SDL_Renderer* renderer() const { return renderer_; }
    // Makes the renderer if it is still to be made; false when there is none.
    bool Ready();

    // Offscreen layers. BeginLayer points drawing into `layer` (made or remade at
    // the output's pixel size), cleared to c; EndLayer points it back on screen.
    // False when the renderer cannot draw into textures: draw directly instead.
    bool BeginLayer(SdlLayer& layer, Color c);
    void EndLayer();
    // Covers the whole target with the layer, replacing what is there.
    void CopyLayer(const SdlLayer& layer);
    // Output pixels a layer needs: the logical size times the window's scale.
    std::pair<int, int> LayerPixelSize() const;

    size_t cachedTextCount() const { return textCache_.size(); }
    size_t cachedTextureCount() const { return textures_.size(); }
    int64_t textureUploads() const { return textureUploads_; }
    static constexpr size_t kTextureCacheLimit = 64;
    bool scanlineFill() const { return spans_; }
    void SetScanlineFill(bool on) { spans_ = on; }  // tests drive both paths
    static constexpr size_t kTextCacheLimit = 512;
    static constexpr size_t kFontCacheLimit = 24;

    // Font files; DejaVu by default. A missing file is logged once and text draws nothing.
    static void SetFontFiles(const std::string& regular, const std::string& bold);

private:
    struct TextEntry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::list<std::string>::iterator lru;
    };
    struct TextureEntry {
        SDL_Texture* texture = nullptr;  // none: SDL could not make it, sampled instead
        std::list<uint64_t>::iterator lru;
    };
    TTF_Font* Font(int px, FontFace face);
    TextEntry* LineTexture(const std::string& line, int px, FontFace face);
    SDL_Texture* UploadedTexture(const Texture2D& tex, uint64_t content);
    void SampleTriangles(const Texture2D& tex, const std::vector<TexturedVertex>& tris);
    void ApplyClip();
    void Geometry(const std::vector<DrawVertex>& tris);
    void FillSpans(const std::vector<Vec2>& outline, Color c);
    void FillOutline(const std::vector<Vec2>& outline, Color c);

    SDL_Renderer* renderer_;
    std::function<SDL_Renderer*()> open_;
    int width_, height_;
    bool ttfReady_ = false;
    // SDL's software triangles cost their bounding box in pixels; rows of rects
    // cost only the covered area, so the software renderer fills by scanline.
    bool spans_ = false;
    std::vector<PixelRect> clips_;
    bool clipEmpty_ = false;
    std::map<std::pair<int, int>, TTF_Font*> fonts_;  // (pixels, TTF style)
    std::list<std::pair<int, int>> fontLru_;
    std::unordered_map<std::string, TextEntry> textCache_;
    std::list<std::string> textLru_;
    std::unordered_map<uint64_t, TextureEntry> textures_;
    std::list<uint64_t> textureLru_;
    int64_t textureUploads_ = 0;
};

// Owns the window (or the headless surface) and the renderer.
class RenderDevice {
public:
    static constexpr int kLogicalWidth = 540;
    static constexpr int kLogicalHeight = 960;

    // No window, no display needed. The 540x960 surface is made when first drawn on.
    static std::unique_ptr<RenderDevice> CreateHeadless();
    // Portrait, resizable, letterboxed, sized to fit the display's usable area.
    // nullptr when no window opens: for want of a display (SDL's offscreen and
    // dummy drivers count only when SDL_VIDEODRIVER asks for them) *noDisplay gets
    // the reason and nothing is logged; other failures are logged.
    static std::unique_ptr<RenderDevice> OpenWindow(const std::string& title, std::string* noDisplay = nullptr);
    ~RenderDevice();

    // The largest 9:16 window, at most the logical size, inside the usable area
    // less the window frame; never below a quarter of the logical size.
    struct Size {
        int w, h;
        bool operator==(const Size&) const = default;
    };
    static Size FitWindow(int usableW, int usableH, int frameW, int frameH);

    SdlDrawTarget& target() { return *target_; }
    bool headless() const { return window_ == nullptr; }
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    void Present();
    void SetVSync(bool on);
    // What has been drawn so far this frame, RGBA rows top-down (before Present).
    bool ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba);

private:
    RenderDevice() = default;
    SDL_Renderer* OpenSurface();
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlDrawTarget> target_;
    bool videoInit_ = false;
    int vsync_ = -1;
};

// Draws each frame: clear, world sprites (layer 0) and every other DrawLayers
// entry, then present. Also keeps a frame for screenshots.
//
// The front of the world pass (ground, bays, whatever stands still there) is drawn
// into a cached layer once it has not changed for a frame, and that layer is
// copied while it stays the same: the prefix of cacheable drawables whose keys,
// the camera and the output size match what it was built from. The rest of the
// pass draws over it as usual, so the picture is the same either way.
class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(RenderDevice* device);  // not owned
    ~RenderSystem() override;
    void OnDraw() override;

    void SetLayerCache(bool on) { cacheOn_ = on; }
    // Windows: a frame that would draw exactly what was presented last is neither
    // drawn nor presented (what is on screen stays). InvalidateFrame() after the
    // window lost its pixels (exposed, resized).
    void SetSkipUnchangedFrames(bool on) { skipUnchanged_ = on; }
    void InvalidateFrame() { shown_.reset(); }
    int64_t framesSkipped() const { return framesSkipped_; }
    bool lastFrameSkipped() const { return skippedLast_; }
    int64_t layerBuilds() const { return layerBuilds_; }      // times the cached layer was drawn
    size_t layerDrawables() const { return cached_.size(); }  // drawables it holds

    // Keep the pixels of the next drawn frame (or of every frame).
    void RequestCapture() { captureNext_ = true; }
    void SetCaptureEveryFrame(bool on) { captureAll_ = on; }
    // Headless runs draw only the frames someone captures; nobody sees the rest.
    void SetDrawOnlyCaptured(bool on) { drawOnlyCaptured_ = on; }
    bool HasCapture() const { return !capture_.empty(); }
    bool SaveCapture(const std::string& pngPath) const;
    const std::vector<uint8_t>& capture() const { return capture_; }
    int captureWidth() const { return captureW_; }
    int captureHeight() const { return captureH_; }
    int64_t framesDrawn() const { return frames_; }

    // Used when no camera exists.
    Color clearColor = Color::Black();

private:
    struct Held {
        uint64_t seq, key;
        bool operator==(const Held&) const = default;
    };
    void SyncLiftedPasses();
    void DrawWorld(SdlDrawTarget& t);
    // What the world pass would draw, without drawing; none while something there changes each frame.
    std::optional<uint64_t> WorldSignature() const;
    uint64_t FrameKey(const Camera& cam) const;  // camera, background and output size
    RenderDevice* device_;
    bool cacheOn_ = true;
    SdlLayer layer_;
    std::vector<Held> cached_, last_;  // what the layer holds; last frame's cacheable front
    uint64_t cachedFrame_ = 0;         // camera, background and size the layer was drawn for
    uint64_t lastFrame_ = 0;
    int64_t layerBuilds_ = 0;
    bool skipUnchanged_ = false, skippedLast_ = false;
    std::optional<uint64_t> shown_;  // signature of the frame on screen
    int64_t framesSkipped_ = 0;
    bool captureNext_ = false, captureAll_ = false, drawOnlyCaptured_ = false;
    std::vector<uint8_t> capture_;
    int captureW_ = 0, captureH_ = 0;
    int64_t frames_ = 0;
    std::vector<int> liftedPasses_;
    int liftToken_ = 0;  // identity of the lifted-pass draw layers
};

}  // namespace engine
