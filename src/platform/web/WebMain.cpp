// The game in a web browser. The browser owns the loop: each animation frame
// runs one pass of the same window session as on the desktop, so nothing
// blocks. The media were packaged with the page and appear under /media; the
// progress lives in the browser's IndexedDB, mounted at /store and written
// through after every save. The page (web/page.js) decides when the game is
// in the background (a hidden tab, a phone held upright, a system dialog in
// front), hands the browser's back button over as the back key, and tells
// when the drawing context came back after a loss.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/GameRoot.h"
#include "engine/Runtime.h"
#include "engine/Trace.h"
#include "platform/headless/TreeDump.h"
#include "platform/sdl/WindowLoop.h"
#include "platform/shell/FileStoreProvider.h"
#include "platform/web/WebDecode.h"
#include "platform/web/WebFiles.h"

namespace {

using namespace emberkin;

constexpr const char* kStoreFolder = "/store";
constexpr const char* kMediaFolder = "/media";
// A display faster than 60 Hz calls us more often than the game updates; one
// slower than that gets up to this many updates per animation frame, so the
// game's clock runs as on the desktop.
constexpr int kMaxUpdatesPerFrame = 4;
// An animation frame may come a little before the update is due.
constexpr double kEarlyMs = 4.0;

// The game's clock stands still while the page is in the background, as the
// frames do: a level's time counts only what the player could see, however
// long the phone was turned or the tab hidden.
class PageClock : public ek::Clock {
  public:
    double nowMs() const override {
        return pausedAt_ >= 0 ? pausedAt_ : steady_.nowMs() - pausedMs_;
    }
    void pause(bool on) {
        if (on == (pausedAt_ >= 0)) return;
        if (on) {
            pausedAt_ = nowMs();
        } else {
            pausedMs_ = steady_.nowMs() - pausedAt_;
            pausedAt_ = -1;
        }
    }

  private:
    ek::SteadyClock steady_;
    double pausedMs_ = 0;
    double pausedAt_ = -1;
};

}  // namespace

// The page's game: named, not file-local, because the page's calls below
// take its address.
namespace emberkin::web {

struct WebGame {
    PageClock* clock = new PageClock();  // owned by the runtime
    ek::Runtime runtime{std::unique_ptr<ek::Clock>(clock)};
    platform::FileStoreProvider stores{kStoreFolder};
    platform::WebFileService files{kMediaFolder};
    platform::WebImageDecoder decoder;
    platform::WindowOptions options;
    std::unique_ptr<platform::WindowSession> session;
};

}  // namespace emberkin::web

