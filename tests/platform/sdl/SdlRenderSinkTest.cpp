// The software renderer's fast paths: opaque textures without blending,
// single-colour pictures blended by the sink itself, mirrored quads drawn from
// mirrored copies. Each must give the pixels SDL's own paths give.
#include "platform/sdl/SdlRenderSink.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/sdl/SdlGraphicsService.h"
#include "platform/sdl/SdlTexture.h"

namespace emberkin::platform {
namespace {

struct Target {
    Target() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGB888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        gfx = std::make_unique<SdlGraphicsService>(renderer);
        sink = std::make_unique<SdlRenderSink>(renderer, surface);
    }
    ~Target() {
        sink.reset();
        gfx.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void clear(Uint8 grey) {
        SDL_SetRenderDrawColor(renderer, grey, grey, grey, 255);
        SDL_RenderClear(renderer);
        sink->begin(64, 32, 1, 1);
    }
    // An upright quad at (x, y), w x h, the texture's u from u0 to u1.
    void draw(const ek::TextureData& t, float x, float y, float w, float h, Uint8 alpha = 255,
              float u0 = 0, float u1 = 1) {
        const ek::Vertex v[4] = {{x, y, u0, 0, 255, 255, 255, alpha},
                                 {x + w, y, u1, 0, 255, 255, 255, alpha},
                                 {x, y + h, u0, 1, 255, 255, 255, alpha},
                                 {x + w, y + h, u1, 1, 255, 255, 255, alpha}};
        sink->drawQuad(t, v);
    }
    Uint32 pixel(int x, int y) {
        sink->flush();
        SDL_RenderFlush(renderer);
        return static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] & 0xFFFFFF;
    }
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    std::unique_ptr<SdlGraphicsService> gfx;
    std::unique_ptr<SdlRenderSink> sink;
};

TEST(PixelTraits, OpaqueAndSingleColourPicturesAreRecognised) {
    // Big pictures are scanned in blocks of pixels: the pixel that makes the
    // difference may sit in a later block, or in the last one, cut short.
    struct Case {
        int width, height;
        std::uint32_t fill;
        std::vector<std::pair<std::size_t, std::uint32_t>> set;  // pixel index, colour
        bool opaque;
        bool solid;
    } cases[] = {
        {2, 2, 0xFF102030u, {}, true, true},
        {2, 2, 0x9E102030u, {}, false, true},
        {2, 2, 0xFF102030u, {{1, 0xFF102031u}}, true, false},
        {2, 2, 0xFF102030u, {{2, 0xFE102030u}}, false, false},
        {100, 30, 0xFF102030u, {}, true, true},
        {100, 30, 0xFF102030u, {{2999, 0xFF102031u}}, true, false},
        {100, 30, 0xFF102030u, {{2999, 0x00102030u}}, false, false},
        {100, 30, 0xFF102030u, {{1500, 0xFF000000u}, {2999, 0xFE102030u}}, false, false},
        {100, 30, 0x00000000u, {{0, 0xFF000000u}}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " " << c.set.size());
        ek::PixelImage img(c.width, c.height, c.fill);
        for (auto [at, argb] : c.set) img.pixels()[at] = argb;
        PixelTraits t = analysePixels(img);
        EXPECT_EQ(t.opaque, c.opaque);
        EXPECT_EQ(t.solid.has_value(), c.solid);
        if (c.solid) {
            EXPECT_EQ(*t.solid, c.fill);
        }
    }
}

TEST(SdlRenderSink, SingleColourPicturesAreTinyAndBlendLikeSdl) {
    Target t;
    auto dim = t.gfx->createTexture(ek::PixelImage(64, 32, 0x9E102030u));
    auto black = t.gfx->createTexture(ek::PixelImage(64, 32, 0xFF000000u));
    EXPECT_EQ(dim->width(), 64);
    EXPECT_EQ(dim->height(), 32);
    EXPECT_EQ(dim->byteSize(), 4u);  // one texel on the device
    // The picture's own alpha 158 over grey 200: (c * 158 >> 8) + (200 * 97 >> 8).
    t.clear(200);
    t.draw(*dim, 0, 0, 32, 32);
    EXPECT_EQ(t.pixel(5, 5), 0x545E68u);   // 9 + 75, 19 + 75, 29 + 75
    EXPECT_EQ(t.pixel(40, 5), 0xC8C8C8u);  // outside the rectangle
    // Black faded to alpha 100 over grey 200: 155 * 200 / 255.
    t.clear(200);
    t.draw(*black, 0, 0, 64, 32, 100);
    EXPECT_EQ(t.pixel(63, 31), 0x797979u);
    EXPECT_EQ(t.sink->drawCalls(), 0);  // neither went through SDL
}

TEST(SdlRenderSink, MirroredQuadsComeFromAMirroredCopy) {
    Target t;
    ek::PixelImage img(2, 1);
    img.pixels()[0] = 0xFFFF0000u;  // red, then green
    img.pixels()[1] = 0xFF00FF00u;
    auto tex = t.gfx->createTexture(img);
    const std::size_t before = tex->byteSize();
    t.clear(0);
    t.draw(*tex, 0, 0, 32, 32, 255, 1, 0);  // scale x = -1
    EXPECT_EQ(t.pixel(2, 10), 0x00FF00u);
    EXPECT_EQ(t.pixel(29, 10), 0xFF0000u);
    EXPECT_EQ(tex->byteSize(), before + 8);  // the copy counts
}

TEST(SdlRenderSink, SingleColourBlendsGiveSdlsArithmeticForEveryDestinationValue) {
    // Every value 0..255 in each channel of the destination, different per channel.
    struct Case {
        std::uint32_t picture;
        Uint8 vertexAlpha;
        int (*expected)(int src, int dst);
    } cases[] = {
        // The picture's own alpha 158: (s * 158 >> 8) + (d * 97 >> 8).
        {0x9E102030u, 255, [](int s, int d) { return (s * 158 >> 8) + (d * 97 >> 8); }},
        // Opaque black faded to 100: s * 100 / 255 + 155 * d / 255.
        {0xFF000000u, 100, [](int s, int d) { return s * 100 / 255 + 155 * d / 255; }},
        // Alpha 158 faded to 200: a = 158 * 200 / 255 = 123.
        {0x9E102030u, 200, [](int s, int d) { return s * 123 / 255 + 132 * d / 255; }},
    };
    for (const Case& c : cases) {
        Target t;
        auto layer = t.gfx->createTexture(ek::PixelImage(64, 32, c.picture));
        t.clear(0);
        SDL_RenderFlush(t.renderer);
        auto* px = static_cast<Uint32*>(t.surface->pixels);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 64; ++x) {
                const Uint32 v = Uint32(y * 64 + x) & 255;
                px[y * t.surface->pitch / 4 + x] = v << 16 | (255 - v) << 8 | ((v * 7) & 255);
            }
        t.draw(*layer, 0, 0, 64, 32, c.vertexAlpha);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 64; ++x) {
                const int v = (y * 64 + x) & 255;
                const int r = int(c.picture >> 16) & 255, g = int(c.picture >> 8) & 255,
                          b = int(c.picture) & 255;
                const Uint32 want = Uint32(c.expected(r, v)) << 16 |
                                    Uint32(c.expected(g, 255 - v)) << 8 |
                                    Uint32(c.expected(b, (v * 7) & 255));
                ASSERT_EQ(t.pixel(x, y), want) << "destination " << v;
            }
    }
}

