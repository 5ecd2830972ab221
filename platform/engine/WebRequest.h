#pragma once
// One HTTP request on libcurl. The transfer runs on a worker thread (curl's multi
// interface, woken at once by Abort); the completion is posted to the main thread
// with Engine::Post and runs at the start of a later frame, never inside Send.
//
// Rules:
// - TLS peer and host checks stay on; there is no switch to turn them off.
// - Only https, or plain http to a loopback address (local test servers). Redirects
//   are followed only to https, at most 5, unless a request follows none.
// - Certificates are checked against the CA file of the request, else the default
//   one, else the system store. An attached certificate handler adds a check on
//   top (it never replaces one).
// - The time-out runs on the engine's real-time clock (a stepped clock in tests);
//   libcurl's own limit of the same length is the backstop for a stalled engine.
// - A request must not outlive the engine it was sent on. Its destructor aborts the
//   transfer and returns at once; the woken worker winds down on its own.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"

namespace engine {

enum class WebRequestResult {
    InProgress,
    Success,
    ConnectionError,
    ProtocolError,        // the server answered with a status of 400 or above
    DataProcessingError,  // the answer arrived but could not be taken (encoding, size)
};
const char* ToString(WebRequestResult r);

// A check of the server's leaf certificate (its DER bytes) on top of the chain and
// host-name checks, run on the transfer's worker thread during the connection:
// false fails the request as a connection error.
class CertificateHandler {
public:
    virtual ~CertificateHandler() = default;
    virtual void Dispose() {}
    virtual bool ValidateCertificate(const std::vector<unsigned char>& certificateData) = 0;
};

class WebRequest {
public:
    WebRequest(std::string method, std::string url);
    static std::unique_ptr<WebRequest> Get(std::string url) {
        return std::make_unique<WebRequest>("GET", std::move(url));
    }
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // ---- set before Send ----
    void SetRequestHeader(const std::string& name, const std::string& value);
    std::string body;              // sent as is; empty sends none
    int timeoutMs = 0;             // 0: no limit
    int connectTimeoutMs = 0;      // libcurl's limit on connecting; 0: its default
    bool followRedirects = true;   // false: a 3xx answer is the result
    std::string caFile;            // empty: DefaultCaFile()
    std::shared_ptr<CertificateHandler> certificateHandler;
    bool keepBody = true;          // false: the answer's body is dropped as it arrives
    size_t maxBodyBytes = 8u << 20;  // a longer body is a data-processing error

    // Starts the transfer; onDone runs on the main thread once it has ended (not after Abort).
    void Send(std::function<void()> onDone = {});
    // Ends the transfer now: done, a connection error "Request aborted"; the completion never runs.
    void Abort();

    // ---- results, read on the main thread ----
    const std::string& method() const { return method_; }
    const std::string& url() const { return url_; }
    bool isDone() const { return result_ != WebRequestResult::InProgress; }
    WebRequestResult result() const { return result_; }
    const std::string& error() const { return error_; }
    long responseCode() const { return status_; }
    bool timedOut() const { return timedOut_; }
    // Body bytes arrived so far (read at any time on the main thread; rises while it runs).
    uint64_t bytesReceived() const;
    const std::string& text() const { return text_; }
    // The last answer's header of that name, in any letter case; none when absent.
    std::optional<std::string> GetResponseHeader(const std::string& name) const;
    const std::vector<std::pair<std::string, std::string>>& responseHeaders() const { return responseHeaders_; }

    // The CA file of requests that name none; empty: the system store.
    static void SetDefaultCaFile(std::string path);
    static const std::string& DefaultCaFile();

    // Empty when the URL may be requested, else why not.
    static std::string CheckUrl(const std::string& url);

private:
    struct Transfer;
    void Finish(WebRequestResult r, std::string error, bool timedOut);
    void Complete(Transfer& t);

    std::string method_, url_;
    std::vector<std::pair<std::string, std::string>> headers_;
    std::function<void()> onDone_;
    bool sent_ = false;

    WebRequestResult result_ = WebRequestResult::InProgress;
    std::string error_;
    long status_ = 0;
    bool timedOut_ = false;
    std::string text_;
    std::vector<std::pair<std::string, std::string>> responseHeaders_;

    DelayHandle timeout_;
    std::shared_ptr<Transfer> transfer_;
    std::shared_ptr<bool> alive_;  // the posted completion holds it weakly
};

}  // namespace engine
