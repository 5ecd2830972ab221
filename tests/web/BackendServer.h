/*
 * Keeps a copy of each request its handler receives and answers from a table keyed by path, with
 * helpers for serving over TLS. The handler runs on the server's threads while the test scripts
 * answers and reads requests from its own, so the table and the list share one mutex.
 * TestCertificate supplies the server's key and certificate and a PEM file for the client to
 * trust. Serving runs a server until the scope ends, so it must be declared after the server and
 * the recorder it uses.
 */
#pragma once
// A backend stand-in for the client's tests: every request's method, path, headers
// and body are recorded; answers are scripted per path. Plain http on 127.0.0.1, or
// TLS with a certificate made here in memory (subject alt name 127.0.0.1).
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "tests/web/LocalServer.h"

namespace webtest {

struct Seen {
    std::string method, path, body;
    std::multimap<std::string, std::string> headers;
    // Names compare case-sensitively here, unlike in cpp-httplib's own header map, so ask with the
    // spelling the client sends.
    bool Has(const std::string& h) const { return headers.count(h) > 0; }
    std::string Header(const std::string& h) const {
        auto it = headers.find(h);
        return it == headers.end() ? "" : it->second;
    }
};

struct Answer {
    int status = 200;
    std::string body;
    std::string location;  // a redirect target
};

// Records and answers for any server type of cpp-httplib.
class Recorder {
public:
    template <typename Server>
    void Attach(Server& s) {
        auto handler = [this](const httplib::Request& req, httplib::Response& res) {
            webtest::Answer a;
            {
                std::lock_guard<std::mutex> g(m_);
                Seen seen{req.method, req.path, req.body, {}};
                for (const auto& [k, v] : req.headers) seen.headers.emplace(k, v);
                seen_.push_back(std::move(seen));
                // A path without a script keeps the default Answer: 200 with an empty body.
                auto it = answers_.find(req.path);
                if (it != answers_.end()) a = it->second;
            }
            res.status = a.status;
            if (!a.location.empty()) res.set_header("Location", a.location);
            res.set_content(a.body, "application/json");
        };
        // The pattern takes every path, but cpp-httplib tries routes in the order they were added:
        // one added before Attach(), such as /held in LocalServer, keeps its requests and they are
        // not recorded.
        const std::string any = R"(/.*)";
        s.Get(any, handler);
        s.Post(any, handler);
        s.Patch(any, handler);
        s.Put(any, handler);
    }
    void Reply(const std::string& path, webtest::Answer a) {
        std::lock_guard<std::mutex> g(m_);
        answers_[path] = std::move(a);
    }
    std::vector<Seen> Requests() {
        std::lock_guard<std::mutex> g(m_);
        return seen_;
    }

private:
    std::mutex m_;
    std::vector<Seen> seen_;
    std::map<std::string, webtest::Answer> answers_;
};

// A 2048-bit RSA key and a self-signed certificate for 127.0.0.1, also written as
// PEM for the client's CA setting.
struct TestCertificate {
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    std::string caFile;

    explicit TestCertificate(const std::string& name) {
        key = EVP_RSA_gen(2048);
        cert = X509_new();
        // The field counts from zero, so 2 means version 3, which extensions require.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
        X509_set_pubkey(cert, key);
        X509_NAME* subject = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                                   0);
        X509_set_issuer_name(cert, subject);
        // Both extensions go in before X509_sign(), whose signature covers them. The client
        // connects by address, so the name check needs the IP entry; CA:TRUE lets the certificate
        // act as its own trust root.
        Extend(NID_subject_alt_name, "IP:127.0.0.1");
        Extend(NID_basic_constraints, "critical,CA:TRUE");
        X509_sign(cert, key, EVP_sha256());
        caFile = (std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()) + ".pem")).string();
        FILE* f = std::fopen(caFile.c_str(), "w");
        PEM_write_X509(f, cert);
        std::fclose(f);
    }
    ~TestCertificate() {
        X509_free(cert);
        EVP_PKEY_free(key);
        std::filesystem::remove(caFile);
    }
    std::vector<unsigned char> Der() const {
        std::vector<unsigned char> out(static_cast<size_t>(i2d_X509(cert, nullptr)));
        // i2d_X509 advances the pointer it is given, so it gets a copy and the vector keeps its
        // start.
        unsigned char* p = out.data();
        i2d_X509(cert, &p);
        return out;
    }

private:
    void Extend(int nid, const char* value) {
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }
};

// Runs a server on its own thread for the scope.
template <typename Server>
class Serving {
public:
    explicit Serving(Server& s) : s_(s) {
        port = s_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { s_.listen_after_bind(); });
        while (!s_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Serving() {
        // stop() makes listen_after_bind() return; without it the join would wait forever.
        s_.stop();
        thread_.join();
    }
    int port = 0;

private:
    Server& s_;
    std::thread thread_;
};

}  // namespace webtest
