#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>

#include "platform/engine/DataDir.h"
#include "platform/engine/Log.h"
#include "platform/engine/SqlitePrefs.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class TempDir {
public:
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "curbside-prefs-XXXXXX").string();
        char* made = mkdtemp(tmpl.data());
        if (!made) std::abort();
        path_ = made;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::vector<fs::path> MovedAside(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        std::string name = e.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos && name.find("-wal") == std::string::npos) out.push_back(e.path());
    }
    return out;
}

class SqlitePrefsTest : public ::testing::Test {
protected:
    TempDir dir;
    fs::path file = dir.path() / "prefs.db";
};

TEST_F(SqlitePrefsTest, ValuesSurviveReopen) {
    const std::string big(2048, 'x');
    const std::string withNul("a\0b", 3);
    struct IntCase {
        const char* key;
        long long v;
    } ints[] = {{"zero", 0}, {"neg", -42}, {"max", std::numeric_limits<long long>::max()},
                {"min", std::numeric_limits<long long>::min()}};
    struct FloatCase {
        const char* key;
        double v;
    } floats[] = {{"tenth", 0.1}, {"negzero", -0.0}, {"huge", 1e308}, {"tiny", 5e-324},
                  {"inf", std::numeric_limits<double>::infinity()}, {"whole", 3.0}};
    struct TextCase {
        const char* key;
        std::string v;
    } texts[] = {{"empty", ""}, {"utf8", "Größe ✓ 日本"}, {"nul", withNul}, {"big", big}, {"digits", "123"}};
    {
        SqlitePrefs s(file);
        ASSERT_TRUE(s.IsOpen());
        for (const auto& c : ints) s.SetInt(c.key, c.v);
        for (const auto& c : floats) s.SetFloat(c.key, c.v);
        for (const auto& c : texts) s.SetString(c.key, c.v);
        s.SetFloat("nan", std::nan(""));
    }
    SqlitePrefs s(file);
    for (const auto& c : ints) EXPECT_EQ(s.GetInt(c.key), c.v) << c.key;
    for (const auto& c : floats) {
        auto v = s.GetFloat(c.key);
        ASSERT_TRUE(v) << c.key;
        EXPECT_EQ(*v, c.v) << c.key;
        EXPECT_EQ(std::signbit(*v), std::signbit(c.v)) << c.key;
    }
    for (const auto& c : texts) EXPECT_EQ(s.GetString(c.key), c.v) << c.key;
    ASSERT_TRUE(s.GetFloat("nan"));
    EXPECT_TRUE(std::isnan(*s.GetFloat("nan")));
    // A whole float and a digit text stay what they were written as.
    EXPECT_EQ(s.GetInt("whole"), std::nullopt);
    EXPECT_EQ(s.GetInt("digits"), std::nullopt);
}

TEST_F(SqlitePrefsTest, ReadThroughAnotherTypeGivesDefault) {
    SqlitePrefs s(file);
    s.SetInt("k", 5);
    EXPECT_EQ(s.GetFloat("k"), std::nullopt);
    EXPECT_EQ(s.GetString("k"), std::nullopt);
    // One flat namespace: a write of another type replaces the slot.
    s.SetString("k", "five");
    EXPECT_EQ(s.GetInt("k"), std::nullopt);
    EXPECT_EQ(s.GetString("k"), "five");
    EXPECT_TRUE(s.Has("k"));
    EXPECT_FALSE(s.Has("other"));

    PlayerPrefs::Use(MakeSqlitePrefs(file));
    EXPECT_EQ(PlayerPrefs::GetInt("k", 9), 9);
    EXPECT_EQ(PlayerPrefs::GetFloat("k", 1.5f), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("k", "d"), "five");
    PlayerPrefs::Use(nullptr);
}

TEST_F(SqlitePrefsTest, DeleteKeyNullTextAndDeleteAll) {
    {
        SqlitePrefs s(file);
        s.SetInt("a", 1);
        s.SetString("b", "x");
        s.SetString("c", "y");
        s.SetFloat("d", 2.0);
        s.Delete("a");
        s.Delete("never-set");
        s.SetNullableString("b", std::nullopt);
        s.SetNullableString("c", std::string("z"));
    }
    SqlitePrefs s(file);
    EXPECT_FALSE(s.Has("a"));
    EXPECT_FALSE(s.Has("b"));
    EXPECT_EQ(s.GetString("c"), "z");
    s.DeleteAll();
    EXPECT_FALSE(s.Has("c"));
    EXPECT_FALSE(s.Has("d"));
    s.SetInt("after", 3);  // still usable after clearing
    EXPECT_EQ(s.GetInt("after"), 3);
}

