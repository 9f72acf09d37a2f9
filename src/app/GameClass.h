#pragma once
// The scene director: shows exactly one scene at a time above the loading
// overlay, creates scenes by name, relays their "loading", "saveData" and
// "showChart" requests, sets the banner per scene, and maps the back key.
//
// It keeps no reference to a removed scene: each scene stops its own timers,
// listeners and animations when it is removed. Removing the director stops
// its key listener.
#include <memory>
#include <string>

#include "data/SceneNames.h"
#include "engine/Container.h"
#include "framework/ClassName.h"

namespace emberkin {

class LoadingScreen;
class QuitClass;

class GameClass : public ek::Container {
  public:
    GameClass();
    ~GameClass() override;
    EMBERKIN_CLASS_NAME

    void onToScene(const std::string& sceneName);
    void onLoading(bool on);
    void onSaveData();
    void onShowChart();
    void keyPressed();

    const std::string& currentSceneName() const { return _dataScreen; }
    bool loadingFlag() const { return _dataLoading; }
    bool quitShown() const;
    // While the textures come back after the graphics device lost them.
    bool restoringTextures() const { return _restoreScreen != nullptr; }
    ek::Container* currentScene() const { return _boxDisplay.get(); }

  protected:
    void onBuild() override;
    void onEnter() override;
    void onLeave() override;

  private:
    void onLibraryLoaded();
    void onTexturesLost();
    void onTexturesRestored();
    void showQuit();
    void hideQuit();

    std::shared_ptr<ek::Container> _boxDisplay;
    std::shared_ptr<LoadingScreen> _loadingScreen;
    // The loading picture over everything while lost textures come back: the
    // scene under it draws again piece by piece.
    std::shared_ptr<LoadingScreen> _restoreScreen;
    std::string _dataScreen;
    bool _dataLoading = true;
    std::shared_ptr<QuitClass> _quitClass;
    ek::ListenerId _quitChartId = 0;
    ek::ListenerId _keyId = 0;
};

}  // namespace emberkin
