#pragma once
// A frame animation: a list of frames, each shown for its own duration.
//
// It advances only while it is registered with the animation clock. stop()
// returns to the first frame, pause() holds the current one. A play that does
// not loop sends "complete" once when it reaches the end of its last frame.
#include <vector>

#include "engine/Image.h"

namespace ek {

class FrameAnimation : public Image {
  public:
    FrameAnimation(std::vector<TexturePtr> frames, float fps = 12);

    void addFrame(TexturePtr tex, float duration = -1);
    void addFrameAt(int index, TexturePtr tex, float duration = -1);
    void removeFrameAt(int index);
    void setFrameTexture(int index, TexturePtr tex);
    TexturePtr getFrameTexture(int index) const;
    // Durations in seconds; -1 means one frame at the animation's rate.
    void setFrameDuration(int index, float seconds);
    float getFrameDuration(int index) const;
    int numFrames() const { return int(frames_.size()); }

    float fps() const { return fps_; }
    void setFps(float fps);
    bool loop() const { return loop_; }
    void setLoop(bool v) { loop_ = v; }

    void play() { playing_ = true; }
    void pause() { playing_ = false; }
    void stop();
    bool isPlaying() const { return playing_; }
    bool isComplete() const;
    int currentFrame() const { return current_; }
    void setCurrentFrame(int index);
    float totalTime() const;

    // Called by the animation clock.
    void advanceTime(double seconds);

    const char* className() const override { return "FrameAnimation"; }

  private:
    struct Frame {
        TexturePtr texture;
        float duration;
    };
    std::vector<Frame> frames_;
    float fps_;
    bool loop_ = true;
    bool playing_ = true;
    int current_ = 0;
    double inFrame_ = 0;  // time spent in the current frame
    bool completed_ = false;
};

using FrameAnimationPtr = std::shared_ptr<FrameAnimation>;

}  // namespace ek
