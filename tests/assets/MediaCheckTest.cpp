// Checks the generated media tree: the library, every atlas description against its
// picture, and the frames the screens and the level framework ask for by name.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The tree is read here with pugixml and plain streams, not through the game's loader. kTextures
// is built from kMedia, so it has to stay below it.
const fs::path kMedia = EMBERKIN_TEST_MEDIA_DIR;
const fs::path kTextures = kMedia / "textures";

// The src and xml paths are relative to the textures folder, and xml is empty for an entry of type
// image.
struct Entry {
    std::string name, src, xml, type;
};

std::vector<Entry> libraryEntries() {
    pugi::xml_document doc;
    // An unreadable library gives an empty list, and a loop over that checks nothing, so a test
    // that relies on entries has to assert that there are some.
    if (!doc.load_file((kMedia / "Library.xml").c_str())) return {};
    std::vector<Entry> out;
    // A missing attribute reads as an empty string in pugixml, so an entry without xml and one
    // with an empty xml look the same to the tests.
    for (auto image : doc.child("data").children("image"))
        out.push_back({image.attribute("name").value(), image.attribute("src").value(),
                       image.attribute("xml").value(), image.attribute("type").value()});
    return out;
}

// Width and height from a PNG header; {0, 0} when the file is no PNG.
std::pair<int, int> pngSize(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // These 24 bytes are the 8-byte signature, the length and type of the header chunk at 4 bytes
    // each, then width and height at 4 bytes each. That puts the width at offset 16 and the height
    // at 20.
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // A file shorter than 24 bytes is rejected along with one of another format.
    if (in.gcount() != sizeof head || !std::equal(signature, signature + 8, head)) return {0, 0};
    // PNG stores numbers with the high byte first: the bytes 0, 0, 8, 0 make 8 << 8, which is
    // 2048.
    auto be32 = [&](int at) {
        return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3];
    };
    return {be32(16), be32(20)};
}

struct Frame {
    std::string name;
    // The rectangle that the frame's pixels take up in the atlas picture.
    int x, y, w, h;
    // The frame as drawn: a cropped frame's pixels sit at (ox, oy) in fw x fh.
    int ox, oy, fw, fh;
    // Comparing sizes is enough: when they are equal, the atlas test's bounds on ox and oy leave
    // zero as the one possible offset.
    bool cropped() const { return fw != w || fh != h; }
};

// An unreadable description and one without frames both give an empty list. The imagePath argument
// is optional and stays untouched when the file cannot be read.
std::vector<Frame> atlasFrames(const Entry& e, std::string* imagePath = nullptr) {
    pugi::xml_document doc;
    if (!doc.load_file((kTextures / e.xml).c_str())) return {};
    auto root = doc.child("TextureAtlas");
    if (imagePath) *imagePath = root.attribute("imagePath").value();
    std::vector<Frame> out;
    for (auto sub : root.children("SubTexture")) {
        // A missing or unreadable number must not pass for a real one, so an absent attribute
        // becomes -1, which the range checks of the atlas test refuse.
        Frame f{sub.attribute("name").value(),
                sub.attribute("x").as_int(-1),
                sub.attribute("y").as_int(-1),
                sub.attribute("width").as_int(-1),
                sub.attribute("height").as_int(-1),
                0,
                0,
                0,
                0};
        // Without a crop the frame is drawn at the size of its rectangle, with no offset.
        f.fw = f.w, f.fh = f.h;
        if (sub.attribute("frameWidth") && sub.attribute("frameHeight")) {
            // The description gives the offset with its sign turned: a frameX of -3 means that the
            // pixels start 3 to the right, so ox is 3. Without both frameWidth and frameHeight,
            // frameX and frameY are not read.
            f.ox = -sub.attribute("frameX").as_int(0), f.oy = -sub.attribute("frameY").as_int(0);
            f.fw = sub.attribute("frameWidth").as_int(-1);
            f.fh = sub.attribute("frameHeight").as_int(-1);
        }
        out.push_back(f);
    }
    return out;
}

