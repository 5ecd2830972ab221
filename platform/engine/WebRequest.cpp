/*
 * Carries one HTTP request from Send on the main thread, through a libcurl transfer on a worker
 * thread, to a result that Finish records back on the main thread. Send copies the settings into a
 * shared Transfer, whose Run drives curl while its callbacks collect headers and body. The worker
 * then posts Complete, which turns curl's code and the HTTP status into one result. Time-out,
 * Abort and destruction call Wake first, so the worker either posted before it or posts nothing. A
 * completion already posted is dropped by the alive token or by isDone.
 */
#include "platform/engine/WebRequest.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <thread>

namespace engine {

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for bytes above 127. The size test comes first, since std::equal reads as
// many bytes from b as a has.
bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

std::string Trim(std::string s) {
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    // base() turns the reverse iterator into the position just after the last non-space character.
    // For a string of spaces only, the line above has already emptied it and this erases nothing.
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

// Both CheckUrl and Send come through here, so libcurl is set up before its first use, and
// call_once keeps requests on several threads from initialising it twice.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

const char* ToString(WebRequestResult r) {
    switch (r) {
        case WebRequestResult::InProgress: return "InProgress";
        case WebRequestResult::Success: return "Success";
        case WebRequestResult::ConnectionError: return "ConnectionError";
        case WebRequestResult::ProtocolError: return "ProtocolError";
        case WebRequestResult::DataProcessingError: return "DataProcessingError";
    }
    return "?";
}

// What the worker reads and writes. The main thread touches only `abort` and, under
// the lock, the multi handle to wake it; results are read after the worker posted.
struct WebRequest::Transfer {
    std::string url, method, body;
    std::vector<std::string> headerLines;
    long timeoutMs = 0;
    long connectTimeoutMs = 0;
    bool followRedirects = true;
    std::string caFile;
    std::shared_ptr<CertificateHandler> certificateHandler;
    CURL* easy = nullptr;
    // Set by OnPrereq so that Complete can tell a refused certificate from the other reasons a
    // transfer is cut off.
    bool certificateRejected = false;
    bool keepBody = true;
    size_t maxBodyBytes = 0;

    // Atomic because the loop in Run and OnBody read it without taking the lock.
    std::atomic<bool> abort{false};
    // Counts on the worker while bytesReceived reads it on the main thread, hence atomic. Dropped
    // body bytes count too.
    std::atomic<uint64_t> received{0};
    std::mutex lock;
    // Non-null only while Run has a live multi handle; the lock guards each change, so Wake never
    // signals a handle that has been freed.
    CURLM* multi = nullptr;
    std::thread worker;

    CURLcode code = CURLE_OK;
    long status = 0;
    std::string statusLine;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string text;
    bool bodyTooLong = false;
    // libcurl writes here during the transfer, so the buffer has to live as long as the easy
    // handle. It starts empty, and Complete falls back to curl's generic text when it still is.
    char errorBuffer[CURL_ERROR_SIZE] = {};

    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        std::string line = Trim(std::string(data, n));
        if (line.rfind("HTTP/", 0) == 0) {
            // A new answer (after a redirect or a 100 Continue): only the last one counts.
            t->statusLine = line;
            t->headers.clear();
        } else if (const size_t colon = line.find(':'); colon != std::string::npos && colon > 0) {
            t->headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
        }
        // Any other count than the one handed in would make libcurl fail the transfer.
        return n;
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        // Returning less than n stops the transfer with a write error, so an abort takes effect
        // even in the middle of a body.
        if (t->abort) return 0;
        t->received += n;
        if (!t->keepBody) return n;
        // Checked before appending, so text never grows past the limit. With a limit of 10 and 8
        // bytes held, a chunk of 2 still fits, while a chunk of 3 is refused whole and the 8 bytes
        // stay.
        if (t->text.size() + n > t->maxBodyBytes) {
            t->bodyTooLong = true;
            return 0;
        }
        t->text.append(data, n);
        return n;
    }

    // After the TLS handshake, before the request goes out: the attached handler
    // sees the leaf certificate. A connection without one (plain http) fails it.
    static int OnPrereq(void* user, char*, char*, int, int) {
        auto* t = static_cast<Transfer*>(user);
        std::vector<unsigned char> der;
        curl_tlssessioninfo* info = nullptr;
        if (curl_easy_getinfo(t->easy, CURLINFO_TLS_SSL_PTR, &info) == CURLE_OK && info &&
            info->backend == CURLSSLBACKEND_OPENSSL && info->internals) {
            // The get1 form hands over a reference of its own, which is why X509_free follows.
            if (X509* cert = SSL_get1_peer_certificate(static_cast<SSL*>(info->internals))) {
                // The first call only measures the encoding. The second one writes it and advances
                // the pointer it is given, so it gets a copy and not the vector's own pointer.
                const int n = i2d_X509(cert, nullptr);
                if (n > 0) {
                    der.resize(static_cast<size_t>(n));
                    unsigned char* out = der.data();
                    i2d_X509(cert, &out);
                }
                X509_free(cert);
            }
        }
        bool ok = false;
        // An exception must not unwind through libcurl's C frames, so a handler that throws counts
        // as a refusal.
        try {
            ok = !der.empty() && t->certificateHandler->ValidateCertificate(der);
        } catch (...) {
            ok = false;
        }
        if (ok) return CURL_PREREQFUNC_OK;
        t->certificateRejected = true;
        return CURL_PREREQFUNC_ABORT;
    }

    // The worker's whole job: set up the easy handle, drive it to its end or to an abort, keep the
    // outcome in the fields, then free the curl objects. It never touches the WebRequest.
    void Run() {
        easy = curl_easy_init();
        curl_slist* list = nullptr;
        for (const std::string& h : headerLines) list = curl_slist_append(list, h.c_str());
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        if (method == "GET") {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        } else if (method == "HEAD") {
            curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        } else {
            // CUSTOMREQUEST changes only the method word that is sent, not how libcurl handles the
            // transfer.
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
        }
        // A POST, PATCH or PUT without a body still says so (Content-Length: 0).
        if (!body.empty() || method == "POST" || method == "PATCH" || method == "PUT") {
            // The explicit size lets a body contain zero bytes, which libcurl would otherwise take
            // as its end. libcurl does not copy POSTFIELDS, so the bytes stay in this Transfer
            // until the transfer is over.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.c_str());
            // POSTFIELDS switches the handle to POST, so any other method has to be named again.
            if (method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
        }
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
        // Plain http is allowed here because CheckUrl has already limited it to loopback hosts;
        // the redirect setting below is narrower.
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, followRedirects ? 1L : 0L);
        if (!caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, caFile.c_str());
        if (connectTimeoutMs > 0) curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMs);
        if (certificateHandler) {
            curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &Transfer::OnPrereq);
            curl_easy_setopt(easy, CURLOPT_PREREQDATA, this);
        }
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        // Keeps libcurl from using signals for time-outs, which does not work well with several
        // threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        if (timeoutMs > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);

