// The whole game's costs against a phone's frame budget of 16.7 ms.
//
// StartToWelcome: the program started as a process until the welcome screen
// has been drawn once (--headless --exit-after-welcome), wall clock.
// StartToWelcomeThreads: from starting the process to its first drawn
// welcome frame (its "welcome" trace line, read from a pipe), with the
// pictures decoded on the game thread alone (--decode-threads 0) and on the
// default number of workers, alternately in one run; the ratio is workers /
// game thread alone (ratio_to_exit: the same to the end of the process), and
// ratio_to_floor the start with workers against its floor, measured in the
// same run: the process started and ended (--version) plus the welcome
// pictures decoded in this process on as many threads. In
// one process the allocator's warm memory would favour the game thread alone.
// MenuFrame / LevelFrame: one frame (update, then drawing with the software
// renderer) of each menu, and of every level while it is being played (a
// level that ends while measured is reported as an error, not measured).
// SummaryFrame / FadeFrame: the result summary over a level, and the 20
// frames of the fade from black that open a level.
// TextureMemory: bytes of the welcome set and of each stage set.
// PlaythroughFrames: every frame of a play-through of all 35 scenes, drawn
// (emberkin_playthrough --frames): median, 99th percentile and maximum, in ms
// and in full-window opaque copies timed in the same run.
// PlaythroughPeakMemory: peak resident memory of a process playing all thirty
// levels through the menus (emberkin_playthrough).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "GameSession.h"
#include "app/GameClass.h"
#include "assets/Assets.h"
#include "assets/EmbeddedMedia.h"
#include "assets/LibraryDescription.h"
#include "data/DataValue.h"
#include "data/SceneNames.h"
#include "engine/WorkerPool.h"
#include "framework/LevelScene.h"
#include "framework/SummaryClass.h"
#include "platform/sdl/SdlGraphicsService.h"

extern char** environ;

namespace {

using emberkin::DataValue;
using emberkin::GameClass;
using emberkin::bench::GameSession;
namespace scenes = emberkin::scenes;

// Runs a program to its end; its exit status and resource use.
bool runProcess(const std::vector<std::string>& argv, int* status, rusage* usage,
                const char* stdoutPath = "/dev/null") {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, stdoutPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, args[0], &files, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0) return false;
    return wait4(pid, status, 0, usage) == pid;
}

void BM_StartToWelcome(benchmark::State& state) {
    for (auto _ : state) {
        int status = 0;
        rusage usage{};
        if (!runProcess({EMBERKIN_BENCH_BINARY, "--headless", "--exit-after-welcome"}, &status,
                        &usage) ||
            !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("emberkin --headless --exit-after-welcome failed");
            break;
        }
        state.counters["max_rss_MiB"] = double(usage.ru_maxrss) / 1024.0;
    }
}
BENCHMARK(BM_StartToWelcome)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// Runs the game to its end with its trace on a pipe: the milliseconds from
// starting it to its "welcome" trace line (the first drawn welcome frame), and
// to its end. False when it could not run or failed.
bool timeStartToWelcome(int threads, double* toWelcome, double* toEnd) {
    using Clock = std::chrono::steady_clock;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    int fds[2];
    if (pipe(fds) != 0) return false;
    const std::string threadText = std::to_string(threads);
    const char* args[] = {EMBERKIN_BENCH_BINARY,
                          "--headless",
                          "--exit-after-welcome",
                          "--decode-threads",
                          threadText.c_str(),
                          "--trace",
                          "-",
                          nullptr};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, fds[1], 1);
    posix_spawn_file_actions_addclose(&files, fds[0]);
    pid_t pid = 0;
    const auto t0 = Clock::now();
    const int rc =
        posix_spawn(&pid, args[0], &files, nullptr, const_cast<char* const*>(args), environ);
    posix_spawn_file_actions_destroy(&files);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return false;
    }
    std::string text;
    char buf[4096];
    bool seen = false;
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) {
        text.append(buf, std::size_t(n));
        if (!seen && text.find("\"ev\":\"welcome\"") != std::string::npos) {
            seen = true;
            *toWelcome = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        }
    }
    close(fds[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    *toEnd = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    return seen && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The welcome screen's pictures as files: the welcome set of the library and
// the two embedded pictures (the loading picture and the font page).
std::vector<std::pair<std::string, ek::Bytes>> welcomePictures() {
    std::vector<std::pair<std::string, ek::Bytes>> out;
    const std::string media = EMBERKIN_BENCH_MEDIA_DIR;
    auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return ek::Bytes(std::istreambuf_iterator<char>(in), {});
    };
    const ek::Bytes libraryText = read(media + "/Library.xml");
    auto library = emberkin::LibraryDescription::parse(
        std::string_view(reinterpret_cast<const char*>(libraryText.data()), libraryText.size()),
        "Library.xml");
    if (!library) return {};
    for (const std::string& name : emberkin::Assets::welcomeSet()) {
        const emberkin::LibraryEntry* entry = library->find(name);
        if (!entry) return {};
        // The library's paths start at the folder that holds the media folder.
        const auto file =
            std::filesystem::path(media).parent_path() / library->texturePath() / entry->src;
        out.emplace_back(entry->src, read(file.string()));
        if (out.back().second.empty()) return {};
    }
    for (const char* name : {"BgLoading", "DragonFontTexture"}) {
        const emberkin::EmbeddedAsset* asset = emberkin::findEmbeddedAsset(name);
        if (!asset) return {};
        out.emplace_back(name, ek::Bytes(asset->data, asset->data + asset->size));
    }
    return out;
}

// Milliseconds to decode the pictures on `threads` threads, each taking the
// next picture, dearest first as the loader does; 0 when one fails.
double timeDecoding(const std::vector<std::pair<std::string, ek::Bytes>>& pictures, int threads) {
    using Clock = std::chrono::steady_clock;
    emberkin::platform::SdlGraphicsService gfx(nullptr);
    std::vector<std::size_t> order(pictures.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return gfx.decodeCost(pictures[a].second) > gfx.decodeCost(pictures[b].second);
    });
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    const auto t0 = Clock::now();
    auto work = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < order.size();) {
            const auto& [name, bytes] = pictures[order[i]];
            if (!gfx.decodeImage(bytes, name, nullptr)) failed = true;
        }
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    return failed ? 0 : ms;
}

