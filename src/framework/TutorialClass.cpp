/*
 * Puts a level's instruction panel, or a short fade from black, over the level and reports when it
 * is gone. onEnter() picks one of the two from the tutorial setting in DataValue. The panel path
 * looks up its text and pictures by stage and level, lays them out and waits for Close; the fade
 * path ends by itself. Both paths add the Level and Restart buttons and finish in sendClose(),
 * where _closed keeps the closing event to a single one.
 */
#include "framework/TutorialClass.h"

#include <algorithm>
#include <cmath>

#include "assets/Assets.h"
#include "data/DataValue.h"
#include "engine/Runtime.h"

namespace emberkin {

namespace {
struct Row {
    int stage, level;
    std::vector<const char*> pictures;
    const char* text;
};

// One row for each level, built on the first call and kept from then on. The pictures are listed
// from left to right, except that stage 3 level 3 names its second picture twice: the last entry
// becomes the mirrored copy, which is shown first. Picture names must exist in the atlas of their
// own stage.
const std::vector<Row>& table() {
    static const std::vector<Row> rows = {
        {1, 1, {"Tutorial_S01L01"}, "TAP THE EGG \n AS FAST AS YOU CAN !"},
        {1, 2, {"Tutorial_S01L02"}, "TAP AND DRAG THE EGG \n TO THE RIGHT NEST !"},
        {1, 3, {"Tutorial_S01L03"}, "TAP THE DRAGON TO GET \n THE EGG BACK TO THE NEST !"},
        {1, 4, {"Tutorial_S01L04"}, "RUB YOUR FINGER \n REPEATEDLY ON THE EGG !"},
        {1,
         5,
         {"Tutorial_S01L05a", "Tutorial_S01L05b"},
         "TAP THE EGGS AND DRAGONS \n WITH THE SAME COLOR !"},
        {1,
         6,
         {"Tutorial_S01L06a", "Tutorial_S01L06b", "Tutorial_S01L06c"},
         "STEAL THE EGG FROM \n THE SLEEPING DRAGON !"},
        {1,
         7,
         {"Tutorial_S01L07"},
         "PUT YOUR FINGER \n ON THE EGG, \n RELEASE IT WHEN IT'S TIME !"},
        {1,
         8,
         {"Tutorial_S01L08_L09a", "Tutorial_S01L08_L09b"},
         "TAP THE EGGS UNTIL \n THEY HATCHED !"},
        {1,
         9,
         {"Tutorial_S01L08_L09a", "Tutorial_S01L08_L09b"},
         "TAP THE EGG THAT \n HATCHES FIRST !"},
        {1,
         10,
         {"Tutorial_S01L10"},
         "MOVE THE DRAGON \n LEFT AND RIGHT TO CATCH \n ALL THE EGGS !"},
        {2,
         1,
         {"Tutorial_S02L01a", "Tutorial_S02L01b", "Tutorial_S02L01c", "Tutorial_S02L01d"},
         "GET ALL THE DRAGONS \n TO THE FINISH LINE !"},
        {2, 2, {"Tutorial_S02L02"}, "FLY ALL THE DRAGONS \n TO THE SKY !"},
        {2,
         3,
         {"Tutorial_S02L03a-L04a", "Tutorial_S02L03b", "Tutorial_S02L03c"},
         "FILL THE BAR \n TO SET IT ALL ON FIRE !"},
        {2,
         4,
         {"Tutorial_S02L03a-L04a", "Tutorial_S02L04b", "Tutorial_S02L04c"},
         "TAP IT THE RIGHT MOMENT \n TO BURN THE MEATS !"},
        {2, 5, {"Tutorial_S02L05"}, "GET THE BLUE DRAGON \n TO THE END OF RIVERWAY !"},
        {2,
         6,
         {"Tutorial_S02L06a", "Tutorial_S02L06b"},
         "TRY TO JUMP AND LAND RIGHT \n AT THE X MARK !"},
        {2, 7, {"Tutorial_S02L07"}, "BRING DOWN THE ROCK !"},
        {2, 8, {"Tutorial_S02L08"}, "POP OUT THE BLACK DRAGON \n WHEN IT COMES OUT !"},
        {2, 9, {"Tutorial_S02L09"}, "TAP THE DRAGON \n THAT MATCHES THE ELEMENT !"},
        {2, 10, {"Tutorial_S02L10"}, "PUT ALL THE DRAGONS \n TO SLEEP !"},
        {3,
         1,
         {"Tutorial_S03L01a", "Tutorial_S03L01b", "Tutorial_S03L01c"},
         "DROP THE FRUIT \n INTO THE BASKET !"},
        {3,
         2,
         {"Tutorial_S03L02a", "Tutorial_S03L02b"},
         "RAISE THE DRAGON \n TO AIM AT THE TARGET !"},
        {3,
         3,
         {"Tutorial_S03L03a", "Tutorial_S03L03b", "Tutorial_S03L03b"},
         "TAP THE DRAGON TO THE SKY \n AND AVOID THE FIRE !"},
        {3, 4, {"Tutorial_S03L04"}, "JUMP AND DODGE \n THE WOOD LOG !"},
        {3, 5, {"Tutorial_S03L05"}, "GET THE DRAGON \n OUT OF THE MAZE !"},
        {3, 6, {"Tutorial_S03L06a", "Tutorial_S03L06b"}, "MATCH THE TOTEMS !"},
        {3, 7, {"Tutorial_S03L07"}, "MOVE THE DRAGON \n FROM THE LOWEST \n TO THE HIGHEST STUMP !"},
        {3, 8, {"Tutorial_S03L08"}, "TAP THE STUMP TO MAKE \n THE DRAGON EAT HIS FOOD !"},
        {3, 9, {"Tutorial_S03L09a", "Tutorial_S03L09b"}, "GUESS WHERE \n THE DRAGON IS !"},
        {3, 10, {"Tutorial_S03L10"}, "TAP THE BOMB \n WITH THE SHORTEST FUSE !"},
    };
    return rows;
}

// Where the pictures' top left corners may lie on the panel.
constexpr float kAreaLeft = 330, kAreaRight = 790, kAreaTop = 260, kAreaBottom = 500;
// The row of pictures ends where the Close button begins, so that even the
// widest row (540 points of pictures) keeps clear of it.
constexpr float kRowRight = 900;
// An upper limit only: the gap shrinks towards 0 as the pictures fill the row.
constexpr float kMaxGap = 20;
// Space between the instruction's last line and the pictures.
constexpr float kTextGap = 8;
// The pictures start below the panel's text band (its lower edge at y = 282).
constexpr float kBandBottom = 286;
}  // namespace

// Places the pictures in one centred row below the text. textBottom is in this container's
// coordinates, and mirrorThird requires at least three pictures, since index 2 is read unchecked.
// An empty list must leave early because row.size() - 1 is unsigned and would wrap round.
void TutorialClass::layOutPictures(float textBottom, bool mirrorThird) {
    if (_pictures.empty()) return;
    // Visual order, left to right: the mirrored copy goes first.
    std::vector<ek::Image*> row;
    if (mirrorThird) row.push_back(_pictures[2].get());
    for (std::size_t i = 0; i < _pictures.size(); ++i)
        if (!(mirrorThird && i == 2)) row.push_back(_pictures[i].get());
    // The total width decides the gap and the left edge; the tallest height is what shorter
    // pictures are centred against.
    float total = 0, tallest = 0;
    for (auto* p : row) {
        total += p->localBounds().width;
        tallest = std::max(tallest, p->localBounds().height);
    }
    const float room = kRowRight - kAreaLeft;
    const float gaps = float(row.size() - 1);
    // Two pictures of 200 in the room of 570 leave 170, cut to a gap of 20, and the row starts at
    // 330 + (570 - 400 - 20) / 2 = 405. Three pictures totalling 540 get gaps of 15 and start at
    // 330. A row wider than the room gets no gap and also starts at 330. A single picture has no
    // gap to divide by.
    const float gap = gaps > 0 ? std::clamp((room - total) / gaps, 0.0f, kMaxGap) : 0;
    float x = std::max(kAreaLeft, kAreaLeft + (room - total - gap * gaps) / 2);
    // Text ending at 270 would allow 278, so the band's 286 wins; text ending at 300.4 gives 309,
    // rounded up to a whole point. The area limits are applied last.
    const float top =
        std::clamp(std::max(kBandBottom, std::ceil(textBottom + kTextGap)), kAreaTop, kAreaBottom);
    for (auto* p : row) {
        const float w = p->localBounds().width, h = p->localBounds().height;
        // A mirrored picture hangs to the left of its own x.
        p->setPosition(std::min(x, kAreaRight) + (p->scaleX() < 0 ? w : 0),
                       top + (tallest - h) / 2);
        x += w + gap;
    }
}

// Copies the row into strings the caller owns. A stage and level without a row give no pictures
// and an empty instruction, which onEnter() shows as a bare panel that can still be closed.
TutorialContent TutorialClass::content(int stage, int level) {
    for (auto& r : table())
        if (r.stage == stage && r.level == level)
            return TutorialContent{std::vector<std::string>(r.pictures.begin(), r.pictures.end()),
                                   r.text};
    return {};
}

// Reads the current stage and level at the moment of the call, so the Restart button follows
// DataValue as it is when tapped.
std::string TutorialClass::restartScene() {
    return DataValue::sceneName(DataValue::current()._myCurrentStage,
                                DataValue::current()._myCurrentLevel);
}

TutorialClass::TutorialClass() {
    setName("TutorialClass");
}

void TutorialClass::onEnter() {
    // The overlay is built once; entering the stage again neither rebuilds it nor repeats the
    // closing event.
    if (_built) return;
    _built = true;
    if (!DataValue::current()._tutorialActive) {
        addLevelButtons();
        _blackImage = std::make_shared<ek::Image>(Assets::getAssetsTexture("BgBlack"));
        _blackImage->setName("TutorialBlack");
        // Added after the buttons, so the black picture covers them too while it fades.
        addChild(_blackImage);
        // The callback holds a weak pointer: a strong one would let the fade, which this object
        // stores, keep the object alive.
        auto weak = weakAs<TutorialClass>();
        _fade = tweenTo(_blackImage, 20, {{ek::Prop::Alpha, 0}}, {.onComplete = [weak] {
                            auto self = weak.lock();
                            if (!self) return;
                            self->removeChild(self->_blackImage.get());
                            self->sendClose();
                        }});
        return;
    }
    int stage = DataValue::current()._myCurrentStage, level = DataValue::current()._myCurrentLevel;
    TutorialContent c = content(stage, level);
    _backgroundImage = std::make_shared<ek::Image>(Assets::frame("DragonAtlas", "TutorialBase"));
    _backgroundImage->setPosition(267, 92);
    addChild(_backgroundImage);

    _tutorialFont =
        std::make_shared<ek::TextField>(680, 120, c.instruction, "DragonFont", 40, 0xFFFFFF);
    _tutorialFont->setName("TutorialText");
    _tutorialFont->setPosition(290, 160);
    _tutorialFont->setHAlign(ek::HAlign::Center);
    _tutorialFont->setVAlign(ek::VAlign::Center);

    // Stage 2 reads from "Tutorial02Atlas".
    std::string atlas = "Tutorial0" + std::to_string(stage) + "Atlas";
    for (auto& name : c.pictures)
        _pictures.push_back(std::make_shared<ek::Image>(Assets::frame(atlas, name)));
    // Stage 3 level 3 shows its second picture again, mirrored, on the left.
    const bool mirrorThird = (stage == 3 && level == 3 && _pictures.size() == 3);
    if (mirrorThird) _pictures[2]->setScaleX(-1);
    // Measures the text as drawn rather than the 120 point high field, so a short instruction lets
    // the pictures move up. The bounds are relative to the field, hence the added y.
    const ek::Rect text = _tutorialFont->textBounds();
    layOutPictures(_tutorialFont->y() + text.y + text.height, mirrorThird);
    // Children are drawn in the order they are added: base, pictures, text, then the Close button.
    for (auto& p : _pictures) addChild(p);
    addChild(_tutorialFont);

    _buttonClose = std::make_shared<ek::Button>(Assets::frame("ButtonAtlas", "Button_Close_0001"),
                                                Assets::frame("ButtonAtlas", "Button_Close_0002"));
    _buttonClose->setPosition(900, 500);
    _buttonClose->addEventListener(ek::events::kTriggered, [this](ek::Event&) { onClose(); });
    addChild(_buttonClose);
}

void TutorialClass::onClose() {
    // A second trigger after closing would otherwise add another pair of buttons.
    if (_closed) return;
    removeChild(_backgroundImage.get());
    removeChild(_tutorialFont.get());
    removeChild(_buttonClose.get());
    for (auto& p : _pictures) removeChild(p.get());
    _pictures.clear();
    // The panel is gone and the buttons are in place before the event goes out, so listeners meet
    // the overlay in its final state.
    addLevelButtons();
    sendClose();
}

void TutorialClass::addLevelButtons() {
    _buttonLevel = std::make_shared<ek::Button>(Assets::frame("ButtonAtlas", "Button_Level_0001"),
                                                Assets::frame("ButtonAtlas", "Button_Level_0002"));
    _buttonLevel->setPosition(20, 560);
    _buttonLevel->addEventListener(ek::events::kTriggered, [this](ek::Event&) {
        // The event bubbles, so a parent of the level can receive it and change the scene.
        dispatchEventWith("gotoScene", true, std::string("screens.LevelScreen"));
    });
    _buttonRestart =
        std::make_shared<ek::Button>(Assets::frame("ButtonAtlas", "Button_Restart_0001"),
                                     Assets::frame("ButtonAtlas", "Button_Restart_0002"));
    _buttonRestart->setPosition(1150, 560);
    _buttonRestart->addEventListener(ek::events::kTriggered, [this](ek::Event&) {
        dispatchEventWith("gotoScene", true, restartScene());
    });
    addChild(_buttonLevel);
    addChild(_buttonRestart);
}

void TutorialClass::sendClose() {
    if (_closed) return;
    // Set before the dispatch, so a listener that leads back here cannot cause a second event.
    _closed = true;
    dispatchEventWith("closeTutorial");
}

}  // namespace emberkin
