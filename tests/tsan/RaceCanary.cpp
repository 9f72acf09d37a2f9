// A race on purpose, for the ThreadSanitizer build to find: a worker and the
// main thread write the same pixel through the engine, ordered only by a
// relaxed flag, which orders nothing. The build's test expects the report
// to name the engine's file; a build whose sanitizer is off, or whose engine
// is compiled without it, reports nothing and fails that test instead of
// passing every threaded test unchecked.
#include <atomic>
#include <cstdio>

#include "engine/PixelImage.h"
#include "engine/WorkerPool.h"

int main() {
    ek::PixelImage image(1, 1);
    std::atomic<bool> written{false};
    ek::WorkerPool pool(1);
    auto ticket = pool.trySubmit([&] {
        image.setPixel32(0, 0, 0xff0000ffu);
        written.store(true, std::memory_order_relaxed);
    });
    if (!ticket) {
        std::puts("no worker to race with (a build without threads)");
        return 1;
    }
    while (!written.load(std::memory_order_relaxed)) {
    }
    image.setPixel32(0, 0, 0xff00ff00u);
    ticket->wait();
    std::puts("no race reported");
    return 0;
}
