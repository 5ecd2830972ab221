#pragma once
// Preferences kept in an SQLite database: one row per key with its kind, written in
// its own transaction (WAL, synchronous=FULL), so every write is on disk when the call
// returns and a crash at any moment leaves each key at its old or its new value.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/Prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePrefs : public IPrefsStore {
public:
    // Opens or creates the database. A file that is not a readable preferences
    // database is renamed to "<file>.corrupt-YYYYMMDD-HHMMSS" (logged) and a fresh one
    // is made. When no database can be used at all the store keeps values in memory
    // for this run (logged) and IsOpen() is false.
    explicit SqlitePrefs(std::filesystem::path file);
    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    bool IsOpen() const { return db_ != nullptr; }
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

private:
    enum class OpenResult { Ok, Unreadable, Failed };
    struct Value;
    OpenResult TryOpen(std::string& error);
    void Open();
    void Close();
    void MoveAside(const std::string& reason);
    // Runs op against the database; on corruption found mid-run moves the file aside
    // and runs op once more on a fresh one. Returns false when op could not run.
    template <typename Op>
    bool Run(const char* what, const std::string& key, Op op);
    std::optional<Value> Read(const std::string& key);
    bool Write(const std::string& key, int kind, const Value& v);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* del_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
    std::unique_ptr<IPrefsStore> fallback_;
};

// The store the app uses: SqlitePrefs on the given file.
std::unique_ptr<IPrefsStore> MakeSqlitePrefs(const std::filesystem::path& file);

}  // namespace engine
