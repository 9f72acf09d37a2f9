// Display mapping, command line and media location: the pure pieces of the
// platform.
#include <gtest/gtest.h>

#include "platform/CommandLine.h"
#include "platform/DisplayMapping.h"
#include "platform/MediaLocation.h"
#include "platform/WindowLoop.h"

#include <SDL.h>
#include <SDL_image.h>

namespace emberkin::platform {
namespace {

// A window size, a point in that window and the place in the 1280 x 720 design where it should
// land.
struct MappingCase {
    const char* what;
    float winW, winH, px, py, designX, designY;
};

TEST(DesktopKeys, OnlyEscapeBackspaceAndTheAndroidBackKeyAreTheBackKey) {
    struct Case {
        SDL_Keycode key;
        bool back;
    };
    const Case cases[] = {
        {SDLK_ESCAPE, true},  {SDLK_BACKSPACE, true}, {SDLK_AC_BACK, true},  {SDLK_LSHIFT, false},
        {SDLK_RSHIFT, false}, {SDLK_LALT, false},     {SDLK_RALT, false},    {SDLK_LCTRL, false},
        {SDLK_LGUI, false},   {SDLK_TAB, false},      {SDLK_SPACE, false},   {SDLK_RETURN, false},
        {SDLK_a, false},      {SDLK_DELETE, false},   {SDLK_AC_HOME, false}, {SDLK_UNKNOWN, false},
    };
    // The key's name is printed on failure, since the codes themselves are hard to read.
    for (const Case& c : cases) EXPECT_EQ(isBackKey(int(c.key)), c.back) << SDL_GetKeyName(c.key);
}

TEST(DesktopKeys, TheWindowIconIsInTheMediaFolder) {
    SDL_Surface* icon = IMG_Load((std::string(EMBERKIN_TEST_MEDIA_DIR) + "/Icon.png").c_str());
    ASSERT_NE(icon, nullptr) << IMG_GetError();
    EXPECT_EQ(icon->w, 256);
    EXPECT_EQ(icon->h, 256);
    SDL_FreeSurface(icon);
}

TEST(DisplayMapping, WindowPointsLandInDesignSpace) {
    // Each axis is scaled by itself: 960 in a width of 1920 gives 960 * 1280 / 1920 = 640, while
    // 360 in a height of 720 stays 360. The portrait phone is first turned to 2340 x 1080, so 1170
    // gives 640 and 540 gives 360.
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
        // Scaling by such ratios is not exact in float, so a small difference is allowed.
        EXPECT_NEAR(p.x, c.designX, 1e-3) << c.what;
        EXPECT_NEAR(p.y, c.designY, 1e-3) << c.what;
    }
}

TEST(DisplayMapping, ViewportIsLandscapeAndZeroSizeIsHarmless) {
    Viewport v = landscapeViewport(600, 1000);
    EXPECT_EQ(v.width, 1000);
    EXPECT_EQ(v.height, 600);
    // A window without size gives a scale of 1 on both axes instead of 0, so dividing by the scale
    // stays defined.
    ek::Point s = designToViewportScale(0, 0);
    EXPECT_EQ(s.x, 1);
    EXPECT_EQ(s.y, 1);
}

TEST(CommandLine, ParsesOptionsAndRefusesBadOnes) {
    std::string err;
    // Mixes the two ways to give a value, "--trace=out.jsonl" and "--seed 42". A lone "-" is taken
    // as a value and not as an option.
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
    // Also shows that 0 threads is a valid choice, distinct from the refused -1.
    cl = parseCommandLine(std::vector<std::string>{"--frame-times", "f.txt", "--decode-threads=0"},
                          &err);
    ASSERT_TRUE(cl) << err;
    EXPECT_EQ(*cl->frameTimes, "f.txt");
    EXPECT_EQ(cl->decodeThreads, 0);

    // Some entries are bad only through their combination: --script needs --headless, while
    // --fullscreen and --frame-times do not go with it. Others give a value to a plain switch,
    // leave the value empty, or have text after the digits, as in "2x".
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
    };
    for (const auto& args : bad) {
        // Cleared so that a message left by the previous entry cannot pass for this one's.
        err.clear();
        EXPECT_FALSE(parseCommandLine(args, &err)) << args[0];
        EXPECT_FALSE(err.empty()) << args[0];
    }
}

TEST(MediaLocation, OptionWinsThenNextToExecutableThenBuildThenInstalled) {
    // A folder named by option is the only candidate. A mistyped path then fails instead of being
    // hidden by media found elsewhere.
    auto c = mediaCandidates(std::string("/x/m"), "/opt/bin", "/build/media");
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0], "/x/m");
    c = mediaCandidates(std::nullopt, "/opt/bin", "/build/media");
    // Without the option the order of the list is the order of preference, so it is checked place
    // by place.
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0], std::filesystem::path("/opt/bin/media"));
    EXPECT_EQ(c[1], std::filesystem::path("/build/media"));
    // The ".." is expected literally: paths compare part by part, and the shortened
    // "/opt/share/emberkin/media" would not be equal.
    EXPECT_EQ(c[2], std::filesystem::path("/opt/bin/../share/emberkin/media"));
}

}  // namespace
}  // namespace emberkin::platform
