#pragma once
// Where the program keeps its files (preferences database, caches).
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class DataDir {
public:
    // The override (the app's --data-dir) when given and not empty, else
    // $XDG_DATA_HOME/curbside (absolute values only), else ~/.local/share/curbside.
    // The folder is created when missing; a failure to create it is logged and the
    // path is still returned (opening files there will then fail and fall back).
    static std::filesystem::path Resolve(const std::optional<std::string>& overrideDir = std::nullopt);
    // The folder Resolve() picks without an override; nothing is created.
    static std::filesystem::path Default();
};

// An exclusive hold on a data folder for as long as the object lives, so two game
// processes never write one folder. It is an flock on the folder itself: nothing is
// written into the folder (a read-only one can be held) and the hold ends with the
// process however it ends.
class DataDirLock {
public:
    enum class Status {
        Held,
        InUse,        // another process holds it
        Unavailable,  // the folder cannot be opened or locked (error() says why)
    };
    explicit DataDirLock(const std::filesystem::path& dir);
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    Status status() const { return status_; }
    const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    Status status_ = Status::Unavailable;
    std::string error_;
};

}  // namespace engine
