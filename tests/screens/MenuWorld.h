#pragma once
// The director and the menu screens in the test process, on virtual time,
// over media made up on the spot: a library with every entry the game names,
// atlases holding exactly the frames the menus ask for, pictures that are only
// sizes. Whatever the screens ask for that is not there is collected in
// missing() instead of stopping the run. Sounds, music and opened addresses
// are recorded.
#include <memory>
#include <string>
#include <vector>

#include "engine/DisplayObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Runtime.h"
#include "support/StageDriver.h"

namespace emberkin {
class GameClass;
}

namespace emberkin::test {

class MenuWorld : public StageDriver {
  public:
    struct Record {
        std::string ev;
        std::string text;                // "name" of "scene", "url" of "url", op of "music"
        bool flag = false;               // "on" of "loading"
        double pos = 0;                  // music position
        std::vector<std::string> names;  // "textures"
    };

    explicit MenuWorld(std::uint64_t seed = 1);
    ~MenuWorld() override;
    MenuWorld(const MenuWorld&) = delete;
    MenuWorld& operator=(const MenuWorld&) = delete;

    // The director on the stage, run until the welcome screen has drawn.
    void start();
    GameClass& director() const;
    template <class T>
    T* scene() const {
        return dynamic_cast<T*>(currentScene());
    }
    ek::DisplayObject* currentScene() const;
    const std::string& sceneName() const;

    // Switches as the director does and runs until the new scene has drawn.
    void enter(const std::string& scene);

    bool loaded(const std::string& entry) const;
    double musicPosition() const;
    void playMusicFor(double ms);  // lets the music run on by ms
    bool musicPlaying() const;

    std::vector<Record> events(const std::string& ev) const;
    std::vector<std::string> sounds() const;
    void clearEvents() { records_.clear(); }
    const std::vector<std::string>& missing() const { return missing_; }

    ek::MemoryStoreProvider& store() { return *stores_; }

  protected:
    // One frame on virtual time; the music runs on with it.
    void stepFrame() override;

  private:
    struct Services;
    std::unique_ptr<Services> services_;
    std::unique_ptr<ek::MemoryStoreProvider> stores_;
    std::shared_ptr<GameClass> director_;
    std::vector<Record> records_;
    std::vector<std::string> missing_;
};

}  // namespace emberkin::test
