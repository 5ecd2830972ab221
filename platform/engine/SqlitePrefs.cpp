/*
 * Keeps typed preferences in one SQLite table and serves them from a memory store when the file
 * cannot be used. Once opened, either db_ is set with its prepared statements, or db_ is null and
 * fallback_ answers. A statement that meets damage may swap the database or give it up midway, so
 * callers look at db_ again after running one. Damage takes the path salvage, move aside, reopen,
 * restore; a write that fails for another reason moves the saved rows into memory for the rest of
 * the run.
 */
#include "platform/engine/SqlitePrefs.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>
#include <thread>
#include <variant>

#include "platform/engine/Log.h"

namespace engine {

namespace {
// These numbers are stored in the kind column, so changing one would make existing rows read as
// another type.
enum Kind : int { kInt = 0, kFloat = 1, kText = 2 };

// The value column has no declared type, so SQLite keeps each value in the storage class it was
// bound with: the text "12" stays text and 1.0 stays a real.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";

// Extended result codes keep the primary code in the low byte, e.g. 267 & 0xff = 11,
// SQLITE_CORRUPT.
bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool IsBusy(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// UTC with one-second resolution, so two calls within a second return the same text; MoveAside
// adds a counter for that case.
std::string Timestamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Resets a statement on every exit so a failed step never holds a read lock.
struct StmtScope {
    sqlite3_stmt* s;
    ~StmtScope() {
        sqlite3_reset(s);
        // A reset alone keeps the bound values; clearing them stops a key or text from carrying
        // over into the next use.
        sqlite3_clear_bindings(s);
    }
};

// The key is parameter 1 in each statement that takes one. SQLITE_TRANSIENT makes SQLite copy the
// bytes, so the string need not outlive the call.
int BindKey(sqlite3_stmt* s, const std::string& key) {
    return sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

// Replays a row through the typed setters. A row whose kind and stored type disagree is dropped,
// as is one of unknown kind. Float rows are the lenient case: an integer is widened, and NULL
// stands for NaN.
void Apply(IPrefsStore& to, const SqlitePrefs::Row& r) {
    const auto& v = r.value.v;
    switch (r.value.kind) {
        case kInt:
            if (auto* i = std::get_if<long long>(&v)) to.SetInt(r.key, *i);
            break;
        case kFloat:
            if (auto* d = std::get_if<double>(&v))
                to.SetFloat(r.key, *d);
            else if (auto* i = std::get_if<long long>(&v))
                to.SetFloat(r.key, static_cast<double>(*i));
            else if (std::holds_alternative<std::monostate>(v))
                to.SetFloat(r.key, std::numeric_limits<double>::quiet_NaN());
            break;
        case kText:
            if (auto* s = std::get_if<std::string>(&v)) to.SetString(r.key, *s);
            break;
        default: break;
    }
}
}  // namespace

SqlitePrefs::SqlitePrefs(std::filesystem::path file, Access access) : file_(std::move(file)), access_(access) {
    Open();
}

SqlitePrefs::~SqlitePrefs() { Close(); }

// Statements are finalized first because sqlite3_close refuses a connection that still has some.
// Null slots are harmless to finalize, so this also works after a half-finished open and when
// called twice.
void SqlitePrefs::Close(bool checkpoint) {
    for (sqlite3_stmt** s : {&get_, &set_, &del_, &clear_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) {
        // A file about to be moved aside or left alone keeps its log as it is.
        if (!checkpoint) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close(db_);
    }
    db_ = nullptr;
}

// One attempt at opening. On Ok the connection and all four statements are ready; on any other
// result the connection is closed again, db_ is null and error holds the reason. The steps run
// from pure reads to changes, so a foreign or damaged file is recognised before anything is
// written to it.
SqlitePrefs::OpenResult SqlitePrefs::TryOpen(std::string& error) {
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code, bool schemaCheck = false) {
        // The message belongs to the connection, so it is copied before Close. The code comes in
        // as an argument and is not affected by closing.
        error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        Close(false);
        if (IsBusy(code)) return OpenResult::Busy;
        // SQLITE_ERROR from the probes means the schema is not ours (a table of another shape).
        if (IsDamage(code) || (schemaCheck && (code & 0xff) == SQLITE_ERROR)) return OpenResult::Unreadable;
        return OpenResult::Failed;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
    // SQLite quietly falls back to read-only access when a file is write-protected, so a
    // successful open does not yet prove that writes will work.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        error = "the file is read-only";
        Close(false);
        return OpenResult::Failed;
    }
    // Read-only checks first, so a file that is not ours is moved aside unchanged. The
    // first read of the header fails on a file that is not a database.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return fail(rc, true);
    rc = sqlite3_step(check);
    // A sound database yields the single row "ok"; otherwise the first row describes the first
    // problem. The text is copied because finalizing the statement frees it. No row at all leaves
    // the verdict empty, which counts as unreadable.
    std::string verdict =
        rc == SQLITE_ROW && sqlite3_column_text(check, 0) ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : "";
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(rc);
    if (verdict != "ok") {
        error = "integrity check: " + verdict;
        Close(false);
        return OpenResult::Unreadable;
    }
    // A prefs table of another shape fails to compile the probe.
    sqlite3_stmt* probe = nullptr;
    rc = sqlite3_prepare_v2(db_, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", -1, &probe,
                            nullptr);
    if (rc != SQLITE_OK) return fail(rc, true);
    rc = sqlite3_step(probe);
    sqlite3_finalize(probe);
    probe = nullptr;
    // A row means the table exists and must have the expected columns; compiling the query tests
    // that, and it is never stepped. SQLITE_DONE means there is no table yet, as in a new file,
    // and the schema step below creates it.
    if (rc == SQLITE_ROW) {
        rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs LIMIT 0", -1, &probe, nullptr);
        sqlite3_finalize(probe);
        if (rc != SQLITE_OK) return fail(rc, true);
    } else if (rc != SQLITE_DONE) {
        return fail(rc);
    }
    // A folder that cannot hold the log (read-only, full) leaves the old journal mode.
    sqlite3_stmt* mode = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &mode, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(mode);
    // When SQLite cannot switch modes it may report the mode still in effect instead of an error,
    // so the returned text decides, not the result code alone.
    const unsigned char* modeText = rc == SQLITE_ROW ? sqlite3_column_text(mode, 0) : nullptr;
    const std::string journal = modeText ? reinterpret_cast<const char*>(modeText) : "";
    sqlite3_finalize(mode);
    if (rc != SQLITE_ROW) return fail(rc);
    if (journal != "wal") {
        error = "cannot keep a write-ahead log beside it (journal mode " + journal + ")";
        Close(false);
        return OpenResult::Failed;
    }
    // The schema is made in a write transaction taken under the busy handler, so two
    // first starts at once queue for it instead of one failing.
    for (const char* sql : {"PRAGMA synchronous=FULL", "BEGIN IMMEDIATE", kSchema, "COMMIT"}) {
        // The synchronous setting comes before BEGIN because SQLite will not change it inside a
        // transaction. With a write-ahead log, FULL syncs the log at every commit.
        rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            // Autocommit is off only while a transaction is open, so a failure before BEGIN took
            // effect skips the rollback.
            if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return fail(rc);
        }
    }
    struct {
        sqlite3_stmt** slot;
        const char* sql;
    } stmts[] = {
        {&get_, "SELECT kind, value FROM prefs WHERE key = ?1"},
        {&set_,
         "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&del_, "DELETE FROM prefs WHERE key = ?1"},
        {&clear_, "DELETE FROM prefs"},
    };
    // Compiling needs the prefs table, so this follows the schema step. If one statement fails,
    // Close finalizes those already made through the same slots.
    for (auto& s : stmts) {
        rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.slot, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }
    return OpenResult::Ok;
}

// Turns a lasting Busy into Failed, so callers never see Busy. The pauses grow from 5 ms by 5 ms
// to 100 ms; 41 attempts with 40 pauses add up to 3.05 s of sleep, on top of the waits inside the
// busy handler.
SqlitePrefs::OpenResult SqlitePrefs::TryOpenRetrying(std::string& error) {
    // The busy handler covers most waits; the rest (a log being recovered, a snapshot
    // gone stale) report busy at once and are tried again here.
    for (int attempt = 0;; ++attempt) {
        OpenResult r = TryOpen(error);
        if (r != OpenResult::Busy) return r;
        if (attempt == 40) return OpenResult::Failed;
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + 5 * std::min(attempt, 19)));
    }
}

// Renames the database out of the way so a fresh one can take its path. The main file goes first:
// if that fails, its journals have not been touched and the caller must do without a new file.
bool SqlitePrefs::MoveAside(const std::string& reason) {
    namespace fs = std::filesystem;
    Close(false);
    std::string base = file_.string() + ".corrupt-" + Timestamp();
    std::string target = base;
    std::error_code ec;
    // Names already taken get "-1", "-2" and so on, so an earlier copy from the same second is not
    // overwritten.
    for (int n = 1; fs::exists(target, ec) && n < 1000; ++n) target = base + "-" + std::to_string(n);
    fs::rename(file_, target, ec);
    if (ec) {
        Debug::LogError("Prefs: database " + file_.string() + " is unreadable (" + reason +
                        ") and could not be moved aside: " + ec.message());
        return false;
    }
    // Its journal belongs to it: left in place it would be replayed into the fresh file.
    for (const char* side : {"-wal", "-journal"}) {
        std::error_code sideEc;
        fs::path from = file_.string() + side;
        if (fs::exists(from, sideEc)) fs::rename(from, target + side, sideEc);
    }
    // The -shm file is only an index of the log, which SQLite can rebuild, so it is deleted rather
    // than kept with the moved file.
    std::error_code shmEc;
    fs::remove(file_.string() + "-shm", shmEc);
    Debug::LogError("Prefs: database " + file_.string() + " is unreadable (" + reason + "); moved aside to " +
                    target + " and starting fresh");
    return true;
}

// Copies the salvaged rows in one transaction, all or none. The first failure ends the loop, rolls
// back and hands the same rows to memory. An empty list returns without a log entry.
void SqlitePrefs::Restore(const std::vector<Row>& rows) {
    if (rows.empty()) return;
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (size_t i = 0; rc == SQLITE_OK && i < rows.size(); ++i) {
        const Row& r = rows[i];
        // The scope ends with each row, because SQLite refuses new bindings on a statement that
        // was stepped and not reset.
        StmtScope scope{set_};
        rc = BindKey(set_, r.key);
        if (rc == SQLITE_OK) rc = sqlite3_bind_int(set_, 2, r.value.kind);
        if (rc == SQLITE_OK) {
            if (auto* n = std::get_if<long long>(&r.value.v))
                rc = sqlite3_bind_int64(set_, 3, *n);
            else if (auto* d = std::get_if<double>(&r.value.v))
                rc = sqlite3_bind_double(set_, 3, *d);
            else if (auto* t = std::get_if<std::string>(&r.value.v))
                rc = sqlite3_bind_text64(set_, 3, t->data(), t->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            else
                rc = sqlite3_bind_null(set_, 3);
        }
        // A successful insert steps to SQLITE_DONE, mapped to SQLITE_OK here because the loop and
        // the COMMIT test go on only with that value.
        if (rc == SQLITE_OK) rc = sqlite3_step(set_) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db_);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        Debug::LogWarning("Prefs: " + std::to_string(rows.size()) + " readable rows were copied into the fresh " +
                          file_.string());
        return;
    }
    // Taken before the rollback, which would replace the connection's last error.
    const std::string message = sqlite3_errmsg(db_);
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    UseMemory(rows, "cannot copy the readable rows into the fresh " + file_.string() + " (" + message + ")");
}

// Gives up the database for this object: db_ stays null from here on, and reads and writes go to
// fallback_, first filled from rows. readOnly_ records whether a regular file still exists at the
// path. toldNotKept_ limits the error to one per object, and quiet suppresses it altogether.
void SqlitePrefs::UseMemory(const std::vector<Row>& rows, const std::string& why, bool quiet) {
    std::error_code ec;
    Close(false);
    fallback_ = MakeMemoryPrefs();
    for (const Row& r : rows) Apply(*fallback_, r);
    readOnly_ = std::filesystem::is_regular_file(file_, ec);
    if (quiet || toldNotKept_) return;
    toldNotKept_ = true;
    if (rows.empty())
        Debug::LogError("Prefs: " + why + "; preferences are kept in memory for this run, and progress will not be kept");
    else
        Debug::LogError("Prefs: " + why + "; the " + std::to_string(rows.size()) +
                        " saved values are served from memory, and progress will not be kept");
}

// Rows are salvaged first, while the file is still at its own path. On return either db_ is a
// fresh database or fallback_ holds the rows. The final message gives the original reason if the
// move failed, or the new open error if the reopen did.
void SqlitePrefs::Replace(const std::string& reason) {
    std::vector<Row> rows = Salvage(file_);
    std::string error = reason;
    if (MoveAside(reason)) {
        if (TryOpenRetrying(error) == OpenResult::Ok) return Restore(rows);
    }
    UseMemory(rows, "cannot open " + file_.string() + " (" + error + ")");
}

void SqlitePrefs::Open() {
    namespace fs = std::filesystem;
    fallback_.reset();
    readOnly_ = false;
    // Read-only access never opens the file for writing: its rows are loaded into memory, and
    // later changes stay there.
    if (access_ == Access::ReadOnly) return UseMemory(Salvage(file_), "", true);
    std::string error;
    OpenResult r = TryOpenRetrying(error);
    if (r == OpenResult::Ok) return;
    std::error_code ec;
    // Only an existing regular file is moved aside. Other failures leave the path alone, since the
    // data there may be fine.
    if (r == OpenResult::Unreadable && fs::is_regular_file(file_, ec)) return Replace(error);
    // Readable but not writable here (a read-only or full folder, a read-only file):
    // what is saved is still served.
    UseMemory(Salvage(file_), "cannot open " + file_.string() + " (" + error + ")");
}

// Loads the saved rows into memory before the caller repeats its failed change there, so the new
// change lands on top of the old values.
void SqlitePrefs::WriteFailed(const std::string& why) {
    UseMemory(Salvage(file_), "cannot write " + file_.string() + " (" + why + ")");
}

// Runs op, and after damage replaces the database and tries once more. Since Replace makes new
// statements, op must read get_, set_ and the others afresh on each call, not hold copies. False
// with db_ null means fallback_ has taken over. Other errors, busy included, are not retried;
// their message goes to failure if given, else to the log.
template <typename Op>
bool SqlitePrefs::Run(const char* what, const std::string& key, Op op, std::string* failure) {
    for (int attempt = 0; attempt < 2 && db_; ++attempt) {
        int rc = op();
        if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
        std::string message = sqlite3_errmsg(db_);
        if (!IsDamage(rc)) {
            if (failure)
                *failure = message;
            else
                Debug::LogError(std::string("Prefs: cannot ") + what + " '" + key + "': " + message);
            return false;
        }
        // By now op has returned and its StmtScope has reset the statement, which Replace is about
        // to finalize.
        Replace(message);
    }
    return false;
}

// Empty both for a missing key and for a failed read: a missing key steps to SQLITE_DONE, which
// Run counts as success.
std::optional<SqlitePrefs::Value> SqlitePrefs::Read(const std::string& key) {
    std::optional<Value> out;
    Run("read", key, [&]() -> int {
        out.reset();
        StmtScope scope{get_};
        int rc = BindKey(get_, key);
        if (rc != SQLITE_OK) return rc;
        rc = sqlite3_step(get_);
        if (rc != SQLITE_ROW) return rc;
        Value v;
        v.kind = sqlite3_column_int(get_, 0);
        switch (sqlite3_column_type(get_, 1)) {
            case SQLITE_INTEGER: v.v = static_cast<long long>(sqlite3_column_int64(get_, 1)); break;
            case SQLITE_FLOAT: v.v = sqlite3_column_double(get_, 1); break;
            case SQLITE_TEXT: {
                // The text is fetched before its length, as the fetch may convert it and change
                // the byte count. It is copied because the pointer dies with the reset, and the
                // explicit length preserves embedded zero bytes.
                const unsigned char* text = sqlite3_column_text(get_, 1);
                int n = sqlite3_column_bytes(get_, 1);
                v.v = std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(n));
                break;
            }
            default: break;  // NULL: a NaN float (SQLite stores NaN as NULL)
        }
        out = std::move(v);
        return rc;
    });
    return out;
}

