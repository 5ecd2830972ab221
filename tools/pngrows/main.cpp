// Prints the commonest colour of each row of a PNG, for whole-program checks of
// screenshots: curbside-pngrows file.png first_row last_row → "row r g b" lines.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <tuple>

#include <stb/stb_image.h>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: curbside-pngrows file.png first_row last_row\n");
        return 2;
    }
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(argv[1], &w, &h, &n, 3);
    if (!px) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    int first = std::atoi(argv[2]), last = std::atoi(argv[3]);
    for (int y = first < 0 ? 0 : first; y <= last && y < h; ++y) {
        std::map<std::tuple<int, int, int>, int> counts;
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = px + (static_cast<size_t>(y) * w + x) * 3;
            ++counts[{p[0], p[1], p[2]}];
        }
        auto best = counts.begin();
        for (auto it = counts.begin(); it != counts.end(); ++it)
            if (it->second > best->second) best = it;
        std::printf("%d %d %d %d\n", y, std::get<0>(best->first), std::get<1>(best->first), std::get<2>(best->first));
    }
    stbi_image_free(px);
    return 0;
}
