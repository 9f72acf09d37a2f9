// mediagen: draws the game's whole media from code.
//
//   mediagen --out <media dir> --embedded <generated .cpp> --font <ttf/otf>
//            [--contact-sheet <dir>]
//   mediagen --contact-sheet <dir>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "Audio.h"
#include "ContactSheet.h"
#include "EmbeddedWriter.h"
#include "FontGen.h"
#include "MediaBuilder.h"

namespace {

// Returns the exit code 2 so that main can print the help and leave in one statement; a run that
// fails later exits with 1 instead.
int usage() {
    std::fprintf(stderr,
                 "usage: mediagen --out <dir> --embedded <file.cpp> --font <font file> "
                 "[--contact-sheet <dir>]\n"
                 "       mediagen --contact-sheet <dir>\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace mediagen;
    std::string outDir, embeddedPath, fontPath, sheetDir;
    // Options come in name and value pairs, and the body steps i once more to take the value. With
    // "--out a --font", argc is 4, so at i = 3 there is no value left and the usage text is shown.
    // A repeated option keeps its last value.
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (i + 1 >= argc) return usage();
        std::string value = argv[++i];
        if (arg == "--out")
            outDir = value;
        else if (arg == "--embedded")
            embeddedPath = value;
        else if (arg == "--font")
            fontPath = value;
        else if (arg == "--contact-sheet")
            sheetDir = value;
        else
            return usage();
    }
    // A non-empty --out selects the full run, which also needs the other two paths. Without it a
    // contact sheet directory is required, and --embedded or --font are accepted but have no
    // effect.
    const bool full = !outDir.empty();
    if (full && (embeddedPath.empty() || fontPath.empty())) return usage();
    if (!full && sheetDir.empty()) return usage();

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto since = [](Clock::time_point t) {
        return std::chrono::duration<double>(Clock::now() - t).count();
    };
    // The last two stay 0 when only a contact sheet is drawn.
    double drawing = 0, encoding = 0, sound = 0;
    try {
        MediaBuilder media;
        media.render();
        drawing = since(start);
        if (full) {
            auto t = Clock::now();
            auto files = media.write(outDir);
            encoding = since(t);
            t = Clock::now();
            FontFiles font = makeBitmapFont(fontPath);
            std::vector<MediaFile> embedded;
            // at() throws if that name is not among the results, which ends the run through the
            // catch below.
            embedded.push_back({"BgLoading", files.at("Background_Loading.jpg"), 0});
            embedded.push_back({"DragonFontTexture", font.png, 0});
            embedded.push_back({"DragonFontXML", font.xml, 0});
            // This loop variable hides the timing variable sound only inside the loop; the
            // assignment after it reaches the double again.
            for (auto& sound : makeSoundEffects()) embedded.push_back(std::move(sound));
            embedded.push_back(makeMusic());
            sound = since(t);
            std::filesystem::path parent = std::filesystem::path(embeddedPath).parent_path();
            // A bare name such as "media.cpp" has an empty parent path, so there is no directory
            // to create.
            if (!parent.empty()) std::filesystem::create_directories(parent);
            EmbeddedWriter::writeIfChanged(embeddedPath, EmbeddedWriter::source(embedded));
        }
        if (!sheetDir.empty()) ContactSheet::write(media, sheetDir);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mediagen: error: %s\n", e.what());
        return 1;
    }
    // The total also covers the contact sheet, so it can exceed the sum of the three parts.
    std::printf(
        "mediagen: media generated in %.2f s (drawing %.2f s, encoding %.2f s, font and sound "
        "%.2f s)\n",
        since(start), drawing, encoding, sound);
    return 0;
}