        CURLM* m = curl_multi_init();
        curl_multi_add_handle(m, easy);
        {
            // Published only once the handle is usable. A Wake that came earlier found null, but
            // it had set abort, which the loop below tests before its first step.
            std::lock_guard<std::mutex> g(lock);
            multi = m;
        }
        int running = 1;
        while (!abort) {
            if (curl_multi_perform(m, &running) != CURLM_OK || running == 0) break;
            // Sleeps until there is socket activity, a curl timer is due, Wake calls, or a second
            // has passed. A wakeup sent just before the poll is not lost: it makes the next poll
            // return at once.
            curl_multi_poll(m, nullptr, 0, 1000, nullptr);
        }
        code = CURLE_OK;
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(m, &left))
            if (msg->msg == CURLMSG_DONE) code = msg->data.result;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        {
            // Cleared before the handle is destroyed, so a Wake from here on only sets abort.
            std::lock_guard<std::mutex> g(lock);
            multi = nullptr;
        }
        // The easy handle leaves the multi handle before either is cleaned up. The header list
        // goes last because libcurl uses it without copying it.
        curl_multi_remove_handle(m, easy);
        curl_multi_cleanup(m);
        curl_easy_cleanup(easy);
        easy = nullptr;
        curl_slist_free_all(list);
    }

    // Under the lock, so that once it returns the worker posts nothing more.
    void Wake() {
        std::lock_guard<std::mutex> g(lock);
        abort = true;
        if (multi) curl_multi_wakeup(multi);
    }
};

