/*
 * Sends requests to a local server and checks how WebRequest reports success, each kind of
 * failure, timeout, abort and destruction. A request finishes while engine frames are stepped, so
 * the tests pump the engine until isDone and count callbacks in completions. Tests on the held
 * route wait until the server is inside the handler, end the request early, then release the
 * handler and step further to show that the late reply has no effect. The last test uses its own
 * TLS server with a throwaway certificate.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/engine/Engine.h"
#include "platform/engine/WebRequest.h"
#include "tests/web/LocalServer.h"

using engine::WebRequest;
using engine::WebRequestResult;

namespace {

class WebRequestTest : public ::testing::Test {
protected:
    webtest::LocalServer server;
    engine::Engine engine{std::make_unique<engine::FakeClock>()};
    int completions = 0;

    void SetUp() override {
        engine.StepFrames(1);
        server.server.Get("/", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("Date", "Sun, 06 Nov 1994 08:49:37 GMT");
            res.set_header("X-Echo", req.get_header_value("X-Token"));
            res.set_content("hello", "text/plain");
        });
        server.server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.method + " " + req.get_header_value("Content-Type") + " " + req.body, "text/plain");
        });
        server.server.Patch("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.method + " " + req.body, "text/plain");
        });
        server.server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no", "text/plain");
        });
        // The address is built when the request arrives, because the server has not been started
        // yet when this route is registered.
        server.server.Get("/to-http", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(server.Url("/"));
        });
        server.Start();
    }

    // Takes the request over and hands it back when finished. Moving the unique_ptr does not move
    // the request itself, so one that is in flight stays at the same address.
    std::unique_ptr<WebRequest> SendAndWait(std::unique_ptr<WebRequest> r) {
        r->Send([this] { ++completions; });
        EXPECT_FALSE(r->isDone()) << "the completion never comes inside Send";
        EXPECT_TRUE(webtest::PumpUntil(engine, [&] { return r->isDone(); }));
        return r;
    }
};

TEST_F(WebRequestTest, SuccessCarriesStatusBodyAndHeadersInAnyCase) {
    auto r = WebRequest::Get(server.Url("/"));
    // The server copies X-Token into X-Echo, so reading abc back proves that the request header
    // was really sent.
    r->SetRequestHeader("X-Token", "abc");
    r = SendAndWait(std::move(r));
    EXPECT_EQ(r->result(), WebRequestResult::Success);
    EXPECT_EQ(r->responseCode(), 200);
    EXPECT_EQ(r->text(), "hello");
    EXPECT_EQ(r->error(), "");
    EXPECT_EQ(r->GetResponseHeader("date"), "Sun, 06 Nov 1994 08:49:37 GMT");
    EXPECT_EQ(r->GetResponseHeader("DATE"), "Sun, 06 Nov 1994 08:49:37 GMT");
    EXPECT_EQ(r->GetResponseHeader("x-echo"), "abc");
    EXPECT_EQ(r->GetResponseHeader("X-Absent"), std::nullopt);
    EXPECT_EQ(completions, 1);
}

TEST_F(WebRequestTest, MethodsSendTheirRawBodyAndHeaders) {
    auto post = std::make_unique<WebRequest>("POST", server.Url("/echo"));
    post->body = R"({"a":1})";
    post->SetRequestHeader("Content-Type", "application/json");
    post = SendAndWait(std::move(post));
    EXPECT_EQ(post->text(), R"(POST application/json {"a":1})");

    auto patch = std::make_unique<WebRequest>("PATCH", server.Url("/echo"));
    patch->body = "x=2";
    patch = SendAndWait(std::move(patch));
    EXPECT_EQ(patch->text(), "PATCH x=2");
}

TEST_F(WebRequestTest, BodyCanBeDroppedOrCapped) {
    auto dropped = WebRequest::Get(server.Url("/"));
    // Dropping the body is not a failure: the result is still Success and the headers are kept, as
    // a caller that wants only the Date header needs.
    dropped->keepBody = false;
    dropped = SendAndWait(std::move(dropped));
    EXPECT_EQ(dropped->result(), WebRequestResult::Success);
    EXPECT_EQ(dropped->text(), "");
    EXPECT_TRUE(dropped->GetResponseHeader("Date"));

    auto capped = WebRequest::Get(server.Url("/"));
    // The reply hello has 5 bytes, so a cap of 3 turns an otherwise good 200 answer into
    // DataProcessingError.
    capped->maxBodyBytes = 3;
    capped = SendAndWait(std::move(capped));
    EXPECT_EQ(capped->result(), WebRequestResult::DataProcessingError);
    EXPECT_NE(capped->error().find("longer than 3 bytes"), std::string::npos) << capped->error();
}

TEST_F(WebRequestTest, FailuresByKind) {
    struct Case {
        std::string url;
        WebRequestResult result;
        long status;
        std::string errorPart;
    };
    // A status of 0 means that no HTTP answer came. The refused redirect keeps its 302 although it
    // counts as a connection error, and its empty errorPart matches any message, so only the check
    // for a non-empty error applies there.
    const Case cases[] = {
        {server.Url("/missing"), WebRequestResult::ProtocolError, 404, "404 Not Found"},
        {"http://127.0.0.1:" + std::to_string(webtest::ClosedPort()) + "/", WebRequestResult::ConnectionError, 0,
         "connect"},
        // A redirect may lead only to https.
        {server.Url("/to-http"), WebRequestResult::ConnectionError, 302, ""},
        // Plain http is for loopback test servers only; other schemes never go out.
        {"http://example.com/", WebRequestResult::ConnectionError, 0, "unsupported URL"},
        {"ftp://127.0.0.1/", WebRequestResult::ConnectionError, 0, "unsupported URL"},
        {"", WebRequestResult::ConnectionError, 0, "unsupported URL: no URL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto r = SendAndWait(WebRequest::Get(c.url));
        EXPECT_EQ(r->result(), c.result);
        EXPECT_EQ(r->responseCode(), c.status);
        EXPECT_FALSE(r->error().empty());
        EXPECT_NE(r->error().find(c.errorPart), std::string::npos) << r->error();
        EXPECT_FALSE(r->timedOut());
    }
    // Each of the six requests calls back exactly once, including those whose URL is refused
    // before anything is sent.
    EXPECT_EQ(completions, static_cast<int>(std::size(cases)));
}

TEST_F(WebRequestTest, CheckUrlTakesHttpsAndLoopbackHttpOnly) {
    // CheckUrl returns an empty string for a URL it accepts and a message otherwise. Private
    // network addresses do not count as loopback, and a URL without a scheme or without a host is
    // refused.
    EXPECT_EQ(WebRequest::CheckUrl("https://example.com/"), "");
    EXPECT_EQ(WebRequest::CheckUrl("http://127.0.0.1:8080/"), "");
    EXPECT_EQ(WebRequest::CheckUrl("http://localhost/"), "");
    EXPECT_EQ(WebRequest::CheckUrl("http://[::1]:9/"), "");
    EXPECT_NE(WebRequest::CheckUrl("http://10.0.0.1/"), "");
    EXPECT_NE(WebRequest::CheckUrl("file:///etc/passwd"), "");
    EXPECT_NE(WebRequest::CheckUrl("example.com"), "");
    EXPECT_NE(WebRequest::CheckUrl("https://"), "");
}

TEST_F(WebRequestTest, AbortEndsAtOnceAndTheLateReplyIsDropped) {
    auto r = WebRequest::Get(server.Url("/held"));
    r->Send([this] { ++completions; });
    ASSERT_TRUE(webtest::PumpUntil(engine, [&] { return server.heldEntered.load() == 1; }));
    // Abort sets the result before it returns and does not run the callback, unlike a timeout. A
    // caller that aborts must do its own follow-up work.
    r->Abort();
    EXPECT_TRUE(r->isDone());
    EXPECT_EQ(r->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(r->error(), "Request aborted");
    server.Release();
    EXPECT_TRUE(webtest::PumpUntil(engine, [&] { return server.heldAnswered.load() == 1; }));
    engine.StepFrames(20, 0.0);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(r->result(), WebRequestResult::ConnectionError);
}

TEST_F(WebRequestTest, TimeOutRunsOnTheEngineClock) {
    auto r = WebRequest::Get(server.Url("/held"));
    r->timeoutMs = 5000;
    r->Send([this] { ++completions; });
    ASSERT_TRUE(webtest::PumpUntil(engine, [&] { return server.heldEntered.load() == 1; }));
    // 4.9 s is just under the 5000 ms limit, and 0.2 s more reaches 5.1 s. The timeout runs the
    // callback, and the count must still be 1 after the late reply.
    engine.StepSeconds(4.9, 0.1);
    EXPECT_FALSE(r->isDone());
    engine.StepSeconds(0.2, 0.1);
    ASSERT_TRUE(r->isDone());
    EXPECT_EQ(r->result(), WebRequestResult::ConnectionError);
    EXPECT_TRUE(r->timedOut());
    EXPECT_EQ(r->error(), "Request timeout");
    EXPECT_EQ(completions, 1);
    server.Release();
    EXPECT_TRUE(webtest::PumpUntil(engine, [&] { return server.heldAnswered.load() == 1; }));
    engine.StepFrames(20, 0.0);
    EXPECT_EQ(completions, 1);
}

TEST_F(WebRequestTest, DestroyingARequestInFlightDoesNotWait) {
    auto r = WebRequest::Get(server.Url("/held"));
    r->Send([this] { ++completions; });
    ASSERT_TRUE(webtest::PumpUntil(engine, [&] { return server.heldEntered.load() == 1; }));
    // Measured in real time: the handler stays blocked until Release, so a destructor that waited
    // for the reply would overrun the 500 ms.
    const auto start = std::chrono::steady_clock::now();
    r.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    server.Release();
    EXPECT_TRUE(webtest::PumpUntil(engine, [&] { return server.heldAnswered.load() == 1; }));
    // The callback captures the fixture and not the request, so if a late completion did run it
    // would show up in the count.
    engine.StepFrames(20, 0.0);
    EXPECT_EQ(completions, 0);
}

}  // namespace

namespace {

// A certificate made here, trusted by nobody: the request must refuse it.
TEST(WebRequestTls, AnUntrustedCertificateIsAConnectionError) {
    // The process id in the name keeps test runs at the same time from overwriting each other's
    // key and certificate.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("curbside-tls-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string cert = (dir / "cert.pem").string(), key = (dir / "key.pem").string();
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext "
                             "subjectAltName=IP:127.0.0.1 -keyout " + key + " -out " + cert + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0);
    httplib::SSLServer tls(cert.c_str(), key.c_str());
    ASSERT_TRUE(tls.is_valid());
    // Atomic because the handler adds to it on a server thread while the test reads it here.
    std::atomic<int> answered{0};
    tls.Get("/", [&](const httplib::Request&, httplib::Response& res) {
        ++answered;
        res.set_content("secret", "text/plain");
    });
    // Binding before the thread starts makes the port known for the URL, and a connection made
    // before the accept loop runs can wait in the socket's queue.
    const int port = tls.bind_to_any_port("127.0.0.1");
    std::thread serve([&] { tls.listen_after_bind(); });

    engine::Engine engine{std::make_unique<engine::FakeClock>()};
    engine.StepFrames(1);
    auto r = WebRequest::Get("https://127.0.0.1:" + std::to_string(port) + "/");
    r->Send();
    EXPECT_TRUE(webtest::PumpUntil(engine, [&] { return r->isDone(); }));
    EXPECT_EQ(r->result(), WebRequestResult::ConnectionError);
    EXPECT_NE(r->error().find("certificate"), std::string::npos) << r->error();
    EXPECT_EQ(r->text(), "");
    // The handshake fails before an HTTP request is sent, so the handler must not have run; an
    // empty body alone would not prove that.
    EXPECT_EQ(answered.load(), 0);

    // listen_after_bind blocks its thread until stop is called, so joining first would hang. The
    // files are removed once the server has ended.
    tls.stop();
    serve.join();
    std::filesystem::remove_all(dir);
}

}  // namespace
