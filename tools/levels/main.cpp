// Makes and checks the built-in level set.
//
//   curbside-levels verify <dir> [--jobs N]
//       checks every <n>.json in <dir> (rules, then a search for a winning tap order) and
//       prints a line per level; exits 1 when any level fails.
//   curbside-levels generate --from A --to B --seed K [--out DIR]
//       writes levels A..B (default DIR: the source tree's assets/Levels).
//   curbside-levels solve <file> [--level N]
//       prints the winning tap order of one file.
//
// Per level: taps of the winning order found, branching (mean number of cars open to
// a tap along that order) and dead-end rate (share of those open taps after which the
// level can no longer be won).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/Board/BoardLayout.h"
#include "game/SO/CarSO.h"
#include "game/Tools/LevelGenerator.h"
#include "game/Tools/LevelSolver.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace fs = std::filesystem;
using namespace game;
using namespace game::levels;

namespace {

// Returns the exit status, so main can hand it straight back. Status 2 is also what the commands
// give when their input or the board cannot be used, while 1 means the work ran and a level
// failed.
int Usage() {
    std::cerr << "usage: curbside-levels verify <dir> [--jobs N]\n"
                 "       curbside-levels generate --from A --to B --seed K [--out DIR]\n"
                 "       curbside-levels solve <file> [--level N]\n";
    return 2;
}

// Empty only when the file cannot be opened; a file of no bytes gives an empty string, which the
// level check then has to judge.
std::optional<std::string> ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Takes plain decimal digits only, so "12" gives 12 and "007" gives 7, while "-3", "+3" and "3a"
// give nothing. The limit of nine digits keeps std::stol from throwing and lets the callers cast
// the result to int without loss.
std::optional<long> ToNumber(const std::string& s) {
    if (s.empty() || s.size() > 9) return std::nullopt;
    for (char c : s)
        if (c < '0' || c > '9') return std::nullopt;
    return std::stol(s);
}

std::string Fixed(double v, int digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

// Owns the layout and the car table. view() hands out pointers into this object, so the Board must
// stay alive and in place for as long as a view of it is used; the commands keep it in a local
// until they return.
struct Board {
    BoardLayout layout;
    CarSO carSO;
    BoardAssetsView view() const { return {&layout, &carSO}; }
};

// The board the game plays on, from the source tree's assets whatever the level folder.
// What its loaders complain about is passed on: every check depends on it.
std::optional<Board> LoadBoard() {
    // Comes before both Load calls, so that they read from this root.
    engine::Resources::SetRoot(CURBSIDE_ASSETS_DIR);
    Board b;
    bool broken = false;
    {
        engine::LogCapture log;
        b.layout = BoardLayout::Load();
        b.carSO = CarSO::Load();
        // Warnings are printed but do not stop the run; only a line at Error level marks the board
        // as broken. The lines are read inside this block because the capture ends with it.
        for (const engine::LogLine& l : log.Lines()) {
            if (l.level == engine::LogLevel::Info) continue;
            std::cerr << "curbside-levels: " << l.text << "\n";
            broken = broken || l.level == engine::LogLevel::Error;
        }
    }
    // A load that logged no error is still refused when the board has no area or no garage.
    if (broken || b.layout.boardArea.w <= 0 || b.layout.boardArea.h <= 0 || b.layout.garages.empty()) {
        std::cerr << "curbside-levels: the board layout or car table in " << CURBSIDE_ASSETS_DIR << " cannot be used\n";
        return std::nullopt;
    }
    return b;
}

// One level file on its way through Verify. A job with faults is never searched, so its result
// keeps the default values and must not be read as an outcome.
struct Job {
    long number = 0;
    fs::path path;
    std::vector<std::string> faults;
    std::shared_ptr<LevelModel> model;
    SolveResult result;
};

// Faults are tested first because a faulty job has no search result to report. For a lost search,
// exhausted separates proof that no order wins from a search that stopped before trying every
// order.
std::string Line(const Job& j) {
    std::string head = "level " + std::to_string(j.number) + ": ";
    if (!j.faults.empty()) {
        std::string all;
        for (const std::string& f : j.faults) all += (all.empty() ? "" : "; ") + f;
        return head + "FAILED " + j.path.string() + ": " + all;
    }
    if (!j.result.won)
        return head + "FAILED " + j.path.string() + ": " +
               (j.result.exhausted ? "no winning tap order (every order searched, " + std::to_string(j.result.nodes) + " states)"
                                   : "no winning tap order found within " + std::to_string(j.result.nodes) + " states") +
               ", " + Fixed(j.result.milliseconds, 1) + " ms";
    return head + "ok, " + std::to_string(j.result.taps.size()) + " taps, branching " + Fixed(j.result.branching, 1) +
           ", dead-end rate " + Fixed(j.result.deadEndRate, 2) + ", " + Fixed(j.result.milliseconds, 1) + " ms";
}

int Verify(const fs::path& dir, int jobs) {
    const auto t0 = std::chrono::steady_clock::now();
    std::error_code ec;
    // The error_code form makes a missing or unreadable path come back as false instead of an
    // exception.
    if (!fs::is_directory(dir, ec)) {
        std::cerr << "curbside-levels: " << dir.string() << " is not a folder\n";
        return 2;
    }
    const std::optional<Board> loaded = LoadBoard();
    if (!loaded) return 2;
    const Board& board = *loaded;
    std::vector<Job> list;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        Job j;
        j.path = entry.path();
        const std::optional<long> n = ToNumber(entry.path().stem().string());
        // A name that is not a number gets 0, which sorts ahead of the real levels and is passed
        // over by the gap count below. The file stays in the list with its fault, so it is still
        // printed and counts against the total.
        j.number = n.value_or(0);
        if (!n || *n < 1) j.faults.push_back("the file name is not a level number");
        list.push_back(std::move(j));
    }
    // Directory order is unspecified, so sorting keeps the report the same from run to run. The
    // path settles ties such as 7.json and 07.json, which both count as level 7. The gap count
    // below also relies on ascending numbers.
    std::sort(list.begin(), list.end(), [](const Job& a, const Job& b) {
        return a.number != b.number ? a.number < b.number : a.path < b.path;
    });

    // Rules and geometry go through the engine, one level at a time; the searches run side by side.
    for (Job& j : list) {
        if (!j.faults.empty()) continue;
        const std::optional<std::string> text = ReadFile(j.path);
        if (!text) {
            j.faults.push_back("cannot be read");
            continue;
        }
        LevelCheck check = CheckLevel(*text, j.path.string(), static_cast<int>(j.number), board.view());
        j.faults = std::move(check.faults);
        j.model = std::move(check.model);
    }
    // Shared by the workers: fetch_add gives each index to exactly one thread, so no two write the
    // same Job and no lock is needed. The list must not grow or shrink until the threads are
    // joined.
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i; (i = next.fetch_add(1)) < list.size();) {
            Job& j = list[i];
            if (!j.faults.empty() || !j.model) continue;
            j.result = Solve(*j.model);
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < std::max(1, jobs); ++t) threads.emplace_back(worker);
    // Joining also makes the results written by the workers visible to the code below, so nothing
    // may read them earlier.
    for (std::thread& t : threads) t.join();

