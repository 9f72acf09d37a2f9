#include "app/EmberkinAndroid.h"

#include "app/GameClass.h"
#include "assets/Assets.h"
#include "assets/MissingAsset.h"
#include "data/DataValue.h"
#include "engine/Runtime.h"

namespace emberkin {

EmberkinAndroid::EmberkinAndroid() {
    setName("EmberkinAndroid");
    addEventListener(ek::events::kAddedToStage, [this](ek::Event& e) {
        if (e.target() == this) onAddedToStage();
    });
    addEventListener(ek::events::kRemovedFromStage, [this](ek::Event& e) {
        if (e.target() == this) onRemovedFromStage();
    });
}

void EmberkinAndroid::onAddedToStage() {
    installMissingMediaHandler();
    auto& rt = ek::rt();
    if (rt.services.system) rt.services.system->keepAwake(true);
    // Every picture is made for the 1280 x 720 design space at scale 1.
    Assets::setContentScaleFactor(1);
    _stage = stage();
    _activateId =
        _stage->addEventListener(ek::events::kActivate, [this](ek::Event&) { onActivate(); });
    _deactivateId =
        _stage->addEventListener(ek::events::kDeactivate, [this](ek::Event&) { onDeactivate(); });
    _director = std::make_shared<GameClass>();
    addChild(_director);
}

void EmberkinAndroid::onRemovedFromStage() {
    if (_stage) {
        _stage->removeEventListener(_activateId);
        _stage->removeEventListener(_deactivateId);
    }
    _stage = nullptr;
}

void EmberkinAndroid::onActivate() {
    if (DataValue::current()._soundActive) Assets::playMusic();
}

void EmberkinAndroid::onDeactivate() {
    if (DataValue::current()._soundActive) Assets::stopMusic(true);
}

}  // namespace emberkin
