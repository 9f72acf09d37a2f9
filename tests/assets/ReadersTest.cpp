/*
 * Feeds XML held in strings to the library, atlas and bitmap font readers and to the limits
 * applied to XML and paths, so no media folder is needed. A parse gives back either a description,
 * reached through the result, or an error text, which is why the reading tests assert ok() before
 * they look inside. Those tests use the three sample documents at the top. The refusals go through
 * one table of bad documents, put together by small builder functions that supply the valid
 * surroundings, so that a case shows little more than its own fault. The tests share constants
 * only and can run in any order.
 */
#include <gtest/gtest.h>

#include <string>

#include "assets/AtlasDescription.h"
#include "assets/BitmapFontDescription.h"
#include "assets/LibraryDescription.h"
#include "assets/XmlLimits.h"

namespace emberkin {
namespace {

// The entries cover the three types: image, atlas and cache. DockFont shows that a font is listed
// as an atlas whose xml is a .fnt file, and Packed is the one whose .atf source counts as
// compressed.
const char* const kLibrary = R"(<?xml version="1.0" encoding="utf-8"?>
<data>
  <directory scale="1" path="media/textures"/>
  <directory scale="2" path="media/textures@2x"/>
  <!-- pictures -->
  <image name="BgBlack" src="Black_Filter.jpg" type="image"/>
  <image name="ButtonAtlas" src="ButtonAtlas.png" xml="ButtonAtlas.xml" type="atlas"/>
  <image name="DockFont" src="Dock.png" xml="Dock.fnt" type="atlas"/>
  <image name="Packed" src="Packed.atf" xml="Packed.xml" type="atlas"/>
  <image name="GamePlay03WheelLogCache" src="GamePlay03WheelLogCache.png"
         xml="GamePlay03WheelLogCache.xml" type="cache"/>
</data>)";

// Play_0002 stands before Play_0001 so that document order and name order differ. Back ends at 0 +
// 128 across and 32 + 96 = 128 down, the very edge of a 128 x 128 picture.
const char* const kAtlas = R"(<TextureAtlas imagePath="ButtonAtlas.png">
  <SubTexture name="Play_0002" x="64" y="0" width="64" height="32"/>
  <SubTexture name="Play_0001" x="0" y="0" width="64" height="32" frameX="-1" frameY="0"/>
  <SubTexture name="Back" x="0" y="32" width="128" height="96"/>
</TextureAtlas>)";

// Holds the odd but valid values: a negative size, a space without any area, and a kerning pair
// whose second character, 86 ('V'), has no glyph.
const char* const kFont = R"(<?xml version="1.0"?>
<font>
  <info face="DragonFont" size="-48" bold="1" padding="0,0,0,0"/>
  <common lineHeight="56" base="44" scaleW="256" scaleH="128" pages="1" packed="0"/>
  <pages><page id="0" file="DragonFont.png"/></pages>
  <chars count="2">
    <char id="65" x="0" y="0" width="30" height="40" xoffset="-1" yoffset="4" xadvance="28" page="0" chnl="15"/>
    <char id="32" x="0" y="0" width="0" height="0" xoffset="0" yoffset="0" xadvance="12" page="0" chnl="15"/>
  </chars>
  <kernings count="1"><kerning first="65" second="86" amount="-3"/></kernings>
</font>)";

