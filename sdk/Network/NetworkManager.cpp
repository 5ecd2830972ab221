/*
 * Sends the HTTP calls and hands their answers back on completion. CreateRequest and
 * CreatePostRequest only build a request; Start checks it, applies the limits, keeps it in the
 * flight table until it completes and passes a RawAnswer to the done callback. The two download
 * methods build on Start, store the bytes under downloadFolder and complete their task with a
 * decoded image or a bundle. AbortAll and Reset work on the same table.
 */
#include "sdk/Network/NetworkManager.h"

#include <openssl/evp.h>
#include <stb/stb_image.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <map>
#include <system_error>

#include "platform/engine/Log.h"
#include "sdk/Services/Authentication/FirebaseAuthenticationManager.h"

namespace ZorvanNetwork {

std::string NetworkManager::host;
std::filesystem::path NetworkManager::downloadFolder;

namespace {

// Owns the running requests by id. The completion callback holds just a raw pointer, so this entry
// is what keeps a request alive while it runs.
std::map<uint64_t, std::shared_ptr<engine::WebRequest>>& Flights() {
    static std::map<uint64_t, std::shared_ptr<engine::WebRequest>> flights;
    return flights;
}
uint64_t& NextFlight() {
    static uint64_t next = 0;
    return next;
}

bool HasControl(const std::string& s) {
    // The unsigned type matters: as signed char, UTF-8 bytes from 0x80 up would be negative and
    // count as control characters.
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7f) return true;
    return false;
}

// Why the call ended without an answer to read, for its line.
std::string FailureText(const engine::WebRequest& r) {
    if (r.timedOut()) return "timed out";
    // Success can land here too, since Start treats a status of 300 or more as a failure whatever
    // the result says.
    if (r.result() == engine::WebRequestResult::Success || r.result() == engine::WebRequestResult::ProtocolError)
        return "HTTP " + std::to_string(r.responseCode());
    return ToString(r.result());
}

std::string Hex128(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(text.data(), text.size(), digest, &n, EVP_md5(), nullptr);
    static const char* kHex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < n; ++i) {
        // High half first, two digits a byte: 0x3f gives "3f". The 16 bytes of MD5 make a name of
        // 32 characters.
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

// Written aside and renamed, so a reader never sees half a file; replaces the old one.
bool WriteWhole(const std::string& path, const std::string& bytes) {
    // An empty path means no download folder is set; there is nothing to store, and that counts as
    // success.
    if (path.empty()) return true;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    const std::string tmp = path + ".tmp";
    {
        // The inner block closes the stream before the rename below, so buffered bytes are flushed
        // to the temporary file first.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return false;
    }
    std::filesystem::rename(tmp, path, ec);
    return !ec;
}

}  // namespace

const char* ToString(RequestType t) {
    switch (t) {
        case RequestType::GET: return "GET";
        case RequestType::POST: return "POST";
        case RequestType::PATCH: return "PATCH";
        case RequestType::PUT: return "PUT";
    }
    return "GET";
}

HTTPStatus AnswerReader<HTTPStatus>::Read(const nlohmann::json& j) {
    if (!j.is_number_integer() || j.get<long long>() < INT_MIN || j.get<long long>() > INT_MAX)
        throw std::runtime_error("the answer is not a status number");
    return static_cast<HTTPStatus>(j.get<int>());
}

std::string NetworkManager::CheckText(const std::string& text) {
    return HasControl(text) ? "holds control characters" : "";
}

std::unique_ptr<engine::WebRequest> NetworkManager::CreateRequest(const std::string& path, RequestType type,
                                                                  const std::optional<std::string>& data) {
    auto r = std::make_unique<engine::WebRequest>(ToString(type), path);
    if (data) r->body = *data;
    r->SetRequestHeader("Content-Type", "application/json");
    // No token, no header (a header with an empty value is not sent by libcurl either).
    const std::string& token = FirebaseAuthenticationManager::token;
    // A token with control characters is left out here without a word; Start then refuses the
    // request and logs why.
    if (!token.empty() && CheckText(token).empty()) r->SetRequestHeader("Authorization", token);
    // A redirect is not followed, so its 3xx status reaches Start and is reported as a failure.
    r->followRedirects = false;
    return r;
}

std::unique_ptr<engine::WebRequest> NetworkManager::CreatePostRequest(const std::string& path, const std::string& payload) {
    auto r = std::make_unique<engine::WebRequest>("POST", path);
    r->body = payload;
    r->SetRequestHeader("Content-Type", "application/json");
    r->followRedirects = false;
    return r;
}

void NetworkManager::Start(std::unique_ptr<engine::WebRequest> request, const std::string& label,
                           const std::string& getEndpoint, bool backend, std::function<void(const RawAnswer&)> done) {
    engine::Engine& engine = engine::Engine::Get();
    // Refusals are posted rather than reported at once, so done runs after Start has returned and
    // the caller already holds its task.
    if (backend && host.empty()) {
        engine.Post([done] {
            engine::Debug::LogError("NetworkManager: host is not set");
            done(RawAnswer{});
        });
        return;
    }
    std::string why;
    if (HasControl(request->url())) why = "the address holds control characters; refused";
    // This covers requests that carry no token as well: a malformed token also stops image
    // downloads.
    if (why.empty() && HasControl(FirebaseAuthenticationManager::token))
        why = "the token holds control characters; refused";
    if (why.empty())
        if (std::string u = engine::WebRequest::CheckUrl(request->url()); !u.empty()) why = "the address is refused: " + u;
    if (!why.empty()) {
        engine.Post([label, why, done] {
            engine::Debug::LogError("NetworkManager: " + label + ": " + why);
            done(RawAnswer{});
        });
        return;
    }
    request->connectTimeoutMs = connectTimeoutSeconds * 1000;
    request->timeoutMs = timeoutSeconds * 1000;
    request->maxBodyBytes = kMaxDownloadBytes;
    const uint64_t id = ++NextFlight();
    std::shared_ptr<engine::WebRequest> shared(std::move(request));
    Flights()[id] = shared;
    engine::WebRequest* raw = shared.get();
    raw->Send([id, raw, label, getEndpoint, done] {
        RawAnswer a;
        a.status = raw->responseCode();
        // A 204 passes; a 304 does not, and neither does a status of 0. The body is copied for a
        // passing answer only.
        a.ok = raw->result() == engine::WebRequestResult::Success && a.status > 0 && a.status < 300;
        if (a.ok) a.body = raw->text();
        if (!getEndpoint.empty())
            engine::Debug::Log("Get " + getEndpoint + ": " + std::to_string(a.status) + ", " +
                               std::to_string(raw->text().size()) + " bytes");
        if (!a.ok) engine::Debug::LogError("NetworkManager: " + label + ": " + FailureText(*raw));
        // The request is inside its own completion: it goes on the next frame.
        auto node = Flights().extract(id);
        // The entry is already gone if AbortAll emptied the table; its local map then holds the
        // request instead.
        if (!node.empty()) {
            std::shared_ptr<engine::WebRequest> keep = std::move(node.mapped());
            // The empty task exists for its capture, which holds the last reference until this
            // callback has returned.
            engine::Engine::Get().Post([keep] {});
        }
        // Called after the entry is removed, so InFlight no longer counts this request and done
        // may start another.
        done(a);
    });
}

size_t NetworkManager::InFlight() { return Flights().size(); }

void NetworkManager::AbortAll() {
    // The table is moved out before aborting, so a completion that runs during Abort cannot change
    // the map being walked.
    auto flights = std::move(Flights());
    Flights().clear();
    for (auto& [id, r] : flights) r->Abort();
}

// Restores the settings, but the id counter runs on, so a late completion cannot take out a newer
// request's entry.
void NetworkManager::Reset() {
    AbortAll();
    host.clear();
    downloadFolder.clear();
    connectTimeoutSeconds = 10;
    timeoutSeconds = 30;
}

std::string NetworkManager::DownloadPath(const std::string& kind, const std::string& url) {
    if (downloadFolder.empty()) return {};
    // Hashing gives any address a fixed-length file name without slashes or other special
    // characters. The same address maps to the same file, so a new download replaces the old one.
    return (downloadFolder / kind / Hex128(url)).string();
}

Task<Texture2D> NetworkManager::DownloadImage(const std::string& MediaUrl) {
    Task<Texture2D> task;
    auto r = std::make_unique<engine::WebRequest>("GET", MediaUrl);
    const std::string file = DownloadPath("images", MediaUrl);
    Start(std::move(r), "DownloadImage", {}, false, [task, file](const RawAnswer& a) {
        if (!a.ok) {
            task.Complete(std::nullopt);
            return;
        }
        // A failed write is only logged, because the image is decoded from memory;
        // DownloadAssetBundle gives up in the same case.
        if (!WriteWhole(file, a.body)) engine::Debug::LogError("NetworkManager: DownloadImage: the file cannot be written");
        const auto* bytes = reinterpret_cast<const stbi_uc*>(a.body.data());
        const int len = static_cast<int>(a.body.size());
        int w = 0, h = 0, comp = 0;
        // This reads just the header, so the size limit below applies before memory for the pixels
        // is taken.
        if (!stbi_info_from_memory(bytes, len, &w, &h, &comp)) {
            engine::Debug::LogError("NetworkManager: DownloadImage: not a PNG or JPEG image");
            task.Complete(std::nullopt);
            return;
        }
        if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide) {
            engine::Debug::LogError("NetworkManager: DownloadImage: " + std::to_string(w) + " x " + std::to_string(h) +
                                    " is larger than " + std::to_string(kMaxImageSide) + " x " + std::to_string(kMaxImageSide));
            task.Complete(std::nullopt);
            return;
        }
        // The 4 asks for RGBA whatever the source holds; comp still reports the source's own
        // channel count.
        stbi_uc* pixels = stbi_load_from_memory(bytes, len, &w, &h, &comp, 4);
        if (!pixels) {
            engine::Debug::LogError("NetworkManager: DownloadImage: the image does not decode");
            task.Complete(std::nullopt);
            return;
        }
        Texture2D t;
        t.width = w;
        t.height = h;
        // Four bytes a pixel: 100 x 50 copies 20000 bytes. Widening before multiplying keeps the
        // product out of int.
        t.pixels.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        stbi_image_free(pixels);
        task.Complete(std::move(t));
    });
    return task;
}

