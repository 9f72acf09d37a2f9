// Display mapping, command line and media location: the pure pieces of the
// platform.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include "platform/sdl/DisplayMapping.h"
#include "platform/sdl/WindowLoop.h"
#include "platform/sdl/WindowPlacement.h"
#include "platform/shell/CommandLine.h"
#include "platform/shell/MediaLocation.h"

#include <SDL.h>
#include <SDL_image.h>

namespace emberkin::platform {
namespace {

// Table-driven checks of platform helpers that take plain values and return plain answers, so no
// window is opened: key tests, renderer names, size and point mapping, saved window placement,
// option parsing and media folder order. Most tests walk a local table of inputs and expected
// results, printing the input on a mismatch so the failing row can be found. Two tests touch the
// disk: one rewrites a placement file in a temporary folder, the other loads the icon image. The
// tests share no state and can run in any order.
struct MappingCase {
    const char* what;
    // The point is given in the landscape form of the window, so in a portrait row px may exceed
    // winW: 1280 in a window 720 wide.
    float winW, winH, px, py, designX, designY;
};

TEST(DesktopKeys, OnlyEscapeBackspaceAndTheAndroidBackKeyAreTheBackKey) {
    struct Case {
        SDL_Keycode key;
        bool back;
    };
    // The false rows include bare modifiers and Delete, which is easily confused with Backspace.
    const Case cases[] = {
        {SDLK_ESCAPE, true},  {SDLK_BACKSPACE, true}, {SDLK_AC_BACK, true},  {SDLK_LSHIFT, false},
        {SDLK_RSHIFT, false}, {SDLK_LALT, false},     {SDLK_RALT, false},    {SDLK_LCTRL, false},
        {SDLK_LGUI, false},   {SDLK_TAB, false},      {SDLK_SPACE, false},   {SDLK_RETURN, false},
        {SDLK_a, false},      {SDLK_DELETE, false},   {SDLK_AC_HOME, false}, {SDLK_UNKNOWN, false},
    };
    for (const Case& c : cases) EXPECT_EQ(isBackKey(int(c.key)), c.back) << SDL_GetKeyName(c.key);
}

TEST(DesktopKeys, F11AndAltEnterToggleFullScreen) {
    struct Case {
        SDL_Keycode key;
        int mod;
        bool toggles;
    };
    // F11 counts whatever modifier is held, while Return and keypad Enter need an Alt key, left or
    // right. Alt with any other key listed, or Alt alone, must not toggle.
    const Case cases[] = {
        {SDLK_F11, KMOD_NONE, true},       {SDLK_F11, KMOD_LALT, true},
        {SDLK_F11, KMOD_LSHIFT, true},     {SDLK_RETURN, KMOD_LALT, true},
        {SDLK_RETURN, KMOD_RALT, true},    {SDLK_KP_ENTER, KMOD_LALT, true},
        {SDLK_RETURN, KMOD_NONE, false},   {SDLK_RETURN, KMOD_LCTRL, false},
        {SDLK_RETURN, KMOD_LSHIFT, false}, {SDLK_F10, KMOD_NONE, false},
        {SDLK_F12, KMOD_NONE, false},      {SDLK_LALT, KMOD_LALT, false},
        {SDLK_ESCAPE, KMOD_LALT, false},   {SDLK_a, KMOD_LALT, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isFullscreenKey(int(c.key), c.mod), c.toggles)
            << SDL_GetKeyName(c.key) << " " << c.mod;
}

TEST(WindowRenderer, GlRasterisersOnTheCpuAreToldFromGraphicsCards) {
    struct Case {
        const char* name;
        bool cpu;
    };
    // Matching has to ignore case, as the LLVMPIPE row shows. It also can't settle for "llvm"
    // alone, because the AMD driver puts its LLVM version in the name of a real graphics card.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa X11 swrast", true},
        {"Google SwiftShader", true},
        {"LLVMPIPE", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isSoftwareRasteriser(c.name), c.cpu) << c.name;
    // A missing name is treated like the empty one: not a CPU rasteriser.
    EXPECT_FALSE(isSoftwareRasteriser(nullptr));
}

TEST(DisplayMapping, TheSceneIsDrawnAtTheDesignSizeOrTheOutputsWhereSmaller) {
    struct Case {
        float w, h, sceneW, sceneH;
    };
    // Each side is capped on its own after the size is turned to landscape, so the shape may
    // change: 1600 x 600 gives 1280 x 600, and 1000 x 1080 becomes 1080 x 1000, then 1080 x 720.
    const Case cases[] = {
        {1280, 720, 1280, 720},  {1920, 1080, 1280, 720}, {3840, 2160, 1280, 720},
        {800, 450, 800, 450},    {640, 360, 640, 360},    {1600, 600, 1280, 600},
        {1000, 1080, 1080, 720}, {720, 1280, 1280, 720},  {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Viewport v = sceneSize(c.w, c.h);
        EXPECT_EQ(v.width, c.sceneW) << c.w << "x" << c.h;
        EXPECT_EQ(v.height, c.sceneH) << c.w << "x" << c.h;
    }
}

TEST(DisplayMapping, TheSceneIsStretchedSharpOnlyByAWholeMultipleAlike) {
    struct Case {
        int w, h, sceneW, sceneH;
        Stretch mode;
    };
    // Nearest needs one whole factor for both sides: 2560 x 1440 is twice 1280 x 720. Linear is
    // expected for a fraction (1920 / 1280 = 1.5), for unequal factors (2 across, 3 down in 2560 x
    // 2160), for a single spare row (1441), and for an empty scene, which has no factor at all.
    const Case cases[] = {
        {2560, 1440, 1280, 720, Stretch::Nearest}, {3840, 2160, 1280, 720, Stretch::Nearest},
        {1280, 720, 1280, 720, Stretch::Nearest},  {1920, 1080, 1280, 720, Stretch::Linear},
        {2560, 2160, 1280, 720, Stretch::Linear},  {2560, 1441, 1280, 720, Stretch::Linear},
        {1600, 1080, 800, 720, Stretch::Linear},   {1600, 900, 800, 450, Stretch::Nearest},
        {1280, 720, 0, 0, Stretch::Linear},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stretchMode(c.w, c.h, c.sceneW, c.sceneH), c.mode) << c.w << "x" << c.h;
}

TEST(WindowPlacement, ReadsWhatItWritesAndRefusesAnythingElse) {
    // A negative x must survive the round trip, since a window can stand left of the main display.
    const WindowPlacement p{-200, 35, 1600, 900, true};
    EXPECT_EQ(formatWindowPlacement(p), "x -200\ny 35\nwidth 1600\nheight 900\nfullscreen 1\n");
    EXPECT_EQ(parseWindowPlacement(formatWindowPlacement(p)), p);
    // The lower size limits are themselves accepted, and the last line may lack its newline.
    const auto smallest = parseWindowPlacement("x 0\ny 0\nwidth 640\nheight 360\nfullscreen 0");
    ASSERT_TRUE(smallest);
    EXPECT_EQ(*smallest, (WindowPlacement{0, 0, 640, 360, false}));
    const auto largest =
        parseWindowPlacement("fullscreen 0\nheight 16384\nwidth 16384\ny 16384\nx -16384\n");
    ASSERT_TRUE(largest);
    EXPECT_EQ(*largest, (WindowPlacement{-16384, 16384, 16384, 16384, false}));
    // One fault refuses the whole text rather than falling back to a default for that key. Covered
    // are a missing, repeated or unknown key, values just outside a limit (639, 359, 16385), a
    // flag other than 0 or 1, a fraction, wrong spacing, and a number too large for 32 bits.
    const char* bad[] = {
        "",
        "x 0\ny 0\nwidth 1280\nheight 720\n",
        "x 0\ny 0\nwidth 639\nheight 720\nfullscreen 0\n",
        "x 0\ny 0\nwidth 1280\nheight 359\nfullscreen 0\n",
        "x 0\ny 0\nwidth 16385\nheight 720\nfullscreen 0\n",
        "x 16385\ny 0\nwidth 1280\nheight 720\nfullscreen 0\n",
        "x 0\ny 0\nwidth 1280\nheight 720\nfullscreen 2\n",
        "x 0\ny 0\nwidth 1280\nheight 720\nfullscreen 0\nx 5\n",
        "x 0\ny 0\nwidth 1280\nheight 720\nfullscreen 0\ndepth 3\n",
        "x 0\ny 0\nwidth 1280.5\nheight 720\nfullscreen 0\n",
        "x 0\ny 0\nwidth  1280\nheight 720\nfullscreen 0\n",
        "x0\ny 0\nwidth 1280\nheight 720\nfullscreen 0\n",
        "x 0\ny 0\nwidth 99999999999\nheight 720\nfullscreen 0\n",
    };
    for (const char* text : bad) EXPECT_FALSE(parseWindowPlacement(text)) << text;
}

TEST(WindowPlacement, TheFileIsReplacedWholeAndAMissingOneGivesNothing) {
    const auto folder = std::filesystem::path(testing::TempDir()) / "emberkin-placement";
    // Leftovers of an earlier run would break both the missing-file check and the count of files
    // below.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto file = folder / kWindowPlacementFile;
    EXPECT_EQ(std::string(kWindowPlacementFile), "window.txt");
    EXPECT_FALSE(readWindowPlacement(file));
    ASSERT_TRUE(writeWindowPlacement(file, {10, 20, 800, 600, false}));
    EXPECT_EQ(readWindowPlacement(file), (WindowPlacement{10, 20, 800, 600, false}));
    ASSERT_TRUE(writeWindowPlacement(file, {1, 2, 1280, 720, true}));
    EXPECT_EQ(readWindowPlacement(file), (WindowPlacement{1, 2, 1280, 720, true}));
    // A single entry after two writes shows that replacing the file leaves no temporary or backup
    // copy beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1);
    // The writer reports failure when the parent folder doesn't exist; it doesn't create it.
    EXPECT_FALSE(writeWindowPlacement(folder / "missing" / "window.txt", {}));
    std::filesystem::remove_all(folder);
}

TEST(DesktopKeys, TheWindowIconIsInTheMediaFolder) {
    SDL_Surface* icon = IMG_Load((std::string(EMBERKIN_TEST_MEDIA_DIR) + "/Icon.png").c_str());
    // This must stop the test on failure, because the lines below read through the pointer.
    ASSERT_NE(icon, nullptr) << IMG_GetError();
    EXPECT_EQ(icon->w, 256);
    EXPECT_EQ(icon->h, 256);
    SDL_FreeSurface(icon);
}

TEST(DisplayMapping, WindowPointsLandInDesignSpace) {
    // Each axis scales separately, so the picture may be stretched: in 1920 x 720, x 960 becomes
    // 960 * 1280 / 1920 = 640 while y 360 stays. For the portrait phone the sides swap first,
    // giving 1170 * 1280 / 2340 = 640.
    const MappingCase cases[] = {
        {"design size", 1280, 720, 640, 360, 640, 360},
        {"double size", 2560, 1440, 2560, 1440, 1280, 720},
        {"stretched wide, x and y apart", 1920, 720, 960, 360, 640, 360},
        {"stretched tall 4:3", 1024, 768, 512, 768, 640, 720},
        {"origin stays", 800, 600, 0, 0, 0, 0},
        // A portrait size is taken as landscape: 720 x 1280 behaves as 1280 x 720.
        {"portrait swaps", 720, 1280, 1280, 720, 1280, 720},
        {"portrait phone", 1080, 2340, 1170, 540, 640, 360},
    };
    for (const auto& c : cases) {
        ek::Point p = windowToDesign(c.px, c.py, c.winW, c.winH);
        EXPECT_NEAR(p.x, c.designX, 1e-3) << c.what;
        EXPECT_NEAR(p.y, c.designY, 1e-3) << c.what;
    }
}

TEST(DisplayMapping, ViewportIsLandscapeAndZeroSizeIsHarmless) {
    Viewport v = landscapeViewport(600, 1000);
    EXPECT_EQ(v.width, 1000);
    EXPECT_EQ(v.height, 600);
    // A window without size yields a scale of 1 on both axes, not zero or a division by zero.
    ek::Point s = designToViewportScale(0, 0);
    EXPECT_EQ(s.x, 1);
    EXPECT_EQ(s.y, 1);
}

TEST(CommandLine, ParsesOptionsAndRefusesBadOnes) {
    std::string err;
    // Values may follow as the next argument or after an equals sign, and a lone dash is a value,
    // not an option.
    std::vector<std::string> ok = {
        "--headless", "--script", "-", "--trace=out.jsonl", "--seed", "42", "--store",
        "/tmp/s",     "--media",  "m", "--decode-threads",  "3"};
    auto cl = parseCommandLine(ok, &err);
    ASSERT_TRUE(cl) << err;
    EXPECT_TRUE(cl->headless);
    EXPECT_EQ(*cl->script, "-");
    EXPECT_EQ(*cl->trace, "out.jsonl");
    EXPECT_EQ(cl->seed, 42u);
    EXPECT_EQ(*cl->store, "/tmp/s");
    EXPECT_EQ(*cl->media, "m");
    EXPECT_EQ(cl->decodeThreads, 3);
    // Zero decode threads is a valid explicit choice; the bad list below shows 65 and -1 refused.
    cl = parseCommandLine(std::vector<std::string>{"--frame-times", "f.txt", "--decode-threads=0"},
                          &err);
    ASSERT_TRUE(cl) << err;
    EXPECT_EQ(*cl->frameTimes, "f.txt");
    EXPECT_EQ(cl->decodeThreads, 0);
    // An option that wasn't given stays empty, so callers can tell it from a chosen value.
    EXPECT_FALSE(cl->renderer);
    for (const char* r : {"software", "gpu"}) {
        cl = parseCommandLine(std::vector<std::string>{"--renderer", r}, &err);
        ASSERT_TRUE(cl) << err;
        EXPECT_EQ(*cl->renderer, r);
    }

    // Some rows are wrong only in combination: a script needs headless mode, whereas full screen,
    // frame times and a renderer are refused with it. Others give a value to a plain flag, leave a
    // value empty, or trail letters after a number. Renderer names are matched with case, so
    // "Software" fails.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--seed"},
        {"--seed", "x1"},
        {"--seed", "-3"},
        {"--script", "a"},
        {"--headless", "--fullscreen"},
        {"--help=yes"},
        {"--trace="},
        {"stray"},
        {"--decode-threads", "-1"},
        {"--decode-threads", "65"},
        {"--decode-threads", "2x"},
        {"--headless", "--frame-times", "f.txt"},
        {"--renderer"},
        {"--renderer", "opengl"},
        {"--renderer", "Software"},
        {"--renderer=gpu", "--headless"},
    };
    for (const auto& args : bad) {
        // Without clearing, a message left by the previous row would hide a refusal that gives no
        // reason.
        err.clear();
        EXPECT_FALSE(parseCommandLine(args, &err)) << args[0];
        EXPECT_FALSE(err.empty()) << args[0];
    }
}

TEST(MediaLocation, OptionWinsThenNextToExecutableThenBuildThenInstalled) {
    // A folder named by the option is the sole candidate, so a wrong one isn't silently replaced
    // by another.
    auto c = mediaCandidates(std::string("/x/m"), "/opt/bin", "/build/media");
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0], "/x/m");
    c = mediaCandidates(std::nullopt, "/opt/bin", "/build/media");
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0], std::filesystem::path("/opt/bin/media"));
    EXPECT_EQ(c[1], std::filesystem::path("/build/media"));
    // Paths compare element by element without resolving "..", so the expected text must keep it;
    // "/opt/share/emberkin/media" would not be equal.
    EXPECT_EQ(c[2], std::filesystem::path("/opt/bin/../share/emberkin/media"));
}

}  // namespace
}  // namespace emberkin::platform
