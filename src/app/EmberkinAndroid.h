#pragma once
// The entry object: keeps the device awake, creates the scene director, and
// pauses and resumes the music with the application.
//
// Removal stops its activation listeners.
#include "engine/Container.h"

namespace emberkin {

class GameClass;

class EmberkinAndroid : public ek::Container {
  public:
    EmberkinAndroid();
    const char* className() const override { return "EmberkinAndroid"; }
    GameClass* director() const { return _director.get(); }

  private:
    void onAddedToStage();
    void onRemovedFromStage();
    void onActivate();
    void onDeactivate();
    std::shared_ptr<GameClass> _director;
    ek::Stage* _stage = nullptr;
    ek::ListenerId _activateId = 0, _deactivateId = 0;
};

}  // namespace emberkin