TEST(MediaCheck, LibraryHasAllEntriesWithUniqueNamesAndKnownTypes) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((kMedia / "Library.xml").c_str()));
    int directories = 0;
    for (auto dir : doc.child("data").children("directory")) {
        ++directories;
        EXPECT_STREQ(dir.attribute("path").value(), "media/textures");
    }
    EXPECT_EQ(directories, 2);
    const auto entries = libraryEntries();
    // An exact count, so adding or removing a library entry means changing this number too.
    EXPECT_EQ(entries.size(), 58u);
    std::set<std::string> names;
    for (const auto& e : entries) {
        SCOPED_TRACE(e.name);
        EXPECT_TRUE(names.insert(e.name).second) << "listed twice";
        EXPECT_TRUE(e.type == "image" || e.type == "atlas" || e.type == "cache");
        // This works both ways: an image must not name a description, and an atlas or a cache must
        // name one.
        EXPECT_EQ(e.xml.empty(), e.type == "image");
    }
}

TEST(MediaCheck, EveryLibraryEntryHasItsFiles) {
    const auto entries = libraryEntries();
    ASSERT_FALSE(entries.empty());
    for (const auto& e : entries) {
        SCOPED_TRACE(e.name);
        // An empty src would give the path of the textures folder itself, which is no regular file
        // and so fails here.
        EXPECT_TRUE(fs::is_regular_file(kTextures / e.src)) << e.src;
        EXPECT_GT(fs::file_size(kTextures / e.src), 0u);
        if (!e.xml.empty()) {
            EXPECT_TRUE(fs::is_regular_file(kTextures / e.xml)) << e.xml;
        }
    }
}

TEST(MediaCheck, AtlasDescriptionsParseAndStayInsideTheirPictures) {
    for (const auto& e : libraryEntries()) {
        if (e.type == "image") continue;
        SCOPED_TRACE(e.name);
        pugi::xml_document doc;
        // Loaded here as well because atlasFrames() cannot tell an unreadable file from one
        // without frames.
        ASSERT_TRUE(doc.load_file((kTextures / e.xml).c_str())) << e.xml;
        std::string imagePath;
        const auto frames = atlasFrames(e, &imagePath);
        // The picture is named twice, in the library and in the description, and the two must
        // agree.
        EXPECT_EQ(imagePath, e.src);
        ASSERT_FALSE(frames.empty()) << "an atlas needs at least one frame to load";
        const auto [width, height] = pngSize(kTextures / e.src);
        // pngSize() gives {0, 0} for anything but a PNG, so this stops before frames are measured
        // against a size of zero.
        ASSERT_GT(width, 0) << "atlas picture is no PNG";
        EXPECT_LE(width, 2048);
        EXPECT_LE(height, 2048);
        // Names must be unique within one atlas but may recur in another: Dragon_Red_Jump_Cut_0003
        // is expected in both GamePlay01Atlas and DragonWalkCycleAtlas.
        std::set<std::string> names;
        for (const auto& f : frames) {
            SCOPED_TRACE(f.name);
            EXPECT_FALSE(f.name.empty());
            EXPECT_TRUE(names.insert(f.name).second) << "frame name used twice";
            EXPECT_GE(f.x, 0);
            EXPECT_GE(f.y, 0);
            EXPECT_GT(f.w, 0);
            EXPECT_GT(f.h, 0);
            // A frame may touch the edge: x 60 with width 4 fits a picture 64 wide, since the last
            // column used is 63.
            EXPECT_LE(f.x + f.w, width);
            EXPECT_LE(f.y + f.h, height);
            // A cropped frame holds its pixels; the collision atlases, whose
            // pixels are cut out by frame rectangle, are never cropped.
            EXPECT_GE(f.ox, 0);
            EXPECT_GE(f.oy, 0);
            // With 8 columns of pixels at an offset of 3, the frame as drawn must be at least 11
            // wide.
            EXPECT_LE(f.ox + f.w, f.fw);
            EXPECT_LE(f.oy + f.h, f.fh);
            if (e.type == "cache") {
                EXPECT_FALSE(f.cropped());
            }
        }
    }
}

