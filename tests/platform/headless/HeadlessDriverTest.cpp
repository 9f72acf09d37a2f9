// The headless driver end to end, on the platform's demo scene and on small
// scenes of its own.
#include "platform/headless/HeadlessDriver.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Container.h"
#include "engine/Image.h"
#include "engine/Runtime.h"
#include "engine/TouchEvent.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/ObjectFinder.h"
#include "platform/headless/VirtualAudioService.h"
#include "platform/sdl/SdlRenderSink.h"
#include "platform/shell/DemoRoot.h"
#include "support/HeadlessRun.h"

namespace emberkin::platform {
namespace {

namespace fs = std::filesystem;

using test::HeadlessRun;

// The root is passed as a factory rather than a finished object, because some scenes here use
// ek::rt() and its graphics service while they are being built, so a runtime has to exist first.
HeadlessRun run(const std::string& script, std::function<std::shared_ptr<ek::DisplayObject>()> root,
                std::uint64_t seed = 1) {
    HeadlessOptions o;
    o.seed = seed;
    o.mediaFolder = EMBERKIN_TEST_MEDIA_DIR;
    o.createRoot = std::move(root);
    return test::runScript(std::move(o), script);
}

// The process id in front keeps test processes running at the same time from writing to one
// another's files. Two calls with the same name in one process give the same path, and removing
// the file is left to the caller.
fs::path tempFile(const std::string& name) {
    return fs::temp_directory_path() / (std::to_string(::getpid()) + "_" + name);
}

TEST(HeadlessDriver, SameScriptGivesTheSameTraceByteForByte) {
    const std::string script =
        "frames 3\n"
        "tap PlayButton\n"
        "drag Star0 600 400 5\n"
        "tree\n"
        "background\nwait 100\nforeground\n"
        "key\n"
        "tap DemoButton_*\n"
        "tree\n";
    // Both runs use the default seed of 1, so the script, the scene and the seed are all equal.
    HeadlessRun a = run(script, createDemoRoot), b = run(script, createDemoRoot);
    ASSERT_EQ(a.code, kHeadlessOk) << a.errors;
    EXPECT_EQ(a.trace, b.trace);
    // Two empty traces would also compare equal, so the trace must be shown to hold something.
    EXPECT_NE(a.trace.find("\"ev\":\"tree\""), std::string::npos);
    // Every line carries the virtual time and the frame count first.
    std::istringstream lines(a.trace);
    std::string line;
    int n = 0;
    while (std::getline(lines, line)) {
        ++n;
        EXPECT_TRUE(line.starts_with("{\"t\":")) << line;
        EXPECT_NE(line.find(",\"frame\":"), std::string::npos) << line;
    }
    // The script asks for the tree twice and the trace has two lines, so the taps, the drag, the
    // key and the trip to the background add none of their own.
    EXPECT_EQ(n, 2);
}

// A pad that covers the screen and writes down every touch it is given, with
// the frame it came in (counted by its own frame listener).
struct TouchLog {
    // Raised by the root's frame listener and read by the pad's touch listener. Both hold the log
    // through a shared pointer, so the test can still read it after the run.
    int frame = 0;
    std::vector<std::string> lines;
};

std::function<std::shared_ptr<ek::DisplayObject>()> touchPad(const std::shared_ptr<TouchLog>& log) {
    return [log] {
        auto root = std::make_shared<ek::Container>();
        // The pad is as large as the 1280 x 720 stage, so a touch at any point the gestures use
        // lands on it.
        auto pad = std::make_shared<ek::Image>(
            ek::Texture::whole(std::make_shared<ek::TextureData>(1280, 720)));
        root->addChild(pad);
        root->addEventListener(ek::events::kEnterFrame, [log](ek::Event&) { ++log->frame; });
        pad->addEventListener(ek::events::kTouch, [log](ek::Event& e) {
            // The cast relies on kTouch events being TouchEvent objects. A phase other than Began
            // or Moved is written as "ended".
            auto& te = static_cast<ek::TouchEvent&>(e);
            const char* phase = te.phase() == ek::TouchPhase::Began   ? "began"
                                : te.phase() == ek::TouchPhase::Moved ? "moved"
                                                                      : "ended";
            char line[64];
            // %g prints whole numbers without decimals, so 100.0 becomes "100" and the lines can
            // be compared with the plain text in the cases.
            std::snprintf(line, sizeof line, "%d %s %g %g", log->frame, phase,
                          double(te.globalPosition().x), double(te.globalPosition().y));
            log->lines.push_back(line);
        });
        return root;
    };
}

TEST(HeadlessDriver, GesturesSendEachPhaseAtItsPointOneFrameApart) {
    struct Case {
        const char* script;
        std::vector<std::string> touches;  // frames counted from the first touch
    };
    // A drag of n moves takes n + 2 frames: the touch down, the moves and the lift. From 100 100
    // to 600 400 in five moves, each step is 500 / 5 = 100 across and 300 / 5 = 60 down.
    const Case cases[] = {
        {"tap 100 200\n", {"0 began 100 200", "1 ended 100 200"}},
        {"down 10 20\nmove 30 40\nup 50 60\n", {"0 began 10 20", "1 moved 30 40", "2 ended 50 60"}},
        // Five moves along the line, the last one on the end point, then the lift.
        {"drag 100 100 600 400 5\n",
         {"0 began 100 100", "1 moved 200 160", "2 moved 300 220", "3 moved 400 280",
          "4 moved 500 340", "5 moved 600 400", "6 ended 600 400"}},
        // Without a count a drag takes ten moves.
        {"drag 0 0 100 50\n",
         {"0 began 0 0", "1 moved 10 5", "2 moved 20 10", "3 moved 30 15", "4 moved 40 20",
          "5 moved 50 25", "6 moved 60 30", "7 moved 70 35", "8 moved 80 40", "9 moved 90 45",
          "10 moved 100 50", "11 ended 100 50"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        auto log = std::make_shared<TouchLog>();
        HeadlessRun r = run(std::string("frames 2\n") + c.script, touchPad(log));
        ASSERT_EQ(r.code, kHeadlessOk) << r.errors;
        ASSERT_FALSE(log->lines.empty());
        // Frames relative to the first touch.
        const int first = std::atoi(log->lines.front().c_str());
        std::vector<std::string> got;
        for (const auto& line : log->lines) {
            const auto space = line.find(' ');
            got.push_back(std::to_string(std::atoi(line.c_str()) - first) + line.substr(space));
        }
        EXPECT_EQ(got, c.touches);
    }
}

TEST(HeadlessDriver, BadLinesAndUnmatchedReferencesStopWithCode2) {
    struct Case {
        const char* script;
        const char* mentions;
    };
    const Case cases[] = {
        {"frames 1\nfly 3\nframes 1\n", "line 2: unknown command"},
        {"# comment\n\ntap Nothing_Here\n", "line 3: no shown object matches \"Nothing_Here\""},
        {"tap Star*#9\n", "line 1: \"Star*#9\": only 4 shown objects"},
        {"drag Star0 Missing\n", "line 1: no shown object matches \"Missing\""},
        {"shot /nonexistent-folder/x.png\n", "line 1: cannot write"},
    };
    for (const auto& c : cases) {
        HeadlessRun r = run(c.script, createDemoRoot);
        EXPECT_EQ(r.code, kHeadlessBadScript) << c.script;
        // Looks for the message inside the error text, so other words around it do not matter.
        EXPECT_NE(r.errors.find(c.mentions), std::string::npos) << c.script << " -> " << r.errors;
    }
}

TEST(HeadlessDriver, QuitAndGameExitEndTheRun) {
    // "fly away" is an unknown command and would end the run with kHeadlessBadScript if it were
    // reached. An OK code shows that lines after the quit are not looked at.
    HeadlessRun r = run("quit\nfly away\n", createDemoRoot);
    EXPECT_EQ(r.code, kHeadlessOk) << r.errors;

    auto exiting = [] {
        auto c = std::make_shared<ek::Container>();
        c->addEventListener(ek::events::kEnterFrame, [](ek::Event&) {
            // Leaves in the second of the five frames asked for, so the run has to stop in the
            // middle of a command.
            if (ek::rt().frameCount() == 2) ek::rt().services.system->exitApplication();
        });
        return c;
    };
    r = run("frames 5\nfly away\n", exiting);
    EXPECT_EQ(r.code, kHeadlessOk) << r.errors;
    // Two frames at 60 a second are 33.3 ms, written as 33.
    EXPECT_EQ(r.trace, "{\"t\":33,\"frame\":2,\"ev\":\"exit\"}\n");
}

// Timing the start-up from outside: the run stops once the first screen is
// drawn, and says so on its trace at once; a first screen that never comes is
// a failed start, with no such line.
TEST(HeadlessDriver, ExitAfterWelcomeMarksTheFirstDrawnScreenOnTheTrace) {
    // With 3, the line comes after three frames of 1000 / 60 ms, which is t 50. With 0 the screen
    // never counts as shown, and the trace must stay empty.
    struct Case {
        int shownFrom;  // 0: never
        int code;
        std::string trace;
    } cases[] = {
        {3, kHeadlessOk, "{\"t\":50,\"frame\":3,\"ev\":\"welcome\",\"drawn\":true}\n"},
        {0, kHeadlessSetupFailed, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shownFrom);
        HeadlessOptions o;
        o.mediaFolder = EMBERKIN_TEST_MEDIA_DIR;
        o.exitAfterWelcome = true;
        o.createRoot = [] { return std::make_shared<ek::Container>(); };
        o.firstScreenShown = [from = c.shownFrom](const ek::DisplayObject&) {
            // The test for from > 0 is what makes 0 mean never: a frame count is always at least
            // 0, so the comparison alone would be true at once.
            return from > 0 && ek::rt().frameCount() >= std::uint64_t(from);
        };
        HeadlessRun r = test::runScript(std::move(o), "frames 100\n");
        EXPECT_EQ(r.code, c.code) << r.errors;
        EXPECT_EQ(r.trace, c.trace);
    }
}

// Objects named for the tests, in a tree: a hidden one, a nested one, and two
// that share a texture name.
std::shared_ptr<ek::DisplayObject> referenceScene() {
    // Needs a runtime whose platform is already installed, since the texture is made by its
    // graphics service. All three images use that one texture, so a pattern for its name can match
    // any of them and only visibility sets the hidden one apart.
    auto root = std::make_shared<ek::Container>();
    auto* gfx = ek::rt().services.graphics;
    auto tex = ek::Texture::whole(gfx->createTexture(ek::PixelImage(10, 10, 0xFFFFFFFFu)),
                                  "Egg_Red_Hatch_0001");
    // The position is relative to the parent. The image is returned so that the caller can go on
    // to change it, as is done for the hidden one.
    auto add = [&](const std::string& name, float x, float y, ek::Container& parent) {
        auto img = std::make_shared<ek::Image>(tex);
        img->setName(name);
        img->setPosition(x, y);
        parent.addChild(img);
        return img;
    };
    add("first", 0, 0, *root);
    auto box = std::make_shared<ek::Container>();
    box->setPosition(100, 100);
    root->addChild(box);
    add("nested", 10, 10, *box);
    add("hidden", 500, 500, *root)->setVisible(false);
    return root;
}

TEST(ObjectFinder, CountsShownObjectsFromTheTopDown) {
    ek::Runtime rt;
    HeadlessPlatform platform(rt, EMBERKIN_TEST_MEDIA_DIR, nullptr);
    // Has to come before referenceScene, which takes the graphics service from the runtime.
    platform.install();
    auto root = referenceScene();
    rt.stage().addChild(root);
    // The pattern fits the texture's name and none of the object names, while the later search for
    // "first" goes by object name: the finder accepts either.
    auto found = findObjects(rt.stage(), "Egg_*_Hatch*");
    ASSERT_EQ(found.size(), 2u);            // the hidden one does not count
    EXPECT_EQ(found[0]->name(), "nested");  // drawn last, so topmost
    EXPECT_EQ(found[1]->name(), "first");
    // The box at 100, the image at 10 inside it and half of its 10 points give 100 + 10 + 5 = 115
    // on both axes.
    ek::Point c = stageCentre(*found[0]);
    EXPECT_FLOAT_EQ(c.x, 115);
    EXPECT_FLOAT_EQ(c.y, 115);
    EXPECT_TRUE(findObjects(rt.stage(), "hidden").empty());
    EXPECT_EQ(findObjects(rt.stage(), "first").size(), 1u);
    // A pattern has to cover the whole text, and a star may stand for nothing at all. "Egg"
    // therefore does not match "Egg_1", while "*" matches the empty text.
    EXPECT_TRUE(wildcardMatch("a*b*c", "aXXbYYc"));
    EXPECT_TRUE(wildcardMatch("*", ""));
    EXPECT_FALSE(wildcardMatch("a*b", "aXXbY"));
    EXPECT_FALSE(wildcardMatch("Egg", "Egg_1"));
    // Locals are destroyed in reverse order, the platform before the runtime. Emptying the stage
    // here lets go of its hold on the scene while the platform still exists.
    rt.stage().removeChildren();
}

// Converts to a format with four bytes a pixel, so one 32-bit read gets a whole pixel whatever the
// file's own format is. The pitch is in bytes, hence the division by 4: with a pitch of 5120,
// pixel (120, 150) is at 150 * 1280 + 120. The mask drops the unused top byte. The converted copy
// is freed here; the surface passed in stays with the caller.
std::uint32_t pixelAt(SDL_Surface* s, int x, int y) {
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB888, 0);
    std::uint32_t v =
        static_cast<std::uint32_t*>(rgb->pixels)[std::size_t(y) * (rgb->pitch / 4) + x] & 0xFFFFFF;
    SDL_FreeSurface(rgb);
    return v;
}

TEST(HeadlessDriver, ScreenshotShowsTheSceneStretchedAndBlended) {
    auto scene = [] {
        auto root = std::make_shared<ek::Container>();
        auto* gfx = ek::rt().services.graphics;
        // Textures are 4 x 4 pixels, so a scale of 25 gives 100 points and one of 12.5 gives 50.
        auto solid = [&](std::uint32_t argb) {
            return ek::Texture::whole(gfx->createTexture(ek::PixelImage(4, 4, argb)));
        };
        auto red = std::make_shared<ek::Image>(solid(0xFFFF0000u));
        red->setPosition(100, 100);
        red->setScale(25);  // 100 x 100 points
        root->addChild(red);
        // Half-transparent blue over the right half of the red square.
        auto blue = std::make_shared<ek::Image>(solid(0xFF0000FFu));
        blue->setPosition(150, 100);
        blue->setScaleX(12.5f);
        blue->setScaleY(25);
        blue->setAlpha(0.5f);
        root->addChild(blue);
        // Rotated a quarter turn clockwise about its pivot, and tinted green.
        auto white = std::make_shared<ek::Image>(solid(0xFFFFFFFFu));
        white->setPivot(0, 0);
        white->setPosition(400, 100);
        white->setScaleX(50);  // 200 wide, 40 tall before turning
        white->setScaleY(10);
        // With y pointing down, a clockwise quarter turn sends the 200-point width downwards and
        // the 40-point height to the left of the pivot at (400, 100).
        white->setRotation(float(M_PI / 2));
        white->setColor(0x00FF00);
        root->addChild(white);
        // Far larger than the screen: must still draw where it is visible.
        auto huge = std::make_shared<ek::Image>(solid(0xFFFFFF00u));
        // The strip runs from x -20000 to 28000 and from y 600 to 640, so the screen shows a small
        // part of its middle.
        huge->setPosition(-20000, 600);
        huge->setScaleX(12000);  // 48000 wide, reaching from far left to far right
        huge->setScaleY(10);
        root->addChild(huge);
        // Entirely off-screen: culled.
        auto away = std::make_shared<ek::Image>(solid(0xFFFFFFFFu));
        away->setPosition(90000, 90000);
        root->addChild(away);
        return root;
    };
    fs::path png = tempFile("shot.png");
    HeadlessRun r = run("frames 1\nshot " + png.string() + "\n", scene);
    ASSERT_EQ(r.code, kHeadlessOk) << r.errors;
    SDL_Surface* s = IMG_Load(png.string().c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    EXPECT_EQ(s->w, 1280);
    EXPECT_EQ(s->h, 720);
    EXPECT_EQ(pixelAt(s, 120, 150), 0xFF0000u);  // red alone
    std::uint32_t mix = pixelAt(s, 180, 150);    // blue at half over red
    // Half of 255 is 127.5 for red and for blue alike; the tolerance of 3 leaves room for rounding
    // in the alpha and the blend.
    EXPECT_NEAR(int(mix >> 16), 128, 3);
    EXPECT_NEAR(int(mix & 0xFF), 127, 3);
    EXPECT_EQ(pixelAt(s, 10, 10), 0x000000u);  // nothing drawn: black
    // The turned bar covers x 360..400, y 100..300.
    EXPECT_EQ(pixelAt(s, 380, 250), 0x00FF00u);
    EXPECT_EQ(pixelAt(s, 420, 250), 0x000000u);
    EXPECT_EQ(pixelAt(s, 640, 620), 0xFFFF00u);  // the huge strip
    SDL_FreeSurface(s);
    fs::remove(png);
}

TEST(SdlRenderSink, BatchesQuadsOfOneTextureAndCullsFarOnes) {
    ek::Runtime rt;
    HeadlessPlatform platform(rt, EMBERKIN_TEST_MEDIA_DIR, nullptr);
    platform.install();
    auto* gfx = platform.graphics();
    auto a = gfx->createTexture(ek::PixelImage(2, 2, ~0u));
    // The pixels equal those of the first texture, so a new batch for this one comes from its
    // being another texture, not from its looks.
    auto b = gfx->createTexture(ek::PixelImage(2, 2, ~0u));
    SDL_Renderer* r = gfx->renderer();
    SdlRenderSink sink(r);
    auto quad = [](float x, float y) {
        // Corners go top left, top right, bottom left, bottom right, with texture coordinates to
        // match and opaque white as the colour.
        ek::Vertex v[4] = {{x, y, 0, 0, 255, 255, 255, 255},
                           {x + 10, y, 1, 0, 255, 255, 255, 255},
                           {x, y + 10, 0, 1, 255, 255, 255, 255},
                           {x + 10, y + 10, 1, 1, 255, 255, 255, 255}};
        // A built-in array cannot be returned from a function, so it is copied into a std::array.
        return std::to_array(v);
    };
    auto draw = [&](const ek::TextureData& t, float x, float y) {
        auto q = quad(x, y);
        // drawQuad takes a reference to a built-in array of four, so the std::array's storage is
        // viewed as one. The reference points into q, which lives until the call is over.
        const ek::Vertex(&v)[4] = *reinterpret_cast<const ek::Vertex(*)[4]>(q.data());
        sink.drawQuad(t, v);
    };
    sink.begin(1280, 720, 1, 1);
    draw(*a, 0, 0);
    draw(*a, 20, 0);
    draw(*a, 40, 0);
    draw(*b, 60, 0);
    draw(*a, 80, 0);
    draw(*a, -50000, 0);  // culled, and does not break the batch
    draw(*a, 100, 0);
    sink.flush();
    // One call for the first three quads, one for the other texture, and one for the last two
    // visible quads, which share a batch across the culled one.
    EXPECT_EQ(sink.drawCalls(), 3);
    a->dispose();
    sink.begin(1280, 720, 1, 1);
    draw(*a, 0, 0);  // a released texture draws nothing
    sink.flush();
    // The count starts again at begin; otherwise the three calls from before would still show.
    EXPECT_EQ(sink.drawCalls(), 0);
}

TEST(VirtualAudio, MusicRunsOnTheClockAndEndsOnce) {
    ek::Runtime rt;
    std::ostringstream out;
    rt.trace().setSink([&](const std::string& ev, const std::vector<ek::TraceField>& f) {
        // The cast drops the fraction of a millisecond, so the expected lines below hold whole
        // numbers.
        out << ek::traceLine(std::int64_t(rt.nowMs()), rt.frameCount(), ev, f) << "\n";
    });
    VirtualAudioService audio(rt);
    static const std::uint8_t bytes[4] = {1, 2, 3, 4};
    // The track is given a length of 1000 ms, which decides when the playback below reaches its
    // end.
    ASSERT_TRUE(audio.loadMusic("dragonMusic", bytes, 4, 1000));
    ASSERT_TRUE(audio.loadSound("popSound", bytes, 4));
    EXPECT_FALSE(audio.loadSound("empty", bytes, 0));
    int ends = 0;
    audio.onMusicEnd = [&] { ++ends; };

    audio.playSound("popSound");
    audio.playSound("unknownSound");  // not started, not traced
    audio.playMusic("nothing", 0);    // unknown music starts nothing
    EXPECT_FALSE(audio.musicPlaying());
    audio.playMusic("dragonMusic", 400);
    // The clock moves first and the audio is polled after it, once a frame. Thirty frames are 500
    // ms, so from 400 the music gets to 900, still short of its end.
    for (int i = 0; i < 30; ++i) rt.stepVirtualFrame(), audio.poll();  // 500 ms
    EXPECT_NEAR(audio.musicPositionMs(), 900, 1e-6);
    audio.stopMusic();
    // A full second passes, enough to run beyond the end at 1000 if the music were still playing.
    for (int i = 0; i < 60; ++i) rt.stepVirtualFrame(), audio.poll();
    EXPECT_NEAR(audio.musicPositionMs(), 900, 1e-6);  // held while stopped
    EXPECT_EQ(ends, 0);                               // a stop is no end
    audio.playMusic("dragonMusic", 900);
    // From 900 there are 100 ms left, so the end falls inside these 200 ms.
    for (int i = 0; i < 12; ++i) rt.stepVirtualFrame(), audio.poll();  // 200 ms
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(audio.musicPlaying());
    // Further polling after the end must not report it a second time.
    for (int i = 0; i < 12; ++i) rt.stepVirtualFrame(), audio.poll();
    EXPECT_EQ(ends, 1);
    // The second play comes at frame 30 + 60 = 90, which is 1500 ms. Reaching the end of the track
    // writes no line, unlike a stop.
    EXPECT_EQ(out.str(),
              "{\"t\":0,\"frame\":0,\"ev\":\"sound\",\"name\":\"popSound\"}\n"
              "{\"t\":0,\"frame\":0,\"ev\":\"music\",\"op\":\"play\",\"pos\":400}\n"
              "{\"t\":500,\"frame\":30,\"ev\":\"music\",\"op\":\"stop\",\"pos\":900}\n"
              "{\"t\":1500,\"frame\":90,\"ev\":\"music\",\"op\":\"play\",\"pos\":900}\n");
    // out was declared after rt and is destroyed before it, so the sink that refers to it is taken
    // off first.
    rt.trace().setSink(nullptr);
}

}  // namespace
}  // namespace emberkin::platform
