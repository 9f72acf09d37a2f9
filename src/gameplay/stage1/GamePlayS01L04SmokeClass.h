#pragma once
// A dust puff that rises from the rubbed egg, fades and removes itself.
#include <array>
#include <memory>

#include "engine/Container.h"
#include "engine/Image.h"
#include "framework/ClassName.h"

namespace emberkin {

class SmokeClass : public ek::Container {
  public:
    EMBERKIN_CLASS_NAME

  protected:
    void onBuild() override;
    void onEnter() override;
    void onLeave() override;

  private:
    std::shared_ptr<ek::Image> _smokeImage;
    std::array<const char*, 3> _smokeARRAY{"Smoke_Dust_0001", "Smoke_Dust_0002", "Smoke_Dust_0003"};
};

}  // namespace emberkin
