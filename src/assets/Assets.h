#pragma once
// The asset facade every screen and level calls: library textures and atlases
// by name, the embedded pictures and bitmap font, the sounds and the music.
// Everything here is gated by nothing but the sound setting, which only the
// sound calls look at. The facade keeps no state of its own: what it holds
// (the loader, the embedded textures, the music's place) belongs to the
// current runtime's context and goes with it.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "assets/AssetsLoader.h"
#include "engine/Texture.h"

namespace emberkin {

class Assets {
  public:
    // --- textures (through the single AssetsLoader) ---
    static void loadAssetsLibrary(const std::string& path, std::function<void()> callback);
    static void prepareAssetsTextures(const std::vector<std::string>& names,
                                      std::function<void()> callback);
    static ek::TexturePtr getAssetsTexture(const std::string& name);
    static ek::TextureAtlasPtr getAssetsAtlas(const std::string& name);
    static void disposeAssetsTextures(const std::vector<std::string>& names);
    // Who is told while a request's files are being fetched (see
    // AssetsLoader::FetchListener).
    static void setFetchListener(AssetsLoader::FetchListener listener);
    // A frame of a loaded atlas, or nullptr (reported as missing media).
    static ek::TexturePtr frame(const std::string& atlas, const std::string& frameName);
    static std::vector<ek::TexturePtr> frames(const std::string& atlas, const std::string& prefix);
    // The units scenes load: the welcome set (kept for the whole run) and the
    // set of stage 1, 2 or 3 (empty for the stages that cannot be entered).
    static const std::vector<std::string>& welcomeSet();
    static std::vector<std::string> stageSet(int stage);

    // --- embedded media ---
    static ek::TexturePtr getTexture(const std::string& name);
    // Starts decoding embedded pictures on the worker threads, so that their
    // first getTexture finds the pixels ready; without workers it does nothing.
    static void predecode(const std::vector<std::string>& names);
    static void loadBitmapFonts();
    // After the graphics device lost every texture: the embedded pictures are
    // decoded again at once (the loading picture first), then the library's
    // loaded entries from their files, in the order they were loaded (see
    // AssetsLoader::restoreTextures); `done` runs when all are back.
    static void restoreTextures(std::function<void()> done);
    static float contentScaleFactor();
    static void setContentScaleFactor(float factor);

    // --- sounds and music ---
    static void prepareSounds();
    // Where the player's sound setting is read: getSound plays nothing while
    // it answers false. The setting belongs to the progress record, which the
    // game above hands in.
    static void setSoundSetting(std::function<bool()> soundOn);
    static void getSound(const std::string& name);
    static void setMusicBackground(int id);
    static void setMusicPoint(double ms);
    static void playMusic();
    static void stopMusic(bool keepPosition = true);
    static double pausePoint();
    static int musicId();
    static bool musicListening();

  private:
    struct State;
    static State& state();
    static void onMusicComplete();
};

}  // namespace emberkin
