#pragma once
// The score counter of the scored levels: a message line and "SCORE   " plus
// the score. It does not report its score: each level keeps its own total.
// Removal stops the message's blink and pulse.
#include <memory>
#include <string>

#include "engine/Container.h"
#include "engine/TextField.h"
#include "engine/Tween.h"
#include "framework/ClassName.h"

namespace emberkin {

class ScoresClass : public ek::Container {
  public:
    ScoresClass();
    EMBERKIN_CLASS_NAME

    void addPoint(int points);
    void startPoint();
    void stopPoint();
    int scorePoint() const { return _scorePoint; }
    const std::string& message() const;
    const std::string& scoreLine() const;

  protected:
    // Builds the two lines and starts the blink (stopped with the scope).
    void onBuild() override;
    void onEnter() override;

  private:
    std::shared_ptr<ek::TextField> _infoTF;
    std::shared_ptr<ek::TextField> _scoresTF;
    int _scorePoint = 0;
    ek::TweenPtr _blink, _pulse;
};

}  // namespace emberkin