Task<AssetBundle> NetworkManager::DownloadAssetBundle(const std::string& path) {
    Task<AssetBundle> task;
    // The path must stay below "assetbundles/". The ".." test is a plain text search, so "a..b" is
    // refused along with "a/../b".
    const bool bad = path.empty() || path[0] == '/' || path.find("..") != std::string::npos ||
                     path.find('\\') != std::string::npos || HasControl(path);
    if (bad) {
        engine::Engine::Get().Post([task] {
            engine::Debug::LogError("NetworkManager: DownloadAssetBundle: the bundle path is refused");
            task.Complete(std::nullopt);
        });
        return task;
    }
    // No slash is added after host, so host has to end with one. With an empty host, Start refuses
    // the call.
    const std::string url = host + "assetbundles/" + path;
    const std::string file = DownloadPath("bundles", url);
    Start(std::make_unique<engine::WebRequest>("GET", url), "DownloadAssetBundle", {}, true, [task, file](const RawAnswer& a) {
        if (!a.ok || a.body.empty()) {
            if (a.ok) engine::Debug::LogError("NetworkManager: DownloadAssetBundle: the answer is empty");
            task.Complete(std::nullopt);
            return;
        }
        if (!WriteWhole(file, a.body)) {
            engine::Debug::LogError("NetworkManager: DownloadAssetBundle: the file cannot be written");
            task.Complete(std::nullopt);
            return;
        }
        // Without a download folder the file path is empty and the bundle carries its bytes alone.
        task.Complete(AssetBundle{file, a.body});
    });
    return task;
}

}  // namespace ZorvanNetwork
