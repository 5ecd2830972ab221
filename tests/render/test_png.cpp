/*
 * Checks the PNG writer by decoding its output with stb_image, an independent reader, and
 * comparing the pixels byte for byte. Synthetic images cover busy and flat content, and the
 * remaining tests cover refused input and the path through a real file.
 */
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/engine/Log.h"
#include "platform/engine/Png.h"

using namespace engine;

namespace {

std::vector<uint8_t> Noise(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    // The i * 7 pattern repeats after 256 bytes; the shifted term moves it on by one each 512
    // bytes, so byte 0 is 0 and byte 512 is 1.
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i * 7 + (i >> 9));
    return px;
}

// What a game frame looks like to the encoder: large flat areas, a few shapes.
std::vector<uint8_t> Frame(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            const bool road = y > 300 && y < 420, car = (x / 60) % 3 == 0 && y > 500 && y < 560;
            p[0] = car ? 230 : road ? 71 : 125;
            p[1] = car ? 60 : road ? 77 : 184;
            p[2] = car ? 50 : road ? 85 : 107;
            p[3] = 255;
        }
    return px;
}

struct Image {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
};
Image Decode(const std::vector<uint8_t>& png) {
    Image im;
    int n = 0;
    // The final 4 makes stb_image return RGBA whatever the file holds, so the buffer size is w * h
    // * 4. On failure the empty Image fails the callers' comparisons.
    unsigned char* d = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &im.w, &im.h, &n, 4);
    if (!d) return {};
    im.rgba.assign(d, d + static_cast<size_t>(im.w) * im.h * 4);
    stbi_image_free(d);
    return im;
}

TEST(Png, EncodedImageDecodesToTheSamePixels) {
    // The larger image has 96000 pixel bytes, more than the 65535 that one stored deflate block
    // can hold.
    for (auto [w, h] : {std::pair{3, 2}, std::pair{200, 120}}) {
        std::vector<uint8_t> px = Noise(w, h);
        std::vector<uint8_t> png = EncodePng(w, h, px);
        ASSERT_GE(png.size(), 8u);
        EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0);
        Image im = Decode(png);
        EXPECT_EQ(im.w, w);
        EXPECT_EQ(im.h, h);
        EXPECT_EQ(im.rgba, px) << w << "x" << h;
    }
}

TEST(Png, AFrameIsCompressed) {
    // Stored blocks would take the whole 2 MB of pixels.
    std::vector<uint8_t> px = Frame(540, 960);
    std::vector<uint8_t> png = EncodePng(540, 960, px);
    // The limit is about a fiftieth of the 2073600 raw bytes.
    EXPECT_LT(png.size(), 40u * 1024) << png.size();
    EXPECT_EQ(Decode(png).rgba, px);
}

TEST(Png, BadInputIsRefusedWithALogLine) {
    EXPECT_TRUE(EncodePng(0, 5, {}).empty());
    EXPECT_TRUE(EncodePng(2, 2, std::vector<uint8_t>(15)).empty());
    LogCapture log;
    EXPECT_FALSE(WritePng("/tmp/never.png", 2, 2, std::vector<uint8_t>(3)));
    // Here the image itself is valid, 4 bytes for one pixel, so the failure must come from the
    // path.
    EXPECT_FALSE(WritePng("/nonexistent-dir/x.png", 1, 1, std::vector<uint8_t>(4)));
    EXPECT_TRUE(log.Has("png: bad image"));
    EXPECT_TRUE(log.Has("png: cannot write /nonexistent-dir/x.png"));
}

TEST(Png, WritesAFile) {
    auto path = std::filesystem::temp_directory_path() / "curbside_png_test.png";
    ASSERT_TRUE(WritePng(path.string(), 4, 4, Noise(4, 4)));
    std::ifstream f(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), {});
    EXPECT_EQ(Decode(bytes).rgba, Noise(4, 4));
    std::filesystem::remove(path);
}

}  // namespace
