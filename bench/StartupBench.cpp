// The game's start as a player meets it on a second start: a fresh process, the content in the
// cache, up to the start notice. Runs the real game binary headless; the time is wall time
// from spawning it to its exit right after the notice shows, the memory its peak resident set.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Outcome {
    bool ok = false;
    long peakKilobytes = 0;
};

Outcome RunGame(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    Outcome out;
    if (spawned != 0) return out;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return out;
    out.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    out.peakKilobytes = usage.ru_maxrss;
    return out;
}

void BM_StartToNoticeWarmCache(benchmark::State& state) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("tanxun-startup-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path script = dir / "notice.txt";
    std::ofstream(script) << "wait-log \"GameManager: start notice shown\" 30\nquit\n";
    const std::vector<std::string> args = {
        TANXUN_GAME_BINARY,       "--headless", "--save-dir",   (dir / "save").string(), "--cache-dir",
        (dir / "cache").string(), "--script",   script.string()};
    // The first start fills the cache.
    if (!RunGame(args).ok) {
        state.SkipWithError("the game did not reach the start notice");
        std::filesystem::remove_all(dir);
        return;
    }
    long peak = 0;
    for (auto _ : state) {
        const Outcome outcome = RunGame(args);
        if (!outcome.ok) {
            state.SkipWithError("the game did not reach the start notice");
            break;
        }
        peak = std::max(peak, outcome.peakKilobytes);
    }
    state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartToNoticeWarmCache)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
