#pragma once
// Frame registry: every picture of the game is a painter registered here from some
// source file, and the pipeline collects them all when it runs.
//
// How to add pictures (nothing else needs editing; the CMake glob picks up new files):
//
//   // tools/mediagen/frames_<something>.cpp
//   #include "Draw.h"
//   #include "FrameRegistry.h"
//   namespace {
//   using namespace mediagen;
//   [[maybe_unused]] const bool kRegistered = registerFrames("GamePlay02Atlas", [](FrameSink& s) {
//       s.add("Finish_Line", 60, 520, [](cairo_t* cr) { ... draw in 0..60 x 0..520 ... });
//       s.addAnimation("Fire_Torch_", 4, 80, 120, [](cairo_t* cr, int i, int n) { ... });
//       s.addButton("Button_Push_", 150, 150, [](cairo_t* cr) { ... the up state ... });
//   });
//   [[maybe_unused]] const bool kBg = registerImage("BgGamePlay02", [](cairo_t* cr) { ... });
//   }  // namespace
//
// Rules the pipeline enforces (it stops with a message naming the offender):
// - an atlas name must be an atlas or cache entry of the library, an image name an image
//   entry; a frame name must be unique inside its atlas; a frame fits 2048 x 2048;
// - every image entry of the library has exactly one painter.
// Any number of files may contribute to the same atlas; frames are packed in a fixed order
// (by size, then name), so the output does not depend on the order files register in.
// An atlas that nobody contributes to gets a single frame "Placeholder", so it still loads.
//
// Painters draw into a transparent surface of the frame's size (image entries: an opaque
// surface of the picture's size, 1280 x 720 for full screens) with cairo's origin at the
// top left corner. They must be deterministic: use draw::Rng with a fixed seed for scatter.
#include <cairo.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace mediagen {

using Painter = std::function<void(cairo_t*)>;
// Paints frame `index` (0-based) of an animation of `count` frames.
using SequencePainter = std::function<void(cairo_t*, int index, int count)>;

struct FrameSpec {
    std::string name;
    int width = 0;
    int height = 0;
    Painter paint;
};

// Receives the frames of one contributor for one atlas.
class FrameSink {
  public:
    // One frame of `width` x `height` pixels.
    void add(const std::string& name, int width, int height, Painter paint);
    // Frames prefix + "_0001", "_0002", ... up to `count`, all of one size, so that an
    // animation keeps its registration point. `prefix` already ends in "_" by convention
    // ("Smoke_Puff_"), in which case no second "_" is added.
    void addAnimation(const std::string& prefix, int count, int width, int height,
                      SequencePainter paint);
    // A two-state button: prefix "_0001" is `paintUp`, "_0002" the pressed state, drawn from
    // the same painter slightly smaller, shifted down and darker.
    void addButton(const std::string& prefix, int width, int height, Painter paintUp);

    const std::vector<FrameSpec>& frames() const { return frames_; }

  private:
    std::vector<FrameSpec> frames_;
};

struct ImageSpec {
    std::string entry;
    int width = 0;
    int height = 0;
    Painter paint;
};

// Adds a contributor to an atlas; returns true so it can initialise a static.
bool registerFrames(const std::string& atlas, std::function<void(FrameSink&)> contributor);
// Registers the painter of an image entry of the library ("BgGamePlay01"), 1280 x 720 unless
// another size is given (a picture that covers part of the screen).
bool registerImage(const std::string& entry, Painter paint);
bool registerImage(const std::string& entry, int width, int height, Painter paint);

// Frame names of an animation: sequenceName("Smoke_Puff_", 0) == "Smoke_Puff_0001".
std::string sequenceName(const std::string& prefix, int index);

// Everything registered so far: atlas name -> frames (names sorted), and the images.
// Throws std::runtime_error on a duplicate frame name or a duplicate image painter.
std::map<std::string, std::vector<FrameSpec>> collectFrames();
std::map<std::string, ImageSpec> collectImages();

}  // namespace mediagen