TEST(MediaCheck, AnimationsNumberTheirFramesFromOneWithoutGaps) {
    for (const auto& e : libraryEntries()) {
        if (e.type == "image") continue;
        SCOPED_TRACE(e.name);
        std::map<std::string, std::vector<int>> sequences;
        for (const auto& f : atlasFrames(e)) {
            const auto& n = f.name;
            // An animation frame ends in an underscore and four digits, with at least one
            // character before them. The length test comes first because sizes are unsigned, and
            // n.size() - 5 would wrap round for a shorter name.
            if (n.size() < 6 || n[n.size() - 5] != '_') continue;
            const std::string digits = n.substr(n.size() - 4);
            // The underscore alone is not enough: FlameIconS_Left has one in the same place, and
            // std::stoi would throw on "Left".
            if (!std::all_of(digits.begin(), digits.end(),
                             [](unsigned char c) { return std::isdigit(c); }))
                continue;
            // The key keeps its underscore: Button_No_0002 adds 2 to the list of "Button_No_".
            sequences[n.substr(0, n.size() - 4)].push_back(std::stoi(digits));
        }
        for (auto& [prefix, numbers] : sequences) {
            SCOPED_TRACE(prefix);
            // The frames may stand in any order in the description, so the numbers are sorted
            // before they are counted off.
            std::sort(numbers.begin(), numbers.end());
            // After sorting, position i must hold i + 1. With 1, 2, 4 the third number is 4 and
            // not 3; with 1, 1, 2 the second is 1 and not 2.
            for (std::size_t i = 0; i < numbers.size(); ++i)
                EXPECT_EQ(numbers[i], static_cast<int>(i) + 1) << "gap or duplicate";
        }
    }
}

