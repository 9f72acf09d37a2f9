// Plays the whole game through its menus as a player would, from a fresh
// progress record: welcome screen, the credits, island map, each stage's
// comic, its ten levels and their summaries. Prints the levels completed and
// the most texture memory held at once; the peak resident memory is the
// caller's to read (wait4, /usr/bin/time -v). Exit code 0 only when all thirty
// were completed.
//
//   emberkin_playthrough [--frames] [--record FILE.csv] [--shots DIR] [--trace FILE]
//
// --frames draws every frame with the software renderer (1280 x 720, as the
// headless driver does) and times it, update and drawing, against one
// full-window opaque copy timed in the same run; it prints the median, 99th
// percentile and maximum in milliseconds and in copies, then the drawing in
// processor time against the copy's, with the dearest frame of the scenes
// that had the dearest. --record writes one line per frame. --shots writes PNGs at fixed frames of
// every scene visit, for comparing two builds picture by picture (the run is deterministic).
// --trace writes the whole trace as JSON Lines, for comparing two builds
// event by event.
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameClass.h"
#include "assets/AssetsLoader.h"
#include "data/DataValue.h"
#include "data/SceneNames.h"
#include "support/GameBot.h"
#include "support/GameHarness.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// This thread's processor time in ms: a loaded machine takes the core away
// between frames far more than within one.
double cpuMs() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// One copy of an opaque 1280 x 720 texture over the whole of a 1280 x 720
// software target, without blending: the yardstick of the frame figures. It
// is timed between the frames all along the run, so that both see the same
// machine.
class CopyYardstick {
  public:
    CopyYardstick() {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGB888);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        texture_ = renderer_ ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_STATIC, 1280, 720)
                             : nullptr;
        if (!texture_) return;
        std::vector<Uint32> px(1280 * 720);
        for (std::size_t i = 0; i < px.size(); ++i) px[i] = 0xFF000000u | Uint32(i * 2654435761u);
        SDL_UpdateTexture(texture_, nullptr, px.data(), 1280 * 4);
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    }
    ~CopyYardstick() {
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    void sample() {
        if (!texture_) return;
        auto t0 = Clock::now();
        const double c0 = cpuMs();
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
        samples_.push_back(msSince(t0));
        cpuSamples_.push_back(cpuMs() - c0);
    }
    double medianMs() { return median(samples_); }
    double medianCpuMs() { return median(cpuSamples_); }

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    static double median(std::vector<double>& v) {
        if (v.empty()) return 0;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
    std::vector<double> samples_, cpuSamples_;
};

struct FrameRecord {
    double updateMs, drawMs, drawCpuMs;
    std::string scene;
    std::size_t textureBytes;
};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    std::size_t i = std::size_t(p * double(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
    using namespace emberkin;
    bool timeFrames = false;
    std::string recordPath, shotsDir, tracePath;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--frames") {
            timeFrames = true;
        } else if (a == "--record" && i + 1 < argc) {
            recordPath = argv[++i];
            timeFrames = true;
        } else if (a == "--shots" && i + 1 < argc) {
            shotsDir = argv[++i];
        } else if (a == "--trace" && i + 1 < argc) {
            tracePath = argv[++i];
        } else {
            std::fprintf(stderr,
                         "usage: emberkin_playthrough [--frames] [--record FILE.csv] "
                         "[--shots DIR] [--trace FILE]\n");
            return 2;
        }
    }
    try {
        test::GameHarness h;
        std::FILE* traceFile = nullptr;
        if (!tracePath.empty() && !(traceFile = std::fopen(tracePath.c_str(), "w"))) {
            std::fprintf(stderr, "emberkin_playthrough: cannot write %s\n", tracePath.c_str());
            return 2;
        }
        // The trace is kept in memory; it is written out a level at a time.
        auto flushTrace = [&] {
            if (traceFile)
                for (const auto& j : h.trace()) std::fprintf(traceFile, "%s\n", j.dump().c_str());
            h.clearTrace();
        };
        std::vector<FrameRecord> records;
        std::size_t peakTextures = 0;
        std::string lastScene;
        int sceneFrame = 0, visit = 0, shots = 0, failedShots = 0;
        // A missing folder would make every shot fail.
        if (!shotsDir.empty()) std::filesystem::create_directories(shotsDir);
        Clock::time_point frameStart;
        CopyYardstick yardstick;
        h.beforeFrame = [&] { frameStart = Clock::now(); };
        h.afterFrame = [&] {
            const double update = msSince(frameStart);
            auto* d = h.director();
            std::string scene = d ? d->currentSceneName() : std::string();
            if (scene != lastScene) lastScene = scene, sceneFrame = 0, ++visit;
            ++sceneFrame;
            const std::size_t bytes = AssetsLoader::getIntance()->textureBytes();
            peakTextures = std::max(peakTextures, bytes);
            if (timeFrames) {
                auto t0 = Clock::now();
                const double c0 = cpuMs();
                h.draw();
                const double cpu = cpuMs() - c0;
                records.push_back(FrameRecord{update, msSince(t0), cpu, scene, bytes});
                if (records.size() % 10 == 0) yardstick.sample();
            }
            // Entrances, fades, settled screens and, in levels, play and summaries.
            const bool shotFrame = sceneFrame == 2 || sceneFrame == 12 || sceneFrame == 40 ||
                                   sceneFrame == 150 || sceneFrame % 400 == 0;
            if (!shotsDir.empty() && shotFrame) {
                char name[160];
                std::snprintf(name, sizeof name, "%s/%03d_%s_%05d.png", shotsDir.c_str(), visit,
                              scene.c_str(), sceneFrame);
                if (h.shot(name))
                    ++shots;
                else
                    ++failedShots;
            }
        };
        h.startGame();
        test::GameBot bot(h);
        int completed = 0;
        // The credits, which no button of this edition leads to.
        bool stuck = false;
        if (auto* d = h.director()) {
            d->onToScene(scenes::kCredit);
            stuck = !bot.waitForScene(scenes::kCredit);
            h.frames(240);
            d->onToScene(scenes::kWelcome);
            stuck = stuck || !bot.waitForScene(scenes::kWelcome);
        }
        stuck = stuck || !bot.tap("Button_Play_0001");
        for (int stage = 1; stage <= 3 && !stuck; ++stage) {
            if (!bot.chooseStage(stage)) break;
            if (bot.scene() == scenes::kComic && !bot.readComic()) break;
            for (int level = 1; level <= 10; ++level) {
                if (level == 1 && !bot.openLevel(stage, level)) {
                    stuck = true;
                    break;
                }
                auto run = bot.playLevel();
                flushTrace();
                if (!run.complete) {
                    std::fprintf(stderr, "stage %d level %d not completed\n", stage, level);
                    stuck = true;
                    break;
                }
                ++completed;
                // Next: the following level, or the island map after level 10.
                if (!bot.tap("Button_Next_0001", 200)) {
                    stuck = true;
                    break;
                }
                const std::string want =
                    level < 10 ? scenes::level(stage, level + 1) : std::string(scenes::kStage);
                if (!bot.waitForScene(want)) {
                    std::fprintf(stderr, "%s did not come\n", want.c_str());
                    stuck = true;
                    break;
                }
            }
        }
        h.beforeFrame = nullptr;
        h.afterFrame = nullptr;
        flushTrace();
        if (traceFile && std::fclose(traceFile) != 0) {
            std::fprintf(stderr, "emberkin_playthrough: cannot write %s\n", tracePath.c_str());
            return 1;
        }
        std::printf("levels %d peak_texture_bytes %zu\n", completed, peakTextures);
        if (!shotsDir.empty()) std::printf("shots %d\n", shots);
        if (failedShots)
            std::fprintf(stderr, "emberkin_playthrough: %d shots not written\n", failedShots);
        if (timeFrames && !records.empty()) {
            for (int i = 0; i < 20; ++i) yardstick.sample();
            const double copy = yardstick.medianMs();
            std::vector<double> total, draw, update, drawCpu;
            for (auto& r : records) {
                total.push_back(r.updateMs + r.drawMs);
                draw.push_back(r.drawMs);
                update.push_back(r.updateMs);
                drawCpu.push_back(r.drawCpuMs);
            }
            auto line = [&](const char* what, const std::vector<double>& v, double unit) {
                const double med = percentile(v, 0.5), p99 = percentile(v, 0.99),
                             mx = percentile(v, 1.0);
                std::printf(
                    "%-7s median %.3f ms (%.2f copies)  p99 %.3f ms (%.2f)  max %.3f ms "
                    "(%.2f)\n",
                    what, med, med / unit, p99, p99 / unit, mx, mx / unit);
            };
            std::printf("frames %zu  full-window opaque copy %.3f ms\n", records.size(), copy);
            line("frame", total, copy);
            line("draw", draw, copy);
            line("update", update, copy);
            // Processor time, against the copy's.
            const double copyCpu = yardstick.medianCpuMs();
            std::printf("processor time: full-window opaque copy %.3f ms\n", copyCpu);
            line("draw", drawCpu, copyCpu);
            // The dearest drawing by processor time per scene.
            std::vector<std::pair<double, std::string>> worst;
            for (const FrameRecord& r : records) {
                auto at = std::find_if(worst.begin(), worst.end(),
                                       [&](const auto& w) { return w.second == r.scene; });
                if (at == worst.end())
                    worst.emplace_back(r.drawCpuMs, r.scene);
                else
                    at->first = std::max(at->first, r.drawCpuMs);
            }
            std::sort(worst.rbegin(), worst.rend());
            for (std::size_t k = 0; k < std::min<std::size_t>(5, worst.size()); ++k)
                std::printf("  dearest draw %s: %.2f ms (%.2f copies)\n", worst[k].second.c_str(),
                            worst[k].first, worst[k].first / copyCpu);
            // The slowest frames and where they were.
            std::vector<std::size_t> order(records.size());
            for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
            std::sort(order.begin(), order.end(),
                      [&](std::size_t a, std::size_t b) { return total[a] > total[b]; });
            for (std::size_t k = 0; k < std::min<std::size_t>(8, order.size()); ++k) {
                const FrameRecord& r = records[order[k]];
                std::printf("  slow frame %zu %s: update %.2f ms draw %.2f ms\n", order[k],
                            r.scene.c_str(), r.updateMs, r.drawMs);
            }
            if (!recordPath.empty()) {
                if (FILE* f = std::fopen(recordPath.c_str(), "w")) {
                    std::fprintf(f, "frame,scene,update_ms,draw_ms,texture_bytes,draw_cpu_ms\n");
                    for (std::size_t i = 0; i < records.size(); ++i)
                        std::fprintf(f, "%zu,%s,%.4f,%.4f,%zu,%.4f\n", i, records[i].scene.c_str(),
                                     records[i].updateMs, records[i].drawMs,
                                     records[i].textureBytes, records[i].drawCpuMs);
                    std::fclose(f);
                }
            }
        }
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("max_rss_MiB %.1f\n", double(usage.ru_maxrss) / 1024.0);
        std::printf("minor_faults %ld\n", long(usage.ru_minflt));
        return completed == 30 && failedShots == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "emberkin_playthrough: %s\n", e.what());
        return 1;
    }
}
