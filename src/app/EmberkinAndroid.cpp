/*
 * Starts the game once the entry object is on the stage, and carries the music across losing and
 * regaining activation.
 */
#include "app/EmberkinAndroid.h"

#include "app/GameClass.h"
#include "assets/Assets.h"
#include "assets/MissingAsset.h"
#include "data/DataValue.h"
#include "engine/Runtime.h"

namespace emberkin {

EmberkinAndroid::EmberkinAndroid() {
    setName("EmberkinAndroid");
}

void EmberkinAndroid::onEnter() {
    installMissingMediaHandler();
    auto& rt = ek::rt();
    if (rt.services.system) rt.services.system->keepAwake(true);
    // Every picture is made for the 1280 x 720 design space at scale 1.
    Assets::setContentScaleFactor(1);
    listenStage(ek::events::kActivate, [this](ek::Event&) { onActivate(); });
    listenStage(ek::events::kDeactivate, [this](ek::Event&) { onDeactivate(); });
    // setContentScaleFactor disposes the embedded textures, so it runs before the director, whose
    // screens start asking for them.
    _director = std::make_shared<GameClass>();
    addChild(_director);
}

void EmberkinAndroid::onActivate() {
    if (DataValue::current()._soundActive) Assets::playMusic();
}

void EmberkinAndroid::onDeactivate() {
    // True keeps the position reached, so the next activation resumes there.
    if (DataValue::current()._soundActive) Assets::stopMusic(true);
}

}  // namespace emberkin