WebRequest::WebRequest(std::string method, std::string url)
    : method_(std::move(method)), url_(std::move(url)), alive_(std::make_shared<bool>(true)) {}

WebRequest::~WebRequest() {
    timeout_.Cancel();
    alive_.reset();
    if (transfer_) {
        // Woken, the worker ends by itself and touches nothing but its transfer: never
        // wait for it (libcurl may still sit in a name lookup).
        transfer_->Wake();
        if (transfer_->worker.joinable()) transfer_->worker.detach();
    }
}

// A repeated name replaces the value and keeps the first spelling: "Accept" and then "accept" send
// one "Accept" line with the second value.
void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    for (auto& h : headers_)
        if (EqualsIgnoreCase(h.first, name)) {
            h.second = value;
            return;
        }
    headers_.emplace_back(name, value);
}

// When the answer repeats a header, the first one is returned; responseHeaders() has them all.
std::optional<std::string> WebRequest::GetResponseHeader(const std::string& name) const {
    for (const auto& h : responseHeaders_)
        if (EqualsIgnoreCase(h.first, name)) return h.second;
    return std::nullopt;
}

namespace {
std::string& DefaultCa() {
    static std::string path;
    return path;
}
}  // namespace

// Send copies the path into its transfer, so a change reaches only requests sent afterwards.
void WebRequest::SetDefaultCaFile(std::string path) { DefaultCa() = std::move(path); }
const std::string& WebRequest::DefaultCaFile() { return DefaultCa(); }

std::string WebRequest::CheckUrl(const std::string& url) {
    if (url.empty()) return "no URL";
    GlobalInit();
    CURLU* u = curl_url();
    std::string why;
    // Without flags the parser wants a scheme, so "example.com/a" is refused here instead of being
    // completed by a guess.
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        why = "not a URL";
    } else {
        char* scheme = nullptr;
        char* host = nullptr;
        curl_url_get(u, CURLUPART_SCHEME, &scheme, 0);
        curl_url_get(u, CURLUPART_HOST, &host, 0);
        const std::string s = scheme ? scheme : "";
        const std::string h = host ? host : "";
        // Compares the whole parsed host, so "localhost.example.com" does not pass as loopback.
        // The IPv6 form keeps its brackets, as libcurl returns it.
        const bool loopback = h == "127.0.0.1" || h == "localhost" || h == "[::1]";
        if (h.empty())
            why = "no host";
        else if (!(s == "https" || (s == "http" && loopback)))
            why = "only https, or http to a loopback address";
        curl_free(scheme);
        curl_free(host);
    }
    curl_url_cleanup(u);
    return why;
}

