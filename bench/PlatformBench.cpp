// The platform's drawing and texture costs on SDL's software renderer.
//
// DrawTree vs RawGeometry: 2,000 images through the display tree against the
// same quads handed straight to SDL_RenderGeometry (SDL's rasteriser on
// rotated quads). SceneTree vs SceneRawGeometry: the same comparison on the
// quads of real scenes, through the game's sink (with its fast paths) against
// SDL_RenderGeometry batched by texture as a plain renderer would; their
// ratio is what the engine adds or saves. DecodeAtlas: a 2048 x 2048 PNG
// decoded and made into a texture. ScaledWindow: a real scene on a larger
// output, drawn there with every texture scaled, against drawn at 1280 x 720
// and stretched once (linear and nearest), in copies of the output's size.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "GameSession.h"
#include "data/DataValue.h"
#include "engine/Container.h"
#include "engine/Image.h"
#include "engine/Render.h"
#include "engine/Runtime.h"
#include "platform/sdl/SdlGraphicsService.h"
#include "platform/sdl/SdlRenderSink.h"
#include "platform/sdl/SdlTexture.h"

namespace {

using emberkin::platform::SdlGraphicsService;
using emberkin::platform::SdlRenderSink;

constexpr int kImages = 2000;

struct Target {
    Target() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGB888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        gfx = std::make_unique<SdlGraphicsService>(renderer);
    }
    ~Target() {
        gfx.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlGraphicsService> gfx;
};

ek::PixelImage pattern(int w, int h) {
    ek::PixelImage img(w, h);
    std::uint32_t s = 2463534242u;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            s ^= s << 13, s ^= s >> 17, s ^= s << 5;
            // Smooth shapes with a little noise, like drawn art.
            std::uint32_t r = std::uint32_t((x * 255) / w), g = std::uint32_t((y * 255) / h);
            std::uint32_t b = (s & 0x1F) + 100, a = ((x / 64 + y / 64) % 3) ? 255u : 0u;
            img.setPixel32(x, y, a << 24 | r << 16 | g << 8 | b);
        }
    return img;
}

// 2,000 images of 48 x 48 frames of one 256 x 256 atlas, spread over the screen.
std::shared_ptr<ek::Container> scene(const ek::TexturePtr& atlas) {
    auto root = std::make_shared<ek::Container>();
    for (int i = 0; i < kImages; ++i) {
        float fx = float((i % 5) * 48), fy = float(((i / 5) % 5) * 48);
        auto frame = std::make_shared<ek::Texture>(atlas->root(), ek::Rect{fx, fy, 48, 48});
        auto img = std::make_shared<ek::Image>(frame);
        img->setPivot(24, 24);
        img->setPosition(float((i * 37) % 1280), float((i * 53) % 720));
        img->setRotation(float(i % 7) * 0.3f);
        img->setScale(0.8f + float(i % 4) * 0.2f);
        img->setAlpha(i % 3 ? 1.0f : 0.7f);
        root->addChild(img);
    }
    return root;
}

// Collects the quads the tree emits, to replay them without the tree.
struct Collect : ek::RenderSink {
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    void drawQuad(const ek::TextureData&, const ek::Vertex (&c)[4]) override {
        int base = int(v.size());
        for (int i : {0, 1, 3, 2})
            v.push_back({{c[i].x, c[i].y}, {c[i].r, c[i].g, c[i].b, c[i].a}, {c[i].u, c[i].v}});
        for (int i : {0, 1, 2, 0, 2, 3}) idx.push_back(base + i);
    }
};

void BM_DrawTree(benchmark::State& state) {
    ek::Runtime rt;
    Target t;
    auto atlas = ek::Texture::whole(t.gfx->createTexture(pattern(256, 256)));
    rt.stage().addChild(scene(atlas));
    SdlRenderSink sink(t.renderer);
    for (auto _ : state) {
        emberkin::platform::renderStage(t.renderer, rt.stage(), sink);
        SDL_RenderFlush(t.renderer);
    }
    state.counters["draw_calls"] = sink.drawCalls();
    state.SetItemsProcessed(state.iterations() * kImages);
    rt.stage().removeChildren();
}
BENCHMARK(BM_DrawTree)->Unit(benchmark::kMillisecond);