TEST_F(SqlitePrefsTest, SqlLookingKeysAndValuesRoundTrip) {
    const char* nasty[] = {"'; DROP TABLE prefs; --",
                           "\" OR 1=1 --",
                           "key' , 2, 'x') ON CONFLICT DO NOTHING; --",
                           "%_*?[]",
                           "?1",
                           "); DELETE FROM prefs; SELECT ("};
    {
        SqlitePrefs s(file);
        s.SetInt("canary", 1);
        for (const char* k : nasty) s.SetString(k, k);
        s.Delete("' OR '1'='1");  // would match every row if pasted into SQL
    }
    SqlitePrefs s(file);
    EXPECT_EQ(s.GetInt("canary"), 1);
    for (const char* k : nasty) EXPECT_EQ(s.GetString(k), k) << k;
}

TEST_F(SqlitePrefsTest, SaveIsNotNeededForDurability) {
    SqlitePrefs writer(file);
    writer.SetString("level", "12");
    // A second connection sees the write at once, without Save or close.
    SqlitePrefs reader(file);
    EXPECT_EQ(reader.GetString("level"), "12");
}

// Builds a real database with enough rows to span many pages.
void MakeFilledDatabase(const fs::path& file) {
    SqlitePrefs s(file);
    for (int i = 0; i < 200; ++i) s.SetString("key" + std::to_string(i), std::string(300, static_cast<char>('a' + i % 26)));
}

