#include "platform/web/WebFiles.h"

#include <emscripten.h>

#include <algorithm>
#include <filesystem>
#include <map>

// One file fetched from the server into the in-memory file system; the
// answer comes to emberkin_downloaded, with an empty text when it is there.
EM_JS(void, downloadFile, (const char* path, const char* destination, int id), {
    var url = UTF8ToString(path);
    var dest = UTF8ToString(destination);
    function report(error) {
        Module.ccall('emberkin_downloaded', null, [ 'number', 'string' ], [ id, error ]);
    }
    fetch(url, {credentials : 'same-origin'})
        .then(function(r) {
            if (!r.ok) throw new Error('the server answered ' + r.status);
            return r.arrayBuffer();
        })
        .then(function(buf) {
            // Written only once whole, under its own name at the end.
            FS.writeFile(dest + '.part', new Uint8Array(buf));
            FS.rename(dest + '.part', dest);
            report("");
        })
        .catch(function(e) { report(String((e && e.message) || e || 'no answer')); });
});

namespace emberkin::platform {

namespace {

struct Download {
    std::vector<std::string> paths;                   // game paths, in order
    std::vector<std::filesystem::path> destinations;  // where each goes
    std::size_t next = 0;
    ek::FileService::FetchProgress progress;
    std::function<void(const std::string&)> done;
};

std::map<int, Download>& downloads() {
    static std::map<int, Download> all;
    return all;
}

void downloadNext(int id) {
    auto it = downloads().find(id);
    if (it == downloads().end()) return;
    Download& d = it->second;
    if (d.progress) d.progress(d.next, d.paths.size());
    if (d.next == d.paths.size()) {
        auto done = std::move(d.done);
        downloads().erase(it);
        if (done) done({});
        return;
    }
    // The game's paths are relative to the application, so to the page:
    // the game works from any folder of a site.
    downloadFile(d.paths[d.next].c_str(), d.destinations[d.next].c_str(), id);
}

}  // namespace

WebFileService::~WebFileService() {
    // Answers still on their way find nothing to call.
    downloads().clear();
}

void WebFileService::fetch(const std::vector<std::string>& paths, FetchProgress progress,
                           std::function<void(const std::string& error)> done) {
    Download d;
    for (const std::string& p : paths) {
        std::string err;
        auto file = resolve(p, &err);
        // A path that is refused or already here is readFile's business.
        if (!file || std::filesystem::exists(*file)) continue;
        if (std::find(d.paths.begin(), d.paths.end(), p) != d.paths.end()) continue;
        d.paths.push_back(p);
        d.destinations.push_back(*file);
    }
    if (d.paths.empty()) {
        done({});
        return;
    }
    static int lastId = 0;
    const int id = ++lastId;
    d.progress = std::move(progress);
    d.done = std::move(done);
    downloads()[id] = std::move(d);
    downloadNext(id);
}

}  // namespace emberkin::platform

// The answer to one download of WebFileService: `error` is empty when the
// file was written.
extern "C" EMSCRIPTEN_KEEPALIVE void emberkin_downloaded(int id, const char* error) {
    using namespace emberkin::platform;
    auto it = downloads().find(id);
    if (it == downloads().end()) return;
    Download& d = it->second;
    if (error && *error) {
        const std::string why = d.paths[d.next] + " could not be downloaded (" + error + ")";
        auto done = std::move(d.done);
        downloads().erase(it);
        if (done) done(why);
        return;
    }
    ++d.next;
    downloadNext(id);
}
