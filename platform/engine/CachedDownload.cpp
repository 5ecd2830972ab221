/*
 * Serves one named text from disk when a file for that name exists, and otherwise fetches it and
 * holds it in memory. Start either settles the object at once from the cache or sends a request,
 * which then ends in OnResponse or in the stall check of Poll, both through Finish. A fetched text
 * reaches the disk only through Keep.
 */
#include "platform/engine/CachedDownload.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/engine/Engine.h"

namespace engine {

namespace {

// Two FNV-1a passes with different offsets: 128 bits, enough to keep names apart.
uint64_t Fnv(const std::string& s, uint64_t h) {
    // Bytes are taken as unsigned char, so values above 0x7f are not sign-extended before the xor.
    for (unsigned char c : s) {
        h ^= c;
        h *= 0x100000001b3ULL;
    }
    return h;
}

bool ReadFile(const std::filesystem::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    // An empty file inserts nothing, which sets the fail bit on ss and not on in, so it still
    // reads successfully as an empty text.
    ss << in.rdbuf();
    out = ss.str();
    return static_cast<bool>(in) || in.eof();
}

}  // namespace

std::string CachedDownload::HashName(const std::string& name) {
    // Two zero-padded groups of 16 digits plus the terminator.
    char buf[33];
    std::snprintf(buf, sizeof buf, "%016llx%016llx", static_cast<unsigned long long>(Fnv(name, 0xcbf29ce484222325ULL)),
                  static_cast<unsigned long long>(Fnv(name, 0x84222325cbf29ce4ULL)));
    return buf;
}

std::filesystem::path CachedDownload::PathFor(const std::filesystem::path& folder, const std::string& cacheName) {
    return folder / HashName(cacheName);
}

CachedDownload::CachedDownload(std::filesystem::path folder, std::string cacheName, std::string url, Limits limits)
    : folder_(std::move(folder)), path_(PathFor(folder_, cacheName)), url_(std::move(url)), limits_(limits) {}

CachedDownload::~CachedDownload() {
    // The completion callback captures this, so a request that is still around is aborted before
    // the members go.
    if (request_) request_->Abort();
}

void CachedDownload::Start() {
    if (started_) return;
    started_ = true;
    std::error_code ec;
    // With the error_code overload a missing file or folder gives false instead of throwing, and
    // control falls through to the request.
    if (std::filesystem::is_regular_file(path_, ec)) {
        std::string text;
        if (ReadFile(path_, text)) {
            fromCache_ = true;
            text_ = std::move(text);
            Finish(true, {});
            return;
        }
    }
    request_ = WebRequest::Get(url_);
    request_->maxBodyBytes = limits_.maxBytes;
    request_->timeoutMs = limits_.totalMs;
    // The stall time runs from here, so waiting for the first byte counts too: with stallMs 5000,
    // a server silent for five seconds is cut off.
    lastChange_ = Time::realtimeSinceStartup();
    request_->Send([this] { OnResponse(); });
}

void CachedDownload::Poll() {
    if (done_ || !request_) return;
    const double now = Time::realtimeSinceStartup();
    const uint64_t bytes = request_->bytesReceived();
    if (bytes != lastBytes_) {
        lastBytes_ = bytes;
        lastChange_ = now;
    } else if ((now - lastChange_) * 1000.0 >= limits_.stallMs) {
        request_->Abort();
        // Finish follows Abort so that the stall message is the one that stays, even if the abort
        // runs OnResponse first; a later callback finds done_ set and returns.
        Finish(false, "no data for " + std::to_string(limits_.stallMs) + " ms");
    }
}

void CachedDownload::OnResponse() {
    if (done_) return;
    if (request_->result() != WebRequestResult::Success) {
        Finish(false, request_->error().empty() ? ToString(request_->result()) : request_->error());
        return;
    }
    text_ = request_->text();
    Finish(true, {});
}

bool CachedDownload::Keep() {
    // A cached text is already on disk, so nothing is written; an unfinished or failed download
    // gives false.
    if (!ok_ || fromCache_) return ok_;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    // The temporary file sits beside the target, which keeps the rename within one folder.
    const std::filesystem::path tmp = path_.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(text_.data(), static_cast<std::streamsize>(text_.size()));
        if (!out) {
            out.close();
            std::filesystem::remove(tmp, ec);
            return false;
        }
    }
    std::filesystem::rename(tmp, path_, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

void CachedDownload::Drop() {
    std::error_code ec;
    // Only the file goes. text_ and the flags stay, and started_ still blocks Start, so fetching
    // again takes a new object.
    std::filesystem::remove(path_, ec);
}

void CachedDownload::Finish(bool ok, std::string error) {
    done_ = true;
    ok_ = ok;
    error_ = std::move(error);
}

}  // namespace engine
