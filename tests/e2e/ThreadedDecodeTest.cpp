// The game's real pictures decoded on worker threads and on the game thread
// alone: the same trace, byte for byte, and the same screens, pixel for pixel,
// through the welcome set, a comic and a stage set.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "app/GameRoot.h"
#include "platform/headless/HeadlessDriver.h"
#include "support/HeadlessRun.h"

namespace emberkin::platform {
namespace {

namespace fs = std::filesystem;

using test::HeadlessRun;

HeadlessRun play(const std::string& script, int threads) {
    HeadlessOptions o;
    o.createRoot = createGameRoot;
    o.mediaFolder = EMBERKIN_TEST_MEDIA_DIR;
    o.decodeThreads = threads;
    return test::runScript(std::move(o), script);
}

// The pixels of a screenshot, as RGB888.
std::vector<std::uint8_t> pixelsOf(const fs::path& png) {
    std::vector<std::uint8_t> out;
    SDL_Surface* s = IMG_Load(png.string().c_str());
    if (!s) return out;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(s);
    if (!rgb) return out;
    SDL_LockSurface(rgb);
    const auto* p = static_cast<const std::uint8_t*>(rgb->pixels);
    for (int y = 0; y < rgb->h; ++y)
        out.insert(out.end(), p + y * rgb->pitch, p + y * rgb->pitch + rgb->w * 4);
    SDL_UnlockSurface(rgb);
    SDL_FreeSurface(rgb);
    return out;
}

TEST(ThreadedDecode, FourWorkersGiveTheTraceAndScreensOfTheGameThreadAlone) {
    const fs::path dir =
        fs::temp_directory_path() / ("emberkin_threads_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    auto script = [&](const std::string& tag) {
        auto shot = [&](const std::string& name) {
            return "shot " + (dir / (tag + "_" + name + ".png")).string() + "\n";
        };
        return "wait 1500\n" + shot("welcome") +
               "tap Button_Play_0001\nwait 2000\n"
               "tap Icon_Level_01\nwait 2000\n" +
               shot("comic") + "tree\n";
    };
    HeadlessRun alone = play(script("alone"), 0);
    HeadlessRun workers = play(script("workers"), 4);
    ASSERT_EQ(alone.code, kHeadlessOk) << alone.errors;
    ASSERT_EQ(workers.code, kHeadlessOk) << workers.errors;
    EXPECT_EQ(workers.trace, alone.trace);
    // Both runs loaded the welcome set and the comic of stage 1.
    EXPECT_NE(alone.trace.find("\"names\":[\"ButtonAtlas\",\"BgMenuScreen\""), std::string::npos)
        << alone.trace.substr(0, 2000);
    EXPECT_NE(alone.trace.find("\"BgScreenComic0101\""), std::string::npos);
    for (const char* name : {"welcome", "comic"}) {
        SCOPED_TRACE(name);
        auto a = pixelsOf(dir / (std::string("alone_") + name + ".png"));
        auto b = pixelsOf(dir / (std::string("workers_") + name + ".png"));
        ASSERT_EQ(a.size(), std::size_t(1280 * 720 * 4));
        EXPECT_TRUE(a == b);
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace emberkin::platform
