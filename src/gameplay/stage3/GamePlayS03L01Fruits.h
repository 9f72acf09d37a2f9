#pragma once
// One hanging place of stage 3, level 1: it shows a fruit, drops it when
// tapped while the meter fills, and draws it into the dragon's bag when the
// fruit meets the dragon. Each place gives two fruits, one after the other.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Container.h"
#include "engine/Image.h"
#include "framework/ClassName.h"

namespace emberkin {

class GamePlayS03L01Fruits : public ek::Container {
  public:
    static constexpr float kGravity = 0.59f;
    static constexpr float kGround = 700;
    static constexpr int kMaxSpawn = 2;

    // What a fruit place needs from its level.
    struct Links {
        // The dragon the fruits fall into and are drawn towards.
        std::weak_ptr<const ek::DisplayObject> dragon;
        // Whether a tap may release a fruit now (while the meter fills).
        std::function<bool()> canRelease;
        // A falling fruit has met the dragon.
        std::function<void()> onCatch;
        // A caught fruit has reached the bag.
        std::function<void()> onInBag;
    };

    GamePlayS03L01Fruits(Links links, int position = 0);
    ~GamePlayS03L01Fruits() override;
    EMBERKIN_CLASS_NAME

    // The damping of a kind's falling speed; 1 (none) for an unknown kind.
    static float frictionOf(const std::string& kind);

    const std::string& fruitName() const { return _fruitName; }
    float fallSpeed() const { return _vy; }
    bool falling() const { return _mode == Mode::Falling; }
    bool drawingIn() const { return _mode == Mode::DrawingIn; }

  protected:
    void onBuild() override;
    void onEnter() override;

  private:
    enum class Mode { Hanging, Falling, DrawingIn, Resting, Gone };
    void spawn();
    void onTouch(ek::Event& e);
    void update();
    void fall();
    void drawIn();
    void fruitDone();

    Links _links;
    int _position;
    std::vector<std::string> _fruitArray{"Apple", "Orange", "Grape", "Banana", "Melon"};
    std::string _fruitName;
    std::shared_ptr<ek::Image> _fruitImage;
    std::shared_ptr<ek::Image> _fruitTouch;
    int _currentSpawn = 0;
    int _maxSpawn = kMaxSpawn;
    float _vy = 0;
    float _friction = 1;
    const float _gravity = kGravity;
    float vx = 0, vy = 0, distance = 0;
    Mode _mode = Mode::Hanging;
};

}  // namespace emberkin
