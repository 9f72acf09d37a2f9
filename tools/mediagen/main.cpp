// mediagen: draws the game's whole media from code.
//
//   mediagen --out <media dir> --embedded <generated .cpp> --font <ttf/otf>
//            [--contact-sheet <dir>] [--jobs <threads>]
//   mediagen --contact-sheet <dir> [--jobs <threads>]
//
// The output is the same bytes for any number of threads (default: one per core).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Audio.h"
#include "ContactSheet.h"
#include "EmbeddedWriter.h"
#include "FontGen.h"
#include "MediaBuilder.h"
#include "Parallel.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: mediagen --out <dir> --embedded <file.cpp> --font <font file> "
                 "[--contact-sheet <dir>] [--jobs <threads>]\n"
                 "       mediagen --contact-sheet <dir> [--jobs <threads>]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace mediagen;
    std::string outDir, embeddedPath, fontPath, sheetDir;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Each option takes a value, so a flag left at the end, as in "mediagen --out", gets the
        // usage text.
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
        else if (arg == "--jobs") {
            char* end = nullptr;
            const long jobs = std::strtol(value.c_str(), &end, 10);
            // Text without digits leaves end at the start and "8x" leaves it on the x, so both are
            // refused. 0 is refused too: one thread per core is had by leaving the option out.
            if (end == value.c_str() || *end != '\0' || jobs < 1 || jobs > 1024) return usage();
            setJobs(int(jobs));
        } else
            return usage();
    }
    // --out alone decides between the two modes; without it --embedded and --font are accepted but
    // not used.
    const bool full = !outDir.empty();
    if (full && (embeddedPath.empty() || fontPath.empty())) return usage();
    if (!full && sheetDir.empty()) return usage();

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto since = [](Clock::time_point t) {
        return std::chrono::duration<double>(Clock::now() - t).count();
    };
    double drawing = 0, encoding = 0;
    try {
        // Font and sounds do not depend on the pictures: they are made in the same
        // threads as the painting, the longest first.
        FontFiles font;
        MediaFile music;
        // Sized before the tasks exist and not resized while they run, so each effect task can
        // fill its own element without a lock.
        std::vector<MediaFile> effects(full ? soundEffectCount() : 0);
        std::vector<std::function<void()>> alongside;
        if (full) {
            alongside.push_back([&] { music = makeMusic(); });
            alongside.push_back([&] { font = makeBitmapFont(fontPath); });
            // i is copied into each task because the loop has ended by the time render() calls it;
            // a reference would dangle.
            for (std::size_t i = 0; i < effects.size(); ++i)
                alongside.push_back([&effects, i] { effects[i] = makeSoundEffect(i); });
        }
        MediaBuilder media;
        // The tasks write to the locals above by reference, so font, music and effects may be read
        // only once this has returned.
        media.render(alongside);
        drawing = since(start);
        if (full) {
            auto t = Clock::now();
            auto files = media.write(outDir);
            encoding = since(t);
            std::vector<MediaFile> embedded;
            // at() throws if write() returned no such file, and the handler below turns that into
            // exit code 1.
            embedded.push_back({"BgLoading", files.at("Background_Loading.jpg"), 0});
            embedded.push_back({"DragonFontTexture", font.png, 0});
            embedded.push_back({"DragonFontXML", font.xml, 0});
            // Sounds go in by index, not in the order they were finished, which keeps the table
            // the same for any number of threads.
            for (auto& sound : effects) embedded.push_back(std::move(sound));
            embedded.push_back(std::move(music));
            std::filesystem::path parent = std::filesystem::path(embeddedPath).parent_path();
            // A bare file name such as "media.cpp" has an empty parent path, so there is no
            // directory to create.
            if (!parent.empty()) std::filesystem::create_directories(parent);
            EmbeddedWriter::writeIfChanged(embeddedPath, EmbeddedWriter::source(embedded));
        }
        if (!sheetDir.empty()) ContactSheet::write(media, sheetDir);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mediagen: error: %s\n", e.what());
        return 1;
    }
    std::printf(
        "mediagen: media generated in %.2f s on %d threads (drawing, font and sound %.2f s, "
        "encoding %.2f s)\n",
        since(start), jobs(), drawing, encoding);
    return 0;
}
