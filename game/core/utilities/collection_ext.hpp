#pragma once
// Generic operations on lists (std::vector), fixed arrays (std::array, built-in arrays,
// std::span) and any other sequence (a forward range). Random picks draw from the one
// shared generator, so seeded level generation repeats. Bad arguments raise the errors of
// argument_errors.hpp naming the parameter; nothing here logs.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <ranges>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/random.hpp"
#include "game/core/utilities/argument_errors.hpp"
#include "game/core/utilities/lazy_sequence.hpp"

namespace game::CollectionExt {

namespace detail {
template <class C>
struct IsList : std::false_type {};
template <class T, class A>
struct IsList<std::vector<T, A>> : std::true_type {};

template <class C>
struct IsArray : std::false_type {};
template <class T, std::size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};
template <class T, std::size_t E>
struct IsArray<std::span<T, E>> : std::true_type {};
template <class T, std::size_t N>
struct IsArray<T[N]> : std::true_type {};

template <class F>
struct IsFunction : std::false_type {};
template <class S>
struct IsFunction<std::function<S>> : std::true_type {};

// Only a null function pointer or an empty std::function can be missing.
template <class F>
bool IsMissing(const F& f) {
    if constexpr (std::is_pointer_v<F> || IsFunction<F>::value) {
        return !f;
    } else {
        return false;
    }
}

template <class R>
int Count(const R& range) {
    return static_cast<int>(std::ranges::distance(range));
}

// Element i by position: direct for indexed containers, by walking for other sequences.
template <class R>
std::ranges::range_value_t<R> At(const R& range, int index) {
    if constexpr (std::ranges::random_access_range<const R>) {
        return std::ranges::begin(range)[index];
    } else {
        return *std::ranges::next(std::ranges::begin(range), index);
    }
}

// The weighted pick over `count` weights read by position; see GetRandomWeightedIndex.
template <class WeightAt>
int WeightedIndex(int count, WeightAt weightAt) {
    if (count <= 0) return -1;
    float sum = 0.0f;
    for (int i = 0; i < count; ++i) {
        float w = static_cast<float>(weightAt(i));
        if (w == std::numeric_limits<float>::infinity()) return i;
        if (w >= 0.0f) sum += w;  // negative and not-a-number weights are ignored
    }
    float r = engine::Random::value();
    float total = 0.0f;
    int lastPicked = -1;
    for (int i = 0; i < count; ++i) {
        float w = static_cast<float>(weightAt(i));
        if (!(w > 0.0f)) continue;
        total += w / sum;
        lastPicked = i;
        if (r <= total) return i;
    }
    // Rounding can leave the running total just below the draw: the last candidate takes it.
    return sum > 0.0f ? lastPicked : -1;
}

template <class R>
[[noreturn]] void ThrowEmpty() {
    using C = std::remove_cvref_t<R>;
    if constexpr (IsList<C>::value) {
        throw IndexOutOfRangeError("list is empty!");
    } else if constexpr (IsArray<C>::value) {
        throw IndexOutOfRangeError("array is empty!");
    } else {
        throw IndexOutOfRangeError("collection is empty!");
    }
}
}  // namespace detail

// ---- Tests, adds and element access ----

template <class R>
bool IsNullOrEmpty(const R* container) {
    return container == nullptr || std::ranges::empty(*container);
}
template <std::ranges::range R>
bool IsNullOrEmpty(const R& container) {
    return std::ranges::empty(container);
}

template <class T, class A, class Condition>
bool AddIf(std::vector<T, A>& list, const T& item, Condition condition) {
    if (!condition(item)) return false;
    list.push_back(item);
    return true;
}

template <class T, class A>
bool AddIfNotContains(std::vector<T, A>& list, const T& item) {
    if (std::find(list.begin(), list.end(), item) != list.end()) return false;
    list.push_back(item);
    return true;
}
template <class T, class A, class Predicate>
bool AddIfNotContains(std::vector<T, A>& list, const T& item, Predicate predicate) {
    if (std::any_of(list.begin(), list.end(), predicate)) return false;
    list.push_back(item);
    return true;
}

template <class T, class A>
T& AddReturn(std::vector<T, A>& list, const T& item) {
    list.push_back(item);
    return list.back();
}

template <std::ranges::random_access_range R>
std::ranges::range_value_t<R> ElementAtOrDefault(const R& container, int index) {
    if (index < 0 || index >= detail::Count(container)) return {};
    return std::ranges::begin(container)[index];
}

template <std::ranges::random_access_range R, class V>
std::ranges::range_value_t<R> ElementAtOrValue(const R& container, int index, const V& value) {
    if (index < 0 || index >= detail::Count(container)) return value;
    return std::ranges::begin(container)[index];
}

template <std::ranges::random_access_range R>
std::ranges::range_value_t<R> ElementAtOrDefaultCircular(const R& container, int index) {
    int count = detail::Count(container);
    if (count == 0) return {};
    if (index < 0) throw ArgumentOutOfRangeError("index");
    return std::ranges::begin(container)[index % count];
}

// The container must not be empty.
template <std::ranges::random_access_range R>
decltype(auto) First(R&& container) {
    return std::ranges::begin(container)[0];
}
template <std::ranges::random_access_range R>
decltype(auto) Last(R&& container) {
    return std::ranges::begin(container)[detail::Count(container) - 1];
}

template <std::ranges::input_range R, class Predicate>
std::ranges::range_value_t<R> FirstOrDefault(const R& source, Predicate predicate,
                                             std::ranges::range_value_t<R> defVal = {}) {
    if (detail::IsMissing(predicate)) throw ArgumentNullError("predicate");
    for (const auto& element : source) {
        if (predicate(element)) return element;
    }
    return defVal;
}

template <
    std::ranges::input_range R, class Selector,
    class K = std::remove_cvref_t<std::invoke_result_t<Selector&, const std::ranges::range_value_t<R>&>>>
K MinOrDefault(const R& source, Selector selector, K defVal = {}) {
    std::optional<K> best;
    for (const auto& element : source) {
        K key = selector(element);
        if (!best || key < *best) best = std::move(key);
    }
    return best ? *best : defVal;
}

template <std::ranges::input_range R, class Action>
void ForEach(R&& source, Action action) {
    for (auto&& element : source) action(element);
}

// ---- Random picks ----

template <std::ranges::forward_range R>
int GetRandomIndexOrDefault(const R& source, int defaultIndex = -1) {
    int count = detail::Count(source);
    if (count == 0) return defaultIndex;
    return engine::Random::Range(0, count);
}

template <std::ranges::forward_range R>
std::ranges::range_value_t<R> GetRandomOrDefault(const R& source) {
    int count = detail::Count(source);
    if (count == 0) return {};
    return detail::At(source, engine::Random::Range(0, count));
}
template <std::ranges::forward_range R, class V>
std::ranges::range_value_t<R> GetRandomOrDefault(const R& source, const V& defaultOverride) {
    int count = detail::Count(source);
    if (count == 0) return defaultOverride;
    return detail::At(source, engine::Random::Range(0, count));
}

// An empty container raises "list is empty!", "array is empty!" or "collection is empty!".
template <std::ranges::forward_range R>
std::ranges::range_value_t<R> GetRandomElement(const R& source) {
    int count = detail::Count(source);
    if (count == 0) detail::ThrowEmpty<R>();
    return detail::At(source, engine::Random::Range(0, count));
}

// Any element but the one at indexToIgnore, all others equally likely; a lone element is
// returned even when it is the ignored one. An index outside the container ignores nothing.
template <std::ranges::random_access_range R>
std::ranges::range_value_t<R> GetRandomOrDefaultIgnoringIndex(const R& container, int indexToIgnore) {
    int count = detail::Count(container);
    if (indexToIgnore < 0 || indexToIgnore >= count) return GetRandomOrDefault(container);
    if (count == 1) return std::ranges::begin(container)[0];
    int r = engine::Random::Range(0, count - 1);
    return std::ranges::begin(container)[r < indexToIgnore ? r : r + 1];
}

// A weight of +infinity wins at once (nothing drawn); negative and not-a-number weights are
// ignored and a zero weight never wins. Then one draw r in [0, 1]: the first index whose
// running share of the sum reaches r wins. -1 when nothing can win.
int GetRandomWeightedIndex(std::span<const float> weights);

template <std::ranges::forward_range R, class WeightSelector>
int GetRandomWeightedIndex(const R& source, WeightSelector weightSelector) {
    return detail::WeightedIndex(detail::Count(source),
                                 [&](int i) { return weightSelector(detail::At(source, i)); });
}

template <std::ranges::forward_range R, class WeightSelector>
std::ranges::range_value_t<R> GetRandomWeightedOrDefault(const R& source, WeightSelector weightSelector) {
    int index = GetRandomWeightedIndex(source, weightSelector);
    if (index < 0) return {};
    return detail::At(source, index);
}

// ---- Removals ----

template <class T, class A>
bool RemoveFirst(std::vector<T, A>& list) {
    if (list.empty()) return false;
    list.erase(list.begin());
    return true;
}
template <class T, class A, class Predicate>
bool RemoveFirst(std::vector<T, A>& list, Predicate predicate) {
    auto it = std::find_if(list.begin(), list.end(), predicate);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

template <class T, class A>
bool RemoveLast(std::vector<T, A>& list) {
    if (list.empty()) return false;
    list.pop_back();
    return true;
}
template <class T, class A, class Predicate>
bool RemoveLast(std::vector<T, A>& list, Predicate predicate) {
    auto it = std::find_if(list.rbegin(), list.rend(), predicate);
    if (it == list.rend()) return false;
    list.erase(std::next(it).base());
    return true;
}

// The list must not be empty.
template <class T, class A>
T PopFirst(std::vector<T, A>& list) {
    T element = std::move(list.front());
    list.erase(list.begin());
    return element;
}
template <class T, class A>
T PopLast(std::vector<T, A>& list) {
    T element = std::move(list.back());
    list.pop_back();
    return element;
}

// Removes null entries (for engine references also the destroyed ones).
template <class T, class A>
bool RemoveNulls(std::vector<T, A>& list) {
    return std::erase_if(list, [](const T& element) { return element == nullptr; }) > 0;
}

// ---- Sequences, copies and order ----
// Concat, DistinctBy and Rotate keep references to their sources, which must outlive the
// returned sequence.

template <std::ranges::forward_range First, std::ranges::forward_range... Rest>
requires(sizeof...(Rest) >= 2 &&
         sizeof...(Rest) <= 5) LazySequence<std::ranges::range_value_t<First>> Concat(const First& first,
                                                                                      const Rest&... rest) {
    using T = std::ranges::range_value_t<First>;
    return LazySequence<T>([&first, &rest...] {
        // Each source as a pair of its current and end iterators, walked in turn.
        auto walks = std::make_tuple(std::make_pair(std::ranges::begin(first), std::ranges::end(first)),
                                     std::make_pair(std::ranges::begin(rest), std::ranges::end(rest))...);
        return typename LazySequence<T>::Cursor([walks]() mutable -> std::optional<T> {
            std::optional<T> next;
            std::apply(
                [&next](auto&... walk) {
                    (void)((walk.first != walk.second ? (next = T(*walk.first++), true) : false) || ...);
                },
                walks);
            return next;
        });
    });
}

template <std::ranges::forward_range R, class KeySelector>
auto DistinctBy(const R& source, KeySelector keySelector) {
    using T = std::ranges::range_value_t<R>;
    using K = std::remove_cvref_t<std::invoke_result_t<KeySelector&, const T&>>;
    return LazySequence<T>([&source, keySelector] {
        return typename LazySequence<T>::Cursor(
            [keySelector, it = std::ranges::begin(source), end = std::ranges::end(source),
             seen = std::unordered_set<K>()]() mutable -> std::optional<T> {
                for (; it != end; ++it) {
                    if (seen.insert(keySelector(*it)).second) return T(*it++);
                }
                return std::nullopt;
            });
    });
}

// The elements after the first `offset` ones, then those first ones.
template <std::ranges::forward_range R>
LazySequence<std::ranges::range_value_t<R>> Rotate(const R& source, int offset) {
    using T = std::ranges::range_value_t<R>;
    return LazySequence<T>([&source, offset] {
        return typename LazySequence<T>::Cursor([&source, offset, it = std::ranges::begin(source), index = 0,
                                                 wrapped = false]() mutable -> std::optional<T> {
            auto end = std::ranges::end(source);
            if (!wrapped) {
                for (; it != end; ++it, ++index) {
                    if (index >= offset) return T(*it++);
                }
                wrapped = true;
                it = std::ranges::begin(source);
                index = 0;
            }
            if (it == end || index >= offset) return std::nullopt;
            ++index;
            return T(*it++);
        });
    });
}

// Exactly `count` slots in order; fewer elements leave empty slots at the end.
template <std::ranges::input_range R>
std::vector<std::ranges::range_value_t<R>> ToArray(const R& source, int count) {
    if (count < 0) throw ArgumentOutOfRangeError("count");
    std::vector<std::ranges::range_value_t<R>> array(static_cast<std::size_t>(count));
    std::size_t i = 0;
    for (const auto& element : source) {
        if (i == array.size()) throw IndexOutOfRangeError("Index was outside the bounds of the array.");
        array[i++] = element;
    }
    return array;
}

template <std::ranges::input_range R>
std::vector<std::ranges::range_value_t<R>> ToList(const R& source, int count) {
    if (count < 0) throw ArgumentOutOfRangeError("count");
    std::vector<std::ranges::range_value_t<R>> list;
    list.reserve(static_cast<std::size_t>(count));
    for (const auto& element : source) list.push_back(element);
    return list;
}

template <std::ranges::input_range R, class Hash = std::hash<std::ranges::range_value_t<R>>,
          class Equal = std::equal_to<std::ranges::range_value_t<R>>>
std::unordered_set<std::ranges::range_value_t<R>, Hash, Equal> ToHashSet(const R& source, Hash hash = {},
                                                                         Equal equal = {}) {
    std::unordered_set<std::ranges::range_value_t<R>, Hash, Equal> set(0, hash, equal);
    for (const auto& element : source) set.insert(element);
    return set;
}

// Orders elements by a key: key(x) before key(y), or the other way round when reversed.
template <class T, class KeySelector, class KeyComparer = std::less<>>
struct SortByComparer {
    KeySelector keySelector;
    KeyComparer keyComparer{};
    bool reverse = false;

    bool operator()(const T& x, const T& y) const {
        return reverse ? keyComparer(keySelector(y), keySelector(x))
                       : keyComparer(keySelector(x), keySelector(y));
    }
};

// In place; the order of elements with equal keys is not kept.
template <std::ranges::random_access_range R, class KeySelector, class KeyComparer = std::less<>>
void SortBy(R&& container, KeySelector keySelector, KeyComparer keyComparer = {}) {
    using T = std::ranges::range_value_t<R>;
    std::ranges::sort(container,
                      SortByComparer<T, KeySelector, KeyComparer>{keySelector, keyComparer, false});
}
template <std::ranges::random_access_range R, class KeySelector, class KeyComparer = std::less<>>
void SortByDescending(R&& container, KeySelector keySelector, KeyComparer keyComparer = {}) {
    using T = std::ranges::range_value_t<R>;
    std::ranges::sort(container, SortByComparer<T, KeySelector, KeyComparer>{keySelector, keyComparer, true});
}

template <std::ranges::random_access_range R>
void Swap(R&& container, int indexA, int indexB) {
    int count = detail::Count(container);
    if (indexA < 0 || indexA >= count) throw ArgumentOutOfRangeError("indexA");
    if (indexB < 0 || indexB >= count) throw ArgumentOutOfRangeError("indexB");
    if (indexA == indexB) return;
    auto first = std::ranges::begin(container);
    std::ranges::iter_swap(first + indexA, first + indexB);
}

}  // namespace game::CollectionExt
