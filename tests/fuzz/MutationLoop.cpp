// Stand-in for libFuzzer where the compiler has none: the same target function, fed its
// seed corpus and then seeded random mutations of it (byte flips, inserts, cuts,
// repeats, JSON tokens, splices), under the sanitizers of the build. Takes the
// libFuzzer arguments the tests use: corpus folders, -runs=N, -max_total_time=S, -seed=N.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// Both functions are defined by the fuzz target linked with this loop; C linkage makes the names
// match.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

const char* const kTokens[] = {"[", "]", "{", "}", "\"", ",", ":", "null", "true", "-1", "0.5", "1e999",
                               "2147483648", "-2147483649", "\\u0000", "\xc3\xa9", "\"x\":", "[[[[[[[[", " "};

// Applies one to four random edits to a copy of the input. The result depends only on the
// arguments and the generator's state, so the same seed and corpus repeat the same sequence. The
// seed list must not be empty, since a splice indexes into it.
std::string Mutate(std::string s, const std::vector<std::string>& seeds, std::mt19937& rng) {
    // Gives 0 to n - 1. For n = 0 it gives 0, as n - 1 would wrap around to the largest size_t.
    auto pick = [&](size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    const int edits = 1 + static_cast<int>(pick(4));
    for (int e = 0; e < edits; ++e) {
        // May equal the size, which insert, erase and substr accept as the end of the text.
        const size_t at = pick(s.size() + 1);
        switch (pick(6)) {
            case 0:
                if (!s.empty()) s[pick(s.size())] ^= static_cast<char>(1u << pick(8));
                break;
            case 1: s.insert(at, 1, static_cast<char>(pick(256))); break;
            case 2: s.erase(at, pick(16) + 1); break;
            case 3:
                if (!s.empty()) {
                    const size_t from = pick(s.size()), len = std::min(s.size() - from, pick(32) + 1);
                    const std::string piece = s.substr(from, len);
                    for (size_t k = 0, n = pick(8) + 1; k < n; ++k) s.insert(std::min(at, s.size()), piece);
                }
                break;
            case 4: s.insert(at, kTokens[pick(std::size(kTokens))]); break;
            case 5: {
                const std::string& other = seeds[pick(seeds.size())];
                // Keeps the head of this text and appends a random tail of a seed, possibly the
                // one it came from.
                s = s.substr(0, at) + other.substr(pick(other.size() + 1));
                break;
            }
        }
        // Caps growth at 65536 bytes, checked after each edit.
        if (s.size() > 1 << 16) s.resize(1 << 16);
    }
    return s;
}

// rfind from position 0 can only match at the start, so it serves as a prefix test: "-runs=500"
// gives 500 for "runs" and the fallback for "seed".
long Arg(const std::string& a, const char* name, long fallback) {
    const std::string prefix = std::string("-") + name + "=";
    return a.rfind(prefix, 0) == 0 ? std::stol(a.substr(prefix.size())) : fallback;
}

}  // namespace

int main(int argc, char** argv) {
    LLVMFuzzerInitialize(&argc, &argv);
    long runs = 200000, seconds = 5, seed = 1;
    std::vector<std::string> seeds;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a[0] == '-') {
            // Each option goes through all three calls; those that do not match hand back the
            // current value, so unknown options change nothing.
            runs = Arg(a, "runs", runs);
            seconds = Arg(a, "max_total_time", seconds);
            seed = Arg(a, "seed", seed);
            continue;
        }
        std::error_code ec;
        // With the error code, a folder that cannot be opened yields no entries instead of an
        // exception.
        for (const auto& f : std::filesystem::directory_iterator(a, ec)) {
            std::ifstream in(f.path(), std::ios::binary);
            seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    // The modulo in the loop below and the splices need at least one seed.
    if (seeds.empty()) seeds.emplace_back();
    for (const std::string& s : seeds) LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    std::mt19937 rng(static_cast<uint32_t>(seed));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    long done = 0;
    for (; done < runs && std::chrono::steady_clock::now() < end; ++done) {
        // Seeds take turns, and each mutation starts from an original seed, not from an earlier
        // mutant.
        const std::string s = Mutate(seeds[done % seeds.size()], seeds, rng);
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    }
    std::printf("mutation loop: %zu seeds, %ld mutated inputs, no fault\n", seeds.size(), done);
    return 0;
}
