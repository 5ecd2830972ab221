#include "platform/engine/SqlitePrefs.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>
#include <variant>

#include "platform/engine/Log.h"

namespace engine {

namespace {
enum Kind : int { kInt = 0, kFloat = 1, kText = 2 };

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";

bool IsUnreadable(int rc) {
    int primary = rc & 0xff;
    // SQLITE_ERROR at open means the schema is not ours (a table of another shape).
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_ERROR;
}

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
        sqlite3_clear_bindings(s);
    }
};

int BindKey(sqlite3_stmt* s, const std::string& key) {
    return sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}
}  // namespace

struct SqlitePrefs::Value {
    int kind = -1;
    std::variant<std::monostate, long long, double, std::string> v;
};

SqlitePrefs::SqlitePrefs(std::filesystem::path file) : file_(std::move(file)) { Open(); }

SqlitePrefs::~SqlitePrefs() { Close(); }

void SqlitePrefs::Close() {
    for (sqlite3_stmt** s : {&get_, &set_, &del_, &clear_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

SqlitePrefs::OpenResult SqlitePrefs::TryOpen(std::string& error) {
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code) {
        error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        Close();
        return IsUnreadable(code) ? OpenResult::Unreadable : OpenResult::Failed;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
    // Read-only checks first, so a file that is not ours is moved aside unchanged. The
    // first read of the header fails on a file that is not a database.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(check);
    std::string verdict =
        rc == SQLITE_ROW && sqlite3_column_text(check, 0) ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : "";
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(rc);
    if (verdict != "ok") {
        error = "integrity check: " + verdict;
        Close();
        return OpenResult::Unreadable;
    }
    // A prefs table of another shape fails to compile the probe.
    sqlite3_stmt* probe = nullptr;
    rc = sqlite3_prepare_v2(db_, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", -1, &probe,
                            nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(probe);
    sqlite3_finalize(probe);
    probe = nullptr;
    if (rc == SQLITE_ROW) {
        rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs LIMIT 0", -1, &probe, nullptr);
        sqlite3_finalize(probe);
        if (rc != SQLITE_OK) return fail(rc);
    } else if (rc != SQLITE_DONE) {
        return fail(rc);
    }
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", kSchema}) {
        rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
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
    for (auto& s : stmts) {
        rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.slot, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }
    return OpenResult::Ok;
}

void SqlitePrefs::MoveAside(const std::string& reason) {
    namespace fs = std::filesystem;
    Close();
    std::string base = file_.string() + ".corrupt-" + Timestamp();
    std::string target = base;
    std::error_code ec;
    for (int n = 1; fs::exists(target, ec) && n < 1000; ++n) target = base + "-" + std::to_string(n);
    fs::rename(file_, target, ec);
    if (ec) {
        Debug::LogError("Prefs: database " + file_.string() + " is unreadable (" + reason +
                        ") and could not be moved aside: " + ec.message());
        return;
    }
    // Its journal belongs to it: left in place it would be replayed into the fresh file.
    for (const char* side : {"-wal", "-journal"}) {
        std::error_code sideEc;
        fs::path from = file_.string() + side;
        if (fs::exists(from, sideEc)) fs::rename(from, target + side, sideEc);
    }
    std::error_code shmEc;
    fs::remove(file_.string() + "-shm", shmEc);
    Debug::LogError("Prefs: database " + file_.string() + " is unreadable (" + reason + "); moved aside to " +
                    target + " and starting fresh");
}

void SqlitePrefs::Open() {
    namespace fs = std::filesystem;
    std::string error;
    OpenResult r = TryOpen(error);
    std::error_code ec;
    if (r == OpenResult::Unreadable && fs::is_regular_file(file_, ec)) {
        MoveAside(error);
        r = TryOpen(error);
    }
    if (r == OpenResult::Ok) {
        fallback_.reset();
        return;
    }
    Debug::LogError("Prefs: cannot open " + file_.string() + " (" + error +
                    "); preferences are kept in memory for this run");
    if (!fallback_) fallback_ = MakeMemoryPrefs();
}

template <typename Op>
bool SqlitePrefs::Run(const char* what, const std::string& key, Op op) {
    for (int attempt = 0; attempt < 2 && db_; ++attempt) {
        int rc = op();
        if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
        std::string message = sqlite3_errmsg(db_);
        int primary = rc & 0xff;
        if (primary != SQLITE_CORRUPT && primary != SQLITE_NOTADB) {
            Debug::LogError(std::string("Prefs: cannot ") + what + " '" + key + "': " + message);
            return false;
        }
        MoveAside(message);
        Open();
    }
    return false;
}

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

bool SqlitePrefs::Write(const std::string& key, int kind, const Value& v) {
    return Run("write", key, [&]() -> int {
        StmtScope scope{set_};
        int rc = BindKey(set_, key);
        if (rc == SQLITE_OK) rc = sqlite3_bind_int(set_, 2, kind);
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
    });
}

std::optional<long long> SqlitePrefs::GetInt(const std::string& key) {
    if (!db_) return fallback_->GetInt(key);
    auto v = Read(key);
    if (!v || v->kind != kInt) return std::nullopt;
    if (auto* i = std::get_if<long long>(&v->v)) return *i;
    return std::nullopt;
}

std::optional<double> SqlitePrefs::GetFloat(const std::string& key) {
    if (!db_) return fallback_->GetFloat(key);
    auto v = Read(key);
    if (!v || v->kind != kFloat) return std::nullopt;
    if (auto* d = std::get_if<double>(&v->v)) return *d;
    if (auto* i = std::get_if<long long>(&v->v)) return static_cast<double>(*i);
    if (std::holds_alternative<std::monostate>(v->v)) return std::numeric_limits<double>::quiet_NaN();
    return std::nullopt;
}

std::optional<std::string> SqlitePrefs::GetString(const std::string& key) {
    if (!db_) return fallback_->GetString(key);
    auto v = Read(key);
    if (!v || v->kind != kText) return std::nullopt;
    if (auto* s = std::get_if<std::string>(&v->v)) return *s;
    return std::nullopt;
}

bool SqlitePrefs::Has(const std::string& key) {
    if (!db_) return fallback_->Has(key);
    return Read(key).has_value();
}

void SqlitePrefs::SetInt(const std::string& key, long long v) {
    if (!db_) return fallback_->SetInt(key, v);
    // A store that had to give up on its file mid-run keeps the value in memory.
    if (!Write(key, kInt, Value{kInt, v}) && !db_) fallback_->SetInt(key, v);
}

void SqlitePrefs::SetFloat(const std::string& key, double v) {
    if (!db_) return fallback_->SetFloat(key, v);
    if (!Write(key, kFloat, Value{kFloat, v}) && !db_) fallback_->SetFloat(key, v);
}

void SqlitePrefs::SetString(const std::string& key, const std::string& v) {
    if (!db_) return fallback_->SetString(key, v);
    if (!Write(key, kText, Value{kText, v}) && !db_) fallback_->SetString(key, v);
}

void SqlitePrefs::Delete(const std::string& key) {
    if (!db_) return fallback_->Delete(key);
    Run("delete", key, [&]() -> int {
        StmtScope scope{del_};
        int rc = BindKey(del_, key);
        return rc == SQLITE_OK ? sqlite3_step(del_) : rc;
    });
}

void SqlitePrefs::DeleteAll() {
    if (!db_) return fallback_->DeleteAll();
    Run("delete", "*", [&]() -> int {
        StmtScope scope{clear_};
        return sqlite3_step(clear_);
    });
}

std::unique_ptr<IPrefsStore> MakeSqlitePrefs(const std::filesystem::path& file) {
    return std::make_unique<SqlitePrefs>(file);
}

}  // namespace engine
