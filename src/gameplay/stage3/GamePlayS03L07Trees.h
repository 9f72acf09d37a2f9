#pragma once
// A tree stump of stage 3: a base with logs stacked on it, placed by its foot.
#include <memory>

#include "engine/Container.h"
#include "engine/Image.h"
#include "framework/ClassName.h"

namespace emberkin {

class GamePlayS03L07Trees : public ek::Container {
  public:
    static constexpr float kLogStep = 24;
    static constexpr float kFirstLogY = -72;

    explicit GamePlayS03L07Trees(int totalLog = 0);
    EMBERKIN_CLASS_NAME
    int totalLog() const { return _totalLog; }

  private:
    int _totalLog;
    std::shared_ptr<ek::Image> _treeBase;
    std::shared_ptr<ek::Image> _treeLog;
};

}  // namespace emberkin
