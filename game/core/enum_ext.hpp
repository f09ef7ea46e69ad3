#pragma once
// Enum helpers. Whether an enum defines a number is read from the compiler's own spelling
// of the value: a named enumerator prints as its name, any other number as a cast.
#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <utility>

namespace game::EnumExt {

namespace detail {
// The numbers searched for enumerators; the game's enums lie well inside.
inline constexpr int kFirstProbed = -128;
inline constexpr int kProbedCount = 640;

template <auto V>
constexpr bool IsNamed() {
    std::string_view f = __PRETTY_FUNCTION__;
    // "[with auto V = Type::Name]" for an enumerator; "(Type)5" or "5" for an unnamed number.
    std::size_t at = f.rfind("V = ");
    if (at == std::string_view::npos || at + 4 >= f.size()) return false;
    char c = f[at + 4];
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

template <class T, std::size_t... I>
constexpr std::array<bool, sizeof...(I)> NamedTable(std::index_sequence<I...>) {
    return {IsNamed<static_cast<T>(kFirstProbed + static_cast<int>(I))>()...};
}

template <class T>
inline constexpr auto kNamed = NamedTable<T>(std::make_index_sequence<kProbedCount>());
}  // namespace detail

template <class T>
concept IntEnum = std::is_enum_v<T> && std::is_same_v < std::underlying_type_t<T>,
int > ;

// True when T has an enumerator with this number (searched from -128 to 511).
template <IntEnum T>
constexpr bool IsDefined(int value) {
    int index = value - detail::kFirstProbed;
    return index >= 0 && index < detail::kProbedCount && detail::kNamed<T>[static_cast<std::size_t>(index)];
}

// The enumerator of T with that number, or defaultValue when T has none.
template <IntEnum T>
constexpr T TryCastOrValue(int value, T defaultValue) {
    return IsDefined<T>(value) ? static_cast<T>(value) : defaultValue;
}

// True when caller equals one of the others (same enum type and value), in order up to
// the first match.
template <class T, class... Others>
requires(std::is_enum_v<T> && (std::is_enum_v<Others> && ...)) constexpr bool EqualsAny(T caller,
                                                                                        Others... others) {
    auto equals = [caller](auto other) {
        if constexpr (std::is_same_v<decltype(other), T>) {
            return caller == other;
        } else {
            return false;
        }
    };
    return (equals(others) || ...);
}

}  // namespace game::EnumExt