TEST(LibraryDescriptionTest, ReadsDirectoriesAndEntries) {
    auto lib = LibraryDescription::parse(kLibrary, "Library.xml");
    // The result may be dereferenced only when it holds a description, so a failed parse has to
    // end the test here.
    ASSERT_TRUE(lib.ok()) << lib.error();
    // No loader scale is passed, and the folder of scale 1 is chosen. The other folder stays in
    // the list all the same.
    EXPECT_EQ(lib->texturePath(), "media/textures");
    ASSERT_EQ(lib->directories().size(), 2u);
    EXPECT_EQ(lib->directories()[1].scale, 2);
    // The XML comment between the directories and the images doesn't count as an entry.
    ASSERT_EQ(lib->entries().size(), 5u);

    const LibraryEntry* bg = lib->find("BgBlack");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->type, LibraryEntryType::Image);
    EXPECT_EQ(bg->src, "Black_Filter.jpg");
    EXPECT_FALSE(bg->isCompressed());
    const LibraryEntry* cache = lib->find("GamePlay03WheelLogCache");
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->type, LibraryEntryType::Cache);
    EXPECT_EQ(cache->xml, "GamePlay03WheelLogCache.xml");
    // Compression is separate from type: this entry is an atlas like ButtonAtlas, but its source
    // ends in .atf.
    EXPECT_TRUE(lib->find("Packed")->isCompressed());
    EXPECT_EQ(lib->find("DockFont")->xml, "Dock.fnt");
    // An unknown name gives null, not an error, so callers have to check before using the entry.
    EXPECT_EQ(lib->find("Nothing"), nullptr);
}

// A folder is picked by scale only if exactly one matches. With no match, or with several, the
// first folder in the document is used whatever its scale.
TEST(LibraryDescriptionTest, ChoosesTheOnlyFolderOfTheLoaderScaleElseTheFirst) {
    struct Case {
        const char* what;
        const char* directories;
        double scale;
        const char* expected;
    } cases[] = {
        {"one match", R"(<directory scale="2" path="two"/><directory scale="1" path="one"/>)", 1,
         "one"},
        {"no match", R"(<directory scale="2" path="two"/><directory scale="3" path="three"/>)", 1,
         "two"},
        {"two matches",
         R"(<directory scale="2" path="two"/><directory scale="1" path="a"/><directory scale="1.0" path="b"/>)",
         1, "two"},
        {"other loader scale",
         R"(<directory scale="1" path="one"/><directory scale="2" path="two"/>)", 2, "two"},
    };
    // In the case of two matches, "1" and "1.0" are the same number, so neither a nor b is the
    // only match and the first folder, "two", wins although its scale is 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A library without any images is still valid; only a directory is required.
        auto lib = LibraryDescription::parse(std::string("<data>") + c.directories + "</data>",
                                             "Library.xml", c.scale);
        ASSERT_TRUE(lib.ok()) << lib.error();
        EXPECT_EQ(lib->texturePath(), c.expected);
    }
}

TEST(AtlasDescriptionTest, ReadsFramesByNameAndPrefix) {
    // The last two arguments are the picture's width and height, against which each frame is
    // checked.
    auto atlas = AtlasDescription::parse(kAtlas, "ButtonAtlas.xml", 128, 128);
    ASSERT_TRUE(atlas.ok()) << atlas.error();
    ASSERT_EQ(atlas->frames().size(), 3u);
    const AtlasFrame* back = atlas->find("Back");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->y, 32);
    EXPECT_EQ(back->width, 128);
    EXPECT_EQ(back->height, 96);  // reaches the bottom edge exactly

    // The prefix matches both Play frames and leaves Back out. The result is sorted by name,
    // whatever the order in the document.
    auto play = atlas->framesWithPrefix("Play");
    ASSERT_EQ(play.size(), 2u);
    EXPECT_EQ(play[0]->name, "Play_0001");  // name order for animations
    EXPECT_EQ(play[1]->name, "Play_0002");
    EXPECT_EQ(atlas->nthFrameWithPrefix("Play", 0)->name, "Play_0002");  // document order
    // The index counts from 0 among the matching frames, so with two of them index 2 is past the
    // end and gives null.
    EXPECT_EQ(atlas->nthFrameWithPrefix("Play", 2), nullptr);
    EXPECT_TRUE(atlas->framesWithPrefix("Quit").empty());
    // frameX and frameY alone crop nothing.
    EXPECT_EQ(atlas->find("Play_0001")->frameWidth, 0);
    // With frameWidth and frameHeight present, a frameX of -1 would give an offset of 1. Here both
    // are absent, so it stays 0.
    EXPECT_EQ(atlas->find("Play_0001")->offsetX, 0);
}