// Frames the menus, the overlays and the level framework take by name.
TEST(MediaCheck, FramesTheGameAsksForExist) {
    // For a numbered animation it is enough to list a late frame: if Dragon_Red_Jump_Cut_0003
    // exists, the numbering test above makes sure of 0001 and 0002. A frame that code newly asks
    // for by name belongs in this table.
    const std::vector<std::pair<std::string, std::vector<std::string>>> required = {
        {"QuitAtlas",
         {"Background_Quit", "Button_No_0001", "Button_No_0002", "Button_Yes_0001",
          "Button_Yes_0002"}},
        {"ButtonAtlas",
         {"Button_Back_0001",        "Button_Back_0002",       "Button_Next_0001",
          "Button_Next_0002",        "Button_Close_0001",      "Button_Close_0002",
          "Button_Level_0001",       "Button_Level_0002",      "Button_Restart_0001",
          "Button_Restart_0002",     "Button_Play_0001",       "Button_Play_0002",
          "Button_Setting_0001",     "Button_Setting_0002",    "Button_SoundOn_0001",
          "Button_SoundOn_0002",     "Button_SoundOff_0001",   "Button_SoundOff_0002",
          "Button_TutorialOn_0001",  "Button_TutorialOn_0002", "Button_TutorialOff_0001",
          "Button_TutorialOff_0002", "Button_More_0001",       "Button_More_0002",
          "Button_Rating_0001",      "Button_Rating_0002"}},
        {"DragonAtlas",
         {"TutorialBase", "LevelLocked", "FlameIconS_Left", "FlameIconS_Mid", "FlameIconS_Right",
          "FlameIconL_Left", "FlameIconL_Mid", "FlameIconL_Right", "FlameSlot", "FlameStats",
          "LineFiller", "LineFake", "Summary_Text_Result_0001", "Summary_Text_Result_0002",
          "Summary_Dragon_Result_0001", "Summary_Dragon_Result_0002", "FireParticles_0001",
          "FireParticles_0002"}},
        {"WelcomeAtlas",
         {"Dragon_Green", "Dragon_Black", "Dragon_Blue", "Dragon_Red", "Dragon_Brown",
          "HillForeground", "SliderButton", "HeadlineTag"}},
        {"StageAtlas",
         {"Icon_Level_01", "Icon_Level_02", "Icon_Level_03", "Icon_Level_04", "Icon_Level_05",
          "Icon_Lock"}},
        {"IconLevel01Atlas", {"LevelFlag_01", "Icon_S01L01", "Icon_S01L09", "Icon_S01L10"}},
        {"IconLevel02Atlas", {"LevelFlag_02", "Icon_S02L01", "Icon_S02L09", "Icon_S02L10"}},
        {"IconLevel03Atlas", {"LevelFlag_03", "Icon_S03L01", "Icon_S03L09", "Icon_S03L10"}},
        {"GamePlay01Atlas",
         {"Egg_Black", "Egg_Blue", "Egg_Brown", "Egg_Green", "Egg_Red", "Smoke_Puff_0001",
          "Dragon_Red_Jump_Cut_0003", "Dragon_Green_Loop_Cut_0004"}},
        {"DragonWalkCycleAtlas",
         {"Dragon_Red_Jump_Cut_0003", "Dragon_Blue_Slide_Cut_0004", "Dragon_Green_Loop_Cut_0004",
          "Dragon_Brown_Burrow_Cut_0005", "Dragon_Brown_Burrow_Ground_0004",
          "Dragon_Black_Poof_Cut_0003", "Black_Smoke_Puff_0004"}},
        {"Tutorial01Atlas",
         {"Tutorial_S01L01", "Tutorial_S01L02", "Tutorial_S01L03", "Tutorial_S01L04",
          "Tutorial_S01L05a", "Tutorial_S01L05b", "Tutorial_S01L06a", "Tutorial_S01L06b",
          "Tutorial_S01L06c", "Tutorial_S01L07", "Tutorial_S01L08_L09a", "Tutorial_S01L08_L09b",
          "Tutorial_S01L10"}},
        {"Tutorial02Atlas",
         {"Tutorial_S02L01a", "Tutorial_S02L01b", "Tutorial_S02L01c", "Tutorial_S02L01d",
          "Tutorial_S02L02", "Tutorial_S02L03a-L04a", "Tutorial_S02L03b", "Tutorial_S02L03c",
          "Tutorial_S02L04b", "Tutorial_S02L04c", "Tutorial_S02L05", "Tutorial_S02L06a",
          "Tutorial_S02L06b", "Tutorial_S02L07", "Tutorial_S02L08", "Tutorial_S02L09",
          "Tutorial_S02L10"}},
        {"Tutorial03Atlas",
         {"Tutorial_S03L01a", "Tutorial_S03L01b", "Tutorial_S03L01c", "Tutorial_S03L02a",
          "Tutorial_S03L02b", "Tutorial_S03L03a", "Tutorial_S03L03b", "Tutorial_S03L04",
          "Tutorial_S03L05", "Tutorial_S03L06a", "Tutorial_S03L06b", "Tutorial_S03L07",
          "Tutorial_S03L08", "Tutorial_S03L09a", "Tutorial_S03L09b", "Tutorial_S03L10"}},
    };
    std::map<std::string, Entry> byName;
    // Were a name listed twice, the later entry would win here; the library test reports such
    // duplicates.
    for (const auto& e : libraryEntries()) byName[e.name] = e;
    for (const auto& [atlas, frames] : required) {
        SCOPED_TRACE(atlas);
        // Asserted before the lookup below, because operator[] would quietly add an empty entry
        // for an unknown atlas.
        ASSERT_TRUE(byName.count(atlas));
        std::set<std::string> names;
        for (const auto& f : atlasFrames(byName[atlas])) names.insert(f.name);
        for (const auto& frame : frames) EXPECT_TRUE(names.count(frame)) << frame;
    }
}

// Frames of one animation share one size as drawn, so that the animation keeps
// its pivot (their cropped pixels may differ).
TEST(MediaCheck, AnimationFramesShareOneSize) {
    for (const auto& e : libraryEntries()) {
        if (e.type == "image") continue;
        SCOPED_TRACE(e.name);
        // Started afresh for each atlas, so animations of the same name in two atlases may differ
        // in size.
        std::map<std::string, std::pair<int, int>> sizes;
        for (const auto& f : atlasFrames(e)) {
            const auto& n = f.name;
            if (n.size() < 6 || n[n.size() - 5] != '_' ||
                !std::isdigit(static_cast<unsigned char>(n.back())))
                continue;
            // emplace leaves an existing entry alone, so the first frame met sets the size and
            // later ones are compared with it. The drawn size counts: pixels cropped to 40 x 30
            // and to 50 x 20 agree if both frames are drawn as 64 x 64.
            const auto [it, inserted] =
                sizes.emplace(n.substr(0, n.size() - 4), std::make_pair(f.fw, f.fh));
            if (!inserted) {
                EXPECT_EQ(it->second, std::make_pair(f.fw, f.fh)) << n;
            }
        }
    }
}

}  // namespace
