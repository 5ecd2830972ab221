#pragma once
// A texture as decoded pixels: RGBA, 8 bits a channel, rows from the top.
#include <cstdint>
#include <cstring>
#include <vector>

namespace engine {

struct Texture2D {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4

    bool valid() const {
        return width > 0 && height > 0 && pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    }
    // Equal for equal size and pixels: drawn copies (uploaded textures) are kept by it.
    uint64_t ContentHash() const {
        uint64_t h = 1469598103934665603ull;
        auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
        mix(static_cast<uint32_t>(width));
        mix(static_cast<uint32_t>(height));
        const size_t n = pixels.size();
        size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            uint64_t w;
            std::memcpy(&w, pixels.data() + i, 8);
            mix(w);
        }
        for (; i < n; ++i) mix(pixels[i]);
        mix(n);
        return h;
    }
};

}  // namespace engine
