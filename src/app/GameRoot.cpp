#include "app/GameRoot.h"

#include "app/EmberkinAndroid.h"

namespace emberkin {

std::shared_ptr<ek::DisplayObject> createGameRoot() {
    return std::make_shared<EmberkinAndroid>();
}

}  // namespace emberkin
