#pragma once
// A cpp-httplib server on 127.0.0.1 for the web tests: a free port, its own thread,
// a count of the requests it saw, and a held route that answers only when released
// (or when the server stops), so a test can keep a reply from ever arriving in time.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "platform/engine/Engine.h"

namespace webtest {

class LocalServer {
public:
    LocalServer() {
        server.Get("/held", [this](const httplib::Request&, httplib::Response& res) {
            ++heldEntered;
            std::unique_lock<std::mutex> g(m_);
            cv_.wait(g, [this] { return released_; });
            ++heldAnswered;
            res.set_header("Date", "Sun, 06 Nov 1994 08:49:37 GMT");
            res.set_content("late", "text/plain");
        });
        server.set_logger([this](const httplib::Request&, const httplib::Response&) { ++requests; });
    }
    // After the routes are added: bound and listening on return.
    void Start() {
        port = server.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server.listen_after_bind(); });
        // stop() before the loop runs would be lost and the join would hang.
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalServer() {
        Release();
        server.stop();
        if (thread_.joinable()) thread_.join();
    }
    void Release() {
        {
            std::lock_guard<std::mutex> g(m_);
            released_ = true;
        }
        cv_.notify_all();
    }
    std::string Url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port) + path; }
    // Counted when the server has answered (the logger runs after the handler).
    std::atomic<int> requests{0};
    std::atomic<int> heldEntered{0};
    std::atomic<int> heldAnswered{0};
    httplib::Server server;
    int port = 0;

private:
    std::thread thread_;
    std::mutex m_;
    std::condition_variable cv_;
    bool released_ = false;
};

// A loopback port that nothing listens on: bound, then closed.
inline int ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

// Steps frames of no game time until done() holds, letting the local transfer run;
// false after about 5 s of real time.
template <typename Done>
bool PumpUntil(engine::Engine& e, Done done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        e.StepFrames(1, 0.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace webtest
