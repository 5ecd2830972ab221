// curbside-serve DIR: serves the files under DIR on 127.0.0.1 (a free port, printed
// as the first line) until stopped, for whole-program checks of the SDK check and
// the other web clients.
#include <httplib.h>

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 2 || !std::filesystem::is_directory(argv[1])) {
        std::fprintf(stderr, "usage: curbside-serve DIR\n");
        return 2;
    }
    httplib::Server server;
    if (!server.set_mount_point("/", argv[1])) {
        std::fprintf(stderr, "curbside-serve: cannot serve %s\n", argv[1]);
        return 1;
    }
    const int port = server.bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        std::fprintf(stderr, "curbside-serve: no port on 127.0.0.1\n");
        return 1;
    }
    std::printf("%d\n", port);
    std::fflush(stdout);
    return server.listen_after_bind() ? 0 : 1;
}
