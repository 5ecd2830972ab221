/*
 * Turns an RGBA pixel buffer into PNG bytes in memory and can write them to a file. An empty
 * vector is the failure signal: EncodePng returns it for a bad size or a failed encode, and
 * WritePng tests it before opening the path, so a bad image does not truncate an existing file.
 */
#include "platform/engine/Png.h"

#include <stb/stb_image_write.h>

#include <cstdio>
#include <limits>

#include "platform/engine/Log.h"

namespace engine {

namespace {
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> out;
    // The width limit keeps the row stride, width * 4 as an int, from overflowing.
    if (width <= 0 || height <= 0 || width > std::numeric_limits<int>::max() / 4) return out;
    if (rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return out;
    if (!stbi_write_png_to_func(Append, &out, width, height, 4, rgba.data(), width * 4)) out.clear();
    return out;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> png = EncodePng(width, height, rgba);
    if (png.empty()) {
        Debug::LogError("png: bad image " + std::to_string(width) + "x" + std::to_string(height));
        return false;
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        Debug::LogError("png: cannot write " + path);
        return false;
    }
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // Closing flushes buffered bytes, so its result counts too; it comes first so the file is
    // closed even after a short write.
    ok = std::fclose(f) == 0 && ok;
    if (!ok) Debug::LogError("png: write failed " + path);
    return ok;
}

}  // namespace engine
