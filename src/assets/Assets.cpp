/*
 * Passes library textures and atlases through to the one AssetsLoader, and handles embedded
 * pictures, the bitmap font, sounds and music itself from the bytes AssetsSource gives. What must
 * last between calls sits in one State object in the runtime's context. A picture may be decoded
 * ahead by predecode; getTexture collects that result or decodes on the spot, then keeps the
 * texture by name for later calls and for restoreTextures. For music, stopMusic stores the
 * position that playMusic starts from, and the end notice hooked up in prepareSounds makes the
 * track loop.
 */
#include "assets/Assets.h"

#include "assets/AssetsLoader.h"
#include "assets/AssetsSource.h"
#include "assets/BitmapFontDescription.h"
#include "assets/MissingAsset.h"
#include "engine/BitmapFont.h"
#include "engine/LoadQueue.h"
#include "engine/Runtime.h"

namespace emberkin {

// The facade's part of the game's context.
struct Assets::State {
    // playMusic starts the track only while this is 1, so the initial 0 keeps the music off until
    // setMusicBackground is called.
    int _id = 0;
    // Milliseconds into the track at which the next playMusic begins; 0 is the start.
    double _pausePoint = 0;
    // True from a start in playMusic until stopMusic or the end of the track. It tells
    // onMusicComplete whether the end should lead to another round.
    bool _listening = false;
    // Set only once the font is registered, and cleared again when setContentScaleFactor drops the
    // page the glyphs point into.
    bool _fontsLoaded = false;
    bool _soundsPrepared = false;
    // The player's sound setting, asked at each sound; unset, sounds play.
    std::function<bool()> _soundOn;
    std::map<std::string, ek::TexturePtr> embeddedTextures;
    // Embedded pictures being decoded on the workers, ahead of their first use.
    struct Pending {
        // Shared with the worker's job, so the buffers outlive this entry if it is erased while
        // the job still runs.
        std::shared_ptr<ek::LoadQueue::Decoding> decoding;
        ek::WorkerPool::TicketPtr ticket;
    };
    std::map<std::string, Pending> pending;