// Inserts or overwrites the row, kind included, so a key can change type. NaN is bound as NULL,
// which GetFloat turns back into NaN.
bool SqlitePrefs::Write(const std::string& key, const Value& v, std::string* failure) {
    return Run(
        "write", key,
        [&]() -> int {
            StmtScope scope{set_};
            int rc = BindKey(set_, key);
            if (rc == SQLITE_OK) rc = sqlite3_bind_int(set_, 2, v.kind);
            if (rc == SQLITE_OK) {
                if (auto* i = std::get_if<long long>(&v.v))
                    rc = sqlite3_bind_int64(set_, 3, *i);
                else if (auto* d = std::get_if<double>(&v.v))
                    rc = std::isnan(*d) ? sqlite3_bind_null(set_, 3) : sqlite3_bind_double(set_, 3, *d);
                else if (auto* s = std::get_if<std::string>(&v.v))
                    rc = sqlite3_bind_text64(set_, 3, s->data(), s->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
                else
                    rc = sqlite3_bind_null(set_, 3);
            }
            return rc == SQLITE_OK ? sqlite3_step(set_) : rc;
        },
        failure);
}

// toMemory repeats the same change on fallback_. It runs when the database was already gone, was
// given up during Write, or is given up here, so the value stays readable for this run.
template <typename Apply>
void SqlitePrefs::Set(const std::string& key, const Value& v, Apply toMemory) {
    if (db_) {
        std::string failure;
        if (Write(key, v, &failure)) return;
        // Gone unwritable mid-run (full, made read-only): keep the run going from memory.
        if (db_) WriteFailed(failure);
    }
    toMemory(*fallback_);
}

// The kind must match exactly: a key saved as a float or text reads as absent here, with no
// conversion.
std::optional<long long> SqlitePrefs::GetInt(const std::string& key) {
    if (!db_) return fallback_->GetInt(key);
    auto v = Read(key);
    if (!db_) return fallback_->GetInt(key);  // the file was given up while reading
    if (!v || v->kind != kInt) return std::nullopt;
    if (auto* i = std::get_if<long long>(&v->v)) return *i;
    return std::nullopt;
}

std::optional<double> SqlitePrefs::GetFloat(const std::string& key) {
    if (!db_) return fallback_->GetFloat(key);
    auto v = Read(key);
    if (!db_) return fallback_->GetFloat(key);
    if (!v || v->kind != kFloat) return std::nullopt;
    if (auto* d = std::get_if<double>(&v->v)) return *d;
    // A float row may hold an integer, so a stored 3 comes back as 3.0.
    if (auto* i = std::get_if<long long>(&v->v)) return static_cast<double>(*i);
    if (std::holds_alternative<std::monostate>(v->v)) return std::numeric_limits<double>::quiet_NaN();
    return std::nullopt;
}

std::optional<std::string> SqlitePrefs::GetString(const std::string& key) {
    if (!db_) return fallback_->GetString(key);
    auto v = Read(key);
    if (!db_) return fallback_->GetString(key);
    if (!v || v->kind != kText) return std::nullopt;
    if (auto* s = std::get_if<std::string>(&v->v)) return *s;
    return std::nullopt;
}

// True for a row of any kind, so it can be true while a getter of another type returns nothing. If
// the read gave the file up, its result is discarded and memory is asked instead.
bool SqlitePrefs::Has(const std::string& key) {
    if (!db_) return fallback_->Has(key);
    const bool found = Read(key).has_value();
    return db_ ? found : fallback_->Has(key);
}

void SqlitePrefs::SetInt(const std::string& key, long long v) {
    Set(key, Value{kInt, v}, [&](IPrefsStore& m) { m.SetInt(key, v); });
}

void SqlitePrefs::SetFloat(const std::string& key, double v) {
    Set(key, Value{kFloat, v}, [&](IPrefsStore& m) { m.SetFloat(key, v); });
}

void SqlitePrefs::SetString(const std::string& key, const std::string& v) {
    Set(key, Value{kText, v}, [&](IPrefsStore& m) { m.SetString(key, v); });
}

// Follows the same path as Set: after a failed delete the saved rows are in fallback_, and the key
// is removed there. Deleting a missing key counts as success.
void SqlitePrefs::Delete(const std::string& key) {
    if (db_) {
        std::string failure;
        const bool done = Run(
            "delete", key,
            [&]() -> int {
                StmtScope scope{del_};
                int rc = BindKey(del_, key);
                return rc == SQLITE_OK ? sqlite3_step(del_) : rc;
            },
            &failure);
        if (done) return;
        if (db_) WriteFailed(failure);
    }
    fallback_->Delete(key);
}

// If damage turns up here, Replace first puts the salvaged rows into the fresh file, and the
// second attempt then clears them.
void SqlitePrefs::DeleteAll() {
    if (db_) {
        std::string failure;
        const bool done = Run(
            "delete", "*",
            [&]() -> int {
                StmtScope scope{clear_};
                return sqlite3_step(clear_);
            },
            &failure);
        if (done) return;
        if (db_) WriteFailed(failure);
    }
    fallback_->DeleteAll();
}

// The constructor opens the file, so the store is ready on return; a failed open shows up as a
// memory-backed store, not as a null pointer.
std::unique_ptr<IPrefsStore> MakeSqlitePrefs(const std::filesystem::path& file, SqlitePrefs::Access access) {
    return std::make_unique<SqlitePrefs>(file, access);
}

}  // namespace engine