// A picture of 64 x 32 whose texels differ in every channel, with the alpha
// given (or, for 0, each texel's own, running through 0..255).
ek::PixelImage varied(Uint32 alpha) {
    ek::PixelImage img(64, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            const Uint32 v = Uint32(y * 64 + x);
            const Uint32 a = alpha ? alpha : (v * 13) & 255;
            img.setPixel32(x, y,
                           a << 24 | (v & 255) << 16 | ((v * 3) & 255) << 8 | ((v >> 3) & 255));
        }
    return img;
}

TEST(SdlRenderSink, FadedPicturesBlendWithSdlsArithmeticForEveryValue) {
    // SDL's blender for an alpha-modulated copy: a = texel alpha * vertex
    // alpha / 255, then s * a / 255 + (255 - a) * d / 255 for each channel.
    struct Case {
        Uint32 alpha;  // 0: the texels' own
        Uint8 vertexAlpha;
    } cases[] = {{255, 100}, {255, 1}, {255, 254}, {0, 200}, {0, 37}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.alpha << " faded to " << int(c.vertexAlpha));
        Target t;
        const ek::PixelImage img = varied(c.alpha);
        auto layer = t.gfx->createTexture(img);
        t.clear(0);
        SDL_RenderFlush(t.renderer);
        auto* px = static_cast<Uint32*>(t.surface->pixels);
        auto dst = [](int x, int y) {
            const Uint32 v = Uint32(y * 64 + x) & 255;
            return v << 16 | (255 - v) << 8 | ((v * 7) & 255);
        };
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x) px[y * t.surface->pitch / 4 + x] = dst(x, y);
        t.draw(*layer, 0, 0, 64, 32, c.vertexAlpha);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x) {
                const Uint32 s = img.getPixel32(x, y), d = dst(x, y);
                const int a = int(s >> 24) * c.vertexAlpha / 255;
                Uint32 want = 0;
                for (int shift : {16, 8, 0}) {
                    const int sc = int(s >> shift) & 255, dc = int(d >> shift) & 255;
                    want |= Uint32(sc * a / 255 + (255 - a) * dc / 255) << shift;
                }
                ASSERT_EQ(t.pixel(x, y), want) << x << ", " << y;
            }
        EXPECT_EQ(t.sink->drawCalls(), 0);  // not through SDL
    }
    // One pixel by hand: 0xFF804020 at 128 over 0x102030.
    Target t;
    auto one = t.gfx->createTexture([] {
        ek::PixelImage img(2, 1, 0xFF804020u);
        img.setPixel32(1, 0, 0xFF000000u);
        return img;
    }());
    t.clear(0);
    SDL_SetRenderDrawColor(t.renderer, 0x10, 0x20, 0x30, 255);
    SDL_RenderClear(t.renderer);
    t.draw(*one, 3, 3, 2, 1, 128);
    EXPECT_EQ(t.pixel(3, 3), 0x472F27u);  // 64 + 7, 32 + 15, 16 + 23
    EXPECT_EQ(t.pixel(4, 3), 0x070F17u);
    EXPECT_EQ(t.pixel(5, 3), 0x102030u);
}

