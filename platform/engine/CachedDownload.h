#pragma once
// A download kept on disk under a cache name: the file is named by a 128-bit hash of
// the name (so the name never becomes part of a path); once the caller has checked the
// answer, Keep writes it to a temporary file and renames it into place. A name already cached is served from disk without a request. The transfer
// is the engine's web request (https; plain http only to loopback; verified TLS), with
// a size cap, an overall limit and a stall limit, both on the engine's real-time clock.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/WebRequest.h"

namespace engine {

class CachedDownload {
public:
    struct Limits {
        int stallMs = 5000;     // no body byte for this long: aborted
        int totalMs = 30000;    // not done within this: aborted
        size_t maxBytes = 16u << 20;
    };

    CachedDownload(std::filesystem::path folder, std::string cacheName, std::string url, Limits limits);
    CachedDownload(std::filesystem::path folder, std::string cacheName, std::string url)
        : CachedDownload(std::move(folder), std::move(cacheName), std::move(url), Limits{}) {}
    ~CachedDownload();
    CachedDownload(const CachedDownload&) = delete;
    CachedDownload& operator=(const CachedDownload&) = delete;

    // Serves the cached file at once, else starts the request.
    void Start();
    // Once a frame while running: the stall check.
    void Poll();

    bool isDone() const { return done_; }
    bool ok() const { return ok_; }
    bool fromCache() const { return fromCache_; }
    const std::string& error() const { return error_; }
    const std::string& text() const { return text_; }
    const std::filesystem::path& path() const { return path_; }
    // Stores a fetched answer under its cache name; false when it could not be written.
    bool Keep();
    // Deletes the cached file (a corrupt one), so the next start fetches it again.
    void Drop();

    // 32 hex digits.
    static std::string HashName(const std::string& name);
    static std::filesystem::path PathFor(const std::filesystem::path& folder, const std::string& cacheName);

private:
    void Finish(bool ok, std::string error);
    void OnResponse();

    std::filesystem::path folder_, path_;
    std::string url_;
    Limits limits_;
    std::unique_ptr<WebRequest> request_;
    uint64_t lastBytes_ = 0;
    double lastChange_ = 0;
    bool started_ = false, done_ = false, ok_ = false, fromCache_ = false;
    std::string error_, text_;
};

}  // namespace engine
