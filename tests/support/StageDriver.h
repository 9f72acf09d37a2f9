#pragma once
// Input and look-ups on the stage of a runtime in the test or benchmark
// process, one frame per input as the headless driver runs them. The worlds
// that hold a game (GameHarness, MenuWorld, the benchmarks' GameSession)
// derive from it and say what one frame is.
//
//   h.tap(640, 400);  h.frames(60);
//   h.tapObject(h.find("Button_Play_0001"));
//   auto* timer = StageDriver::childOf<TimerClass>(*level);
//   auto& fin = StageDriver::the<ek::Image>(*level, "DragonFin");
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Container.h"
#include "engine/DisplayObject.h"
#include "engine/Runtime.h"

namespace emberkin::test {

class StageDriver {
  public:
    StageDriver(const StageDriver&) = delete;
    StageDriver& operator=(const StageDriver&) = delete;

    ek::Runtime& runtime() { return *runtime_; }

    void frames(int n);
    void waitMs(double ms);  // frames until ms of virtual time have passed
    // Each input runs one frame.
    void down(float x, float y);
    void move(float x, float y);
    void up(float x, float y);
    void tap(float x, float y);
    void drag(float x1, float y1, float x2, float y2, int frames = 10);
    // At the centre of its stage bounds; a missing object (nullptr) throws, so
    // that the test fails there rather than tapping nothing.
    void tapObject(const ek::DisplayObject& obj);
    void tapObject(const ek::DisplayObject* obj);
    void key();  // the back key
    void background();
    void foreground();

    // The k-th visible object (topmost first) whose name, texture or frame
    // name matches (a '*' matches any run of characters); nullptr if none.
    ek::DisplayObject* find(const std::string& pattern, int k = 0) const;
    int count(const std::string& pattern) const;

    // The k-th object named `name` of type T under `root`, depth first,
    // shown or not; nullptr if none.
    template <class T = ek::DisplayObject>
    static T* named(const ek::DisplayObject& root, const std::string& name, int k = 0) {
        std::vector<ek::DisplayObject*> all;
        collectNamed(root, name, all);
        for (auto* o : all)
            if (auto* t = dynamic_cast<T*>(o); t && k-- == 0) return t;
        return nullptr;
    }
    // As named(), but a missing object throws, so that the test fails there
    // rather than reading through a null pointer.
    template <class T = ek::DisplayObject>
    static T& the(const ek::DisplayObject& root, const std::string& name, int k = 0) {
        if (T* t = named<T>(root, name, k)) return *t;
        throw std::runtime_error("no object named " + name);
    }
    // The last object named `name` of type T under `root`, depth first: the
    // newest where a level adds one a round. A missing object throws.
    template <class T = ek::DisplayObject>
    static T& lastNamed(const ek::DisplayObject& root, const std::string& name) {
        std::vector<ek::DisplayObject*> all;
        collectNamed(root, name, all);
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (auto* t = dynamic_cast<T*>(*it)) return *t;
        throw std::runtime_error("no object named " + name);
    }
    // Every direct child of `parent` of type T, in display order.
    template <class T>
    static std::vector<T*> childrenOf(const ek::Container& parent) {
        std::vector<T*> out;
        for (const auto& c : parent.children())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // The first direct child of `parent` of type T; nullptr if none.
    template <class T>
    static T* childOf(const ek::Container& parent) {
        for (const auto& c : parent.children())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

  protected:
    explicit StageDriver(std::uint64_t seed);
    virtual ~StageDriver();
    // One frame of the world.
    virtual void stepFrame() = 0;

    std::unique_ptr<ek::Runtime> runtime_;

  private:
    static void collectNamed(const ek::DisplayObject& root, const std::string& name,
                             std::vector<ek::DisplayObject*>& out);
};

}  // namespace emberkin::test
