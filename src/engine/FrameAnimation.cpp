/*
 * Plays a list of timed frames by swapping the texture of the Image it derives from. advanceTime()
 * adds the elapsed seconds to inFrame_, steps current_ past each frame whose duration is used up,
 * and then shows the frame it reached. The editing methods ignore or clamp an index out of range.
 * While there are frames, current_ must index one of them, since advanceTime() reads it unchecked.
 */
#include "engine/FrameAnimation.h"

#include <algorithm>

namespace ek {

FrameAnimation::FrameAnimation(std::vector<TexturePtr> frames, float fps)
    : Image(frames.empty() ? nullptr : frames.front()), fps_(fps > 0 ? fps : 12) {
    for (auto& f : frames) frames_.push_back({f, 1.0f / fps_});
}

void FrameAnimation::addFrame(TexturePtr tex, float duration) {
    addFrameAt(numFrames(), std::move(tex), duration);
}

void FrameAnimation::addFrameAt(int index, TexturePtr tex, float duration) {
    index = std::clamp(index, 0, numFrames());
    // A negative duration becomes one frame at the current rate; zero is kept as given.
    frames_.insert(frames_.begin() + index,
                   {std::move(tex), duration < 0 ? 1.0f / fps_ : duration});
    if (numFrames() == 1) setTexture(frames_[0].texture);
}

void FrameAnimation::removeFrameAt(int index) {
    // The last remaining frame cannot be removed, so there is still one to show afterwards.
    if (index < 0 || index >= numFrames() || numFrames() == 1) return;
    frames_.erase(frames_.begin() + index);
    if (current_ >= numFrames()) current_ = numFrames() - 1;
    setTexture(frames_[current_].texture);
}

void FrameAnimation::setFrameTexture(int index, TexturePtr tex) {
    if (index < 0 || index >= numFrames()) return;
    frames_[index].texture = std::move(tex);
    if (index == current_) setTexture(frames_[index].texture);
}

TexturePtr FrameAnimation::getFrameTexture(int index) const {
    if (index < 0 || index >= numFrames()) return nullptr;
    return frames_[index].texture;
}

void FrameAnimation::setFrameDuration(int index, float seconds) {
    if (index < 0 || index >= numFrames()) return;
    frames_[index].duration = seconds;
}

float FrameAnimation::getFrameDuration(int index) const {
    if (index < 0 || index >= numFrames()) return 0;
    return frames_[index].duration;
}

void FrameAnimation::setFps(float fps) {
    if (fps <= 0) return;
    // Scaling keeps the proportions of custom durations: going from 12 to 24 fps halves each, so
    // 0.2 s becomes 0.1 s.
    float factor = fps_ / fps;
    for (auto& f : frames_) f.duration *= factor;
    fps_ = fps;
}

void FrameAnimation::stop() {
    playing_ = false;
    // Cleared here as well because setCurrentFrame() returns early when there are no frames.
    completed_ = false;
    setCurrentFrame(0);
}

bool FrameAnimation::isComplete() const {
    return !loop_ && completed_;
}

void FrameAnimation::setCurrentFrame(int index) {
    if (frames_.empty()) return;
    current_ = std::clamp(index, 0, numFrames() - 1);
    inFrame_ = 0;
    completed_ = false;  // a rewound play-once animation can play (and complete) again
    setTexture(frames_[current_].texture);
}

float FrameAnimation::totalTime() const {
    float t = 0;
    for (auto& f : frames_) t += f.duration;
    return t;
}

void FrameAnimation::advanceTime(double seconds) {
    if (!playing_ || frames_.empty() || seconds <= 0) return;
    // After completion play() alone does not restart a play-once animation; it has to be rewound
    // first.
    if (!loop_ && completed_) return;
    // Frame changes are decided with a small tolerance, so that a duration of
    // exactly N ticks ends after N ticks despite rounding.
    constexpr double kEps = 1e-6;
    inFrame_ += seconds;
    bool finished = false;
    int guard = 0;
    // One long tick can cross several frames: with three of 0.1 s, 0.25 s from the start ends in
    // the third with 0.05 s spent. The guard ends the loop when every frame of a looping animation
    // has zero duration.
    while (inFrame_ + kEps >= frames_[current_].duration && guard++ < 10000) {
        double d = std::max<double>(frames_[current_].duration, 0);
        if (current_ == numFrames() - 1) {
            if (!loop_) {
                inFrame_ = d;
                finished = true;
                break;
            }
            inFrame_ -= d;
            current_ = 0;
        } else {
            inFrame_ -= d;
            ++current_;
        }
        // The tolerance may end a frame slightly early, which would leave a tiny negative time.
        if (inFrame_ < 0) inFrame_ = 0;
    }
    // Most ticks stay on the same frame: no need to touch the texture's count.
    if (texture() != frames_[current_].texture) setTexture(frames_[current_].texture);
    if (finished && !completed_) {
        // Both flags are set before the event goes out, so a handler can rewind and call play()
        // without being overridden.
        completed_ = true;
        playing_ = false;
        dispatchEventWith(events::kComplete);
    }
}

}  // namespace ek
