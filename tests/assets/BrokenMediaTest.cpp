// Broken media on disk: the loader skips the entry it cannot read, names it in
// the report that test builds stop on, and the rest of the request loads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "assets/Assets.h"
#include "assets/AssetsLoader.h"
#include "assets/MissingAsset.h"
#include "engine/Runtime.h"
#include "engine/Trace.h"
#include "support/GameHarness.h"

namespace emberkin {
namespace {

namespace fs = std::filesystem;

// Each test gets a new fixture with its own copy of the media folder, so damage done by one test
// never reaches another or the source folder. The process id in the name keeps test processes
// running side by side apart.
struct BrokenMedia : ::testing::Test {
    fs::path media = fs::temp_directory_path() / ("emberkin_broken_" + std::to_string(::getpid()));
    std::vector<std::string> reports;
    void SetUp() override {
        // A leftover folder must go first: without an overwrite option the copy throws when a file
        // already exists.
        fs::remove_all(media);
        fs::copy(EMBERKIN_TEST_MEDIA_DIR, media, fs::copy_options::recursive);
    }
    void TearDown() override {
        // The handler set in loadStageOne captures this fixture, so it has to be cleared before
        // the fixture is destroyed.
        setMissingMediaHandler(nullptr);
        fs::remove_all(media);
    }
    // Replaces the whole file, byte for byte, under textures in the copy.
    void write(const std::string& file, const std::string& text) {
        std::ofstream(media / "textures" / file, std::ios::binary | std::ios::trunc) << text;
    }
    void truncate(const std::string& file, std::size_t keep) {
        // Keeps the first `keep` bytes, so the file still starts with its format's signature. A
        // file shorter than that would be padded with zeros instead.
        fs::resize_file(media / "textures" / file, keep);
    }
    // Loads the stage set of stage 1 in a harness on the broken folder.
    void loadStageOne() {
        test::GameHarness h(1, {}, media);
        setMissingMediaHandler([this](const std::string& what) { reports.push_back(what); });
        bool done = false;
        Assets::loadAssetsLibrary("media/Library.xml", [] {});
        // Two frames run between asking for the library description and asking for entries by the
        // names it declares.
        h.frames(2);
        Assets::prepareAssetsTextures(
            {"IconLevel01Atlas", "Tutorial01Atlas", "BgBlack", "BgGamePlay01", "GamePlay01Atlas"},
            [&] { done = true; });
        h.waitMs(300);
        EXPECT_TRUE(done) << "a broken entry must not stop the request";
        // The loader belongs to the run inside h, which ends with this method, so the names are
        // copied out for the checks that follow.
        loaded = AssetsLoader::getIntance()->loadedNames();
    }
    std::vector<std::string> loaded;
    bool isLoaded(const std::string& n) const {
        return std::find(loaded.begin(), loaded.end(), n) != loaded.end();
    }
    // A report holds a cause as well as a file, so a fragment of it is enough to match.
    bool reported(const std::string& fragment) const {
        for (auto& r : reports)
            if (r.find(fragment) != std::string::npos) return true;
        return false;
    }
};

TEST_F(BrokenMedia, AFrameOutsideItsPictureSkipsThatAtlasOnly) {
    // The XML itself is well-formed; only the width of 99999 is wrong, so the refusal comes from
    // checking the frame against the picture.
    write("Tutorial01Atlas.xml",
          "<TextureAtlas><SubTexture name=\"Tutorial_S01L01\" x=\"0\" y=\"0\" width=\"99999\" "
          "height=\"10\"/></TextureAtlas>");
    loadStageOne();
    EXPECT_FALSE(isLoaded("Tutorial01Atlas"));
    EXPECT_TRUE(reported("Tutorial01Atlas.xml"));
    EXPECT_TRUE(isLoaded("GamePlay01Atlas"));
    EXPECT_TRUE(isLoaded("BgGamePlay01"));
}

TEST_F(BrokenMedia, XmlNestedTooDeepIsRefused) {
    // The root is level 1 and the twenty nested tags reach level 21, past the sixteen levels the
    // readers accept.
    std::string deep = "<TextureAtlas>";
    for (int i = 0; i < 20; ++i) deep += "<a>";
    for (int i = 0; i < 20; ++i) deep += "</a>";
    write("IconLevel01Atlas.xml", deep + "</TextureAtlas>");
    loadStageOne();
    EXPECT_FALSE(isLoaded("IconLevel01Atlas"));
    EXPECT_TRUE(reported("IconLevel01Atlas.xml"));
    EXPECT_TRUE(isLoaded("GamePlay01Atlas"));
}

TEST_F(BrokenMedia, TruncatedPngAndJpegAreSkipped) {
    // Two entries break in one request, and both must be reported. The reports name files, while
    // isLoaded takes entry names: BgGamePlay01 is stored as Background_GamePlay01.jpg.
    truncate("GamePlay01Atlas.png", 200);
    truncate("Background_GamePlay01.jpg", 300);
    loadStageOne();
    EXPECT_FALSE(isLoaded("GamePlay01Atlas"));
    EXPECT_FALSE(isLoaded("BgGamePlay01"));
    EXPECT_TRUE(reported("GamePlay01Atlas.png"));
    EXPECT_TRUE(reported("Background_GamePlay01.jpg"));
    EXPECT_TRUE(isLoaded("Tutorial01Atlas"));
}

TEST_F(BrokenMedia, AMissingFileIsSkipped) {
    fs::remove(media / "textures" / "Black_Filter.jpg");
    loadStageOne();
    EXPECT_FALSE(isLoaded("BgBlack"));
    EXPECT_TRUE(reported("Black_Filter.jpg"));
    EXPECT_TRUE(isLoaded("GamePlay01Atlas"));
}

// What every build does with broken media before a test build stops: the
// thing and its cause on standard error, once, and a count in the trace.
TEST(BrokenMediaNotes, EachIsNamedOnceOnStandardErrorAndCountedInTheTrace) {
    ek::Runtime runtime;
    std::vector<std::string> events;
    runtime.trace().setSink([&](const std::string& ev, const std::vector<ek::TraceField>& f) {
        // Time and frame are fixed at 0, so the expected lines don't depend on when the test runs.
        events.push_back(ek::traceLine(0, 0, ev, f));
    });
    testing::internal::CaptureStderr();
    EXPECT_TRUE(noteBrokenMedia("media/textures/ButtonAtlas.png: empty file"));
    EXPECT_FALSE(noteBrokenMedia("media/textures/ButtonAtlas.png: empty file"));
    EXPECT_TRUE(noteBrokenMedia("frame \"Button_Play_0001\" in media/textures/ButtonAtlas.xml"));
    // Repeating the first text after a different one shows that every text noted is remembered,
    // not just the latest.
    EXPECT_FALSE(noteBrokenMedia("media/textures/ButtonAtlas.png: empty file"));
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors,
              "emberkin: missing or broken media: media/textures/ButtonAtlas.png: empty file\n"
              "emberkin: missing or broken media: frame \"Button_Play_0001\" in "
              "media/textures/ButtonAtlas.xml\n");
    // Four calls give two events, numbered 1 and 2: a repeat neither writes an event nor raises
    // the count.
    EXPECT_EQ(events,
              (std::vector<std::string>{
                  "{\"t\":0,\"frame\":0,\"ev\":\"media\",\"broken\":1,\"what\":\"media/textures/"
                  "ButtonAtlas.png: empty file\"}",
                  "{\"t\":0,\"frame\":0,\"ev\":\"media\",\"broken\":2,\"what\":\"frame "
                  "\\\"Button_Play_0001\\\" in media/textures/ButtonAtlas.xml\"}"}));
    // A new run names them again.
    ek::Runtime next;
    // The first run is still alive, yet the new one has its own memory of what was named. The
    // output is captured again just to keep it out of the test log.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(noteBrokenMedia("media/textures/ButtonAtlas.png: empty file"));
    testing::internal::GetCapturedStderr();
}

}  // namespace
}  // namespace emberkin
