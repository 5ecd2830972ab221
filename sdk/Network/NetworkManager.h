#pragma once
// The client of the publisher's user and leaderboard backend. Each call is one
// engine web request to `host` + endpoint (plain concatenation), sending the
// payload's JSON with "Content-Type: application/json" and the token as
// "Authorization" (no header when there is no token), and reading a success
// answer as T. The transfer runs on the request's worker; the task ends on a later
// frame on the main thread. A failure (no connection, a time-out, 3xx, 4xx, 5xx)
// gives the default of T with a line; an answer that is not JSON for T faults.
//
// Safety: https only (plain http to a loopback address, for tests), certificate and
// host checks always on, no redirect; console lines name the method, endpoint,
// status and size only, never the token, a header value or a body.
//
// A payload P provides `nlohmann::ordered_json ToJson() const` (fields in
// declaration order); a result T provides `static T FromJson(const nlohmann::json&)`,
// which throws on a field of the wrong kind.
#include <cstdint>
#include <functional>
#include <memory>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Json.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/WebRequest.h"
#include "sdk/Network/NetworkTask.h"

namespace ZorvanNetwork {

// The member name is the HTTP method.
enum class RequestType { GET = 0, POST = 1, PATCH = 2, PUT = 3 };
const char* ToString(RequestType t);

// Read from answer bodies.
enum class HTTPStatus { OK = 200, Unauthorized = 401, NotFound = 404 };

using engine::Texture2D;

// The bytes of a downloaded asset bundle and the file they were kept in.
struct AssetBundle {
    std::string file;
    std::string bytes;
};

// How one finished request ended, for the typed reader.
struct RawAnswer {
    bool ok = false;  // a status below 300
    long status = 0;
    std::string body;
};

class NetworkManager {
public:
    // The base address; the services file's "backend_host" (or --backend-host).
    static std::string host;
    // Time-outs of every backend call, in seconds of the engine's real-time clock.
    static inline int connectTimeoutSeconds = 10;
    static inline int timeoutSeconds = 30;
    static constexpr size_t kMaxDownloadBytes = 16u << 20;
    static constexpr int kMaxImageSide = 8192;

    // A request not yet sent: the method of type, the JSON body of data when given,
    // both headers.
    static std::unique_ptr<engine::WebRequest> CreateRequest(const std::string& path, RequestType type,
                                                             const std::optional<std::string>& data);
    // POST with the JSON body and only the "Content-Type" header.
    static std::unique_ptr<engine::WebRequest> CreatePostRequest(const std::string& path, const std::string& payload);

    template <typename T>
    static Task<T> SendRequest(const std::string& endpoint, RequestType type, std::optional<std::string> payload);
    template <typename T>
    static Task<T> Get(const std::string& endpoint) {
        return SendRequest<T>(endpoint, RequestType::GET, std::nullopt);
    }
    template <typename T>
    static Task<T> Post(const std::string& endpoint) {
        return SendRequest<T>(endpoint, RequestType::POST, std::nullopt);
    }
    template <typename T, typename P>
    static Task<T> Post(const std::string& endpoint, const P& payload) {
        return SendRequest<T>(endpoint, RequestType::POST, Body(payload));
    }
    template <typename T, typename P>
    static Task<T> Patch(const std::string& endpoint, const P& payload) {
        return SendRequest<T>(endpoint, RequestType::PATCH, Body(payload));
    }
    template <typename T, typename P>
    static Task<T> Put(const std::string& endpoint, const P& payload) {
        return SendRequest<T>(endpoint, RequestType::PUT, Body(payload));
    }

    // A PNG or JPEG from a full address (not under host), at most 8192 x 8192.
    static Task<Texture2D> DownloadImage(const std::string& MediaUrl);
    // host + "assetbundles/" + path, always from the network. The path must be
    // relative, without "..", backslashes or control characters.
    static Task<AssetBundle> DownloadAssetBundle(const std::string& path);

    // Where downloads are kept (<data dir>/downloads); empty: nowhere, in memory only.
    static std::filesystem::path downloadFolder;

    // Calls in flight (tests).
    static size_t InFlight();
    // Ends every transfer in flight at once (at exit); their tasks stay pending.
    static void AbortAll();
    // The start-up state: no host, the built-in time-outs, nothing in flight.
    static void Reset();

    // The compact JSON text of a payload.
    template <typename P>
    static std::string Body(const P& payload) {
        return payload.ToJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }
    // A success answer read as T: nothing for an empty or "null" body; throws
    // (with why) when it is not JSON for T.
    template <typename T>
    static std::optional<T> ReadAnswer(const std::string& body);

    // Starts the request (or fails it on a later frame); done gets the answer on the
    // main thread. Internal to the templates.
    // `endpoint` names the call in lines ("Get <endpoint>: ...").
    // A backend call (under host) fails without a host.
    static void Start(std::unique_ptr<engine::WebRequest> request, const std::string& label, const std::string& getEndpoint,
                      bool backend, std::function<void(const RawAnswer&)> done);
    // Where downloads land: <data dir>/downloads/<kind>/<hex of a 128-bit hash of url>.
    static std::string DownloadPath(const std::string& kind, const std::string& url);
    // Empty when the text may go into a URL or header, else why not.
    static std::string CheckText(const std::string& text);
};

// ---- reading answers ----

template <typename T>
struct AnswerReader {
    static T Read(const nlohmann::json& j) { return T::FromJson(j); }
};
template <>
struct AnswerReader<HTTPStatus> {
    static HTTPStatus Read(const nlohmann::json& j);
};

template <typename T>
std::optional<T> NetworkManager::ReadAnswer(const std::string& body) {
    const auto first = body.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::nullopt;
    engine::JsonParse parsed = engine::ParseJson(body);
    if (!parsed.ok()) throw std::runtime_error("the answer is not JSON: " + parsed.error);
    if (parsed.value.is_null()) return std::nullopt;
    return AnswerReader<T>::Read(parsed.value);
}

// The default of T after a failed call: nothing, or 0 for a status.
template <typename T>
std::optional<T> FailedDefault() {
    if constexpr (std::is_same_v<T, HTTPStatus>)
        return static_cast<HTTPStatus>(0);
    else
        return std::nullopt;
}

template <typename T>
Task<T> NetworkManager::SendRequest(const std::string& endpoint, RequestType type, std::optional<std::string> payload) {
    Task<T> task;
    const std::string label = std::string(ToString(type)) + " " + (CheckText(endpoint).empty() ? endpoint : "(refused endpoint)");
    Start(CreateRequest(host + endpoint, type, payload), label, type == RequestType::GET ? endpoint : std::string(), true,
          [task, label](const RawAnswer& a) {
        if (!a.ok) {
            task.Complete(FailedDefault<T>());
            return;
        }
        try {
            std::optional<T> value = ReadAnswer<T>(a.body);
            if constexpr (std::is_same_v<T, HTTPStatus>)
                if (!value) value = FailedDefault<T>();
            task.Complete(std::move(value));
        } catch (const std::exception& e) {
            task.Fault(label + ": " + e.what());
        }
    });
    return task;
}

}  // namespace ZorvanNetwork
