/*
 * Picks the folder for the program's files and holds it against a second process. Resolve and
 * Default share the search order in Choose, but only Resolve creates the folder and logs.
 * DataDirLock opens its folder without creating it, so a folder that may be missing has to go
 * through Resolve first.
 */
#include "platform/engine/DataDir.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "platform/engine/Log.h"

namespace engine {

namespace {
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    // Unset and empty variables look the same to the caller, and both are passed over.
    return v ? std::string(v) : std::string();
}

std::filesystem::path Choose(const std::optional<std::string>& overrideDir, bool warn = true) {
    namespace fs = std::filesystem;
    if (overrideDir && !overrideDir->empty()) return fs::path(*overrideDir);
    // The XDG rules say relative values are to be ignored.
    std::string xdg = Env("XDG_DATA_HOME");
    if (!xdg.empty() && fs::path(xdg).is_absolute()) return fs::path(xdg) / "curbside";
    std::string home = Env("HOME");
    if (!home.empty()) return fs::path(home) / ".local" / "share" / "curbside";
    std::error_code ec;
    fs::path tmp = fs::temp_directory_path(ec);
    if (ec) tmp = "/tmp";
    if (warn) Debug::LogWarning("DataDir: HOME is not set; using " + (tmp / "curbside").string());
    return tmp / "curbside";
}
}  // namespace

std::filesystem::path DataDir::Default() { return Choose(std::nullopt, false); }

std::filesystem::path DataDir::Resolve(const std::optional<std::string>& overrideDir) {
    std::filesystem::path dir = Choose(overrideDir);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir))
        Debug::LogError("DataDir: cannot create " + dir.string() + (ec ? ": " + ec.message() : std::string()));
    return dir;
}

DataDirLock::DataDirLock(const std::filesystem::path& dir) {
    // Close-on-exec keeps a program started from this process from inheriting the descriptor and
    // prolonging the hold.
    fd_ = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        error_ = std::strerror(errno);
        return;
    }
    int rc;
    // LOCK_NB makes a taken lock fail at once instead of waiting; only a call interrupted by a
    // signal is repeated.
    do rc = flock(fd_, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        status_ = Status::Held;
        return;
    }
    // Saved first, because the calls below may overwrite errno.
    const int err = errno;
    status_ = err == EWOULDBLOCK ? Status::InUse : Status::Unavailable;
    error_ = std::strerror(err);
    close(fd_);
    fd_ = -1;
}

DataDirLock::~DataDirLock() {
    if (fd_ >= 0) close(fd_);  // closing the last descriptor ends the hold
}

}  // namespace engine
