/*
 * Holds the fixed table of pictures and prints it as the library XML. buildEntries() fills the
 * table once, on the first call of entries(); find() and xml() both read that one copy.
 * MediaBuilder draws in the same order and checks registered names against it, so a name added
 * here as an image also needs a painter.
 */
#include "Library.h"

#include <cstdio>

namespace mediagen {

namespace {

// Pads to at least two digits (3 gives "03", 12 gives "12"); the buffer holds the longest 32-bit
// int with its sign.
std::string twoDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

std::vector<LibraryEntry> buildEntries() {
    std::vector<LibraryEntry> e;
    auto image = [&](const std::string& name, const std::string& src) {
        e.push_back({name, src, "", "image"});
    };
    image("BgLoading", "Background_Loading.jpg");
    image("BgBlack", "Black_Filter.jpg");
    image("BgCredit", "Background_Credit.jpg");
    image("BgMenuScreen", "Background_MenuScreen.jpg");
    image("BgMenuScreen2", "Background_MenuScreen2.jpg");
    image("BgScreenSelect", "Background_Screen_Select.jpg");
    image("BgScreenIsland", "Background_Screen_Island.jpg");
    image("BgScreenComic", "Background_Screen_Comic.jpg");
    image("BgStageSelect", "Background_StageSelect.jpg");
    image("BgLevelSelect", "Background_LevelSelect.jpg");
    // Panels per stage, indexed by stage - 1. Stage 2, panel 3 gives "BgScreenComic0203" and
    // "Comic_GamePlay02_Panel03.jpg"; the counts must agree with the comics registered, as an
    // image without a painter makes render() throw.
    const int panels[3] = {4, 5, 6};
    for (int stage = 1; stage <= 3; ++stage)
        for (int panel = 1; panel <= panels[stage - 1]; ++panel)
            image("BgScreenComic" + twoDigits(stage) + twoDigits(panel),
                  "Comic_GamePlay" + twoDigits(stage) + "_Panel" + twoDigits(panel) + ".jpg");
    for (int stage = 1; stage <= 5; ++stage)
        image("BgGamePlay" + twoDigits(stage), "Background_GamePlay" + twoDigits(stage) + ".jpg");
    // The .png ending decides the format: these two are drawn on a surface with alpha, the .jpg
    // ones on an opaque one.
    image("BgSummary", "Background_Summary.png");
    image("BgSummary2", "Background_Summary2.png");

    auto atlas = [&](const std::string& name) {
        e.push_back({name, name + ".png", name + ".xml", "atlas"});
    };
    for (const char* name : {"QuitAtlas", "ButtonAtlas", "DragonAtlas", "WelcomeAtlas",
                             "StageAtlas", "DragonWalkCycleAtlas"})
        atlas(name);
    for (const char* group : {"GamePlay", "IconLevel", "Tutorial"})
        for (int stage = 1; stage <= 5; ++stage) atlas(group + twoDigits(stage) + "Atlas");
    // Pushed by hand because its files do not follow the name + ".png" and name + ".xml" pattern
    // of atlas().
    e.push_back({"DockFont", "Dock.png", "Dock.fnt", "atlas"});
    for (const char* name : {"GamePlay03DragonGreenCache", "GamePlay03WheelLogCache",
                             "GamePlay03TreeLogCache", "GamePlay03TreeLogRevCache"})
        e.push_back({name, std::string(name) + ".png", std::string(name) + ".xml", "cache"});
    return e;
}

}  // namespace

// Case-sensitive; the size test keeps size() - 4 from wrapping and refuses a bare ".jpg".
bool LibraryEntry::isJpeg() const {
    return src.size() > 4 && src.compare(src.size() - 4, 4, ".jpg") == 0;
}

// The vector is never changed after it is built, so pointers to its entries, as find() returns and
// the rendered pictures keep, stay valid while the program runs.
const std::vector<LibraryEntry>& Library::entries() {
    static const std::vector<LibraryEntry> kEntries = buildEntries();
    return kEntries;
}

const LibraryEntry* Library::find(const std::string& name) {
    for (const auto& entry : entries())
        if (entry.name == name) return &entry;
    return nullptr;
}

// Texts go in unescaped, so table entries must hold no XML special characters. Atlas and cache
// entries both get the xml attribute.
std::string Library::xml() {
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<data>\n";
    out += "  <directory scale=\"1\" path=\"media/textures\"/>\n";
    out += "  <directory scale=\"2\" path=\"media/textures\"/>\n";
    for (const auto& entry : entries()) {
        out += "  <image name=\"" + entry.name + "\" src=\"" + entry.src + "\"";
        if (entry.isAtlas()) out += " xml=\"" + entry.xml + "\"";
        out += " type=\"" + entry.type + "\"/>\n";
    }
    out += "</data>\n";
    return out;
}

}  // namespace mediagen
