#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/engine/Log.h"
#include "platform/engine/Png.h"

using namespace engine;

namespace {

uint32_t BE32(const uint8_t* p) { return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]; }

struct Chunk {
    std::string type;
    std::vector<uint8_t> data;
};

// Walks the chunks, checking every CRC, and inflates stored deflate blocks.
struct Decoded {
    std::vector<Chunk> chunks;
    std::vector<uint8_t> raw;  // filter byte + row, per row
    bool ok = false;
};

Decoded Decode(const std::vector<uint8_t>& png) {
    Decoded d;
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (png.size() < 8 || std::memcmp(png.data(), sig, 8) != 0) return d;
    size_t p = 8;
    std::vector<uint8_t> z;
    while (p + 12 <= png.size()) {
        uint32_t len = BE32(&png[p]);
        if (p + 12 + len > png.size()) return d;
        Chunk c{std::string(png.begin() + p + 4, png.begin() + p + 8), {png.begin() + p + 8, png.begin() + p + 8 + len}};
        uint32_t crc = BE32(&png[p + 8 + len]);
        EXPECT_EQ(crc, Crc32(&png[p + 4], len + 4)) << c.type;
        if (c.type == "IDAT") z.insert(z.end(), c.data.begin(), c.data.end());
        d.chunks.push_back(c);
        p += 12 + len;
    }
    // zlib: CMF/FLG check, stored blocks, Adler-32 trailer.
    if (z.size() < 6 || ((z[0] << 8) | z[1]) % 31 != 0 || (z[0] & 0x0F) != 8) return d;
    size_t q = 2;
    for (;;) {
        uint8_t hdr = z[q++];
        if ((hdr >> 1) != 0) return d;  // only stored blocks expected
        uint16_t len = z[q] | (z[q + 1] << 8), nlen = z[q + 2] | (z[q + 3] << 8);
        if (static_cast<uint16_t>(~len) != nlen) return d;
        q += 4;
        d.raw.insert(d.raw.end(), z.begin() + q, z.begin() + q + len);
        q += len;
        if (hdr & 1) break;
    }
    d.ok = BE32(&z[q]) == Adler32(d.raw.data(), d.raw.size());
    return d;
}

std::vector<uint8_t> Pattern(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i * 7 + (i >> 9));
    return px;
}

TEST(Png, ChecksumsMatchKnownValues) {
    const char* s = "123456789";
    EXPECT_EQ(Crc32(reinterpret_cast<const uint8_t*>(s), 9), 0xCBF43926u);
    const char* w = "Wikipedia";
    EXPECT_EQ(Adler32(reinterpret_cast<const uint8_t*>(w), 9), 0x11E60398u);
    EXPECT_EQ(Crc32(nullptr, 0), 0u);
    EXPECT_EQ(Adler32(nullptr, 0), 1u);
}

TEST(Png, EncodedImageDecodesToTheSamePixels) {
    // 3x2 fits one stored block; 200x120 (96 KB of rows) needs two.
    for (auto [w, h] : {std::pair{3, 2}, std::pair{200, 120}}) {
        std::vector<uint8_t> px = Pattern(w, h);
        Decoded d = Decode(EncodePng(w, h, px));
        ASSERT_TRUE(d.ok) << w << "x" << h;
        ASSERT_GE(d.chunks.size(), 3u);
        EXPECT_EQ(d.chunks.front().type, "IHDR");
        EXPECT_EQ(d.chunks.back().type, "IEND");
        const auto& ihdr = d.chunks.front().data;
        ASSERT_EQ(ihdr.size(), 13u);
        EXPECT_EQ(BE32(&ihdr[0]), static_cast<uint32_t>(w));
        EXPECT_EQ(BE32(&ihdr[4]), static_cast<uint32_t>(h));
        EXPECT_EQ(ihdr[8], 8);  // bit depth
        EXPECT_EQ(ihdr[9], 6);  // RGBA
        ASSERT_EQ(d.raw.size(), static_cast<size_t>(h) * (w * 4 + 1));
        for (int y = 0; y < h; ++y) {
            const uint8_t* row = &d.raw[y * (w * 4 + 1)];
            EXPECT_EQ(row[0], 0);
            ASSERT_EQ(std::memcmp(row + 1, &px[y * w * 4], w * 4), 0) << "row " << y;
        }
    }
}

TEST(Png, BadInputIsRefusedWithALogLine) {
    EXPECT_TRUE(EncodePng(0, 5, {}).empty());
    EXPECT_TRUE(EncodePng(2, 2, std::vector<uint8_t>(15)).empty());
    LogCapture log;
    EXPECT_FALSE(WritePng("/tmp/never.png", 2, 2, std::vector<uint8_t>(3)));
    EXPECT_FALSE(WritePng("/nonexistent-dir/x.png", 1, 1, std::vector<uint8_t>(4)));
    EXPECT_TRUE(log.Has("png: bad image"));
    EXPECT_TRUE(log.Has("png: cannot write /nonexistent-dir/x.png"));
}

TEST(Png, WritesAFile) {
    auto path = std::filesystem::temp_directory_path() / "curbside_png_test.png";
    ASSERT_TRUE(WritePng(path.string(), 4, 4, Pattern(4, 4)));
    std::ifstream f(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), {});
    EXPECT_TRUE(Decode(bytes).ok);
    std::filesystem::remove(path);
}

}  // namespace
