#pragma once
// Minimal PNG writer (SDL2 only saves BMP). Deflate "stored" blocks keep it tiny;
// screenshots are a debugging aid, so size does not matter.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

uint32_t Crc32(const uint8_t* data, size_t n, uint32_t crc = 0);
uint32_t Adler32(const uint8_t* data, size_t n, uint32_t adler = 1);

// rgba: width * height * 4 bytes, rows top to bottom.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba);
// Logs and returns false on bad input or an unwritable path.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace engine