void BM_RawGeometry(benchmark::State& state) {
    ek::Runtime rt;
    Target t;
    auto atlas = ek::Texture::whole(t.gfx->createTexture(pattern(256, 256)));
    auto root = scene(atlas);
    rt.stage().addChild(root);
    Collect quads;
    rt.stage().render(quads, ek::Matrix::identity(), 1.0f);
    SDL_Texture* tex =
        static_cast<emberkin::platform::SdlTexture*>(atlas->root().get())->sdlTexture();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(t.renderer, 0, 0, 0, 255);
        SDL_RenderClear(t.renderer);
        SDL_RenderGeometry(t.renderer, tex, quads.v.data(), int(quads.v.size()), quads.idx.data(),
                           int(quads.idx.size()));
        SDL_RenderFlush(t.renderer);
    }
    state.SetItemsProcessed(state.iterations() * kImages);
    rt.stage().removeChildren();
}
BENCHMARK(BM_RawGeometry)->Unit(benchmark::kMillisecond);

// The quads of a frame with their SDL textures, as a plain renderer gets them.
struct CollectScene : ek::RenderSink {
    std::vector<std::pair<SDL_Texture*, std::array<SDL_Vertex, 4>>> quads;
    void drawQuad(const ek::TextureData& t, const ek::Vertex (&c)[4]) override {
        auto* sdl = dynamic_cast<const emberkin::platform::SdlTexture*>(&t);
        if (!sdl || !sdl->sdlTexture()) return;
        std::array<SDL_Vertex, 4> v;
        for (int k = 0; k < 4; ++k) {
            const ek::Vertex& e = c[std::array{0, 1, 3, 2}[std::size_t(k)]];
            v[std::size_t(k)] = {{e.x, e.y}, {e.r, e.g, e.b, e.a}, {e.u, e.v}};
        }
        quads.emplace_back(sdl->sdlTexture(), v);
    }
};

// A scene a while into play: 0 the welcome screen, 1 the island map, 2 a
// comic panel fading in, else stage * 100 + level.
void startScene(emberkin::bench::GameSession& g, int which) {
    if (which == 0) {
        g.frames(240);
    } else if (which == 1) {
        g.show("screens.StageScreen");
        g.frames(120);
    } else if (which == 2) {
        // Halfway through the first panel's fade.
        emberkin::DataValue::current()._myCurrentStage = 1;
        g.show("screens.ComicScreen");
        g.frames(45);
    } else {
        g.startLevel(which / 100, which % 100, 10);
    }
}

void BM_SceneTree(benchmark::State& state) {
    emberkin::bench::GameSession g;
    startScene(g, int(state.range(0)));
    for (auto _ : state) {
        g.draw();
        SDL_RenderFlush(g.renderer());
    }
}

void BM_SceneRawGeometry(benchmark::State& state) {
    emberkin::bench::GameSession g;
    startScene(g, int(state.range(0)));
    CollectScene c;
    g.stage().render(c, ek::Matrix::identity(), 1.0f);
    SDL_Renderer* r = g.renderer();
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (std::size_t i = 0; i < c.quads.size();) {
            SDL_Texture* t = c.quads[i].first;
            v.clear(), idx.clear();
            for (; i < c.quads.size() && c.quads[i].first == t; ++i) {
                int base = int(v.size());
                v.insert(v.end(), c.quads[i].second.begin(), c.quads[i].second.end());
                for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
            }
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(r, t, v.data(), int(v.size()), idx.data(), int(idx.size()));
        }
        SDL_RenderPresent(r);
    }
    state.counters["quads"] = double(c.quads.size());
}
// The welcome screen and the heaviest levels of each stage.
void sceneArgs(benchmark::internal::Benchmark* b) {
    b->ArgsProduct({{0, 101, 105, 208, 303}})->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_SceneTree)->Apply(sceneArgs);
BENCHMARK(BM_SceneRawGeometry)->Apply(sceneArgs);

