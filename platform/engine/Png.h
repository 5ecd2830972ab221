#pragma once
// Compressed PNG files through Debian's stb_image_write (libstb, also ImGui's font
// rasteriser), for screenshots.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// rgba: width * height * 4 bytes, rows top to bottom. Empty on bad input.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba);
// Logs and returns false on bad input or an unwritable path.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace engine
