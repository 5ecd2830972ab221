#pragma once
// A texture as decoded pixels: RGBA, 8 bits a channel, rows from the top.
#include <cstdint>
#include <vector>

namespace engine {

struct Texture2D {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4
};

}  // namespace engine
