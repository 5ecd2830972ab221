#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/SqlitePrefs.h"

namespace {

// One durable 2 KB text write (set + Save, as the game's save path does), on a real
// file in the system temp folder. Budget: 1 ms.
void BM_PrefsSet2KBText(benchmark::State& state) {
    namespace fs = std::filesystem;
    engine::Debug::SetQuiet(true);
    std::string tmpl = (fs::temp_directory_path() / "curbside-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
        state.SkipWithError("cannot make a temp folder");
        return;
    }
    fs::path dir = tmpl;
    {
        engine::SqlitePrefs prefs(dir / "prefs.db");
        std::string text(2048, 'a');
        long long i = 0;
        for (auto _ : state) {
            text[i % text.size()] = static_cast<char>('a' + i % 26);
            prefs.SetString("save/" + std::to_string(i % 16), text);
            prefs.Save();
            ++i;
        }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    engine::Debug::SetQuiet(false);
}
BENCHMARK(BM_PrefsSet2KBText)->Unit(benchmark::kMicrosecond);

}  // namespace
