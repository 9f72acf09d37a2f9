#pragma once
// The result summary every level adds when play ends. 90 frames after it is
// added it rates a completed run against the level's thresholds, keeps the
// best result, unlocks the next level (or stage), sends one "saveData" when
// anything changed, and offers Level, Restart and Next; a failed run gets the
// failure panel with Level and Restart only and changes nothing.
//
// Removal kills its tweens and pending steps; fire particles stop with it.
#include <memory>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Container.h"
#include "engine/Image.h"
#include "engine/TextField.h"
#include "engine/Tween.h"
#include "framework/ClassName.h"

namespace emberkin {

class SummaryClass : public ek::Container {
  public:
    SummaryClass(int score, bool useTime, bool complete);
    EMBERKIN_CLASS_NAME

    // "07:000": thousands as two digits (the last two), a colon, the rest as three.
    static std::string formatResult(int value);
    // Flames (0 to 3) of a result against thresholds t1 (3 flames), t2, t3.
    static int rate(int result, bool useTime, int t1, int t2, int t3);

    struct RecordChange {
        int flames = 0;
        int best = 0;
        bool changed = false;
    };
    // Updates the progress record for a completed run of stage s, level l.
    static RecordChange updateRecord(int stage, int level, int score, bool useTime);

    int totalFlame() const { return _totalFlame; }
    int currentFlame() const { return _currentFlame; }
    int bestScore() const { return _bestScore; }
    bool built() const { return _built; }

  protected:
    // Waits, then builds (the tweens are in the scope: leaving stops them).
    void onBuild() override;
    void onLeave() override;

  private:
    void build();
    void buildCompleted();
    void buildFailed();
    void nextFlame();
    void shakePanel();
    std::shared_ptr<ek::Button> makeButton(const std::string& prefix, float x, float y);
    std::shared_ptr<ek::TextField> makeText(float w, float h, const std::string& text, float size,
                                            ek::HAlign align, float x, float y);

    int _score;
    bool _useTime;
    bool _complete;
    int _totalFlame = 0;
    int _currentFlame = 0;
    int _bestScore = 0;
    bool _built = false, _removed = false;

    std::shared_ptr<ek::Image> _backgroundBlackImage, _backgroundImage, _lineFiller, _lineFake,
        _textResult, _dragonResult, _flameSlotImage;
    std::vector<std::shared_ptr<ek::Image>> _flameStatsImage;
    std::shared_ptr<ek::Image> _flameLeftImage, _flameMidImage, _flameRightImage;
    std::shared_ptr<ek::Button> _buttonLevel, _buttonRestart, _buttonNext, _buttonMore, _buttonRate;
};

}  // namespace emberkin
