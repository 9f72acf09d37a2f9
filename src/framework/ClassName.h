#pragma once
// The class name a display object reports (the tree dumps and the tests read
// it), taken from the class itself at compile time, so that the name is
// written once, in the class head:
//
//   class FireAnimation : public ek::Container {
//     public:
//       EMBERKIN_CLASS_NAME
//
// The name is the class's own, without its namespaces ("FireAnimation").
#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>

namespace emberkin::detail {

// The type's qualified name, cut out of the compiler's signature of this
// function: "... [with T = emberkin::FireAnimation; ...]" (GCC) or
// "... [T = emberkin::FireAnimation]" (Clang, also under emscripten).
template <class T>
constexpr std::string_view qualifiedTypeName() {
    constexpr std::string_view signature = __PRETTY_FUNCTION__;
    constexpr std::string_view marker = "T = ";
    constexpr std::size_t from = signature.find(marker) + marker.size();
    return signature.substr(from, signature.find_first_of(";]", from) - from);
}

template <class T>
constexpr std::string_view typeName() {
    constexpr std::string_view qualified = qualifiedTypeName<T>();
    constexpr std::size_t colons = qualified.rfind("::");
    return colons == std::string_view::npos ? qualified : qualified.substr(colons + 2);
}

// The name as a C string with static storage.
template <class T>
struct ClassName {
    static constexpr auto chars = [] {
        constexpr std::string_view name = typeName<T>();
        std::array<char, name.size() + 1> out{};
        for (std::size_t i = 0; i < name.size(); ++i) out[i] = name[i];
        return out;
    }();
    static constexpr const char* value = chars.data();
};

}  // namespace emberkin::detail

// In a class body: className() returns the class's own name.
#define EMBERKIN_CLASS_NAME                                                                \
    const char* className() const override {                                               \
        return ::emberkin::detail::ClassName<std::remove_cvref_t<decltype(*this)>>::value; \
    }
