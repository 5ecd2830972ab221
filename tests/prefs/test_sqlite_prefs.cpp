/*
 * Tests the preference store built on SQLite, the choice of the data folder and the lock on it,
 * against real files in temporary folders. Most store tests write through one SqlitePrefs, let it
 * go out of scope and read through a second one, so what they check has been through the file. The
 * damage tests spoil a database's bytes, reopen it and compare the surviving rows with values that
 * can be computed again from the row number. Tests that need a crash, a lower privilege or a
 * resource limit fork a child and learn the outcome from its exit status or a pipe. LogCapture is
 * created before the store under test, because the messages of interest are logged while it opens.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <random>

#include "platform/engine/DataDir.h"
#include "platform/engine/Log.h"
#include "platform/engine/SqlitePrefs.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Owns a fresh folder for its lifetime. Stores opened inside it should be declared after it, so
// that they are destroyed before the folder is removed.
class TempDir {
public:
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "curbside-prefs-XXXXXX").string();
        // mkdtemp overwrites the trailing X characters in place, so it needs the string's own
        // writable buffer rather than a constant.
        char* made = mkdtemp(tmpl.data());
        if (!made) std::abort();
        path_ = made;
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code form keeps a failed removal from throwing out of a destructor, which
        // would end the test program.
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

// Lists the databases that were set aside. A log moved along with its database has "-wal" in its
// name and is left out, so one incident counts as one entry.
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
    // Initialised from dir, so dir has to stay declared above it: members are built in declaration
    // order.
    fs::path file = dir.path() / "prefs.db";
};

TEST_F(SqlitePrefsTest, ValuesSurviveReopen) {
    const std::string big(2048, 'x');
    // The explicit length keeps all three bytes. Without it the constructor would stop at the NUL
    // and the case would shrink to "a".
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
        // Kept out of the table because NaN compares unequal to itself, so the EXPECT_EQ loop
        // could not check it.
        s.SetFloat("nan", std::nan(""));
    }
    SqlitePrefs s(file);
    for (const auto& c : ints) EXPECT_EQ(s.GetInt(c.key), c.v) << c.key;
    for (const auto& c : floats) {
        auto v = s.GetFloat(c.key);
        ASSERT_TRUE(v) << c.key;
        EXPECT_EQ(*v, c.v) << c.key;
        // -0.0 == 0.0 is true, so the equality above would accept a lost sign; comparing sign bits
        // catches it.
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

    // The same file is now read through the static interface, where a type mismatch turns into the
    // caller's default: "k" holds text, so GetInt gives 9 and GetFloat 1.5, while GetString gives
    // the stored "five".
    PlayerPrefs::Use(MakeSqlitePrefs(file));
    EXPECT_EQ(PlayerPrefs::GetInt("k", 9), 9);
    EXPECT_EQ(PlayerPrefs::GetFloat("k", 1.5f), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("k", "d"), "five");
    // The store was installed through a static call, so it would otherwise outlast this test and
    // its temporary folder.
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
        // Setting a null text removes the key, as the Has("b") check after reopening shows; a
        // present value behaves like a plain SetString.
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
        // An ordinary row that should outlive all the odd keys. If one of them ran as SQL and
        // dropped or emptied the table, this value would be gone.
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

// Recomputes the value MakeFilledDatabase stored for row i, for example 300 times 'b' for i = 27.
// The two formulas must be changed together.
std::string FilledValue(int i) { return std::string(300, static_cast<char>('a' + i % 26)); }

// The page that holds the prefs table's root, asked of SQLite before any damage.
int RootPage(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_schema WHERE name = 'prefs'", -1, &s, nullptr);
    // SQLite numbers pages from 1, so 0 can stand for "no such table".
    int page = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : 0;
    sqlite3_finalize(s);
    sqlite3_close(db);
    return page;
}

// Overwrites the bytes from "from" up to but not including "to" with a fixed pattern, keeping the
// file's length, so each run damages it identically. The ASSERT leaves this helper alone, not the
// calling test.
void Garble(const fs::path& file, size_t from, size_t to) {
    std::string bytes = ReadFile(file);
    ASSERT_LE(to, bytes.size());
    for (size_t i = from; i < to; ++i) bytes[i] = static_cast<char>(i * 31 + 7);
    WriteFile(file, bytes);
}

// Where row i of the filled database sits in the file's bytes: its key, the kind byte
// and the first byte of its value (old copies of a cell may linger too).
std::vector<size_t> RowOffsets(const std::string& bytes, int i) {
    // The kind byte right after the key keeps "key1" from also matching "key10" or "key199".
    const std::string cell = "key" + std::to_string(i) + '\x02' + FilledValue(i)[0];
    std::vector<size_t> out;
    for (size_t at = bytes.find(cell); at != std::string::npos; at = bytes.find(cell, at + 1)) out.push_back(at);
    return out;
}

// Each case starts from its own folder, spoils the file, and expects the same result: the store
// opens, logs the move, leaves the spoiled bytes untouched under the new name and carries over the
// rows it can still read.
TEST_F(SqlitePrefsTest, UnreadableFilesAreMovedAsideAndTheReadableRowsKept) {
    // The damaged byte range, empty when the file holds none of our rows at all.
    struct Damage {
        // Half-open, like Garble's range. With from and to both 0 the row check further down
        // accepts the loss of any row.
        size_t from = 0, to = 0;
    };
    struct Case {
        const char* name;
        bool filled;  // starts as a database of 200 rows
        std::function<Damage(const fs::path&)> spoil;
        size_t atLeastKept;
    } cases[] = {
        {"not a database", false,
         [](const fs::path& f) {
             WriteFile(f, std::string(5000, 'j') + "this is not sqlite");
             return Damage{};
         },
         0},
        {"damaged header", true,
         [](const fs::path& f) {
             Garble(f, 0, 16);
             return Damage{0, 16};
         },
         200},
        {"damaged root page", true,  // SQLite reaches nothing through it
         [](const fs::path& f) {
             // Page p fills the bytes from (p - 1) * 4096 up to p * 4096, so a root on page 2
             // means 4096 to 8192. Page 1 starts with the file header and holds the schema, hence
             // the check that the root lies beyond it.
             const size_t root = static_cast<size_t>(RootPage(f));
             EXPECT_GT(root, 1u);
             Garble(f, (root - 1) * 4096, root * 4096);
             return Damage{(root - 1) * 4096, root * 4096};
         },
         190},
        {"damaged pages", true,
         [](const fs::path& f) {
             EXPECT_GT(ReadFile(f).size(), 5 * 4096u);
             // Hits pages 2 and 3. A row takes a little over 300 bytes, so a page holds about 13
             // of them and two pages about 26, which leaves room above the floor of 150.
             Garble(f, 4096, 3 * 4096);
             return Damage{4096, 3 * 4096};
         },
         150},
        {"another schema", false,
         [](const fs::path& f) {
             sqlite3* db = nullptr;
             sqlite3_open(f.c_str(), &db);
             // A valid SQLite file whose prefs table has the wrong columns must be treated like an
             // unreadable one, not written into.
             sqlite3_exec(db, "CREATE TABLE prefs(a, b)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
             return Damage{};
         },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir d;
        fs::path f = d.path() / "prefs.db";
        if (c.filled) MakeFilledDatabase(f);
        // Taken before the damage, because the rows' positions are looked up in these bytes later.
        // The copy called "original" is taken after it, since that is what the moved file has to
        // equal.
        const std::string intact = c.filled ? ReadFile(f) : "";
        Damage damage = c.spoil(f);
        std::string original = ReadFile(f);
        LogCapture capture;
        {
            SqlitePrefs s(f);
            EXPECT_TRUE(s.IsOpen());
            EXPECT_TRUE(capture.Has("is unreadable"));
            EXPECT_TRUE(capture.Has("moved aside to " + f.string() + ".corrupt-"));
            s.SetInt("fresh", 1);
        }
        auto aside = MovedAside(d.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(ReadFile(aside[0]) == original) << "the moved file was changed";
        // The capture is still running, so the count of one below also proves that the replacement
        // file opens without a second report.
        SqlitePrefs again(f);
        EXPECT_EQ(again.GetInt("fresh"), 1);
        EXPECT_EQ(capture.Count("is unreadable"), 1);
        // Every row is kept with its own value, or was on the damaged bytes.
        size_t kept = 0;
        for (int i = 0; i < 200; ++i) {
            const std::string key = "key" + std::to_string(i);
            std::optional<std::string> v = again.GetString(key);
            if (v) {
                EXPECT_EQ(*v, FilledValue(i)) << key;
                ++kept;
                continue;
            }
            bool onDamage = false;
            // A row found at offset "at" reaches at most 307 bytes further: 6 for a key such as
            // "key199", 1 for the kind and 300 for the value. 310 covers that, so this is an
            // overlap test between the row and the damaged range.
            for (size_t at : RowOffsets(intact, i)) onDamage |= at + 310 > damage.from && at < damage.to;
            EXPECT_TRUE(onDamage || damage.to == 0) << key << " was lost though its page is whole";
        }
        EXPECT_GE(kept, c.atLeastKept);
        // A floor of 0 would pass with any number of rows, so cases that began without our rows
        // check for exactly none.
        if (c.atLeastKept == 0) {
            EXPECT_EQ(kept, 0u);
        }
    }
}

// The rows must be rebuilt from the damaged main file and its log together, and the log's newer
// copy has to win: key5 is 'f' repeated in the main file but 'Z' repeated in the log.
TEST_F(SqlitePrefsTest, SalvageTakesTheNewestCommittedValuesFromTheLog) {
    MakeFilledDatabase(file);
    const size_t root = static_cast<size_t>(RootPage(file));
    // A run that ended without closing: its changes are only in the log. Same-size
    // values, so the tree's root stays the main file's.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        Debug::SetQuiet(true);
        SqlitePrefs s(file);
        s.SetString("key5", std::string(300, 'Z'));
        s.SetString("key150", std::string(300, 'Y'));
        // _exit runs no destructors, so the store is never closed and its log stays beside the
        // database. Returning normally would close it and defeat the setup.
        _exit(s.IsOpen() ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Proves that the setup worked. Without a log left behind, the test would not touch the case
    // it is meant for.
    ASSERT_GT(fs::file_size(file.string() + "-wal"), 0u);
    Garble(file, (root - 1) * 4096, root * 4096);

    LogCapture capture;
    SqlitePrefs s(file);
    EXPECT_TRUE(capture.Has("is unreadable"));
    EXPECT_EQ(s.GetString("key5"), std::string(300, 'Z'));
    EXPECT_EQ(s.GetString("key150"), std::string(300, 'Y'));
    EXPECT_EQ(s.GetString("key6"), FilledValue(6));
}

TEST_F(SqlitePrefsTest, SecondCorruptionInTheSameSecondGetsItsOwnName) {
    for (int i = 0; i < 2; ++i) {
        // The two contents differ by their last digit. If the second move reused the first one's
        // name, a single file would be left and the count below would be 1.
        WriteFile(file, "garbage garbage garbage garbage garbage garbage garbage garbage garbage garbage " +
                            std::to_string(i));
        LogCapture capture;
        SqlitePrefs s(file);
        EXPECT_TRUE(s.IsOpen());
    }
    EXPECT_EQ(MovedAside(dir.path()).size(), 2u);
}

// A path that cannot be opened is not the same as a damaged file: nothing is moved aside, the
// folder stays in place, and reads and writes go on from memory with IsOpen false.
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

// Runs fn in a child process and returns its exit code. With asNobody the child gives
// up root first, so a folder's permission bits hold for it.
int InChild(const std::function<int()>& fn, bool asNobody = false) {
    pid_t pid = fork();
    if (pid == 0) {
        Debug::SetQuiet(true);
        // The group has to go first: once setuid has given up root, setgid would no longer be
        // permitted.
        if (asNobody && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
        _exit(fn());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted to let two listings be
    // compared directly.
    std::sort(out.begin(), out.end());
    return out;
}

TEST_F(SqlitePrefsTest, AReadOnlyFolderServesWhatIsSavedAndSaysOnceThatProgressIsNotKept) {
    {
        SqlitePrefs s(file);
        s.SetString("PlayerData", "{\"coins\":340}");
        s.SetInt("count", 5);
        s.SetFloat("volume", 0.25);
    }
    const std::string bytes = ReadFile(file);
    const auto before = Names(dir.path());
    // 0555 stops SQLite from creating side files, and it also lets the child's other user enter a
    // folder that mkdtemp made for its owner alone.
    ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
    ASSERT_EQ(chmod(file.c_str(), 0444), 0);
    const int rc = InChild(
        [&] {
            LogCapture capture;
            SqlitePrefs s(file);
            if (s.IsOpen() || !s.IsReadOnly()) return 1;
            if (s.GetString("PlayerData") != "{\"coins\":340}" || s.GetInt("count") != 5 || s.GetFloat("volume") != 0.25)
                return 2;
            s.SetInt("count", 6);  // the run goes on from memory
            s.SetString("PlayerData", "{\"coins\":400}");
            if (s.GetInt("count") != 6 || s.GetString("PlayerData") != "{\"coins\":400}") return 3;
            // Two values were set above, yet the notice must appear once per run and not once per
            // write.
            if (capture.Count("progress will not be kept") != 1) return 4;
            if (capture.Has("is unreadable")) return 5;
            return 0;
        },
        true);
    // Gives the owner write permission back, without which TempDir could not delete the contents
    // when not running as root.
    chmod(dir.path().c_str(), 0700);
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(ReadFile(file) == bytes);
    EXPECT_EQ(Names(dir.path()), before);
}

TEST_F(SqlitePrefsTest, AFolderThatFillsUpMidRunKeepsTheRunGoingAndTheFileWhole) {
    // Runs in a child because the file size limit and the ignored signal apply to a whole process
    // and would disturb the tests that follow.
    const int rc = InChild([&] {
        LogCapture capture;
        SqlitePrefs s(file);
        s.SetInt("before", 1);
        s.SetString("text", "kept");
        // Nothing may grow past its size now, as on a full disk.
        std::error_code ec;
        uintmax_t biggest = fs::file_size(file);
        biggest = std::max(biggest, fs::file_size(file.string() + "-wal", ec));
        // Passing the size limit raises SIGXFSZ, which kills the process by default. Ignored, it
        // lets the write fail with an error that the store can handle.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{static_cast<rlim_t>(biggest + 4096), static_cast<rlim_t>(biggest + 4096)};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
        const std::string big(1 << 20, 'x');
        // One MiB needs far more than the 4096 bytes of growth left, so this write fails and turns
        // the run over to memory. The values saved earlier must still be readable there.
        s.SetString("big", big);
        if (s.IsOpen()) return 1;
        if (s.GetString("big") != big || s.GetInt("before") != 1 || s.GetString("text") != "kept") return 2;
        s.SetInt("after", 2);
        if (s.GetInt("after") != 2) return 3;
        if (capture.Count("progress will not be kept") != 1) return 4;
        return 0;
    });
    EXPECT_EQ(rc, 0);
    // Back in the parent, which has no limit, the file must hold what was saved before the failure
    // and nothing from the part of the run kept in memory.
    LogCapture capture;
    SqlitePrefs s(file);
    EXPECT_TRUE(s.IsOpen());
    EXPECT_FALSE(capture.Has("is unreadable"));
    EXPECT_EQ(s.GetInt("before"), 1);
    EXPECT_EQ(s.GetString("text"), "kept");
    EXPECT_FALSE(s.Has("big"));
    EXPECT_FALSE(s.Has("after"));
}

TEST_F(SqlitePrefsTest, ReadOnlyAccessServesTheFileAndNeverWritesIt) {
    {
        SqlitePrefs s(file);
        s.SetInt("level", 9);
    }
    SqlitePrefs writer(file);  // a game holding the folder
    const std::string bytes = ReadFile(file);
    LogCapture capture;
    // Asking for read-only access differs from falling back to it: IsOpen is false and IsReadOnly
    // true in both, but here nothing is logged. The reader's change to 10 stays in its own memory,
    // so the writer still sees 9.
    SqlitePrefs reader(file, SqlitePrefs::Access::ReadOnly);
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_TRUE(reader.IsReadOnly());
    EXPECT_EQ(reader.GetInt("level"), 9);
    reader.SetInt("level", 10);
    EXPECT_EQ(reader.GetInt("level"), 10);
    EXPECT_EQ(writer.GetInt("level"), 9);
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_TRUE(ReadFile(file) == bytes);
}

// Several processes open one database that does not exist yet, at the same moment.
TEST_F(SqlitePrefsTest, SimultaneousFirstStartsAllGetTheDatabase) {
    constexpr int kProcs = 6;
    for (int round = 0; round < 15; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempDir d;
        const fs::path f = d.path() / "prefs.db";
        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        std::vector<pid_t> kids;
        for (int k = 0; k < kProcs; ++k) {
            pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                // The read below ends when no write end is left open in any process. A child
                // keeping its own copy would wait forever, and since each holds one until this
                // line, none gets through before all have started.
                close(gate[1]);
                char c;
                (void)!read(gate[0], &c, 1);  // released together when the gate closes
                Debug::SetQuiet(true);
                LogCapture capture;
                SqlitePrefs s(f);
                if (!s.IsOpen()) _exit(1);
                s.SetInt("k" + std::to_string(k), k);
                // An empty log matters as much as the value: a process that meets a database still
                // being created must not report it as unreadable.
                _exit(s.GetInt("k" + std::to_string(k)) == k && capture.Lines().empty() ? 0 : 2);
            }
            kids.push_back(pid);
        }
        close(gate[0]);
        close(gate[1]);
        for (pid_t pid : kids) {
            int status = 0;
            waitpid(pid, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        }
        SqlitePrefs s(f);
        for (int k = 0; k < kProcs; ++k) EXPECT_EQ(s.GetInt("k" + std::to_string(k)), k);
        EXPECT_TRUE(MovedAside(d.path()).empty());
    }
}

TEST_F(SqlitePrefsTest, CopyKeepsTheSlotAsItIsWhateverItsKind) {
    SqlitePrefs s(file);
    s.SetInt("i", 7);
    s.SetFloat("f", 2.5);
    s.SetString("t", "text");
    for (const char* k : {"i", "f", "t"}) EXPECT_TRUE(s.Copy(k, std::string(k) + "2"));
    // Copying a missing key returns false and must not create the target.
    EXPECT_FALSE(s.Copy("absent", "x"));
    EXPECT_FALSE(s.Has("x"));
    EXPECT_EQ(s.GetInt("i2"), 7);
    EXPECT_EQ(s.GetFloat("f2"), 2.5);
    EXPECT_EQ(s.GetString("t2"), "text");
    EXPECT_EQ(s.KindOf("i2"), IPrefsStore::Kind::Int);
    EXPECT_EQ(s.KindOf("f2"), IPrefsStore::Kind::Float);
    EXPECT_EQ(s.KindOf("t2"), IPrefsStore::Kind::String);
    EXPECT_EQ(s.KindOf("absent"), std::nullopt);
}

// ---- crash safety ----

constexpr int kKeys = 7;

// Builds a text of at least 2048 bytes that depends on i alone, so a reader can take i from the
// prefix and check the rest. For i = 2 it is "v2:" followed by "15838," over and over. A mix of
// two writes would not match.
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
        // The report goes out after both values are set, so a number read from the pipe means that
        // iteration is complete. At most the one after it can be half done when the process dies.
        if (write(ackFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
    }
}

// Kills a writer at a varying point, reopens the file and requires each key to hold its last
// reported value or the one being written at the kill. The database carries over from round to
// round.
TEST_F(SqlitePrefsTest, KilledWriterLeavesOldOrNewValues) {
    // A fixed seed repeats the same kill targets on each run, though the exact moment of the kill
    // still varies.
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
        // With the parent's write end open, the draining loop after the kill would never see the
        // end of the pipe.
        close(fds[1]);
        const long long target = std::uniform_int_distribution<long long>(1, 120)(rng);
        long long acked = -1, got = 0, v;
        while (read(fds[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v)) {
            acked = v;
            if (++got == target) break;
        }
        ASSERT_EQ(got, target) << "writer ended early";
        // The writer may have finished more iterations before the signal lands. Their reports are
        // still in the pipe, so the loop below drains it to make acked the last one reported.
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
        // This iteration may have stored nothing, its number alone, or both values. For acked = 12
        // it is 13, which belongs to key 13 % 7 = 6, so that key alone may show 13.
        const long long inFlight = acked + 1;
        for (int k = 0; k < kKeys; ++k) {
            // Old value: the last acknowledged write of this key, else what the key held.
            std::optional<long long> last;
            for (long long i = acked; i >= start; --i)
                if (i % kKeys == k) {
                    last = i;
                    break;
                }
            // The number and the text are judged separately, each against its own earlier value,
            // because they are written one after the other and a kill can fall between them.
            auto allowed = [&](std::optional<long long> before, std::optional<long long> now) {
                std::optional<long long> old = last ? last : before;
                return now == old || (inFlight % kKeys == k && now == inFlight);
            };
            std::optional<long long> n = s.GetInt("n" + std::to_string(k));
            std::optional<std::string> text = s.GetString("s" + std::to_string(k));
            std::optional<long long> textIter;
            if (text) {
                // Skips the leading 'v'; stoll then stops at the colon, which leaves the iteration
                // number.
                long long i = std::stoll(text->substr(1));
                EXPECT_EQ(*text, TextFor(i)) << "torn text for key " << k;
                textIter = i;
            }
            std::optional<long long> beforeInt, beforeText;
            if (ints.count(k)) beforeInt = ints[k];
            if (texts.count(k)) beforeText = texts[k];
            EXPECT_TRUE(allowed(beforeInt, n)) << "key n" << k << " = " << (n ? std::to_string(*n) : "absent");
            EXPECT_TRUE(allowed(beforeText, textIter)) << "key s" << k;
            // What was found becomes the old value for the next round, whichever of the two
            // permitted values it was.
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
    // No value removes the variable, while an empty string sets it to empty; a program can tell
    // the two apart.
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
        // The rows follow the order of precedence: a non-empty override, then an absolute
        // XDG_DATA_HOME, then HOME. The last row uses home2 because the row before it has already
        // created the folder under home, and creation is to be tested too.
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
    // A regular file stands where a parent folder is needed, so creation must fail. The path is
    // still returned and the failure shows up in the log.
    fs::path bad = DataDir::Resolve((tmp.path() / "file" / "sub").string());
    EXPECT_EQ(bad, tmp.path() / "file" / "sub");
    EXPECT_TRUE(capture.Has("DataDir: cannot create"));
}

TEST(DataDirLock, OneHolderAtATimeAndNothingWrittenIntoTheFolder) {
    TempDir tmp;
    {
        DataDirLock first(tmp.path());
        ASSERT_EQ(first.status(), DataDirLock::Status::Held);
        // The second lock is refused even within one process. A lock owned by the process, such as
        // fcntl's record locks, would be granted here.
        EXPECT_EQ(DataDirLock(tmp.path()).status(), DataDirLock::Status::InUse);
        // Another process on the folder is refused too.
        EXPECT_EQ(InChild([&] { return DataDirLock(tmp.path()).status() == DataDirLock::Status::InUse ? 0 : 1; }), 0);
    }
    EXPECT_EQ(DataDirLock(tmp.path()).status(), DataDirLock::Status::Held);  // released with its holder
    // The lock must leave no file of its own behind in the folder.
    EXPECT_TRUE(Names(tmp.path()).empty());
    // A read-only folder can be held.
    ASSERT_EQ(chmod(tmp.path().c_str(), 0555), 0);
    // Run without root, for whom the permission bits would not count, so this shows that holding
    // the lock needs no write access to the folder.
    EXPECT_EQ(InChild([&] { return DataDirLock(tmp.path()).status() == DataDirLock::Status::Held ? 0 : 1; }, true), 0);
    chmod(tmp.path().c_str(), 0700);
    DataDirLock missing(tmp.path() / "missing");
    // A folder that is not there is reported apart from one in use, and comes with an error text.
    EXPECT_EQ(missing.status(), DataDirLock::Status::Unavailable);
    EXPECT_FALSE(missing.error().empty());
}

}  // namespace
