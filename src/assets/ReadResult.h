#pragma once
// What a media reader gives back: the parsed value, or why there is none.
#include <optional>
#include <string>
#include <utility>

namespace emberkin {

// Either a parsed value or an error message naming the file.
template <class T>
class ReadResult {
  public:
    static ReadResult success(T value) {
        ReadResult r;
        r._value.emplace(std::move(value));
        return r;
    }
    static ReadResult failure(std::string error) {
        ReadResult r;
        r._error = std::move(error);
        return r;
    }

    bool ok() const { return _value.has_value(); }
    explicit operator bool() const { return ok(); }
    // Only valid when ok().
    const T& value() const { return *_value; }
    T& value() { return *_value; }
    const T* operator->() const { return &*_value; }
    // Empty when ok().
    const std::string& error() const { return _error; }

  private:
    ReadResult() = default;
    std::optional<T> _value;
    std::string _error;
};

}  // namespace emberkin
