// Pictures that the screen's edge or a neighbour must not cut, checked on the
// drawn frame: the frame with the picture shown against the same frame with
// it hidden tells which pixels the picture puts on the screen.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Container.h"
#include "engine/FrameAnimation.h"
#include "engine/TextField.h"
#include "support/GameHarness.h"

namespace emberkin {
namespace {

namespace fs = std::filesystem;

struct Rgb {
    int r, g, b;
};

// The current frame as drawn, read back from its screenshot.
class Frame {
  public:
    explicit Frame(test::GameHarness& h) {
        const fs::path png =
            fs::temp_directory_path() / ("emberkin_artfit_" + std::to_string(::getpid()) + ".png");
        if (h.shot(png.string())) {
            if (SDL_Surface* raw = IMG_Load(png.string().c_str())) {
                surface_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
                SDL_FreeSurface(raw);
            }
        }
        fs::remove(png);
    }
    ~Frame() {
        if (surface_) SDL_FreeSurface(surface_);
    }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    bool ok() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    Rgb at(int x, int y) const {
        const auto* p =
            static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }

  private:
    SDL_Surface* surface_ = nullptr;
};

int difference(Rgb a, Rgb b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// The box (in screenshot pixels) of the pixels that differ by more than `tolerance`.
struct Changed {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, largest = 0;
    bool any() const { return right >= 0; }
};

Changed compare(const Frame& a, const Frame& b, int x0, int y0, int x1, int y1, int tolerance) {
    Changed c;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const int d = difference(a.at(x, y), b.at(x, y));
            c.largest = std::max(c.largest, d);
            if (d <= tolerance) continue;
            c.left = std::min(c.left, x);
            c.right = std::max(c.right, x);
            c.top = std::min(c.top, y);
            c.bottom = std::max(c.bottom, y);
        }
    return c;
}

struct Box {
    int x0, y0, x1, y1;
};

// What `obj` puts on the screen within `box`: the frame with it shown against
// the same frame with it hidden; it is shown again afterwards.
Changed drawnBy(test::GameHarness& h, ek::DisplayObject& obj, Box box, int tolerance) {
    obj.setVisible(true);
    Frame shown(h);
    obj.setVisible(false);
    Frame hidden(h);
    obj.setVisible(true);
    if (!shown.ok() || !hidden.ok()) {
        ADD_FAILURE() << "no screenshot";
        return {};
    }
    return compare(shown, hidden, std::max(0, box.x0), std::max(0, box.y0),
                   std::min(shown.width(), box.x1), std::min(shown.height(), box.y1), tolerance);
}

// The push button of the levels that have one, its top at y 590: the whole
// button shows, ending above the screen's bottom edge.
TEST(ArtFit, PushButtonsEndAboveTheBottomEdge) {
    const std::pair<int, int> levels[] = {{2, 3}, {2, 4}, {2, 6}, {2, 7}};
    for (auto [stage, level] : levels) {
        SCOPED_TRACE("stage " + std::to_string(stage) + " level " + std::to_string(level));
        test::GameHarness h;
        ASSERT_NE(h.startLevel(stage, level), nullptr);
        ek::DisplayObject* push = h.find("Button_Push_0001");
        ASSERT_NE(push, nullptr);
        const ek::Rect b = push->getBounds(nullptr);
        const Changed c = drawnBy(h, *push, {int(b.x), 590, int(b.x + b.width), 720}, 8);
        ASSERT_TRUE(c.any());
        EXPECT_LE(c.bottom, 715) << "the button's base reaches the edge";
        EXPECT_GE(c.bottom, 690) << "the button sits low on the screen";
    }
}

// Below the first river tile (x 280 to 360 from y 320) the water mask of the
// river level shows the grass of the background, nothing of its own.
TEST(ArtFit, TheRiverMaskMeltsIntoTheGrassBelowTheWater) {
    test::GameHarness h;
    ASSERT_NE(h.startLevel(2, 5), nullptr);
    ek::DisplayObject* mask = h.find("Fake_Masking_Water");
    ASSERT_NE(mask, nullptr);
    const Changed c = drawnBy(h, *mask, {280, 322, 360, 363}, 40);
    EXPECT_FALSE(c.any()) << "the mask differs from the grass at (" << c.left << ", " << c.top
                          << ") by up to " << c.largest;
}

// At the left end of its patrol (x 340) the fruit dragon's left wing, centred
// at 290, stays clear of the meter's base (x 210 to 264) that is drawn over it.
TEST(ArtFit, TheFruitDragonsWingClearsTheMeter) {
    test::GameHarness h;
    ASSERT_NE(h.startLevel(3, 1), nullptr);
    ek::DisplayObject* meter = h.find("HatchMeter_Base");
    ASSERT_NE(meter, nullptr);
    meter->setVisible(false);
    // Both wings are "Wing_" clips; the left one is not mirrored.
    ek::DisplayObject* first = h.find("Wing_*", 0);
    ek::DisplayObject* second = h.find("Wing_*", 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ek::DisplayObject* wing = first->scaleX() > 0 ? first : second;
    (wing == first ? second : first)->setVisible(false);
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE("wing frame " + std::to_string(frame));
        auto* clip = dynamic_cast<ek::FrameAnimation*>(wing);
        ASSERT_NE(clip, nullptr);
        clip->setCurrentFrame(frame);
        wing->setPosition(290, 300);
        const Changed c = drawnBy(h, *wing, {150, 200, 450, 400}, 8);
        ASSERT_TRUE(c.any());
        EXPECT_GE(c.left, 266) << "the wing's tip passes behind the meter";
    }
}

// The dodging level's logs roll in from behind the right branch and out
// behind the left one: near either end of the lane no pixel of a log shows.
TEST(ArtFit, LogsComeAndGoBehindTheBranches) {
    test::GameHarness h;
    ASSERT_NE(h.startLevel(3, 4), nullptr);
    h.tap(640, 300);  // starts the clock and rolls the first log
    int hiddenChecks = 0, shownChecks = 0;
    for (int frame = 0; frame < 200; ++frame) {
        ek::DisplayObject* log = h.find("Wheel_Log");
        if (!log) break;
        const ek::Rect b = log->getBounds(nullptr);
        const float cx = b.x + b.width / 2;
        const bool atAnEnd = cx >= 1126 || cx <= 154;
        const bool midway = cx >= 400 && cx <= 900;
        if (atAnEnd || (midway && frame % 20 == 0)) {
            SCOPED_TRACE("log at x " + std::to_string(int(cx)));
            const Changed c =
                drawnBy(h, *log, {int(b.x), int(b.y), int(b.x + b.width), int(b.y + b.height)}, 8);
            if (atAnEnd) {
                EXPECT_FALSE(c.any()) << "shows at (" << c.left << ", " << c.top << ")";
                ++hiddenChecks;
            } else {
                EXPECT_TRUE(c.any());
                ++shownChecks;
            }
        }
        h.frames(1);
    }
    EXPECT_GT(hiddenChecks, 20);
    EXPECT_GT(shownChecks, 2);
}

// The counter's blinking message ("READY ?" and the like) of every level is ringed in a
// dark colour at least two points wide, so that it reads on pale skies too.
TEST(ArtFit, TheCounterMessageIsRingedOnEveryLevel) {
    for (int stage = 1; stage <= 3; ++stage)
        for (int level = 1; level <= 10; ++level) {
            SCOPED_TRACE("stage " + std::to_string(stage) + " level " + std::to_string(level));
            test::GameHarness h;
            ASSERT_NE(h.startLevel(stage, level), nullptr);
            auto* info = dynamic_cast<ek::TextField*>(h.find("TimerInfo"));
            if (!info) info = dynamic_cast<ek::TextField*>(h.find("ScoresInfo"));
            ASSERT_NE(info, nullptr);
            EXPECT_GE(info->outlineWidth(), 2.0f);
            const unsigned c = info->outlineColor();
            const int luma = int(((c >> 16) & 0xFF) * 3 + ((c >> 8) & 0xFF) * 6 + (c & 0xFF)) / 10;
            EXPECT_LT(luma, 64) << std::hex << c;
        }
}

}  // namespace
}  // namespace emberkin