    int won = 0;
    for (const Job& j : list) {
        std::cout << Line(j) << "\n";
        won += j.faults.empty() && j.result.won ? 1 : 0;
    }
    // Numbers the game would ask for but find no file for.
    bool gaps = false;
    // The lowest number not yet accounted for. With files 1, 2 and 5 it stands at 3 when level 5
    // comes up, so 3 and 4 are reported and it moves on to 6. A repeated number adds no gap, and
    // nothing past the highest file is looked for.
    long expect = 1;
    for (const Job& j : list) {
        if (j.number < 1) continue;
        for (; expect < j.number; ++expect) {
            std::cout << "level " << expect << ": FAILED missing from " << dir.string() << "\n";
            gaps = true;
        }
        expect = j.number + 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::cout << "verify took " << Fixed(seconds, 2) << " s with " << std::max(1, jobs) << " threads\n";
    std::cout << "verified: " << won << " of " << list.size() << " levels winnable" << std::endl;
    // A gap fails the run even when every file present can be won.
    return won == static_cast<int>(list.size()) && !gaps ? 0 : 1;
}

int Generate(int from, int to, uint32_t seed, const fs::path& out) {
    std::error_code ec;
    // An error here is not reported at once; if the folder is absent, each level's write fails and
    // is counted below.
    fs::create_directories(out, ec);
    const std::optional<Board> loaded = LoadBoard();
    if (!loaded) return 2;
    const Board& board = *loaded;
    int failed = 0;
    for (int n = from; n <= to; ++n) {
        const auto t0 = std::chrono::steady_clock::now();
        std::optional<GeneratedLevel> level = GenerateLevel(n, seed, board.view());
        // Times the generation alone, without writing the file.
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (!level) {
            std::cout << "level " << n << ": FAILED no candidate passed the checks (" << Fixed(ms, 0) << " ms)\n";
            ++failed;
            continue;
        }
        const fs::path file = out / (std::to_string(n) + ".json");
        std::ofstream o(file, std::ios::binary | std::ios::trunc);
        o << LevelDataToJson(level->data, true) << "\n";
        // One test covers both steps, since a stream that failed to open also refuses the write.
        if (!o) {
            std::cout << "level " << n << ": FAILED cannot write " << file.string() << "\n";
            ++failed;
            continue;
        }
        std::cout << "level " << n << ": " << level->cars << " cars, " << level->colors << " colours, "
                  << level->garages << " garages, " << EnumName(level->data.eDifficulty) << ", "
                  << level->result.taps.size() << " taps, branching " << Fixed(level->result.branching, 1)
                  << ", dead-end rate " << Fixed(level->result.deadEndRate, 2) << " (" << Fixed(ms, 0) << " ms)"
                  << std::endl;
    }
    // The range includes both ends: 5 to 8 with one failure prints 3 of 4.
    std::cout << "generated: " << (to - from + 1 - failed) << " of " << (to - from + 1) << " levels" << std::endl;
    return failed == 0 ? 0 : 1;
}

int SolveOne(const fs::path& file, int number) {
    const std::optional<std::string> text = ReadFile(file);
    if (!text) {
        std::cerr << "curbside-levels: cannot read " << file.string() << "\n";
        return 2;
    }
    const std::optional<Board> loaded = LoadBoard();
    if (!loaded) return 2;
    const Board& board = *loaded;
    LevelCheck check = CheckLevel(*text, file.string(), number, board.view());
    for (const std::string& f : check.faults) std::cout << "fault: " << f << "\n";
    // The faults are printed first, so a rejected level still says why. The model is dereferenced
    // only after this test.
    if (!check.ok()) return 1;
    const SolveResult r = Solve(*check.model);
    if (!r.won) {
        std::cout << "no winning tap order (" << r.nodes << " states)\n";
        return 1;
    }
    // The solver's taps are turned into board terms here. A negative garage marks a car that is
    // named by its index alone; otherwise the index is given together with its garage.
    for (const TapTarget& t : TapTargets(*check.model, r.taps))
        std::cout << (t.garage < 0 ? "car " + std::to_string(t.index)
                                   : "garage " + std::to_string(t.garage) + " car " + std::to_string(t.index))
                  << "\n";
    std::cout << r.taps.size() << " taps" << std::endl;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage();
    // Finds the first occurrence of the name and returns the argument after it. A name that comes
    // last has no value and counts as absent.
    auto option = [&](const std::string& name) -> std::optional<std::string> {
        for (size_t i = 0; i + 1 < args.size(); ++i)
            if (args[i] == name) return args[i + 1];
        return std::nullopt;
    };
    // An absent option gives the default, while a malformed value gives nothing, which the callers
    // answer with the usage text. A leading minus is read here because ToNumber refuses it: "-5"
    // becomes -5 and is left to the callers' range checks.
    auto intOption = [&](const std::string& name, long def) -> std::optional<long> {
        const std::optional<std::string> v = option(name);
        if (!v) return def;
        if (v->size() > 1 && (*v)[0] == '-') {
            const std::optional<long> n = ToNumber(v->substr(1));
            return n ? std::optional<long>(-*n) : std::nullopt;
        }
        return ToNumber(*v);
    };
    engine::Debug::SetQuiet(true);  // the loaders' own lines; the tool reports faults itself

    const std::string& cmd = args[0];
    if (cmd == "verify" && args.size() >= 2) {
        // hardware_concurrency may return 0 when the count is unknown, hence the floor of one.
        const std::optional<long> jobs = intOption("--jobs", std::max(1u, std::thread::hardware_concurrency()));
        if (!jobs || *jobs < 1) return Usage();
        // More than 64 jobs are cut to 64 rather than refused.
        return Verify(args[1], static_cast<int>(std::min(*jobs, 64L)));
    }
    if (cmd == "generate") {
        // The default of -1 makes --from and --to compulsory: without --from the test for less
        // than 1 fails the command, and without --to the end lies below the start. Only the seed
        // may be left out.
        const std::optional<long> from = intOption("--from", -1), to = intOption("--to", -1), seed = intOption("--seed", 1);
        if (!from || !to || !seed || *from < 1 || *to < *from) return Usage();
        const fs::path out = option("--out").value_or(std::string(CURBSIDE_ASSETS_DIR) + "/Levels");
        // A negative seed wraps to 32 bits, so -1 becomes 4294967295.
        return Generate(static_cast<int>(*from), static_cast<int>(*to), static_cast<uint32_t>(*seed), out);
    }
    if (cmd == "solve" && args.size() >= 2) {
        // Without --level the number comes from the file name, so 12.json is checked as level 12;
        // a name that is not a number falls back to 2.
        const std::optional<long> level = intOption("--level", ToNumber(fs::path(args[1]).stem().string()).value_or(2));
        if (!level) return Usage();
        return SolveOne(args[1], static_cast<int>(*level));
    }
    // Reached by an unknown command, and by verify or solve without its path.
    return Usage();
}