// Milliseconds from starting the game's process to its end when it only
// prints its version: the dynamic linker loading SDL and its libraries.
double timeProcessStart() {
    using Clock = std::chrono::steady_clock;
    int status = 0;
    rusage usage{};
    const auto t0 = Clock::now();
    if (!runProcess({EMBERKIN_BENCH_BINARY, "--version"}, &status, &usage) || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return 0;
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

void BM_StartToWelcomeThreads(benchmark::State& state) {
    const int workers = ek::WorkerPool::defaultThreads();
    if (workers < 1) {
        state.SkipWithError("a build without threads");
        return;
    }
    const auto pictures = welcomePictures();
    if (pictures.empty()) {
        state.SkipWithError("the welcome pictures are missing; build emberkin_media first");
        return;
    }
    // The floor of the start with workers: starting the process, and decoding
    // the welcome pictures on as many threads, measured between the runs.
    double welcome[2] = {0, 0}, end[2] = {0, 0}, starting = 0, decoding = 0;
    for (auto _ : state) {
        const double start = timeProcessStart(), decode = timeDecoding(pictures, workers);
        if (start <= 0 || decode <= 0) {
            state.SkipWithError("the floor could not be measured");
            return;
        }
        starting += start;
        decoding += decode;
        for (int k = 0; k < 2; ++k) {
            double w = 0, e = 0;
            if (!timeStartToWelcome(k == 0 ? 0 : workers, &w, &e)) {
                state.SkipWithError("emberkin --headless --exit-after-welcome failed");
                return;
            }
            welcome[k] += w;
            end[k] += e;
        }
    }
    const double n = double(state.iterations());
    state.counters["game_thread_ms"] = welcome[0] / n;
    state.counters["workers_ms"] = welcome[1] / n;
    state.counters["workers"] = workers;
    state.counters["ratio"] = welcome[1] / welcome[0];
    // The same up to the end of the process, shutting down included.
    state.counters["ratio_to_exit"] = end[1] / end[0];
    state.counters["floor_ms"] = (starting + decoding) / n;
    state.counters["process_start_ms"] = starting / n;
    state.counters["decode_on_workers_ms"] = decoding / n;
    // The start with workers against its floor.
    state.counters["ratio_to_floor"] = welcome[1] / (starting + decoding);
}
BENCHMARK(BM_StartToWelcomeThreads)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// One frame as the window loop runs it, with the update and the drawing also
// timed apart.
void measureFrames(benchmark::State& state, GameSession& g) {
    using Clock = std::chrono::steady_clock;
    double update = 0, draw = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        g.frames(1);
        auto t1 = Clock::now();
        g.frame();  // the drawing of a frame is preceded by its update
        auto t2 = Clock::now();
        update += std::chrono::duration<double, std::milli>(t1 - t0).count();
        draw += std::chrono::duration<double, std::milli>((t2 - t1) - (t1 - t0)).count();
    }
    const double n = double(state.iterations());
    state.counters["update_ms"] = update / n;
    state.counters["draw_ms"] = draw / n;
    if (g.level() && g.level()->ended()) state.SkipWithError("the level ended while measured");
}

const char* const kMenus[] = {scenes::kWelcome, scenes::kStage, scenes::kLevel, scenes::kComic,
                              scenes::kCredit};

void BM_MenuFrame(benchmark::State& state) {
    const char* scene = kMenus[state.range(0)];
    state.SetLabel(scene);
    GameSession g;
    DataValue::current()._myCurrentStage = 1;
    if (std::string(scene) != scenes::kWelcome) g.show(scene);
    g.frames(240);  // everything slid in and settled
    measureFrames(state, g);
}
BENCHMARK(BM_MenuFrame)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_LevelFrame(benchmark::State& state) {
    const int stage = int(state.range(0)), level = int(state.range(1));
    state.SetLabel(scenes::level(stage, level));
    GameSession g;
    // Bottom centre is inside every level and on no button of its overlay;
    // the maze's dragon steers to the touch, so there the touch rests on it.
    if (stage == 3 && level == 5)
        g.startLevel(stage, level, 10, 100, 330);
    else
        g.startLevel(stage, level, 10);
    measureFrames(state, g);
}
BENCHMARK(BM_LevelFrame)
    ->ArgsProduct({{1, 2, 3}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100);

// The summary of a completed run of stage 1 level 1, after its rating.
void BM_SummaryFrame(benchmark::State& state) {
    GameSession g;
    g.startLevel(1, 1, 30);
    if (!g.level()) {
        state.SkipWithError("no level");
        return;
    }
    g.level()->addChild(std::make_shared<emberkin::SummaryClass>(15000, true, true));
    g.frames(150);
    measureFrames(state, g);
}
BENCHMARK(BM_SummaryFrame)->Unit(benchmark::kMillisecond)->Iterations(200);

// The first 20 frames of a level (tutorial off): the black picture fading out.
void BM_FadeFrame(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    GameSession g;
    DataValue::current()._myCurrentStage = 1;
    DataValue::current()._tutorialActive = false;
    g.show(scenes::kLevel);
    g.frames(60);
    for (auto _ : state) {
        g.show(scenes::level(1, 1));
        auto t0 = Clock::now();
        for (int i = 0; i < 20; ++i) g.frame();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count() / 20);
    }
}
BENCHMARK(BM_FadeFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

void BM_TextureMemory(benchmark::State& state) {
    for (auto _ : state) {
        for (int stage = 1; stage <= 3; ++stage) {
            GameSession g;
            const double welcome = double(g.textureBytes());
            state.counters["welcome_MiB"] = welcome / (1024.0 * 1024.0);
            DataValue::current()._myCurrentStage = stage;
            g.show(scenes::kLevel);
            state.counters["stage" + std::to_string(stage) + "_MiB"] =
                (double(g.textureBytes()) - welcome) / (1024.0 * 1024.0);
        }
    }
}
BENCHMARK(BM_TextureMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// A report file of the child's output, in the temporary folder.
std::string reportPath(const char* what) {
    return (std::filesystem::temp_directory_path() /
            (std::string(what) + "-" + std::to_string(getpid()) + ".txt"))
        .string();
}

void BM_PlaythroughPeakMemory(benchmark::State& state) {
    const std::string report = reportPath("emberkin_playthrough");
    for (auto _ : state) {
        int status = 0;
        rusage usage{};
        if (!runProcess({EMBERKIN_PLAYTHROUGH_BINARY}, &status, &usage, report.c_str()) ||
            !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError(("emberkin_playthrough failed (see " + report + ")").c_str());
            return;
        }
        state.counters["max_rss_MiB"] = double(usage.ru_maxrss) / 1024.0;
        long levels = 0, textures = 0;
        if (FILE* f = std::fopen(report.c_str(), "r")) {
            if (std::fscanf(f, "levels %ld peak_texture_bytes %ld", &levels, &textures) != 2)
                levels = textures = 0;
            std::fclose(f);
        }
        state.counters["levels"] = double(levels);
        state.counters["peak_texture_MiB"] = double(textures) / (1024.0 * 1024.0);
    }
    std::filesystem::remove(report);
}
BENCHMARK(BM_PlaythroughPeakMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_PlaythroughFrames(benchmark::State& state) {
    const std::string report = reportPath("emberkin_playthrough_frames");
    for (auto _ : state) {
        int status = 0;
        rusage usage{};
        if (!runProcess({EMBERKIN_PLAYTHROUGH_BINARY, "--frames"}, &status, &usage,
                        report.c_str()) ||
            !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError(("emberkin_playthrough failed (see " + report + ")").c_str());
            return;
        }
        FILE* f = std::fopen(report.c_str(), "r");
        char line[512];
        while (f && std::fgets(line, sizeof line, f)) {
            double copy = 0, med = 0, medC = 0, p99 = 0, p99C = 0, mx = 0, mxC = 0;
            long frames = 0;
            char what[16] = {};
            if (std::sscanf(line, "frames %ld full-window opaque copy %lf", &frames, &copy) == 2) {
                state.counters["frames"] = double(frames);
                state.counters["copy_ms"] = copy;
            } else if (std::sscanf(line,
                                   "%15s median %lf ms (%lf copies) p99 %lf ms (%lf) max %lf ms "
                                   "(%lf)",
                                   what, &med, &medC, &p99, &p99C, &mx, &mxC) == 7) {
                const std::string w = what;
                state.counters[w + "_median_copies"] = medC;
                state.counters[w + "_p99_copies"] = p99C;
                state.counters[w + "_max_copies"] = mxC;
                state.counters[w + "_median_ms"] = med;
                state.counters[w + "_max_ms"] = mx;
            }
        }
        if (f) std::fclose(f);
    }
    std::filesystem::remove(report);
}
BENCHMARK(BM_PlaythroughFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