// The file gives the frame's corner relative to the stored pixels, and the reader turns that into
// the pixels' place inside the frame by flipping the sign: frameX -14 becomes offsetX 14. Egg
// fits, since 14 + 92 = 106 and 6 + 108 = 114 are both within 120.
TEST(AtlasDescriptionTest, ReadsWhereACroppedFramesPixelsSitInIt) {
    auto atlas = AtlasDescription::parse(
        R"(<TextureAtlas><SubTexture name="Egg" x="130" y="4" width="92" height="108"
           frameX="-14" frameY="-6" frameWidth="120" frameHeight="120"/>
           <SubTexture name="Nest" x="0" y="0" width="120" height="60"/></TextureAtlas>)",
        "Eggs.xml", 256, 128);
    ASSERT_TRUE(atlas.ok()) << atlas.error();
    const AtlasFrame* egg = atlas->find("Egg");
    ASSERT_NE(egg, nullptr);
    EXPECT_EQ(egg->x, 130);
    EXPECT_EQ(egg->width, 92);
    EXPECT_EQ(egg->offsetX, 14);
    EXPECT_EQ(egg->offsetY, 6);
    EXPECT_EQ(egg->frameWidth, 120);
    EXPECT_EQ(egg->frameHeight, 120);
    // The sub-textures come in document order, Egg before Nest, and carry the same crop values as
    // the frames found by name.
    const auto frames = atlas->subTextures();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].offsetX, 14);
    EXPECT_EQ(frames[0].frameHeight, 120);
    // A frame width of 0 marks a picture that isn't cropped; its own width and height are then its
    // full size.
    EXPECT_EQ(frames[1].frameWidth, 0);  // not cropped
    EXPECT_EQ(frames[1].height, 60);
}

