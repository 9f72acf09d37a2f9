#pragma once
// The entry object: keeps the device awake, creates the scene director, and
// pauses and resumes the music with the application.
//
// Removal stops its activation listeners.
#include "engine/Container.h"
#include "framework/ClassName.h"

namespace emberkin {

class GameClass;

class EmberkinAndroid : public ek::Container {
  public:
    EmberkinAndroid();
    EMBERKIN_CLASS_NAME
    GameClass* director() const { return _director.get(); }

  protected:
    void onEnter() override;

  private:
    void onActivate();
    void onDeactivate();
    std::shared_ptr<GameClass> _director;
};

}  // namespace emberkin