namespace {

using emberkin::web::WebGame;

bool pageAsksForTrace() {
    return EM_ASM_INT({ return new URLSearchParams(location.search).has('trace') ? 1 : 0; }) != 0;
}

// The page hands visibility to the session itself (emberkin_background), at
// the moment it changes; the copies SDL queues would only arrive when the tab
// is back.
// Keys: only Escape and Backspace are the back key, every other key belongs
// to the browser.
// SDL's quit on the web is the page being reloaded or closed: the browser
// ends the page then, and the game is not to take that for the quit dialog's
// Yes, which leaves the page's history.
int keepEvent(void*, SDL_Event* e) {
    if (e->type == SDL_QUIT || e->type == SDL_APP_TERMINATING) return 0;
    if (e->type == SDL_WINDOWEVENT)
        return e->window.event != SDL_WINDOWEVENT_HIDDEN &&
               e->window.event != SDL_WINDOWEVENT_SHOWN;
    if (e->type == SDL_KEYDOWN || e->type == SDL_KEYUP) {
        SDL_Keycode k = e->key.keysym.sym;
        return k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK;
    }
    return 1;
}

void frame(void* user) {
    WebGame* game = static_cast<WebGame*>(user);
    if (game->session->step(kMaxUpdatesPerFrame, kEarlyMs)) return;
    emscripten_cancel_main_loop();
    if (!game->session->exitRequested()) {
        // A game that cannot go on (no renderer after a lost context) is no
        // player leaving: the page says so and offers a reload.
        EM_ASM({
            if (Module.onGameStopped) Module.onGameStopped();
        });
        return;
    }
    // The quit dialog's Yes, the only way out (the browser's quit is
    // ignored): a page cannot close its tab, so the game stops and the page
    // says so.
    game->runtime.trace().emit("exit");
    EM_ASM({
        if (Module.onGameEnded) Module.onGameEnded();
    });
}

void writeStoreThrough() {
    // One write-through at a time; a save during one runs another after it.
    // A page that handed the game to another tab writes nothing any more.
    EM_ASM({
        if (Module.storeClosed) return;
        var sync = Module.storeSync || (Module.storeSync = {running : false, again : false});
        function run() {
            sync.running = true;
            FS.syncfs(
                false, function(err) {
                    if (err) console.warn('emberkin: the progress could not be stored: ' + err);
                    sync.running = false;
                    if (sync.again) {
                        sync.again = false;
                        run();
                    }
                });
        }
        if (sync.running)
            sync.again = true;
        else
            run();
    });
}

void printTraceLine(const ek::Runtime& rt, const std::string& ev,
                    const std::vector<ek::TraceField>& fields) {
    std::string line = ek::traceLine(std::int64_t(rt.nowMs()), rt.frameCount(), ev, fields);
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

}  // namespace

// Called by the page once the store has been read from IndexedDB.
// Without IndexedDB (some private windows) the folder is only in memory and
// the progress lasts as long as the page. The game lives as long as the page;
// the page keeps its address (Module.game) and hands it to each of its calls
// below, as the browser's loop hands it to every frame.
extern "C" EMSCRIPTEN_KEEPALIVE void emberkin_start() {
    WebGame* game = new WebGame();
    EM_ASM({ Module.game = $0; }, game);
    game->stores.afterChange = writeStoreThrough;
    if (pageAsksForTrace()) {
        const ek::Runtime& rt = game->runtime;
        game->runtime.trace().setSink(
            [&rt](const std::string& ev, const std::vector<ek::TraceField>& fields) {
                printTraceLine(rt, ev, fields);
            });
    }
    game->options.mediaFolder = kMediaFolder;
    game->options.stores = &game->stores;
    game->options.files = &game->files;
    game->options.decoder = &game->decoder;
    game->options.createRoot = createGameRoot;
    game->session = std::make_unique<platform::WindowSession>(game->runtime, game->options);
    SDL_SetEventFilter(keepEvent, nullptr);
    if (!game->session->open()) {
        EM_ASM({
            if (Module.onGameFailed) Module.onGameFailed();
        });
        return;
    }
    game->session->start();
    EM_ASM({
        if (Module.onGameStarted) Module.onGameStarted();
    });
    // At the display's rate (requestAnimationFrame); main() has returned, so
    // nothing needs to unwind.
    emscripten_set_main_loop_arg(frame, game, 0, 0);
}

// The page says the game went to the background (1) or came back (0).
extern "C" EMSCRIPTEN_KEEPALIVE void emberkin_background(WebGame* game, int background) {
    if (!game || !game->session) return;
    game->clock->pause(background != 0);
    game->session->setBackground(background != 0);
    game->runtime.trace().emit("visibility", {{"hidden", background != 0}});
}

// The browser's back button: the phone's back key.
extern "C" EMSCRIPTEN_KEEPALIVE void emberkin_back(WebGame* game) {
    if (!game || !game->session) return;
    game->runtime.trace().emit("back");
    game->runtime.queueKey(SDLK_AC_BACK);
}

// The drawing context was lost and is back: the renderer's device reset,
// after which the textures are made again.
extern "C" EMSCRIPTEN_KEEPALIVE void emberkin_context_restored(WebGame* game) {
    if (!game || !game->session) return;
    game->runtime.trace().emit("context", {{"restored", true}});
    SDL_Event e{};
    e.type = SDL_RENDER_DEVICE_RESET;
    SDL_PushEvent(&e);
}

// The display tree as one trace line, as the headless driver's "tree" step
// writes it (for tests that read what the screen shows).
extern "C" EMSCRIPTEN_KEEPALIVE void emberkin_trace_tree(WebGame* game) {
    if (!game || !game->runtime.trace().enabled()) return;
    game->runtime.trace().emit(
        "tree", {{"tree", ek::RawJson{platform::treeToJson(game->runtime.stage())}}});
}

int main() {
    // The stored progress comes from IndexedDB before the game reads it, and
    // only once the page may play here (no other tab of the game is playing).
    EM_ASM(
        {
            var folder = UTF8ToString($0);
            function begin() {
                FS.mkdir(folder);
                FS.mount(IDBFS, {}, folder);
                FS.syncfs(
                    true, function(err) {
                        if (err)
                            console.warn('emberkin: the stored progress could not be read: ' + err);
                        Module.ccall('emberkin_start', null, [], []);
                    });
            }
            if (Module.whenOwner)
                Module.whenOwner(begin);
            else
                begin();
        },
        kStoreFolder);
    return 0;
}
