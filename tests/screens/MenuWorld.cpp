/*
 * Runs the director and the menu screens inside the test process on in-memory files and fake
 * services. FakeLibrary writes the library and atlas texts, Services holds the fakes, and the
 * constructor plugs them into the runtime. The fakes and the trace sink append to the same
 * records_, so sounds, music, opened addresses and trace events keep their order among each other,
 * and events() filters them. A world has to be started with start() before its director is used,
 * and its destructor takes things down in a fixed order, because the runtime and the handlers
 * point back into it.
 */
#include "MenuWorld.h"

#include <map>
#include <sstream>

#include "app/GameClass.h"
#include "assets/Assets.h"
#include "assets/AssetsLoader.h"
#include "assets/MissingAsset.h"
#include "data/DataValue.h"
#include "data/SceneNames.h"
#include "engine/Texture.h"
#include "support/FakeServices.h"

namespace emberkin::test {

namespace {

struct Size {
    int w, h;
};

// Pads to two digits as the entry names need it: 4 gives "04", 10 gives "10".
std::string two(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// Every library entry, and for atlases the frames the menus draw from.
struct FakeLibrary {
    std::map<std::string, Size> images;
    std::map<std::string, std::map<std::string, Size>> atlases;
    std::map<std::string, bool> caches;

    FakeLibrary() {
        for (const char* n :
             {"BgLoading", "BgBlack", "BgCredit", "BgMenuScreen", "BgMenuScreen2", "BgScreenSelect",
              "BgScreenComic", "BgStageSelect", "BgLevelSelect", "BgSummary", "BgSummary2"})
            images[n] = {1280, 720};
        images["BgScreenIsland"] = {1280, 500};
        for (int s = 1; s <= 5; ++s) images["BgGamePlay0" + std::to_string(s)] = {1280, 720};
        // Panels of the comics of stages 1 to 3: the first runs from BgScreenComic0101 to 0104,
        // the third ends at 0306. Stages 4 and 5 get none.
        const int panels[3] = {4, 5, 6};
        for (int s = 1; s <= 3; ++s)
            for (int p = 1; p <= panels[s - 1]; ++p)
                images["BgScreenComic" + two(s) + two(p)] = {300, 220};

        // References into a std::map stay valid while other atlases are added, so these can be
        // held on to.
        auto& button = atlases["ButtonAtlas"];
        for (const char* b : {"Button_Back", "Button_Next", "Button_Play", "Button_Setting",
                              "Button_More", "Button_Rating"}) {
            button[std::string(b) + "_0001"] = {150, 110};
            button[std::string(b) + "_0002"] = {150, 110};
        }
        for (const char* b :
             {"Button_SoundOff", "Button_SoundOn", "Button_TutorialOff", "Button_TutorialOn"}) {
            button[std::string(b) + "_0001"] = {80, 80};
            button[std::string(b) + "_0002"] = {80, 80};
        }
        auto& welcome = atlases["WelcomeAtlas"];
        for (const char* d :
             {"Dragon_Green", "Dragon_Black", "Dragon_Blue", "Dragon_Red", "Dragon_Brown"})
            welcome[d] = {180, 200};
        welcome["HillForeground"] = {778, 380};
        welcome["SliderButton"] = {200, 90};
        welcome["HeadlineTag"] = {500, 160};
        welcome["HeadlineText"] = {420, 140};
        auto& stage = atlases["StageAtlas"];
        for (int s = 1; s <= 5; ++s) stage["Icon_Level_0" + std::to_string(s)] = {160, 180};
        stage["Icon_Lock"] = {70, 90};
        auto& dragon = atlases["DragonAtlas"];
        dragon["LevelLocked"] = {140, 150};
        for (const char* f : {"FlameIconS_Left", "FlameIconS_Mid", "FlameIconS_Right"})
            dragon[f] = {40, 50};
        for (int s = 1; s <= 5; ++s) {
            std::string n = std::to_string(s);
            auto& icons = atlases["IconLevel0" + n + "Atlas"];
            icons["LevelFlag_0" + n] = {200, 260};
            // Stage 1 gets Icon_S01L01 to Icon_S01L10: the stage has a fixed zero before it, the
            // level is padded by two().
            for (int l = 1; l <= 10; ++l) icons["Icon_S0" + n + "L" + two(l)] = {140, 150};
            atlases["Tutorial0" + n + "Atlas"]["Placeholder"] = {10, 10};
            atlases["GamePlay0" + n + "Atlas"]["Placeholder"] = {10, 10};
        }
        // These atlases can be loaded by name but have one placeholder frame, so a screen drawing
        // from them needs its frames added here.
        for (const char* a : {"QuitAtlas", "DragonWalkCycleAtlas", "DockFont"})
            atlases[a]["Placeholder"] = {10, 10};
        for (const char* c : {"GamePlay03DragonGreenCache", "GamePlay03WheelLogCache",
                              "GamePlay03TreeLogCache", "GamePlay03TreeLogRevCache"}) {
            atlases[c]["Placeholder"] = {10, 10};
            // Marks the entry for files(), which then writes it with type "cache" and a small
            // picture.
            caches[c] = true;
        }
    }

    // Turns the maps into the file set: a picture for each entry, a frame list for each atlas, and
    // the Library.xml naming them. A new entry in the constructor therefore needs no change here.
    std::map<std::string, ek::Bytes> files() const {
        std::map<std::string, ek::Bytes> out;
        std::ostringstream lib;
        // Both scales name the same directory, so one set of files serves whichever is chosen.
        lib << "<data>\n<directory scale=\"1\" path=\"media/textures\"/>\n"
               "<directory scale=\"2\" path=\"media/textures\"/>\n";
        for (auto& [name, size] : images) {
            lib << "<image name=\"" << name << "\" src=\"" << name << ".png\" type=\"image\"/>\n";
            // The picture is a short text with its size instead of image data: BgScreenIsland
            // becomes "FAKE 1280 500".
            out["media/textures/" + name + ".png"] =
                bytesOf("FAKE " + std::to_string(size.w) + " " + std::to_string(size.h));
        }
        for (auto& [name, frames] : atlases) {
            bool cache = caches.count(name) > 0;
            lib << "<image name=\"" << name << "\" src=\"" << name << ".png\" xml=\"" << name
                << ".xml\" type=\"" << (cache ? "cache" : "atlas") << "\"/>\n";
            // Caches keep their pixels on the CPU: keep them small.
            out["media/textures/" + name + ".png"] =
                bytesOf(cache ? "FAKE 64 64" : "FAKE 1024 1024");
            std::ostringstream xml;
            xml << "<TextureAtlas imagePath=\"" << name << ".png\">\n";
            // All frames sit at 0,0 and overlap, which does no harm as there are no pixels; their
            // width and height are what the layout gets.
            for (auto& [frame, size] : frames)
                xml << "<SubTexture name=\"" << frame << "\" x=\"0\" y=\"0\" width=\"" << size.w
                    << "\" height=\"" << size.h << "\"/>\n";
            xml << "</TextureAtlas>\n";
            out["media/textures/" + name + ".xml"] = bytesOf(xml.str());
        }
        lib << "</data>\n";
        out["media/Library.xml"] = bytesOf(lib.str());
        return out;
    }
};

class FakeFiles : public MemoryFiles {
  public:
    FakeFiles() { files = FakeLibrary().files(); }
};

}  // namespace

// The fakes behind the runtime's service pointers. Audio and System write to the log they are
// given and do not own it.
struct MenuWorld::Services {
    class Audio : public ek::AudioService {
      public:
        explicit Audio(std::vector<Record>& log) : log_(log) {}
        bool loadSound(const std::string&, const std::uint8_t*, std::size_t) override {
            return true;
        }
        void playSound(const std::string& name) override { log_.push_back({"sound", name}); }
        bool loadMusic(const std::string&, const std::uint8_t*, std::size_t, int) override {
            return true;
        }
        // A start sets the origin and clears the time run since, so the position is startMs until
        // time is added.
        void playMusic(const std::string&, double startMs) override {
            playing = true;
            startPos = startMs;
            ran = 0;
            log_.push_back({"music", "play", false, startMs});
        }
        void stopMusic() override {
            // Logged before playing is cleared, because musicPositionMs() gives 0 once the music
            // is off. Started at 0 and run for 500 ms, a stop records 500.
            log_.push_back({"music", "stop", false, musicPositionMs()});
            playing = false;
        }
        bool musicPlaying() const override { return playing; }
        double musicPositionMs() const override { return playing ? startPos + ran : 0; }

