// Whole-process start-up: spawn the desktop binary for one headless frame and
// wait for it to exit. The time covers exec, SDL and font set-up, the scene, one
// drawn frame and a clean shutdown.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>

extern char** environ;

namespace {

void BM_HeadlessOneFrame(benchmark::State& state) {
    const std::string bin = std::string(CURBSIDE_BIN_DIR) + "/curbside";
    char* argv[] = {const_cast<char*>(bin.c_str()), const_cast<char*>("--headless"), const_cast<char*>("--frames"),
                    const_cast<char*>("1"), nullptr};
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, bin.c_str(), &io, nullptr, argv, environ) != 0) {
            state.SkipWithError("cannot start the curbside binary");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("curbside did not exit cleanly");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&io);
}
BENCHMARK(BM_HeadlessOneFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
