#pragma once
// The shared state of one run of the program above the engine (the game's
// context), kept by the runtime. The engine knows its pieces only by type:
// each layer keeps its own piece here and reaches it through an accessor of
// its own (`DataValue::current()`, ...), made on first use.
//
// Rules:
// - A piece lives exactly as long as the runtime that holds it (or until
//   clear()); a new runtime starts with none, so nothing of one run is seen by
//   the next.
// - Pieces go last made, first; a piece's destructor may still reach pieces
//   made before it, never one made after it.
// - Nothing else in the game keeps state between runs: no static fields, no
//   singletons outside the context and the runtime.
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace ek {

class Context {
  public:
    Context() = default;
    ~Context() { clear(); }
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // The piece of type T, default-made on first use.
    template <class T>
    T& get() {
        if (T* found = find<T>()) return *found;
        // Made outside the list: its constructor may ask for other pieces.
        auto made = std::make_unique<T>();
        T& piece = *made;
        pieces_.push_back(Piece{std::type_index(typeid(T)), Holder(made.release(), [](void* p) {
                                    delete static_cast<T*>(p);
                                })});
        return piece;
    }

    // The piece of type T if it has been made, otherwise nullptr.
    template <class T>
    T* find() const {
        for (const Piece& p : pieces_)
            if (p.type == std::type_index(typeid(T))) return static_cast<T*>(p.object.get());
        return nullptr;
    }

    // Destroys every piece, last made first.
    void clear() {
        while (!pieces_.empty()) {
            // Off the list before it goes, so that its destructor cannot find itself.
            Holder last = std::move(pieces_.back().object);
            pieces_.pop_back();
            last.reset();
        }
    }

  private:
    using Holder = std::unique_ptr<void, void (*)(void*)>;
    struct Piece {
        std::type_index type;
        Holder object;
    };
    std::vector<Piece> pieces_;
};

}  // namespace ek