TEST(BitmapFontDescriptionTest, ReadsMetricsGlyphsAndKerning) {
    auto font = BitmapFontDescription::parse(kFont, "DragonFontXML");
    ASSERT_TRUE(font.ok()) << font.error();
    EXPECT_EQ(font->face(), "DragonFont");
    // The sign is kept as written, so code that needs a height in pixels can't take this value as
    // it is.
    EXPECT_EQ(font->size(), -48);
    EXPECT_EQ(font->lineHeight(), 56);
    EXPECT_EQ(font->base(), 44);
    EXPECT_EQ(font->scaleW(), 256);
    ASSERT_EQ(font->pages().size(), 1u);
    EXPECT_EQ(font->pages()[0].file, "DragonFont.png");
    // Glyphs are looked up by character code: 'A' is the char with id 65.
    const BitmapGlyph* a = font->glyph('A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->xoffset, -1);
    EXPECT_EQ(a->xadvance, 28);
    // The space has nothing to draw but must still be found, because its advance of 12 makes the
    // gap between words.
    EXPECT_EQ(font->glyph(' ')->width, 0);
    EXPECT_EQ(font->glyph('B'), nullptr);
    // Kerning belongs to an ordered pair. A followed by V is moved by -3, while V followed by A
    // isn't listed and gives 0. A character needs no glyph to be part of a pair.
    EXPECT_EQ(font->kerning('A', 'V'), -3);
    EXPECT_EQ(font->kerning('V', 'A'), 0);
}

TEST(XmlLimitsTest, AcceptsSixteenLevelsAndCommentsThatLookLikeTags) {
    // Sixteen levels, root included, is the deepest document accepted. The table of bad documents
    // holds the other side of this limit, at seventeen.
    std::string doc;
    for (int i = 0; i < 16; ++i) doc += "<n>";
    for (int i = 0; i < 16; ++i) doc += "</n>";
    // An empty string means accepted; anything else would be the message.
    EXPECT_EQ(xml::prescan(doc, "deep.xml"), "");
    // The only real elements are a and d. The tags inside the comment and the CDATA section, and
    // the '>' inside a quoted value, must not be taken for markup.
    EXPECT_EQ(xml::prescan("<a><!-- <b><b><b> --><![CDATA[<c>]]><d v='>'/></a>", "a.xml"), "");
    pugi::xml_document parsed;
    // The same document also has to pass the full load, which fills the parsed tree.
    EXPECT_EQ(xml::load(parsed, doc, "deep.xml"), "");
}

TEST(XmlLimitsTest, RelativePathsMayNotLeaveTheMedia) {
    // Two dots are refused only as a whole path segment, so "a..b.png" is an ordinary file name.
    for (const char* ok : {"a.png", "media/textures", "sub/dir/a.png", "a..b.png"}) {
        EXPECT_TRUE(xml::isSafeRelativePath(ok)) << ok;
    }
    // "media/../../a" goes down one folder and up two, so it ends outside although it starts
    // inside. Backslashes and drive letters are refused on every platform, and so is an empty
    // path.
    for (const char* bad : {"", "/etc/passwd", "../a.png", "media/../../a", "..", "C:\\a.png",
                            "a\\b.png", "http://host/a.png"}) {
        EXPECT_FALSE(xml::isSafeRelativePath(bad)) << bad;
    }
}

// Says which parser a bad document goes to and, with that, which file name its message must begin
// with.
enum class Reader { Library, Atlas, Font };

// The root counts as level 1 and the loops start at 1 to allow for it: nested(17, "data") puts
// sixteen <x> inside <data>, one level more than is accepted.
std::string nested(int levels, const std::string& root) {
    std::string doc = "<" + root + ">";
    for (int i = 1; i < levels; ++i) doc += "<x>";
    for (int i = 1; i < levels; ++i) doc += "</x>";
    return doc + "</" + root + ">";
}

// The root comes on top of count, so manyFrames(100000) holds 100001 elements, one over the limit.
// The children aren't SubTexture elements, as the limit covers elements of any name.
std::string manyFrames(std::size_t count) {
    std::string doc = "<TextureAtlas>";
    for (std::size_t i = 0; i < count; ++i) doc += "<a/>";
    return doc + "</TextureAtlas>";
}

// `common` is placed inside the open <common> tag and must therefore be attributes; `body` follows
// the closed tag and holds whole elements.
std::string font(const std::string& common, const std::string& body) {
    return R"(<font><info face="F" size="32"/><common lineHeight="40" base="30" )" + common +
           R"(/>)" + body + "</font>";
}
// With this and kPage a font has one page of 64 x 64 with id 0, so a glyph case needs to add only
// its faulty chars.
const std::string kCommon = R"(scaleW="64" scaleH="64" pages="1")";
const std::string kPage = R"(<pages><page id="0" file="F.png"/></pages>)";

// Supplies a valid directory, so a refusal can come only from the images passed in.
std::string library(const std::string& images) {
    return R"(<data><directory scale="1" path="media/textures"/>)" + images + "</data>";
}

// One document that must be refused. The picture size matters to the atlas reader alone; 128 x 128
// is the default, and one case changes it.
struct BadCase {
    const char* what;
    Reader reader;
    std::string text;
    const char* expected;  // part of the message
    int pictureWidth = 128, pictureHeight = 128;
};

// Each row must fail for its own reason, so the message is checked for the file name in front and
// for a fragment naming the cause. A new row should be valid in every other respect, or another
// check may answer first.
TEST(ReadersTest, RefusesBadDocumentsNamingTheFile) {
    // Many rows miss by the smallest step. The frame at x 100 with width 29 ends at 129 in a
    // picture of 128, and so does the one at y 120 with height 9. The glyph at 60 with width 5
    // ends at 65 on a page of 64. In the cropped frame, offset 3 plus width 10 makes 13 in a frame
    // of 12. Page ids start at 0, so with one page the id 1 is already too high.
    const BadCase cases[] = {
        {"empty document", Reader::Atlas, "  \n", "empty"},
        {"not XML", Reader::Atlas, "<TextureAtlas><SubTexture></TextureAtlas>", "not well-formed"},
        {"too deep atlas", Reader::Atlas, nested(17, "TextureAtlas"), "deeper than 16"},
        {"too deep library", Reader::Library, nested(17, "data"), "deeper than 16"},
        {"too deep font", Reader::Font, nested(40, "font"), "deeper than 16"},
        {"too many elements", Reader::Atlas, manyFrames(100000), "more than 100000 elements"},
        {"over 8 MiB", Reader::Atlas,
         "<TextureAtlas>" + std::string(8 * 1024 * 1024, ' ') + "</TextureAtlas>", "8 MiB"},
        {"document type", Reader::Library, R"(<!DOCTYPE data [<!ENTITY e "x">]><data>&e;</data>)",
         "document type"},
        {"frame outside picture", Reader::Atlas,
         R"(<a><SubTexture name="f" x="100" y="0" width="29" height="10"/></a>)", "outside"},
        {"frame below picture", Reader::Atlas,
         R"(<a><SubTexture name="f" x="0" y="120" width="10" height="9"/></a>)", "outside"},
        {"non-numeric attribute", Reader::Atlas,
         R"(<a><SubTexture name="f" x="abc" y="0" width="1" height="1"/></a>)", "\"x\""},
        {"number with unit", Reader::Atlas,
         R"(<a><SubTexture name="f" x="1" y="0" width="10px" height="1"/></a>)", "\"width\""},
        {"negative position", Reader::Atlas,
         R"(<a><SubTexture name="f" x="-1" y="0" width="1" height="1"/></a>)", "\"x\""},
        {"zero width", Reader::Atlas,
         R"(<a><SubTexture name="f" x="0" y="0" width="0" height="1"/></a>)", "\"width\""},
        {"duplicate frame", Reader::Atlas,
         R"(<a><SubTexture name="f" x="0" y="0" width="1" height="1"/>
            <SubTexture name="f" x="1" y="0" width="1" height="1"/></a>)",
         "appears twice"},
        {"missing height", Reader::Atlas, R"(<a><SubTexture name="f" x="0" y="0" width="1"/></a>)",
         "\"height\" is missing"},
        {"cropped pixels outside their frame", Reader::Atlas,
         R"(<a><SubTexture name="f" x="0" y="0" width="10" height="8" frameX="-3" frameY="0"
            frameWidth="12" frameHeight="8"/></a>)",
         "does not hold"},
        {"frame offset to the wrong side", Reader::Atlas,
         R"(<a><SubTexture name="f" x="0" y="0" width="10" height="8" frameX="2" frameY="0"
            frameWidth="12" frameHeight="8"/></a>)",
         "\"frameX\""},
        {"frame size not a number", Reader::Atlas,
         R"(<a><SubTexture name="f" x="0" y="0" width="10" height="8" frameWidth="12"
            frameHeight="x"/></a>)",
         "\"frameHeight\""},
        {"missing frame name", Reader::Atlas,
         R"(<a><SubTexture x="0" y="0" width="1" height="1"/></a>)", "\"name\" is missing"},
        {"huge picture size", Reader::Atlas, kAtlas, "larger than 4096", 5000, 128},
        {"library root", Reader::Library, "<library/>", "expected <data>"},
        {"no directory", Reader::Library,
         R"(<data><image name="a" src="a.png" type="image"/></data>)", "no <directory>"},
        {"directory scale not a number", Reader::Library,
         R"(<data><directory scale="x1" path="p"/></data>)", "\"scale\""},
        {"missing src", Reader::Library, library(R"(<image name="a" type="image"/>)"),
         "\"src\" is missing"},
        {"missing atlas xml", Reader::Library,
         library(R"(<image name="a" src="a.png" type="atlas"/>)"), "\"xml\" is missing"},
        {"unknown type", Reader::Library, library(R"(<image name="a" src="a.png" type="sprite"/>)"),
         "\"sprite\""},
        {"compressed cache", Reader::Library,
         library(R"(<image name="a" src="a.atf" xml="a.xml" type="cache"/>)"), "decodable"},
        {"duplicate entry", Reader::Library,
         library(
             R"(<image name="a" src="a.png" type="image"/><image name="a" src="b.png" type="image"/>)"),
         "appears twice"},
        {"path leaving the media", Reader::Library,
         library(R"(<image name="a" src="../../secret.png" type="image"/>)"), "relative path"},
        {"absolute path", Reader::Library,
         R"(<data><directory scale="1" path="/usr/share"/></data>)", "relative path"},
        {"font root", Reader::Font, "<fnt/>", "expected <font>"},
        {"font without common", Reader::Font, R"(<font><info face="F" size="1"/></font>)",
         "no <common>"},
        {"glyph outside page", Reader::Font,
         font(
             kCommon,
             kPage +
                 R"(<chars><char id="65" x="60" y="0" width="5" height="5" xoffset="0" yoffset="0" xadvance="5" page="0"/></chars>)"),
         "outside"},
        {"glyph on a missing page", Reader::Font,
         font(
             kCommon,
             kPage +
                 R"(<chars><char id="65" x="0" y="0" width="5" height="5" xoffset="0" yoffset="0" xadvance="5" page="1"/></chars>)"),
         "\"page\""},
        {"glyph without advance", Reader::Font,
         font(
             kCommon,
             kPage +
                 R"(<chars><char id="65" x="0" y="0" width="5" height="5" xoffset="0" yoffset="0" page="0"/></chars>)"),
         "\"xadvance\" is missing"},
        {"duplicate glyph", Reader::Font,
         font(
             kCommon,
             kPage +
                 R"(<chars><char id="65" x="0" y="0" width="5" height="5" xoffset="0" yoffset="0" xadvance="5" page="0"/><char id="65" x="0" y="0" width="5" height="5" xoffset="0" yoffset="0" xadvance="5" page="0"/></chars>)"),
         "appears twice"},
        {"page missing", Reader::Font, font(kCommon, ""), "no <page> with id 0"},
        {"page id beyond pages", Reader::Font,
         font(kCommon, R"(<pages><page id="1" file="F.png"/></pages>)"), "\"id\""},
        {"huge page size", Reader::Font, font(R"(scaleW="65536" scaleH="64" pages="1")", kPage),
         "\"scaleW\""},
        {"kerning not a number", Reader::Font,
         font(kCommon,
              kPage + R"(<kernings><kerning first="65" second="66" amount="-x"/></kernings>)"),
         "\"amount\""},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The parse result is gone at the end of its statement, so its message is copied into a
        // string that outlives the switch.
        std::string error;
        switch (c.reader) {
            case Reader::Library:
                error = LibraryDescription::parse(c.text, "media/Library.xml").error();
                break;
            case Reader::Atlas:
                // Only this reader is told the picture's size; a font is checked against the page
                // size in its own <common>.
                error = AtlasDescription::parse(c.text, "media/textures/Bad.xml", c.pictureWidth,
                                                c.pictureHeight)
                            .error();
                break;
            case Reader::Font:
                error = BitmapFontDescription::parse(c.text, "DragonFontXML").error();
                break;
        }
        // These names must equal the ones passed to the parsers above, since the message is
        // expected to repeat them.
        const char* file = c.reader == Reader::Library ? "media/Library.xml"
                           : c.reader == Reader::Atlas ? "media/textures/Bad.xml"
                                                       : "DragonFontXML";
        // No message means the bad document was accepted. This ends the whole test, so the rows
        // after it don't run.
        ASSERT_FALSE(error.empty());
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the message begins with the file name.
        EXPECT_EQ(error.rfind(file, 0), 0u) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST(ReadersTest, ErrorsPointAtTheLine) {
    auto atlas = AtlasDescription::parse(
        "<a>\n<SubTexture name=\"ok\" x=\"0\" y=\"0\" width=\"1\" height=\"1\"/>\n"
        "<SubTexture name=\"bad\" x=\"0\" y=\"0\" width=\"z\" height=\"1\"/>\n</a>",
        "A.xml", 4, 4);
    // Only the start of the message is fixed: file, line, element and frame name. The wording of
    // the cause after it is left open.
    EXPECT_EQ(atlas.error().rfind("A.xml line 3: <SubTexture name=\"bad\">", 0), 0u)
        << atlas.error();
}

}  // namespace
}  // namespace emberkin