TEST(SdlRenderSink, FadedPicturesPartlyOutsideGiveSdlsOwnPixels) {
    // Fractional places, partly off each side, and a frame of a larger
    // texture: SDL's own alpha-modulated copy of the same gives the same, and
    // so does its unblended copy of an opaque picture at full alpha.
    struct Case {
        float x, y;
        float u0, u1;
        float w;
    } cases[] = {{1.6f, -3.3f, 0, 1, 64},
                 {-20.2f, 10.9f, 0, 1, 64},
                 {30.5f, 20.5f, 0, 1, 64},
                 {5, 2, 0.25f, 0.75f, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        const struct {
            Uint32 alpha;  // 0: the texels' own
            Uint8 vertexAlpha;
        } layers[] = {{255, 77}, {0, 77}, {255, 255}};
        for (const auto& l : layers) {
            SCOPED_TRACE(testing::Message() << l.alpha << " at " << int(l.vertexAlpha));
            Target mine, sdl;
            auto a = mine.gfx->createTexture(varied(l.alpha));
            auto b = sdl.gfx->createTexture(varied(l.alpha));
            mine.clear(90);
            mine.draw(*a, c.x, c.y, c.w, 32, l.vertexAlpha, c.u0, c.u1);
            EXPECT_EQ(mine.sink->drawCalls(), 0);
            sdl.clear(90);
            SDL_Texture* tex = static_cast<const SdlTexture&>(*b).sdlTexture();
            SDL_SetTextureAlphaMod(tex, l.vertexAlpha);
            if (l.vertexAlpha == 255) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
            const SDL_Rect from{int(c.u0 * 64), 0, int(c.w), 32};
            const SDL_FRect to{c.x, c.y, c.w, 32};
            SDL_RenderCopyF(sdl.renderer, tex, &from, &to);
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 64; ++x)
                    ASSERT_EQ(mine.pixel(x, y), sdl.pixel(x, y)) << x << ", " << y;
        }
    }
}