        bool playing = false;
        double startPos = 0;
        // Milliseconds since the last start, added from outside by stepFrame() and playMusicFor().
        double ran = 0;

      private:
        std::vector<Record>& log_;
    };
    class System : public ek::SystemService {
      public:
        explicit System(std::vector<Record>& log) : log_(log) {}
        void openURL(const std::string& url) override { log_.push_back({"url", url}); }
        void exitApplication() override { log_.push_back({"exit"}); }
        void keepAwake(bool) override {}

      private:
        std::vector<Record>& log_;
    };

    explicit Services(std::vector<Record>& log) : audio(log), system(log) {}
    Audio audio;
    System system;
    FakeFiles files;
    SizeOnlyGraphics graphics;
};

// records_ is declared after services_ and does not exist yet when Services is built. Binding a
// reference to it is fine, but the constructors of the fakes must not log anything.
MenuWorld::MenuWorld(std::uint64_t seed)
    : StageDriver(seed),
      services_(std::make_unique<Services>(records_)),
      stores_(std::make_unique<ek::MemoryStoreProvider>()) {
    // Both handlers are set outside this object and capture this, so they must not be called once
    // the world is gone.
    auto collect = [this](const std::string& what) { missing_.push_back(what); };
    setMissingMediaHandler(collect);
    ek::setMissingAssetHandler(collect);
    auto& s = runtime_->services;
    s.audio = &services_->audio;
    s.system = &services_->system;
    s.files = &services_->files;
    s.graphics = &services_->graphics;
    s.stores = stores_.get();
    runtime_->trace().setSink([this](const std::string& ev, const std::vector<ek::TraceField>& f) {
        Record r{ev};
        for (const auto& field : f) {
            // Fields are sorted by type, not by name: a text goes to text, a bool to flag, a list
            // to names, and a later field of the same type replaces an earlier one. Numbers are
            // dropped; pos is filled by the fake audio alone.
            if (auto* t = std::get_if<std::string>(&field.value)) r.text = *t;
            if (auto* b = std::get_if<bool>(&field.value)) r.flag = *b;
            if (auto* n = std::get_if<std::vector<std::string>>(&field.value)) r.names = *n;
        }
        records_.push_back(std::move(r));
    });
}

MenuWorld::~MenuWorld() {
    // The director leaves the stage and is released while the runtime still exists. The sink is
    // cut before the runtime goes, so events traced during its teardown do not reach records_.
    if (director_) director_->removeFromParent();
    director_.reset();
    runtime_->trace().setSink(nullptr);
    runtime_.reset();  // the game's context with it, while our services still exist
    setMissingMediaHandler({});
    installMissingMediaHandler();
}

void MenuWorld::start() {
    director_ = std::make_shared<GameClass>();
    runtime_->stage().addChild(director_);
    // The state is tested before each frame, so no extra frame runs once the welcome screen is up.
    // After 600 frames it gives up without a failure, so tests check scene() afterwards.
    for (int i = 0; i < 600; ++i) {
        if (director_->currentSceneName() == scenes::kWelcome && !director_->loadingFlag()) return;
        frames(1);
    }
}

// Needs start() first, as does sceneName(); currentScene() gives null instead.
GameClass& MenuWorld::director() const {
    return *director_;
}
ek::DisplayObject* MenuWorld::currentScene() const {
    return director_ ? director_->currentScene() : nullptr;
}
const std::string& MenuWorld::sceneName() const {
    return director_->currentSceneName();
}

void MenuWorld::enter(const std::string& scene) {
    director_->onToScene(scene);
    // Frames run only while the loading flag is up, with the same limit of 600; a switch already
    // finished on return from onToScene() takes none.
    for (int i = 0; i < 600 && director_->loadingFlag(); ++i) frames(1);
}

void MenuWorld::stepFrame() {
    double before = runtime_->nowMs();
    runtime_->stepVirtualFrame();
    // Checked after the frame: music started during it is credited with the whole frame, music
    // stopped during it with nothing.
    if (services_->audio.playing) services_->audio.ran += runtime_->nowMs() - before;
}

bool MenuWorld::loaded(const std::string& entry) const {
    return AssetsLoader::getIntance()->isLoaded(entry);
}

double MenuWorld::musicPosition() const {
    // Gives 0 while stopped; the place where the music stopped is in the "stop" record's pos.
    return services_->audio.musicPositionMs();
}
bool MenuWorld::musicPlaying() const {
    return services_->audio.playing;
}
void MenuWorld::playMusicFor(double ms) {
    // Moves the music's position only; the virtual clock and the tweens stay where they are.
    if (services_->audio.playing) services_->audio.ran += ms;
}

std::vector<MenuWorld::Record> MenuWorld::events(const std::string& ev) const {
    // Copies, so a result stays usable after clearEvents().
    std::vector<Record> out;
    for (const auto& r : records_)
        if (r.ev == ev) out.push_back(r);
    return out;
}

std::vector<std::string> MenuWorld::sounds() const {
    std::vector<std::string> out;
    for (const auto& r : events("sound")) out.push_back(r.text);
    return out;
}

}  // namespace emberkin::test