TEST_F(SqlitePrefsTest, UnreadableFilesAreMovedAsideAndAFreshStoreIsUsed) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> spoil;
    } cases[] = {
        {"not a database", [](const fs::path& f) { WriteFile(f, std::string(5000, 'j') + "this is not sqlite"); }},
        {"damaged header",
         [](const fs::path& f) {
             MakeFilledDatabase(f);
             std::string bytes = ReadFile(f);
             for (int i = 0; i < 16; ++i) bytes[i] = static_cast<char>(0xA5);
             WriteFile(f, bytes);
         }},
        {"damaged pages",
         [](const fs::path& f) {
             MakeFilledDatabase(f);
             std::string bytes = ReadFile(f);
             ASSERT_GT(bytes.size(), 5 * 4096u);
             for (size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(i * 31);
             WriteFile(f, bytes);
         }},
        {"another schema",
         [](const fs::path& f) {
             sqlite3* db = nullptr;
             sqlite3_open(f.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE prefs(a, b)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir d;
        fs::path f = d.path() / "prefs.db";
        c.spoil(f);
        std::string original = ReadFile(f);
        LogCapture capture;
        {
            SqlitePrefs s(f);
            EXPECT_TRUE(s.IsOpen());
            EXPECT_TRUE(capture.Has("is unreadable"));
            EXPECT_TRUE(capture.Has("moved aside to " + f.string() + ".corrupt-"));
            EXPECT_FALSE(s.Has("key1"));
            s.SetInt("fresh", 1);
        }
        auto aside = MovedAside(d.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(ReadFile(aside[0]) == original) << "the moved file was changed";
        SqlitePrefs again(f);
        EXPECT_EQ(again.GetInt("fresh"), 1);
        EXPECT_EQ(capture.Count("is unreadable"), 1);
    }
}

TEST_F(SqlitePrefsTest, SecondCorruptionInTheSameSecondGetsItsOwnName) {
    for (int i = 0; i < 2; ++i) {
        WriteFile(file, "garbage garbage garbage garbage garbage garbage garbage garbage garbage garbage " +
                            std::to_string(i));
        LogCapture capture;
        SqlitePrefs s(file);
        EXPECT_TRUE(s.IsOpen());
    }
    EXPECT_EQ(MovedAside(dir.path()).size(), 2u);
}

TEST_F(SqlitePrefsTest, UnusablePathFallsBackToMemory) {
    fs::path inDir = dir.path() / "adir";
    fs::create_directories(inDir);
    LogCapture capture;
    SqlitePrefs s(inDir);  // a directory, not a file
    EXPECT_FALSE(s.IsOpen());
    EXPECT_TRUE(capture.Has("preferences are kept in memory for this run"));
    s.SetInt("a", 2);
    EXPECT_EQ(s.GetInt("a"), 2);
    EXPECT_TRUE(fs::is_directory(inDir));
    EXPECT_TRUE(MovedAside(dir.path()).empty());
}

// ---- crash safety ----

constexpr int kKeys = 7;

std::string TextFor(long long i) {
    std::string s = "v" + std::to_string(i) + ":";
    while (s.size() < 2048) s += std::to_string(i * 7919 % 1000003) + ",";
    return s;
}

// Writes forever: iteration i sets "n<i%K>" = i and "s<i%K>" = TextFor(i), then
// reports i on the pipe.
[[noreturn]] void WriterChild(const fs::path& file, long long start, int ackFd) {
    Debug::SetQuiet(true);
    SqlitePrefs s(file);
    if (!s.IsOpen()) _exit(3);
    for (long long i = start;; ++i) {
        std::string k = std::to_string(i % kKeys);
        s.SetInt("n" + k, i);
        s.SetString("s" + k, TextFor(i));
        if (write(ackFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
    }
}

TEST_F(SqlitePrefsTest, KilledWriterLeavesOldOrNewValues) {
    std::mt19937 rng(20240501);
    std::map<int, long long> ints, texts;  // what the database holds, per key (none: absent)
    long long start = 0;
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            WriterChild(file, start, fds[1]);
        }
        close(fds[1]);
        const long long target = std::uniform_int_distribution<long long>(1, 120)(rng);
        long long acked = -1, got = 0, v;
        while (read(fds[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v)) {
            acked = v;
            if (++got == target) break;
        }
        ASSERT_EQ(got, target) << "writer ended early";
        kill(pid, SIGKILL);
        while (read(fds[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v)) acked = v;
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        LogCapture capture;
        SqlitePrefs s(file);
        ASSERT_TRUE(s.IsOpen());
        EXPECT_TRUE(capture.Lines().empty()) << capture.Lines().front().text;
        const long long inFlight = acked + 1;
        for (int k = 0; k < kKeys; ++k) {
            // Old value: the last acknowledged write of this key, else what the key held.
            std::optional<long long> last;
            for (long long i = acked; i >= start; --i)
                if (i % kKeys == k) {
                    last = i;
                    break;
                }
            auto allowed = [&](std::optional<long long> before, std::optional<long long> now) {
                std::optional<long long> old = last ? last : before;
                return now == old || (inFlight % kKeys == k && now == inFlight);
            };
            std::optional<long long> n = s.GetInt("n" + std::to_string(k));
            std::optional<std::string> text = s.GetString("s" + std::to_string(k));
            std::optional<long long> textIter;
            if (text) {
                long long i = std::stoll(text->substr(1));
                EXPECT_EQ(*text, TextFor(i)) << "torn text for key " << k;
                textIter = i;
            }
            std::optional<long long> beforeInt, beforeText;
            if (ints.count(k)) beforeInt = ints[k];
            if (texts.count(k)) beforeText = texts[k];
            EXPECT_TRUE(allowed(beforeInt, n)) << "key n" << k << " = " << (n ? std::to_string(*n) : "absent");
            EXPECT_TRUE(allowed(beforeText, textIter)) << "key s" << k;
            if (n) ints[k] = *n;
            if (textIter) texts[k] = *textIter;
        }
        start = inFlight + 1;  // never reuse the number that may or may not have landed
    }
}

// ---- data folder ----

class EnvGuard {
public:
    explicit EnvGuard(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) old_ = v;
    }
    ~EnvGuard() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    void Set(const std::optional<std::string>& v) {
        if (v)
            setenv(name_, v->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataDir, ResolveOrderAndCreation) {
    TempDir tmp;
    EnvGuard xdg("XDG_DATA_HOME"), home("HOME");
    const std::string base = tmp.path().string();
    struct Case {
        const char* name;
        std::optional<std::string> overrideDir, xdgValue, homeValue;
        fs::path expected;
    } cases[] = {
        {"override wins", base + "/cli/data", base + "/xdg", base + "/home", fs::path(base) / "cli/data"},
        {"empty override is none", std::string(), base + "/xdg", base + "/home", fs::path(base) / "xdg/curbside"},
        {"xdg", std::nullopt, base + "/xdg", base + "/home", fs::path(base) / "xdg/curbside"},
        {"relative xdg is ignored", std::nullopt, std::string("rel/xdg"), base + "/home",
         fs::path(base) / "home/.local/share/curbside"},
        {"home", std::nullopt, std::nullopt, base + "/home2", fs::path(base) / "home2/.local/share/curbside"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        xdg.Set(c.xdgValue);
        home.Set(c.homeValue);
        fs::path got = DataDir::Resolve(c.overrideDir);
        EXPECT_EQ(got, c.expected);
        EXPECT_TRUE(fs::is_directory(got));
    }
    // A folder that cannot be made is reported, not fatal.
    WriteFile(tmp.path() / "file", "x");
    LogCapture capture;
    fs::path bad = DataDir::Resolve((tmp.path() / "file" / "sub").string());
    EXPECT_EQ(bad, tmp.path() / "file" / "sub");
    EXPECT_TRUE(capture.Has("DataDir: cannot create"));
}

}  // namespace