TEST(SdlRenderSink, FramesAreCopiedFromTheirOwnTexelsOnly) {
    Target t;
    // A column per texel, each its own colour: 53 / 100 * 100 is 52.999996 in
    // floats, which SDL would round down to the column before.
    ek::PixelImage strip(100, 2);
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 2; ++y) strip.setPixel32(x, y, 0xFF000000u | Uint32(x) << 16 | 0x40);
    auto tex = t.gfx->createTexture(strip);
    t.clear(0);
    const float u0 = 53.0f / 100.0f, u1 = 63.0f / 100.0f;
    t.draw(*tex, 0, 0, 10, 2, 255, u0, u1);
    for (int x = 0; x < 10; ++x) EXPECT_EQ(t.pixel(x, 1), Uint32(53 + x) << 16 | 0x40) << x;
    EXPECT_EQ(t.pixel(10, 1), 0u);
}

TEST(SdlRenderSink, FramesMirroredByTheirPositionsLookLikeUprightMirroredPictures) {
    Target t;
    // Scale x = -1 turns the corners round: the first corner is on the right.
    ek::PixelImage img(2, 1), flipped(2, 1);
    img.pixels()[0] = flipped.pixels()[1] = 0xFFFF0000u;
    img.pixels()[1] = flipped.pixels()[0] = 0xFF00FF00u;
    auto tex = t.gfx->createTexture(img);
    auto upright = t.gfx->createTexture(flipped);
    t.clear(0);
    t.draw(*upright, 0, 0, 32, 32);
    std::array<Uint32, 32> want{};
    for (int x = 0; x < 32; ++x) want[std::size_t(x)] = t.pixel(x, 10);
    t.clear(0);
    const ek::Vertex v[4] = {{32, 0, 0, 0, 255, 255, 255, 255},
                             {0, 0, 1, 0, 255, 255, 255, 255},
                             {32, 32, 0, 1, 255, 255, 255, 255},
                             {0, 32, 1, 1, 255, 255, 255, 255}};
    t.sink->drawQuad(*tex, v);
    for (int x = 0; x < 32; ++x) EXPECT_EQ(t.pixel(x, 10), want[std::size_t(x)]) << x;
}

TEST(SdlRenderSink, BatchesBreakWhereTheBlendModeChanges) {
    Target t;
    // Two colours each, so that neither is drawn as a single colour.
    ek::PixelImage a(2, 2, 0xFF808080u), b(2, 2, 0x80808080u);
    a.pixels()[3] = 0xFF000000u;
    b.pixels()[3] = 0x80000000u;
    auto opaque = t.gfx->createTexture(a);
    auto shaded = t.gfx->createTexture(b);
    for (auto* tex : {opaque.get(), shaded.get()}) {
        t.clear(0);
        t.draw(*tex, 0, 0, 8, 8);
        t.draw(*tex, 10, 0, 8, 8);
        t.draw(*tex, 20, 0, 8, 8, 128);
        t.draw(*tex, 30, 0, 8, 8, 128);
        t.sink->flush();
        // Opaque: unblended at full alpha, then blended; one call otherwise.
        EXPECT_EQ(t.sink->drawCalls(), tex == opaque.get() ? 2 : 1);
    }
}

}  // namespace
}  // namespace emberkin::platform