    ~State() {
        // Jobs not started yet are dropped; a running one finishes into its
        // own Decoding.
        for (auto& [n, p] : pending)
            if (p.ticket) p.ticket->cancel();
        // Roots are disposed explicitly, because dropping these pointers would not free a root
        // that something else still shares.
        for (auto& [n, t] : embeddedTextures)
            if (t && t->root()) t->root()->dispose();
        // The audio service outlives the game only when the platform stays.
        if (_soundsPrepared)
            if (auto* audio = ek::rt().services.audio) audio->onMusicEnd = nullptr;
    }
};

Assets::State& Assets::state() {
    return ek::rt().context().get<State>();
}

double Assets::pausePoint() {
    return state()._pausePoint;
}
int Assets::musicId() {
    return state()._id;
}
bool Assets::musicListening() {
    return state()._listening;
}

void Assets::loadAssetsLibrary(const std::string& path, std::function<void()> callback) {
    AssetsLoader::getIntance()->initLibrary(path, std::move(callback));
}

void Assets::prepareAssetsTextures(const std::vector<std::string>& names,
                                   std::function<void()> callback) {
    AssetsLoader::getIntance()->prepareTextures(names, std::move(callback));
}

ek::TexturePtr Assets::getAssetsTexture(const std::string& name) {
    return AssetsLoader::getIntance()->getTexture(name);
}

ek::TextureAtlasPtr Assets::getAssetsAtlas(const std::string& name) {
    return AssetsLoader::getIntance()->getAtlas(name);
}

void Assets::disposeAssetsTextures(const std::vector<std::string>& names) {
    AssetsLoader::getIntance()->disposeTextures(names);
}

void Assets::setFetchListener(AssetsLoader::FetchListener listener) {
    AssetsLoader::getIntance()->setFetchListener(std::move(listener));
}

// An atlas that is not loaded gives nullptr here and an empty list in frames, so callers must
// expect both.
ek::TexturePtr Assets::frame(const std::string& atlas, const std::string& frameName) {
    auto a = getAssetsAtlas(atlas);
    return a ? a->getTexture(frameName) : nullptr;
}

std::vector<ek::TexturePtr> Assets::frames(const std::string& atlas, const std::string& prefix) {
    auto a = getAssetsAtlas(atlas);
    return a ? a->getTextures(prefix) : std::vector<ek::TexturePtr>{};
}

const std::vector<std::string>& Assets::welcomeSet() {
    static const std::vector<std::string> names = {
        "ButtonAtlas",    "BgMenuScreen",   "BgMenuScreen2", "WelcomeAtlas",
        "BgScreenSelect", "BgScreenIsland", "StageAtlas",    "DragonAtlas",
        "BgSummary",      "BgSummary2",     "QuitAtlas"};
    return names;
}

std::vector<std::string> Assets::stageSet(int stage) {
    if (stage < 1 || stage > 3) return {};
    std::string n = std::to_string(stage);
    // The stage digit goes after a fixed 0: stage 2 gives IconLevel02Atlas, Tutorial02Atlas,
    // BgBlack, BgGamePlay02 and GamePlay02Atlas, then DragonWalkCycleAtlas as the sixth.
    std::vector<std::string> out = {"IconLevel0" + n + "Atlas", "Tutorial0" + n + "Atlas",
                                    "BgBlack", "BgGamePlay0" + n, "GamePlay0" + n + "Atlas"};
    if (stage == 2) out.push_back("DragonWalkCycleAtlas");
    if (stage == 3)
        for (const char* c : {"GamePlay03DragonGreenCache", "GamePlay03WheelLogCache",
                              "GamePlay03TreeLogCache", "GamePlay03TreeLogRevCache"})
            out.push_back(c);
    return out;
}

void Assets::predecode(const std::vector<std::string>& names) {
    auto& rt = ek::rt();
    ek::WorkerPool* pool = rt.services.workers;
    if (!pool || !rt.services.graphics) return;
    State& st = state();
    for (const std::string& name : names) {
        // Names already made or already under way are passed over, so overlapping lists do not
        // decode a picture twice.
        if (st.embeddedTextures.count(name) || st.pending.count(name)) continue;
        const EmbeddedAsset* asset = AssetsSource::get(name);
        if (!asset) continue;  // getTexture reports it
        auto d = std::make_shared<ek::LoadQueue::Decoding>();
        d->data.assign(asset->data, asset->data + asset->size);
        d->path = name;
        d->graphics = rt.services.graphics;
        auto ticket = pool->trySubmit([d] { d->run(); });
        // Without a ticket no job was taken on, so nothing is noted and getTexture decodes the
        // picture itself.
        if (ticket) st.pending[name] = State::Pending{std::move(d), std::move(ticket)};
    }
}

// Returns the kept texture, or makes it on first use. A failure is not remembered: the next call
// for the same name tries again and reports again.
ek::TexturePtr Assets::getTexture(const std::string& name) {
    State& st = state();
    auto& m = st.embeddedTextures;
    if (auto it = m.find(name); it != m.end()) return it->second;
    const EmbeddedAsset* asset = AssetsSource::get(name);
    auto* gfx = ek::rt().services.graphics;
    if (!asset || !gfx) {
        reportMissingMedia("embedded picture \"" + name + "\"");
        return nullptr;
    }
    std::string err;
    std::optional<ek::PixelImage> img;
    if (auto p = st.pending.find(name); p != st.pending.end()) {
        // Moved out before the erase, which destroys the entry. With the entry gone, a decode that
        // failed ahead of time is followed by a fresh one on the next call.
        auto pending = std::move(p->second);
        st.pending.erase(p);
        // The image and the error belong to the job until finish returns, so they are read only
        // after it.
        pending.decoding->finish(*pending.ticket, ek::rt().services.workers, gfx);
        img = std::move(pending.decoding->image);
        err = std::move(pending.decoding->error);
    } else {
        ek::Bytes bytes(asset->data, asset->data + asset->size);
        img = gfx->decodeImage(bytes, name, &err);
    }
    if (!img) {
        reportMissingMedia(err);
        return nullptr;
    }
    auto data = gfx->adoptTexture(std::move(*img));
    if (!data) return nullptr;
    auto tex = ek::Texture::whole(data, name);
    m[name] = tex;
    return tex;
}

void Assets::restoreTextures(std::function<void()> done) {
    State& st = state();
    auto* gfx = ek::rt().services.graphics;
    std::vector<std::string> order;
    if (st.embeddedTextures.count(AssetsSource::kLoadingPicture))
        order.push_back(AssetsSource::kLoadingPicture);
    for (auto& [name, tex] : st.embeddedTextures)
        if (name != AssetsSource::kLoadingPicture) order.push_back(name);
    for (const std::string& name : order) {
        const ek::TexturePtr& tex = st.embeddedTextures[name];
        const EmbeddedAsset* asset = AssetsSource::get(name);
        if (!tex || !tex->root() || !asset || !gfx) continue;
        ek::Bytes bytes(asset->data, asset->data + asset->size);
        // Stays empty when the picture decodes but does not go back into its texture; the general
        // message below covers that case.
        std::string err;
        auto img = gfx->decodeImage(bytes, name, &err);
        // The pixels go into the existing root, so whatever shares it, the font's glyphs included,
        // needs no rebuilding.
        if (!img || !gfx->restoreTexture(*tex->root(), *img))
            reportMissingMedia(
                err.empty() ? "embedded picture \"" + name + "\" could not be restored" : err);
    }
    // The callback is handed on to the loader, so it runs after the embedded pictures have been
    // dealt with, even when some of them failed.
    AssetsLoader::getIntance()->restoreTextures(std::move(done));
}

void Assets::loadBitmapFonts() {
    if (state()._fontsLoaded) return;
    const EmbeddedAsset* xml = AssetsSource::get(AssetsSource::kFontXml);
    // Fetched through getTexture so that the page is among the embedded textures and is restored
    // or dropped along with them.
    ek::TexturePtr page = getTexture(AssetsSource::kFontTexture);
    if (!xml || !page) {
        reportMissingMedia("bitmap font");
        return;
    }
    auto desc = BitmapFontDescription::parse(
        std::string_view(reinterpret_cast<const char*>(xml->data), xml->size),
        AssetsSource::kFontXml);
    if (!desc) {
        reportMissingMedia(desc.error());
        return;
    }
    // The sign of the size is dropped: a description with size -32 makes a font of size 32.
    auto font = std::make_shared<ek::BitmapFont>(desc->face(), float(std::abs(desc->size())),
                                                 float(desc->lineHeight()), float(desc->base()));
    for (auto& [id, g] : desc->glyphs()) {
        ek::Glyph glyph;
        glyph.id = id;
        // A glyph without an area, typically the space, gets no texture but still moves the pen by
        // its advance.
        if (g.width > 0 && g.height > 0) {
            // Glyph positions count from the page's own region: with a region starting at (2, 3),
            // a glyph at (10, 20) is cut from (12, 23).
            ek::Rect r{page->region().x + g.x, page->region().y + g.y, float(g.width),
                       float(g.height)};
            glyph.texture = std::make_shared<ek::Texture>(page->root(), r);
        }
        glyph.xOffset = float(g.xoffset);
        glyph.yOffset = float(g.yoffset);
        glyph.xAdvance = float(g.xadvance);
        font->addGlyph(std::move(glyph));
    }
    for (auto& [pair, amount] : desc->kernings())
        font->addKerning(pair.first, pair.second, float(amount));
    ek::BitmapFont::registerFont(font);
    state()._fontsLoaded = true;
}

float Assets::contentScaleFactor() {
    return 1.0f;
}

void Assets::setContentScaleFactor(float) {
    // Every picture is made for the design space at scale 1; a new factor only
    // drops the embedded textures made so far, to be made again on demand.
    State& st = state();
    for (auto& [n, t] : st.embeddedTextures)
        if (t && t->root()) t->root()->dispose();
    st.embeddedTextures.clear();
    // The registered glyphs point into the page disposed above, so the fonts must go too. Clearing
    // the flag lets loadBitmapFonts build them again.
    if (st._fontsLoaded) {
        ek::BitmapFont::unregisterAll();
        st._fontsLoaded = false;
    }
}

// Works once per run. A sound that fails is reported and the others still load, but it is not
// tried again, since the flag is set either way.
void Assets::prepareSounds() {
    auto* audio = ek::rt().services.audio;
    if (!audio || state()._soundsPrepared) return;
    for (const std::string& name : AssetsSource::soundNames()) {
        const EmbeddedAsset* a = AssetsSource::get(name);
        if (!a || !audio->loadSound(name, a->data, a->size))
            reportMissingMedia("sound \"" + name + "\"");
    }
    const EmbeddedAsset* m = AssetsSource::get(AssetsSource::kMusicName);
    if (!m || !audio->loadMusic(AssetsSource::kMusicName, m->data, m->size, m->durationMs))
        reportMissingMedia("music \"dragonMusic\"");
    // Set once: the end notice is ignored whenever nobody listens to it.
    audio->onMusicEnd = [] { onMusicComplete(); };
    // Also tells the State destructor that onMusicEnd was set and has to be cleared.
    state()._soundsPrepared = true;
}

void Assets::setSoundSetting(std::function<bool()> soundOn) {
    state()._soundOn = std::move(soundOn);
}

void Assets::getSound(const std::string& name) {
    if (const auto& soundOn = state()._soundOn; soundOn && !soundOn()) return;
    if (auto* audio = ek::rt().services.audio) audio->playSound(name);
}

// Read at the next playMusic; a track already playing is not stopped by a change.
void Assets::setMusicBackground(int id) {
    state()._id = id;
}
void Assets::setMusicPoint(double ms) {
    state()._pausePoint = ms;
}

void Assets::playMusic() {
    auto* audio = ek::rt().services.audio;
    State& st = state();
    if (st._id != 1 || !audio) return;
    // An activation without a deactivation before it would start a second
    // playback: the one under way simply goes on.
    if (audio->musicPlaying()) return;
    audio->playMusic(AssetsSource::kMusicName, st._pausePoint);
    st._listening = true;
}

void Assets::stopMusic(bool keepPosition) {
    auto* audio = ek::rt().services.audio;
    State& st = state();
    // While music plays its current place is taken; otherwise the stored one stays. Stopped at
    // 12500 ms, a second stop leaves 12500, while stopMusic(false) sets 0.
    st._pausePoint = (keepPosition && audio && audio->musicPlaying()) ? audio->musicPositionMs()
                     : keepPosition                                   ? st._pausePoint
                                                                      : 0;
    // Cleared before the audio is stopped, so an end notice arriving from the stop cannot start
    // the track again.
    st._listening = false;
    if (audio) audio->stopMusic();
}

void Assets::onMusicComplete() {
    State& st = state();
    if (!st._listening) return;
    // Cleared first because playMusic sets it again only if it really starts the track; with
    // another music id it stays false.
    st._listening = false;
    st._pausePoint = 0;
    playMusic();
}

}  // namespace emberkin
