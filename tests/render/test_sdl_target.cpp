/*
 * Checks drawing by reading pixels back from a headless 540 x 960 render device. The first fixture
 * draws straight onto the device's target and compares single pixels, covering shapes, clips,
 * text, textures and the caches behind them. The second puts a RenderSystem into an engine on a
 * fake clock, steps whole frames, and uses captures and counters to see what was drawn, kept in
 * the cached layer or skipped. In both, pixels are a snapshot: after more drawing the first needs
 * a new read, the second a new capture request before the next step.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Render.h"
#include "platform/engine/Sprite.h"

using namespace engine;

namespace {

struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Rgba& c) { return o << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")"; }

class HeadlessTarget : public ::testing::Test {
protected:
    void SetUp() override {
        device = RenderDevice::CreateHeadless();
        ASSERT_NE(device, nullptr);
        device->target().Clear(Color::Black());
    }
    // Reads the device only while the snapshot is empty. A test that draws after its first lookup
    // must clear pixels or call Read, or it sees the old image. Rows run from the top with four
    // bytes per pixel, so (1, 2) starts at byte (2 * 540 + 1) * 4 = 4324.
    Rgba At(int x, int y) {
        if (pixels.empty()) Read();
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // Kept as a void function because a gtest ASSERT returns from the function it stands in, which
    // At and InkIn could not allow with their return values.
    void Read() { ASSERT_TRUE(device->ReadPixels(w, h, pixels)); }
    int InkIn(PixelRect r) {  // pixels that are not black inside r
        // Takes a new snapshot on each call, so the count includes whatever was drawn just before.
        Read();
        int n = 0;
        // The start is truncated but the end stays fractional, so a partly covered last row or
        // column is counted: with x 20 and width 40.5 the scan includes column 60.
        for (int y = static_cast<int>(r.y); y < r.y + r.h; ++y)
            for (int x = static_cast<int>(r.x); x < r.x + r.w; ++x)
                if (!(At(x, y) == Rgba{0, 0, 0, 255})) ++n;
        return n;
    }

    std::unique_ptr<RenderDevice> device;
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    const Rgba black{0, 0, 0, 255}, red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
};

TEST_F(HeadlessTarget, IsTheLogicalPortraitSize) {
    EXPECT_EQ(device->target().Width(), 540);
    EXPECT_EQ(device->target().Height(), 960);
    EXPECT_TRUE(device->headless());
    Read();
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
}

TEST_F(HeadlessTarget, ShapesFillWhereTheyShould) {
    // Scanline rows (software) and triangles (accelerated renderers) must agree.
    for (bool spans : {true, false}) {
        SCOPED_TRACE(spans ? "scanline" : "triangles");
        // Without this the second pass would compare the snapshot of the first and pass without
        // looking at the triangles.
        pixels.clear();
        auto& t = device->target();
        t.SetScanlineFill(spans);
        t.Clear(Color::Black());
        t.FillRoundedRect({10, 10, 100, 60}, 20, Color(1, 0, 0));
        // Concave L: the notch at the top right stays empty.
        t.FillPolygon({{200, 10}, {300, 10}, {300, 50}, {240, 50}, {240, 110}, {200, 110}}, Color(0, 1, 0));
        t.FillCircle({400, 60}, 40, Color(0, 0, 1));
        t.DrawLine({10, 200}, {300, 200}, 6, Color(1, 0, 0));

        EXPECT_EQ(At(60, 40), red);
        EXPECT_EQ(At(11, 11), black);  // rounded corner
        EXPECT_EQ(At(109, 40), red);
        EXPECT_EQ(At(220, 90), green);
        EXPECT_EQ(At(280, 90), black);  // the notch
        EXPECT_EQ(At(280, 30), green);
        EXPECT_EQ(At(400, 60), blue);
        // The centre of this pixel is 28.5 away on both axes, about 40.3 from the circle's centre,
        // so it lies just beyond the radius of 40. A bounding square would fill it.
        EXPECT_EQ(At(400 + 28, 60 + 28), black);  // outside the radius on the diagonal
        // A width of 6 around y = 200 covers 197 to 203, so row 199 is inside and row 206 is clear
        // of the edge.
        EXPECT_EQ(At(150, 199), red);
        EXPECT_EQ(At(150, 206), black);
    }
}

TEST_F(HeadlessTarget, PerVertexColoursAndAlphaBlend) {
    auto& t = device->target();
    t.FillTriangles({{{0, 0}, Color(1, 0, 0)}, {{200, 0}, Color(0, 0, 1)}, {{0, 200}, Color(1, 0, 0)}});
    // Halfway along the top edge the blue corner weighs 100 / 200 and the two red corners share
    // the rest, so both channels should be near 128. The limit of 60 leaves room for rounding.
    Rgba mid = At(100, 2);
    EXPECT_GT(mid.r, 60);
    EXPECT_GT(mid.b, 60);
    t.FillRoundedRect({300, 300, 50, 50}, 0, Color(1, 1, 1, 0.5f));
    // The lookup above has already filled the snapshot, so it must be dropped before the new
    // rectangle can be seen. Half white over black gives about 128.
    pixels.clear();
    Rgba half = At(320, 320);
    EXPECT_NEAR(half.r, 128, 2);
}

TEST_F(HeadlessTarget, ClipsNestAndPop) {
    auto& t = device->target();
    t.PushClip({0, 0, 100, 100});
    t.PushClip({50, 50, 100, 100});  // intersects to 50..100
    t.FillRoundedRect({0, 0, 540, 960}, 0, Color(0, 1, 0));
    t.PopClip();
    t.FillRoundedRect({0, 0, 540, 960}, 0, Color(1, 0, 0).WithAlpha(0.0f));  // invisible: no-op
    t.PushClip({200, 200, 0, 0});  // empty: nothing at all
    // An empty clip must not be taken for no clip: this fill would then turn the whole screen
    // blue, which the check at (300, 300) would catch.
    t.FillRoundedRect({0, 0, 540, 960}, 0, Color(0, 0, 1));
    t.DrawText("clipped", {200, 200}, 20, Color::White(), false);
    t.PopClip();
    t.PopClip();
    t.PopClip();  // one too many is harmless
    t.FillCircle({500, 900}, 10, Color(1, 0, 0));

    EXPECT_EQ(At(75, 75), green);
    // This point is inside the outer clip only, and the next one inside the second rectangle only.
    // Both stay black just when nested clips intersect.
    EXPECT_EQ(At(25, 25), black);
    EXPECT_EQ(At(120, 120), black);
    EXPECT_EQ(At(300, 300), black);
    EXPECT_EQ(At(500, 900), red);  // clipping is off again
}

TEST_F(HeadlessTarget, TextDrawsMeasuresAndCachesBoundedly) {
    auto& t = device->target();
    Vec2 one = t.MeasureText("Garage 3", 24, false);
    Vec2 longer = t.MeasureText("Garage 3 and more", 24, false);
    Vec2 twoLines = t.MeasureText("Garage\n3", 24, false);
    Vec2 bold = t.MeasureText("Garage 3", 24, true);
    EXPECT_GT(one.x, 40);
    EXPECT_GT(longer.x, one.x);
    EXPECT_GT(twoLines.y, one.y * 1.5f);
    EXPECT_GE(bold.x, one.x);

    t.DrawText("Garage 3", {20, 20}, 24, Color::White(), false);
    EXPECT_GT(InkIn({20, 20, one.x, one.y}), 50);
    // No ink may appear in the strip to the right of the measured width, so layouts can rely on
    // MeasureText to reserve enough room.
    EXPECT_EQ(InkIn({20 + one.x + 2, 20, 40, one.y}), 0);

    // Each number is a new string and would need its own cache entry, so the cache has to drop old
    // lines once it reaches its limit.
    for (int i = 0; i < 600; ++i) t.DrawText(std::to_string(i), {0, 900}, 12, Color::White(), false);
    EXPECT_LE(t.cachedTextCount(), SdlDrawTarget::kTextCacheLimit);
}

TEST_F(HeadlessTarget, ItalicSlantsTheFaceItIsDrawnIn) {
    auto& t = device->target();
    // The ink of "Il" in each face, as a set of pixels.
    auto ink = [&](FontFace face) {
        t.Clear(Color::Black());
        t.DrawText("Il", {20, 20}, 40, Color::White(), face);
        Read();
        // Each lit pixel is stored as y * 1000 + x, which works because x stays below 120: 45030
        // is row 45, column 30. Only red above 128 counts, so faint edge pixels are left out.
        std::vector<int> on;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 120; ++x)
                if (At(x, y).r > 128) on.push_back(y * 1000 + x);
        return on;
    };
    // The four faces draw the same string at the same size, so the count grows by four only if the
    // face is part of the cache key.
    const size_t before = t.cachedTextCount();
    auto regular = ink({false, false}), italic = ink({false, true}), bold = ink({true, false}), both = ink({true, true});
    EXPECT_EQ(t.cachedTextCount(), before + 4);  // one line texture per face
    for (auto* v : {&regular, &italic, &bold, &both}) EXPECT_GT(v->size(), 100u);
    EXPECT_NE(italic, regular);
    EXPECT_NE(both, bold);
    EXPECT_NE(both, italic);
    // A slant to the right: the top of the letters moves right, the baseline stays.
    auto meanX = [](const std::vector<int>& on, bool top) {
        double sum = 0;
        int n = 0;
        int mid = 0;
        for (int p : on) mid += p / 1000;
        // The average row splits the ink into an upper and a lower half. The list must not be
        // empty, as its size is the divisor.
        mid /= static_cast<int>(on.size());
        for (int p : on)
            if ((p / 1000 < mid) == top) sum += p % 1000, ++n;
        return sum / n;
    };
    // Each face is compared by how far its upper half sits to the right of its lower half.
    // Subtracting the regular face's own offset removes what comes from the letter shapes and
    // leaves the slant.
    EXPECT_GT(meanX(italic, true) - meanX(italic, false), meanX(regular, true) - meanX(regular, false) + 2);
}

// A 2 x 2 texture, rows from the top: red green / blue white.
std::shared_ptr<Texture2D> Checker() {
    auto t = std::make_shared<Texture2D>();
    t->width = t->height = 2;
    t->pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    return t;
}

// A square from (x, y); uv[i] is the texture point at its corner i (top-left,
// top-right, bottom-right, bottom-left), so a turned texture is a turned uv list.
std::vector<TexturedVertex> Quad(float x, float y, float size, const std::array<Vec2, 4>& uv, Color tint) {
    const Vec2 p[4] = {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
    std::vector<TexturedVertex> v;
    // Two triangles that share the diagonal from top-left to bottom-right, both in the same
    // direction.
    for (int i : {0, 1, 2, 0, 2, 3}) v.push_back({p[i], uv[i], tint});
    return v;
}
const std::array<Vec2, 4> kUpright{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
// The top-left corner takes the texel at (1, 0), green, and the top-right the one at (1, 1),
// white, so the picture reads green white / red blue.
const std::array<Vec2, 4> kTurned90{{{1, 0}, {1, 1}, {0, 1}, {0, 0}}};  // counter-clockwise

TEST_F(HeadlessTarget, TexturedQuadsSampleTheNearestTexel) {
    struct Case {
        const char* name;
        bool sampled;  // the software renderer's own sampling, or SDL's texture path
        std::array<Vec2, 4> uv;
        Color tint;
        // One letter per screen pixel, each texel covering 2 x 2. The magenta tint multiplies the
        // colours: green becomes black (k), white becomes magenta (M), and red and blue stay.
        const char* rows[4];
    };
    const Case cases[] = {
        {"upright", true, kUpright, Color::White(), {"RRGG", "RRGG", "BBWW", "BBWW"}},
        {"turned 90", true, kTurned90, Color::White(), {"GGWW", "GGWW", "RRBB", "RRBB"}},
        {"turned 90, tinted", true, kTurned90, Color(1, 0, 1), {"kkMM", "kkMM", "RRBB", "RRBB"}},
        {"upright, uploaded", false, kUpright, Color::White(), {"RRGG", "RRGG", "BBWW", "BBWW"}},
    };
    const std::map<char, Rgba> colours = {{'R', red},   {'G', green}, {'B', blue}, {'W', {255, 255, 255, 255}},
                                          {'M', {255, 0, 255, 255}}, {'k', black}};
    auto tex = Checker();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& t = device->target();
        t.SetScanlineFill(c.sampled);
        t.Clear(Color::Black());
        t.FillTexturedTriangles(tex, tex->ContentHash(), Quad(10, 10, 4, c.uv, c.tint));
        Read();
        // The scan goes two pixels beyond the quad on each side, so a quad that is shifted or too
        // large fails as well.
        for (int y = 8; y < 16; ++y)
            for (int x = 8; x < 16; ++x) {
                const bool inside = x >= 10 && x < 14 && y >= 10 && y < 14;
                EXPECT_EQ(At(x, y), inside ? colours.at(c.rows[y - 10][x - 10]) : black) << x << "," << y;
            }
    }
}

TEST_F(HeadlessTarget, HalfSeenTexturesBlendOncePerPixel) {
    // The two triangles share the diagonal: a pixel drawn twice would stand out from its block.
    auto& t = device->target();
    auto tex = Checker();
    t.FillTexturedTriangles(tex, tex->ContentHash(), Quad(100, 100, 40, kTurned90, Color(1, 1, 1, 0.5f)));
    Read();
    for (int by = 0; by < 2; ++by)
        for (int bx = 0; bx < 2; ++bx) {
            // The diagonal crosses only the top-left and bottom-right blocks. Half red over black
            // is about 128, and a second blend would raise it to about 191, so a doubled diagonal
            // would differ from the rest of its block.
            const Rgba first = At(100 + bx * 20, 100 + by * 20);
            EXPECT_FALSE(first == black);
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 20; ++x) ASSERT_EQ(At(100 + bx * 20 + x, 100 + by * 20 + y), first) << x << "," << y;
        }
    EXPECT_EQ(At(99, 120), black);
    EXPECT_EQ(At(140, 120), black);
}

TEST_F(HeadlessTarget, AcceleratedDrawingUploadsEachTextureContentOnce) {
    auto& t = device->target();
    t.SetScanlineFill(false);  // what accelerated renderers do
    auto tex = Checker();
    for (int frame = 0; frame < 3; ++frame) {
        t.Clear(Color::Black());
        t.FillTexturedTriangles(tex, tex->ContentHash(), Quad(10, 10, 4, kUpright, Color::White()));
    }
    EXPECT_EQ(t.textureUploads(), 1);
    // A copy has another address but the same content hash, so it must reuse the upload instead of
    // causing a second one.
    auto same = std::make_shared<Texture2D>(*tex);  // another texture with the same pixels
    t.FillTexturedTriangles(same, same->ContentHash(), Quad(10, 10, 4, kUpright, Color::White()));
    EXPECT_EQ(t.textureUploads(), 1);
    auto other = std::make_shared<Texture2D>(*tex);
    other->pixels[0] = 0;
    t.FillTexturedTriangles(other, other->ContentHash(), Quad(10, 10, 4, kUpright, Color::White()));
    EXPECT_EQ(t.textureUploads(), 2);
    EXPECT_EQ(t.cachedTextureCount(), 2u);
    for (int i = 0; i < 100; ++i) {
        auto k = std::make_shared<Texture2D>(*tex);
        // For i = 0 the pixels equal the original's, since that byte was 0 already; the other 99
        // passes bring new content and push the cache towards its limit.
        k->pixels[1] = static_cast<uint8_t>(i);
        t.FillTexturedTriangles(k, k->ContentHash(), Quad(10, 10, 4, kUpright, Color::White()));
    }
    EXPECT_LE(t.cachedTextureCount(), SdlDrawTarget::kTextureCacheLimit);
    const int64_t uploads = t.textureUploads();
    t.SetScanlineFill(true);  // the software renderer samples: nothing to upload
    // The key 12345 has not been used before, so on the upload path this call would count as a new
    // texture.
    t.FillTexturedTriangles(other, 12345, Quad(10, 10, 4, kUpright, Color::White()));
    EXPECT_EQ(t.textureUploads(), uploads);
}

TEST(HeadlessTargetFont, MissingFontLogsOnceAndDrawsNothing) {
    // The font paths are static and thus shared between tests. They are set before the device is
    // created, and put back below once the inner block has destroyed it.
    SdlDrawTarget::SetFontFiles("/nonexistent/Regular.ttf", "/nonexistent/Bold.ttf");
    LogCapture log;
    {
        auto device = RenderDevice::CreateHeadless();
        ASSERT_NE(device, nullptr);
        auto& t = device->target();
        t.Clear(Color::Black());
        for (int i = 0; i < 3; ++i) t.DrawText("Hello", {10, 10}, 30, Color::White(), false);
        EXPECT_GT(t.MeasureText("Hello", 30, false).x, 0);  // an estimate keeps layouts sane
        int w = 0, h = 0;
        std::vector<uint8_t> px;
        ASSERT_TRUE(device->ReadPixels(w, h, px));
        // White text would raise the red channel, so checking that one byte per pixel is enough.
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 200; ++x) ASSERT_EQ(px[(y * w + x) * 4], 0) << x << "," << y;
    }
    SdlDrawTarget::SetFontFiles("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    // Three draws and a measurement ask for the same font, yet the failure may be reported only
    // once.
    EXPECT_EQ(log.Count("cannot open font /nonexistent/Regular.ttf"), 1);
}

// ---- RenderSystem ----

class RenderSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sprite library is shared by the whole process, so it is cleared here and again in
        // TearDown to keep sprites from leaking between tests.
        SpriteLibrary::Get().Clear();
        SpriteLibrary::Get().AddRoundedRect("car", {1, 1}, 0, Color(1, 0, 0));
        device = RenderDevice::CreateHeadless();
        ASSERT_NE(device, nullptr);
        system = std::make_unique<RenderSystem>(device.get());
        engine.AddSystem(system.get());
        GameObject* camGo = GameObject::Create("Cam");
        cam = camGo->AddComponent<Camera>();
        // This gives 960 / 10 = 96 pixels per unit, so the 1 x 1 car at the origin covers x 222 to
        // 318 and y 432 to 528.
        cam->orthographicSize = 5;
        cam->backgroundColor = Color(0, 0, 1);
    }
    void TearDown() override {
        // The engine was given a plain pointer, so the system has to be removed from it before it
        // is destroyed.
        engine.RemoveSystem(system.get());
        system.reset();
        SpriteLibrary::Get().Clear();
    }
    // Looks at the last capture, not at the last frame: without RequestCapture before a step it
    // keeps returning older pixels.
    Rgba Pixel(int x, int y) {
        const auto& c = system->capture();
        const uint8_t* p = &c[(static_cast<size_t>(y) * system->captureWidth() + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    Engine engine{std::make_unique<FakeClock>()};
    // Declared before the system, which was given a plain pointer to it, so the device is
    // destroyed after the system.
    std::unique_ptr<RenderDevice> device;
    std::unique_ptr<RenderSystem> system;
    Camera* cam = nullptr;
};

TEST_F(RenderSystemTest, DrawsWorldThenLayersAndCapturesOnRequest) {
    GameObject* car = GameObject::Create("car");
    car->AddComponent<SpriteRenderer>("car");
    // A UI-level dimming mask over the left half.
    int maskOwner = 0;
    // The address of maskOwner serves as the identity for removing the layer. Removal has to
    // happen in this test because the registration does not end with the local variable.
    DrawLayers::Add(110, &maskOwner, [](IDrawTarget& t) { t.FillRoundedRect({0, 0, 270, 960}, 0, Color(0, 0, 0)); });

    engine.StepFrames(1);
    EXPECT_FALSE(system->HasCapture());
    system->RequestCapture();
    engine.StepFrames(1);
    ASSERT_TRUE(system->HasCapture());
    EXPECT_EQ(system->captureWidth(), 540);
    EXPECT_EQ(system->captureHeight(), 960);
    EXPECT_EQ(Pixel(300, 480), (Rgba{255, 0, 0, 255}));  // right half of the car
    EXPECT_EQ(Pixel(260, 480), (Rgba{0, 0, 0, 255}));    // under the mask
    EXPECT_EQ(Pixel(500, 100), (Rgba{0, 0, 255, 255}));  // camera background

    // Lifted above the mask by a sorting group.
    car->AddComponent<SortingGroup>()->sortingOrder = 150;
    system->RequestCapture();
    engine.StepFrames(1);
    // The group's order of 150 lifts the car over the mask at 110, while (100, 480), outside the
    // car, still shows the mask.
    EXPECT_EQ(Pixel(260, 480), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(100, 480), (Rgba{0, 0, 0, 255}));

    car->GetComponent<SortingGroup>()->SetEnabled(false);
    system->RequestCapture();
    engine.StepFrames(1);
    EXPECT_EQ(Pixel(260, 480), (Rgba{0, 0, 0, 255}));
    DrawLayers::Remove(&maskOwner);
    // One frame for each of the four steps; removing the layer draws nothing by itself.
    EXPECT_EQ(system->framesDrawn(), 4);

    auto path = std::filesystem::temp_directory_path() / "curbside_capture_test.png";
    ASSERT_TRUE(system->SaveCapture(path.string()));
    std::ifstream f(path, std::ios::binary);
    std::vector<uint8_t> head(24);
    f.read(reinterpret_cast<char*>(head.data()), 24);
    EXPECT_EQ(head[1], 'P');
    // A PNG begins with an 8-byte signature, then the length and name of the header chunk, so the
    // width is at bytes 16 to 19 and the height at 20 to 23, high byte first. 540 is 2 * 256 + 28.
    EXPECT_EQ((head[18] << 8) | head[19], 540);
    EXPECT_EQ((head[22] << 8) | head[23], 960);
    std::filesystem::remove(path);
}

// Fills the view; counts how often it is drawn.
struct Ground : WorldDrawable {
    int draws = 0;
    void DrawWorld(IDrawTarget& t, const Camera&) override {
        ++draws;
        // The rectangle is in screen pixels and ignores the camera, so the ground covers the view
        // wherever the camera goes.
        t.FillRoundedRect({0, 0, 540, 960}, 0, Color(0, 0.5f, 0));
    }
};

TEST_F(RenderSystemTest, WhatStandsStillIsDrawnOnceIntoTheCachedLayer) {
    GameObject* groundGo = GameObject::Create("ground");
    // A large z puts the ground behind the sprites, so it is drawn first and can be the bottom of
    // the cached layer.
    groundGo->transform().SetPosition({0, 0, 1000});
    Ground* ground = groundGo->AddComponent<Ground>();
    ground->cacheable = true;
    GameObject* car = GameObject::Create("car");
    auto* sprite = car->AddComponent<SpriteRenderer>("car");

    engine.StepFrames(1);  // nothing has stood still for a frame yet
    EXPECT_EQ(system->layerBuilds(), 0);
    engine.StepFrames(10);
    EXPECT_EQ(system->layerBuilds(), 1);
    EXPECT_EQ(system->layerDrawables(), 2u);
    EXPECT_EQ(ground->draws, 2);  // the first frame and the layer, never again

    // A change rebuilds without the changed sprite, which joins once it stands still.
    sprite->color = Color(1, 1, 0);
    engine.StepFrames(1);
    EXPECT_EQ(system->layerBuilds(), 2);
    EXPECT_EQ(system->layerDrawables(), 1u);
    engine.StepFrames(5);
    EXPECT_EQ(system->layerBuilds(), 3);
    EXPECT_EQ(system->layerDrawables(), 2u);

    // A moving sprite draws live over the kept ground.
    for (int i = 0; i < 10; ++i) {
        // The first pass sets the position the car already has. The second moves it and causes the
        // one rebuild without it; later moves leave the layer valid because the car is no longer
        // in it.
        car->transform().SetPosition({0.1f * i, 0, 0});
        engine.StepFrames(1);
    }
    EXPECT_EQ(system->layerBuilds(), 4);
    EXPECT_EQ(system->layerDrawables(), 1u);
    EXPECT_EQ(ground->draws, 5);  // the first frame and one per build

    // The camera moving, a switched-off sprite, a re-registered sprite: all rebuild.
    int builds = static_cast<int>(system->layerBuilds());
    engine.StepFrames(3);
    // The car has come to rest and joins the layer again, which takes one build.
    EXPECT_EQ(system->layerBuilds(), ++builds);
    cam->transform().SetPosition({0.5f, 0, -10});
    engine.StepFrames(3);
    EXPECT_EQ(system->layerBuilds(), ++builds);
    sprite->SetEnabled(false);
    engine.StepFrames(3);
    EXPECT_EQ(system->layerBuilds(), ++builds);
    EXPECT_EQ(system->layerDrawables(), 1u);
    sprite->SetEnabled(true);
    engine.StepFrames(3);
    // The sprite was not in the layer while switched off, so only its joining costs a build.
    // Redefining it below costs two, because it is in the layer at that moment and must first be
    // taken out.
    EXPECT_EQ(system->layerBuilds(), ++builds);
    SpriteLibrary::Get().AddRoundedRect("car", {2, 1}, 0, Color(0, 1, 1));
    engine.StepFrames(3);
    EXPECT_EQ(system->layerBuilds(), builds + 2);  // without the car, then with it
}

TEST_F(RenderSystemTest, TheCachedLayerLooksLikeDrawingDirectly) {
    GameObject* groundGo = GameObject::Create("ground");
    groundGo->transform().SetPosition({0, 0, 1000});
    groundGo->AddComponent<Ground>()->cacheable = true;
    // The translucent parts make a wrong order or a double blend visible, which opaque shapes
    // could hide.
    SpriteLibrary::Get().AddCustom("badge", {2, 2}, [](SpritePainter& p) {
        p.Circle({0, 0}, 1, Color(1, 1, 1, 0.5f));
        p.RoundedRect({0, 0}, {1.5f, 0.5f}, 0.2f, Color(1, 0, 0, 0.8f));
    });
    GameObject* a = GameObject::Create("a");
    a->transform().SetPosition({-1, 2, 2});
    a->AddComponent<SpriteRenderer>("badge");
    GameObject* b = GameObject::Create("b");
    b->transform().SetPosition({-0.5f, 1.6f, 1.6f});
    b->AddComponent<TextMesh>("12");
    GameObject* c = GameObject::Create("c");  // in front, moving: drawn live
    c->transform().SetPosition({0, 1, 1});
    c->AddComponent<SpriteRenderer>("car")->color = Color(0, 0, 1, 0.6f);

    engine.StepFrames(3);
    system->RequestCapture();
    // Moving the car just before the captured frame keeps it out of the layer, so the capture
    // shows a live translucent sprite over cached content.
    c->transform().SetPosition({0.2f, 1, 1});
    engine.StepFrames(1);
    ASSERT_GE(system->layerDrawables(), 3u);
    // Copied, because the capture taken below replaces the one held by the system.
    const std::vector<uint8_t> cached = system->capture();

    system->SetLayerCache(false);
    system->RequestCapture();
    engine.StepFrames(1);
    // The scene has not changed between the two captures, so the cache is the only difference and
    // the bytes must match exactly.
    EXPECT_TRUE(system->capture() == cached);
}

TEST_F(RenderSystemTest, ADrawableThatCannotBeKeptEndsTheCachedLayer) {
    GameObject* groundGo = GameObject::Create("ground");
    groundGo->transform().SetPosition({0, 0, 1000});
    Ground* ground = groundGo->AddComponent<Ground>();  // not cacheable: nothing before it either
    GameObject::Create("car")->AddComponent<SpriteRenderer>("car");
    engine.StepFrames(5);
    // The layer is built from the back forward and stops at the first drawable that cannot be
    // kept. Here that is the ground, so the still car in front of it cannot be cached either.
    EXPECT_EQ(system->layerBuilds(), 0);
    EXPECT_EQ(ground->draws, 5);

    // A particle emitter with nothing out may stay in the layer; while it plays it may not.
    ground->cacheable = true;
    GameObject* fx = GameObject::Create("fx");
    fx->transform().SetPosition({0, 0, 500});
    auto* emitter = fx->AddComponent<ParticleEmitter>();
    engine.StepFrames(3);
    EXPECT_EQ(system->layerDrawables(), 3u);
    emitter->Play();
    engine.StepFrames(3);
    // The emitter at z 500 lies between the ground and the car. While it plays, only the ground
    // behind it can be kept, although the car has not moved.
    EXPECT_EQ(system->layerDrawables(), 1u);
}

TEST_F(RenderSystemTest, AFrameThatWouldShowWhatIsOnScreenIsNotDrawn) {
    system->SetSkipUnchangedFrames(true);
    GameObject* groundGo = GameObject::Create("ground");
    groundGo->transform().SetPosition({0, 0, 1000});
    groundGo->AddComponent<Ground>()->cacheable = true;
    GameObject* car = GameObject::Create("car");
    auto* sprite = car->AddComponent<SpriteRenderer>("car");
    int coins = 100, hudOwner = 0;  // a counter and a picture drawn by a canvas-like layer
    bool italic = false;
    std::shared_ptr<Texture2D> picture = Checker();
    // The locals are captured by reference, so the steps below change what the layer draws without
    // registering it again. They must outlive the layer, which is removed at the end.
    DrawLayers::Add(120, &hudOwner, [&coins, &italic, &picture](IDrawTarget& t) {
        t.PushClip({0, 0, 540, 100});
        t.DrawText(std::to_string(coins), {10, 10}, 30, Color::White(), {true, italic});
        t.FillTexturedTriangles(picture, picture->ContentHash(), Quad(200, 10, 40, kUpright, Color::White()));
        t.PopClip();
    });

    engine.StepFrames(10);
    EXPECT_EQ(system->framesDrawn(), 1);
    EXPECT_EQ(system->framesSkipped(), 9);
    EXPECT_TRUE(system->lastFrameSkipped());

    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // Stays null until the last step creates the emitter, and so tells the loop whether a second,
    // unchanged frame can be expected.
    ParticleEmitter* fx = nullptr;
    // Each step alters one thing that has to cause a draw. Invalidating the frame and asking for a
    // screenshot change nothing in the scene, yet both need a fresh image. Particles come last
    // because they keep the picture changing.
    const Step steps[] = {
        {"sprite colour", [&] { sprite->color = Color(0, 1, 0); }},
        {"sprite moved", [&] { car->transform().SetPosition({1, 0, 0}); }},
        {"text on a layer", [&] { coins = 300; }},
        {"text turned italic", [&] { italic = true; }},
        {"picture pixels", [&] {
             picture = std::make_shared<Texture2D>(*picture);
             picture->pixels[1] = 200;
         }},
        {"camera", [&] { cam->orthographicSize = 6; }},
        {"window lost its pixels", [&] { system->InvalidateFrame(); }},
        {"sprite hidden", [&] { sprite->SetEnabled(false); }},
        {"a screenshot", [&] { system->RequestCapture(); }},
        {"particles out", [&] {
             fx = GameObject::Create("fx")->AddComponent<ParticleEmitter>();
             fx->Play();
         }},
    };
    for (const Step& st : steps) {
        const int64_t drawn = system->framesDrawn();
        st.change();
        engine.StepFrames(1);
        EXPECT_EQ(system->framesDrawn(), drawn + 1) << st.what;
        EXPECT_FALSE(system->lastFrameSkipped()) << st.what;
        engine.StepFrames(1);
        // The frame after a change must be skipped again, except with particles flying, when the
        // picture goes on changing.
        if (!fx) {
            EXPECT_EQ(system->framesDrawn(), drawn + 1) << st.what << ": unchanged again";
        }
    }
    // While particles fly every frame draws; once they are gone nothing does.
    const int64_t drawn = system->framesDrawn();
    engine.StepFrames(5);
    EXPECT_EQ(system->framesDrawn(), drawn + 5);
    // Two seconds on the fake clock let the particles die out. The count is taken only afterwards,
    // since the number of frames drawn until then does not matter.
    engine.StepSeconds(2);
    const int64_t settled = system->framesDrawn();
    engine.StepFrames(5);
    EXPECT_EQ(system->framesDrawn(), settled);
    DrawLayers::Remove(&hudOwner);
}

TEST_F(RenderSystemTest, SavingWithoutAFrameFails) {
    LogCapture log;
    // No frame has been stepped, so there is no image to save: the call must return false and say
    // why in the log.
    EXPECT_FALSE(system->SaveCapture("/tmp/curbside_never.png"));
    EXPECT_TRUE(log.Has("screenshot: no frame was drawn"));
}

}  // namespace