// Every figure in opaque full-output copies (the yardstick "copy_ms"), timed
// in the same iterations:
// "scaled" draws the scene straight at the output's size, "scene" at the
// design size, "linear" and "nearest" are the stretch alone, "total_linear"
// and "total_nearest" the scene and its stretch through SDL; "own" the
// window's own stretch (SceneStretch: the scene read back a band at a time and
// scaled into the pixels the present shows, here a buffer of the output's
// size), "read_back" for comparison the scene read back whole, "total_own" the
// scene and its own stretch.
void BM_ScaledWindow(benchmark::State& state) {
    emberkin::bench::GameSession g;
    startScene(g, int(state.range(0)));
    const int w = int(state.range(1)), h = w * 9 / 16;
    SDL_Renderer* r = g.renderer();
    auto target = [&](int tw, int th) {
        return SDL_CreateTexture(r, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, tw, th);
    };
    SDL_Texture* output = target(w, h);
    SDL_Texture* scene = target(1280, 720);
    SDL_Texture* picture =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    std::vector<Uint32> black(std::size_t(w) * std::size_t(h), 0xFF000000u);
    SDL_UpdateTexture(picture, nullptr, black.data(), w * 4);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_SetTextureBlendMode(scene, SDL_BLENDMODE_NONE);
    SdlRenderSink sink(r);
    std::vector<Uint32> readBack(1280u * 720u), window(std::size_t(w) * std::size_t(h));
    emberkin::platform::SceneStretch stretch;
    double copy = 0, scaled = 0, drawn = 0, linear = 0, nearest = 0, direct = 0, read = 0, own = 0;
    // Time on this thread's processor: a loaded machine takes the core away
    // between the parts, not within what each part costs.
    auto timed = [](auto&& work) {
        auto now = [] {
            timespec t;
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
            return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
        };
        const double start = now();
        work();
        return now() - start;
    };
    for (auto _ : state) {
        SDL_SetRenderTarget(r, nullptr);
        direct += timed([&] {
            emberkin::platform::renderStage(r, g.stage(), sink);
            SDL_RenderFlush(r);
        });
        SDL_SetRenderTarget(r, output);
        copy += timed([&] {
            SDL_RenderCopy(r, picture, nullptr, nullptr);
            SDL_RenderFlush(r);
        });
        scaled += timed([&] {
            emberkin::platform::renderStage(r, g.stage(), sink, w, h);
            SDL_RenderFlush(r);
        });
        SDL_SetRenderTarget(r, scene);
        drawn += timed([&] {
            emberkin::platform::renderStage(r, g.stage(), sink, 1280, 720);
            SDL_RenderFlush(r);
        });
        // The window's own stretch: the scene read back, then scaled into
        // the pixels the present shows (here a buffer of the output's size).
        read += timed([&] {
            SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGB888, readBack.data(), 1280 * 4);
        });
        own += timed([&] {
            stretch.run(r, 1280, 720, SDL_PIXELFORMAT_RGB888, {window.data(), w, h, w});
        });
        benchmark::DoNotOptimize(window.data());
        SDL_SetRenderTarget(r, output);
        for (auto [mode, sum] :
             {std::pair{SDL_ScaleModeLinear, &linear}, std::pair{SDL_ScaleModeNearest, &nearest}}) {
            SDL_SetTextureScaleMode(scene, mode);
            *sum += timed([&] {
                SDL_RenderCopy(r, scene, nullptr, nullptr);
                SDL_RenderFlush(r);
            });
        }
    }
    SDL_SetRenderTarget(r, nullptr);
    state.counters["copy_ms"] = copy / double(state.iterations());
    state.counters["scaled"] = scaled / copy;
    state.counters["scene"] = drawn / copy;
    state.counters["direct_ms"] = direct / double(state.iterations());
    state.counters["scene_ms"] = drawn / double(state.iterations());
    state.counters["linear"] = linear / copy;
    state.counters["nearest"] = nearest / copy;
    state.counters["total_linear"] = (drawn + linear) / copy;
    state.counters["total_nearest"] = (drawn + nearest) / copy;
    state.counters["read_back"] = read / copy;
    state.counters["own"] = own / copy;
    state.counters["total_own"] = (drawn + own) / copy;
    SDL_DestroyTexture(picture);
    SDL_DestroyTexture(scene);
    SDL_DestroyTexture(output);
}
BENCHMARK(BM_ScaledWindow)
    ->ArgsProduct({{0, 1, 2, 105, 208}, {1920, 2560, 3840}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

void BM_DecodeAtlas2048(benchmark::State& state) {
    Target t;
    ek::PixelImage img = pattern(2048, 2048);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(img.pixels().data(), 2048, 2048, 32,
                                                        2048 * 4, SDL_PIXELFORMAT_ARGB8888);
    std::vector<std::uint8_t> buf(2048u * 2048u * 5);
    SDL_RWops* rw = SDL_RWFromMem(buf.data(), int(buf.size()));
    IMG_SavePNG_RW(s, rw, 0);
    buf.resize(std::size_t(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    for (auto _ : state) {
        std::string err;
        auto pixels = t.gfx->decodeImage(buf, "atlas.png", &err);
        if (!pixels) {
            state.SkipWithError(err.c_str());
            break;
        }
        auto tex = t.gfx->createTexture(*pixels);
        benchmark::DoNotOptimize(tex);
    }
    state.counters["png_bytes"] = double(buf.size());
}
BENCHMARK(BM_DecodeAtlas2048)->Unit(benchmark::kMillisecond);

// Every picture of the media (PNG atlases and JPEG screens) decoded and made
// into a texture, as a load does: /0 into a picture of its own that is then
// copied into the texture and freed, /1 straight into the texture made from
// its header first. Per picture: the minor page faults (fresh memory
// touched, in bytes too, against the picture's own bytes) and how many
// times its bytes are written (counted by the path: the decode, SDL clearing
// a new texture, the copy into it).
void BM_DecodeMediaPictures(benchmark::State& state) {
    const bool direct = state.range(0) == 1;
    Target t;
    std::vector<std::pair<std::string, ek::Bytes>> files;
    std::size_t pixelBytes = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(EMBERKIN_BENCH_MEDIA_DIR) + "/textures")) {
        const auto ext = entry.path().extension();
        if (ext != ".png" && ext != ".jpg") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files.emplace_back(entry.path().filename().string(),
                           ek::Bytes(std::istreambuf_iterator<char>(in), {}));
    }
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        state.SkipWithError("no media pictures; build emberkin_media first");
        return;
    }
    long faults = 0;
    for (auto _ : state) {
        rusage before{}, after{};
        getrusage(RUSAGE_SELF, &before);
        pixelBytes = 0;
        for (const auto& [name, bytes] : files) {
            std::string err;
            std::shared_ptr<ek::TextureData> tex;
            if (auto pending = direct ? t.gfx->beginTexture(bytes) : nullptr) {
                if (!pending->decode(bytes, name, &err)) {
                    state.SkipWithError(err.c_str());
                    return;
                }
                tex = pending->finish();
            } else {
                auto pixels = t.gfx->decodeImage(bytes, name, &err);
                if (!pixels) {
                    state.SkipWithError(err.c_str());
                    return;
                }
                tex = t.gfx->adoptTexture(std::move(*pixels));
            }
            if (!tex) {
                state.SkipWithError("the renderer refused a texture");
                return;
            }
            pixelBytes += std::size_t(tex->width()) * std::size_t(tex->height()) * 4;
            benchmark::DoNotOptimize(tex);
        }
        getrusage(RUSAGE_SELF, &after);
        faults += after.ru_minflt - before.ru_minflt;
    }
    const double n = double(state.iterations()) * double(files.size());
    state.counters["pictures"] = double(files.size());
    state.counters["page_faults_per_picture"] = double(faults) / n;
    const double perPicture = double(pixelBytes) / double(files.size());
    state.counters["pixel_MiB_per_picture"] = perPicture / 1048576.0;
    state.counters["fresh_MiB_per_picture"] =
        double(faults) * double(sysconf(_SC_PAGESIZE)) / n / 1048576.0;
    state.counters["writes_of_its_bytes_per_picture"] = direct ? 2 : 3;
    state.counters["bytes_written_MiB_per_picture"] = (direct ? 2 : 3) * perPicture / 1048576.0;
}
BENCHMARK(BM_DecodeMediaPictures)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace
