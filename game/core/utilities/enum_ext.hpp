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
inline constexpr int FIRST_PROBED = -128;
inline constexpr int PROBED_COUNT = 640;

constexpr bool IsIdentifierChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

template <auto V>
constexpr bool IsNamed() {
    // "[with auto V = Type::Name]" (or "[V = Type::Name]") for an enumerator; "(Type)5",
    // "(Type)-5" or "5" for an unnamed number.
    std::string_view f = __PRETTY_FUNCTION__;
    std::size_t start = f.rfind("V = ");
    if (start == std::string_view::npos) return false;
    start += 4;
    std::string_view value = f.substr(start, f.find_first_of("];", start) - start);
    std::size_t name = value.size();
    while (name > 0 && IsIdentifierChar(value[name - 1])) --name;
    if (name == value.size() || (value[name] >= '0' && value[name] <= '9')) return false;
    return name == 0 || value[name - 1] == ':';
}

template <class T, std::size_t... I>
constexpr std::array<bool, sizeof...(I)> NamedTable(std::index_sequence<I...>) {
    return {IsNamed<static_cast<T>(FIRST_PROBED + static_cast<int>(I))>()...};
}

template <class T>
inline constexpr auto NAMED = NamedTable<T>(std::make_index_sequence<PROBED_COUNT>());
}  // namespace detail

template <class T>
concept IntEnum = std::is_enum_v<T> && std::is_same_v < std::underlying_type_t<T>,
int > ;

// True when T has an enumerator with this number (searched from -128 to 511).
template <IntEnum T>
constexpr bool IsDefined(int value) {
    int index = value - detail::FIRST_PROBED;
    return index >= 0 && index < detail::PROBED_COUNT && detail::NAMED<T>[static_cast<std::size_t>(index)];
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
