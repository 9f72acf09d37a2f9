#pragma once
// A list that keeps its first N items in place and only the rest on the heap:
// the copies that every dispatch makes (listeners of a type, the path of a
// bubbling event) rarely hold more than a few, and are made many times a frame.
// Items are let go of first to last, as a vector's are.
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace ek {

template <class T, std::size_t N>
class SmallList {
  public:
    SmallList() = default;
    SmallList(const SmallList&) = delete;
    SmallList& operator=(const SmallList&) = delete;
    ~SmallList() {
        for (std::size_t i = 0; i < size_ && i < N; ++i) fixed_[i] = T{};
        for (auto& item : more_) item = T{};
    }

    void push_back(T item) {
        if (size_ < N)
            fixed_[size_] = std::move(item);
        else
            more_.push_back(std::move(item));
        ++size_;
    }
    std::size_t size() const { return size_; }
    T& operator[](std::size_t i) { return i < N ? fixed_[i] : more_[i - N]; }

  private:
    std::array<T, N> fixed_{};
    std::vector<T> more_;
    std::size_t size_ = 0;
};

}  // namespace ek
