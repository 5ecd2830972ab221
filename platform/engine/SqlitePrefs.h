#pragma once
// Preferences kept in an SQLite database: one row per key with its kind, written in
// its own transaction (WAL, synchronous=FULL), so every write is on disk when the call
// returns and a crash at any moment leaves each key at its old or its new value.
#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/Prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePrefs : public IPrefsStore {
public:
    enum class Access {
        ReadWrite,
        // Serves what the file holds and never writes it: for tools and tests that look
        // at a data folder a game may be using. Writes stay in memory.
        ReadOnly,
    };

    // Opens or creates the database. A file that is not a readable preferences
    // database is renamed to "<file>.corrupt-YYYYMMDD-HHMMSS" (logged) after every row
    // that can still be read has been taken out of it, and a fresh one holding those
    // rows is made. A database that can be read but not written (a read-only or full
    // folder) is served from memory, with one line saying progress will not be kept;
    // so is a store that finds its file unwritable later in the run. When nothing can
    // be read at all the store starts empty in memory (logged). IsOpen() is true only
    // while writes reach the file.
    explicit SqlitePrefs(std::filesystem::path file, Access access = Access::ReadWrite);
    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    bool IsOpen() const { return db_ != nullptr; }
    // Serving the saved values of a file this store does not write.
    bool IsReadOnly() const { return readOnly_; }
    const std::filesystem::path& file() const { return file_; }

    std::optional<long long> GetInt(const std::string& key) override;
    std::optional<double> GetFloat(const std::string& key) override;
    std::optional<std::string> GetString(const std::string& key) override;
    bool Has(const std::string& key) override;
    void SetInt(const std::string& key, long long v) override;
    void SetFloat(const std::string& key, double v) override;
    void SetString(const std::string& key, const std::string& v) override;
    void Delete(const std::string& key) override;
    void DeleteAll() override;
    void Save() override {}  // every write is already durable

    struct Value {
        int kind = -1;
        std::variant<std::monostate, long long, double, std::string> v;
    };
    struct Row {
        std::string key;
        Value value;
    };
    // Every row of the file that can still be read, also from a damaged one: the rows
    // SQLite reaches, then those found on the table's pages read directly (the WAL's
    // committed pages first). Changes nothing on disk.
    static std::vector<Row> Salvage(const std::filesystem::path& file);

private:
    enum class OpenResult { Ok, Unreadable, Busy, Failed };
    OpenResult TryOpen(std::string& error);
    OpenResult TryOpenRetrying(std::string& error);
    void Open();
    void Close(bool checkpoint = true);
    bool MoveAside(const std::string& reason);
    // Takes the readable rows out of a damaged file, moves it aside and puts them in a
    // fresh one (or in memory when no fresh file can be made).
    void Replace(const std::string& reason);
    void Restore(const std::vector<Row>& rows);
    // Serves rows from memory for the rest of the run; says once why nothing is kept.
    void UseMemory(const std::vector<Row>& rows, const std::string& why, bool quiet = false);
    void WriteFailed(const std::string& why);
    // Runs op against the database; on corruption found mid-run moves the file aside
    // and runs op once more on a fresh one. Returns false when op could not run.
    template <typename Op>
    bool Run(const char* what, const std::string& key, Op op, std::string* failure = nullptr);
    std::optional<Value> Read(const std::string& key);
    bool Write(const std::string& key, const Value& v, std::string* failure);
    template <typename Apply>
    void Set(const std::string& key, const Value& v, Apply toMemory);

    std::filesystem::path file_;
    Access access_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* del_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
    std::unique_ptr<IPrefsStore> fallback_;
    bool readOnly_ = false;
    bool toldNotKept_ = false;
};

// The store the app uses: SqlitePrefs on the given file.
std::unique_ptr<IPrefsStore> MakeSqlitePrefs(const std::filesystem::path& file,
                                             SqlitePrefs::Access access = SqlitePrefs::Access::ReadWrite);

}  // namespace engine