// Works once per request; further calls return without touching the stored callback. The settings
// are copied, so changing the public fields afterwards does not reach the running transfer.
void WebRequest::Send(std::function<void()> onDone) {
    if (sent_) return;
    sent_ = true;
    onDone_ = std::move(onDone);
    Engine& engine = Engine::Get();
    std::weak_ptr<bool> alive = alive_;

    // A refused URL still answers on a later frame, like any other failure.
    if (std::string why = CheckUrl(url_); !why.empty()) {
        engine.Post([this, alive, why] {
            if (alive.lock() && !isDone()) Finish(WebRequestResult::ConnectionError, "unsupported URL: " + why, false);
        });
        return;
    }
    GlobalInit();
    auto t = std::make_shared<Transfer>();
    t->url = url_;
    t->method = method_;
    t->body = body;
    for (const auto& [name, value] : headers_) t->headerLines.push_back(name + ": " + value);
    t->timeoutMs = timeoutMs;
    t->connectTimeoutMs = connectTimeoutMs;
    t->followRedirects = followRedirects;
    t->caFile = caFile.empty() ? DefaultCaFile() : caFile;
    t->certificateHandler = certificateHandler;
    t->keepBody = keepBody;
    t->maxBodyBytes = maxBodyBytes;
    transfer_ = t;
    // A limit of 1500 ms becomes a delay of 1.5 seconds. The callback uses this without the alive
    // token, relying on Finish and the destructor to cancel the delay.
    if (timeoutMs > 0)
        timeout_ = engine.Delay(
            timeoutMs / 1000.0,
            [this] {
                if (isDone()) return;
                // Silences the worker before the result is set. A completion it had already posted
                // finds isDone and does nothing.
                transfer_->Wake();
                Finish(WebRequestResult::ConnectionError, "Request timeout", true);
            },
            /*unscaled=*/true);
    Engine* target = &engine;
    // The thread holds its own reference to the transfer, which therefore outlives a destroyed
    // request. The captured this is used only in the posted step, after the token has shown that
    // the request still exists.
    t->worker = std::thread([t, target, alive, this] {
        t->Run();
        // Held across both the test and the Post, so a Wake cannot slip in between them.
        std::lock_guard<std::mutex> g(t->lock);
        if (t->abort) return;
        target->Post([t, alive, this] {
            if (alive.lock() && !isDone()) Complete(*t);
        });
    });
}

// Status, headers and text are stored before the outcome is chosen, because Finish runs the
// callback, which may read them. They are kept for failures too, so the body of a 404 stays
// readable.
void WebRequest::Complete(Transfer& t) {
    status_ = t.status;
    responseHeaders_ = std::move(t.headers);
    text_ = std::move(t.text);
    // Tested ahead of the general code because OnBody's refusal reaches curl as a plain write
    // error, which would otherwise be reported as a connection error. The rejected certificate
    // below comes early for the same reason.
    if (t.bodyTooLong) {
        Finish(WebRequestResult::DataProcessingError,
               "the answer is longer than " + std::to_string(maxBodyBytes) + " bytes", false);
    } else if (t.code == CURLE_BAD_CONTENT_ENCODING) {
        Finish(WebRequestResult::DataProcessingError, curl_easy_strerror(t.code), false);
    } else if (t.certificateRejected) {
        Finish(WebRequestResult::ConnectionError, "the certificate handler rejected the server's certificate", false);
    } else if (t.code == CURLE_OPERATION_TIMEDOUT) {
        Finish(WebRequestResult::ConnectionError, "Request timeout", true);
    } else if (t.code != CURLE_OK) {
        Finish(WebRequestResult::ConnectionError, t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(t.code), false);
    } else if (status_ >= 400) {
        // The message is the server's own status line, such as "HTTP/1.1 404 Not Found", or "HTTP
        // 404" when none was stored.
        Finish(WebRequestResult::ProtocolError, t.statusLine.empty() ? "HTTP " + std::to_string(status_) : t.statusLine,
               false);
    } else {
        Finish(WebRequestResult::Success, {}, false);
    }
}

uint64_t WebRequest::bytesReceived() const { return transfer_ ? transfer_->received.load() : 0; }

void WebRequest::Abort() {
    if (isDone()) return;
    // Dropped before Finish, which would otherwise call it.
    onDone_ = nullptr;
    if (transfer_) transfer_->Wake();
    Finish(WebRequestResult::ConnectionError, "Request aborted", false);
}

// Each way a request ends comes through here. The result fields are set before the callback runs,
// so it sees a finished request.
void WebRequest::Finish(WebRequestResult r, std::string error, bool timedOut) {
    timeout_.Cancel();
    result_ = r;
    error_ = std::move(error);
    timedOut_ = timedOut;
    // Moved into a local first, so the callback cannot run twice, and no member is touched once it
    // has been called.
    if (auto done = std::move(onDone_)) {
        onDone_ = nullptr;
        done();
    }
}

}  // namespace engine
