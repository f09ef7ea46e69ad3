/*
 * Checks the collection helpers: weighted and uniform random picks, tolerant element access,
 * conditional adds and removals, searches, lazy sequences, copies and sorting. The random tests
 * share the engine's global generator, so each one either seeds it or forces the next draw before
 * picking. Many helpers are tried on vectors, lists and arrays alike, because they take different
 * kinds of container. Errors are compared by the parameter name or message that they carry.
 */
#include "game/core/utilities/collection_ext.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <list>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "support/engine_fixture.hpp"
#include "support/forced_draw.hpp"

namespace {

using namespace game;
namespace CE = game::CollectionExt;
using testing_support::ForceNextRaw;
using testing_support::ForceNextValue;

constexpr float INF = std::numeric_limits<float>::infinity();
constexpr float NA_N = std::numeric_limits<float>::quiet_NaN();

// Runs the call and returns the parameter name carried by the expected error. When nothing is
// thrown, the marker text makes the comparison fail with a readable message. An exception of
// another type is not caught here and fails the test by itself.
template <class Error, class F>
std::string ParamOf(F&& call) {
    try {
        call();
    } catch (const Error& e) {
        return e.paramName();
    }
    return "<nothing raised>";
}

// Does the same for the message of an index error, which tells the kind of container.
template <class F>
std::string IndexMessageOf(F&& call) {
    try {
        call();
    } catch (const IndexOutOfRangeError& e) {
        return e.what();
    }
    return "<nothing raised>";
}

TEST(WeightedPick, BoundaryOfTheRunningTotalGoesToTheEarlierEntry) {
    // The weights add up to 4, so the shares are 0.25, 0 and 0.75. A forced raw value is divided
    // by 8388607, and a quarter of that is 2097151.75. The two raw values below therefore fall on
    // either side of the boundary.
    const std::vector<float> weights{1, 0, 3};
    ForceNextValue(2097151);  // just below 0.25
    EXPECT_EQ(CE::GetRandomWeightedIndex(weights), 0);
    ForceNextValue(2097152);  // just above 0.25
    EXPECT_EQ(CE::GetRandomWeightedIndex(weights), 2);
    // Both ends of the range are possible draws: 0 must still find the first entry, and exactly 1
    // must not run past the last.
    ForceNextValue(0);
    EXPECT_EQ(CE::GetRandomWeightedIndex(weights), 0);
    ForceNextValue(0x7FFFFF);  // exactly 1
    EXPECT_EQ(CE::GetRandomWeightedIndex(weights), 2);
}

TEST(WeightedPick, ZeroWeightIsNeverPicked) {
    engine::Random::InitState(7);
    // The zero weight sits between two positive ones, where a wrong comparison at the boundary
    // would pick it.
    const std::vector<float> weights{1, 0, 3};
    for (int i = 0; i < 2000; ++i) EXPECT_NE(CE::GetRandomWeightedIndex(weights), 1);
}

struct WeightCase {
    const char* name;
    std::vector<float> weights;
    // The value -1 means that no entry can be picked.
    int expected;
};

// GoogleTest finds this overload through the type's namespace and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const WeightCase& c, std::ostream* out) {
    *out << c.name;
}

class WeightedPickCases : public ::testing::TestWithParam<WeightCase> {};

TEST_P(WeightedPickCases, GivesTheOnlyPossibleIndex) {
    engine::Random::InitState(11);
    // Each table entry leaves one possible result whatever is drawn, so repeated draws must agree.
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(CE::GetRandomWeightedIndex(GetParam().weights), GetParam().expected);
}

// Weights that are zero, negative or NaN do not take part, and negative infinity is passed over in
// the same way. Positive infinity wins over finite weights, and the earliest one wins among
// several.
INSTANTIATE_TEST_SUITE_P(Weights, WeightedPickCases,
                         ::testing::Values(WeightCase{"empty", {}, -1}, WeightCase{"all_zero", {0, 0}, -1},
                                           WeightCase{"all_negative", {-1, -2}, -1},
                                           WeightCase{"nan_then_one", {NA_N, 1}, 1},
                                           WeightCase{"negative_infinity_ignored", {-INF, 0, 2}, 2},
                                           WeightCase{"infinity_wins", {2, INF, 5}, 1},
                                           WeightCase{"first_infinity_wins", {INF, INF}, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(WeightedPick, InfiniteWeightDrawsNothing) {
    engine::Random::InitState(3);
    // The state is compared because a draw whose result went unused would still shift later seeded
    // picks.
    engine::Random::State before = engine::Random::state();
    EXPECT_EQ(CE::GetRandomWeightedIndex(std::vector<float>{2, INF, 5}), 1);
    EXPECT_EQ(engine::Random::state(), before);
}

TEST(WeightedPick, RoundingShortOfTheDrawStillPicksAPositiveWeight) {
    // Three shares of 0.1 / 0.3 add up to 0.99999994 in single precision, short of a draw of 1.
    ForceNextValue(0x7FFFFF);
    // The running total ends below the draw, so the search finds no entry. The fallback is index
    // 2, the last with a positive weight, and not index 3, the last in the list.
    EXPECT_EQ(CE::GetRandomWeightedIndex(std::vector<float>{0.1f, 0.1f, 0.1f, 0.0f}), 2);
}

TEST(WeightedPick, SelectorFormsReadTheSameRule) {
    struct Item {
        std::string key;
        float weight;
    };
    // A std::list has no access by index, so the selector forms have to work by walking. The
    // infinite weight makes the expected pick certain without a seed.
    const std::list<Item> items{{"a", 0}, {"b", INF}, {"c", 1}};
    auto weight = [](const Item& item) { return item.weight; };
    EXPECT_EQ(CE::GetRandomWeightedIndex(items, weight), 1);
    EXPECT_EQ(CE::GetRandomWeightedOrDefault(items, weight).key, "b");
    // No weight is positive here, so the result is a default-constructed Item with an empty key.
    const std::vector<Item> none{{"a", 0}, {"b", -1}};
    EXPECT_EQ(CE::GetRandomWeightedOrDefault(none, weight).key, "");
}

TEST(WeightedPick, SeededPicksRepeat) {
    // Two runs from the same seed must match pick by pick, which needs the same number of draws
    // for each pick.
    const std::vector<float> weights{3, 1, 4, 1, 5};
    std::vector<int> first, second;
    engine::Random::InitState(42);
    for (int i = 0; i < 20; ++i) first.push_back(CE::GetRandomWeightedIndex(weights));
    engine::Random::InitState(42);
    for (int i = 0; i < 20; ++i) second.push_back(CE::GetRandomWeightedIndex(weights));
    EXPECT_EQ(first, second);
}

TEST(RandomPicks, IgnoringAnIndex) {
    engine::Random::InitState(5);
    const std::vector<std::string> abc{"a", "b", "c"};
    std::set<std::string> seen;
    // With 200 draws from two remaining elements, a reachable one being missed is practically
    // impossible, so the set shows exactly what can be picked.
    for (int i = 0; i < 200; ++i) seen.insert(CE::GetRandomOrDefaultIgnoringIndex(abc, 1));
    EXPECT_EQ(seen, (std::set<std::string>{"a", "c"}));

    // With a single element, ignoring it would leave nothing, so it is returned all the same.
    EXPECT_EQ(CE::GetRandomOrDefaultIgnoringIndex(std::vector<std::string>{"a"}, 0), "a");

    seen.clear();
    // The index 5 is outside the list and excludes nothing, so all three elements stay in play.
    for (int i = 0; i < 200; ++i) seen.insert(CE::GetRandomOrDefaultIgnoringIndex(abc, 5));
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));
    EXPECT_EQ(CE::GetRandomOrDefaultIgnoringIndex(std::vector<std::string>{}, 0), "");
}

// The message differs by container type: vector, array, or another collection. The OrDefault forms
// do not throw on the same empty input and give a default value or an index of -1.
TEST(RandomPicks, EmptyContainersNameTheirKind) {
    EXPECT_EQ(IndexMessageOf([] { CE::GetRandomElement(std::vector<int>{}); }), "list is empty!");
    EXPECT_EQ(IndexMessageOf([] { CE::GetRandomElement(std::array<int, 0>{}); }), "array is empty!");
    EXPECT_EQ(IndexMessageOf([] { CE::GetRandomElement(std::list<int>{}); }), "collection is empty!");
    EXPECT_EQ(CE::GetRandomOrDefault(std::vector<int>{}), 0);
    EXPECT_EQ(CE::GetRandomOrDefault(std::vector<int>{}, 9), 9);
    EXPECT_EQ(CE::GetRandomIndexOrDefault(std::list<int>{}), -1);
}

TEST(RandomPicks, SingleElementStillDraws) {
    // A pick over one element is a draw over [0, 1): seeded sequences depend on it.
    engine::Random::InitState(1);
    engine::Random::State before = engine::Random::state();
    EXPECT_EQ(CE::GetRandomElement(std::vector<int>{4}), 4);
    EXPECT_NE(engine::Random::state(), before);
}

TEST(RandomPicks, SequencesPickEveryElement) {
    engine::Random::InitState(9);
    const std::list<int> values{1, 2, 3};
    std::set<int> seen;
    for (int i = 0; i < 100; ++i) seen.insert(CE::GetRandomElement(values));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST(ElementAccess, OutOfRangeAndCircular) {
    const std::vector<int> three{10, 20, 30};
    EXPECT_EQ(CE::ElementAtOrDefault(three, 3), 0);
    EXPECT_EQ(CE::ElementAtOrDefault(three, -1), 0);
    EXPECT_EQ(CE::ElementAtOrValue(three, 5, 7), 7);
    EXPECT_EQ(CE::ElementAtOrValue(three, 2, 7), 30);
    // The index wraps by the size: 7 modulo 3 is 1, which holds 20.
    EXPECT_EQ(CE::ElementAtOrDefaultCircular(three, 7), 20);
    EXPECT_EQ(ParamOf<ArgumentOutOfRangeError>([&] { CE::ElementAtOrDefaultCircular(three, -1); }), "index");
    // An empty container is answered before the index is checked, so the -1 that raised an error
    // above gives the default here.
    EXPECT_EQ(CE::ElementAtOrDefaultCircular(std::vector<int>{}, -1), 0);
}

TEST(Adds, ConditionalAdds) {
    std::vector<int> list{1, 2};
    EXPECT_FALSE(CE::AddIfNotContains(list, 2));
    EXPECT_TRUE(CE::AddIfNotContains(list, 3));
    // The predicate replaces the equality test: 4 itself is absent, but the 3 already in the list
    // satisfies v > 2 and blocks the add.
    EXPECT_FALSE(CE::AddIfNotContains(list, 4, [](int v) { return v > 2; }));
    // For AddIf the predicate judges the new value and not the contents, so 5 is refused and 6 is
    // added.
    EXPECT_FALSE(CE::AddIf(list, 5, [](int v) { return v % 2 == 0; }));
    EXPECT_TRUE(CE::AddIf(list, 6, [](int v) { return v % 2 == 0; }));
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 6}));
}

TEST(Removals, NullsAndEnds) {
    int a = 1, b = 2;
    std::vector<int*> list{&a, nullptr, &b, nullptr};
    // The result tells whether something was removed, so a second pass over the same list gives
    // false. The remaining pointers keep their order.
    EXPECT_TRUE(CE::RemoveNulls(list));
    EXPECT_EQ(list, (std::vector<int*>{&a, &b}));
    EXPECT_FALSE(CE::RemoveNulls(list));

    // The value 2 occurs twice so that the end from which the search starts makes a difference:
    // the trailing 2 goes and the one at index 1 stays.
    std::vector<int> values{1, 2, 3, 2};
    EXPECT_TRUE(CE::RemoveLast(values, [](int v) { return v == 2; }));
    EXPECT_EQ(values, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(CE::RemoveFirst(values, [](int v) { return v > 1; }));
    EXPECT_EQ(values, (std::vector<int>{1, 3}));
    EXPECT_EQ(CE::PopLast(values), 3);
    EXPECT_EQ(CE::PopFirst(values), 1);
    // The two pops have emptied the list, and removing from an empty list reports false instead of
    // throwing.
    EXPECT_FALSE(CE::RemoveFirst(values));
    EXPECT_FALSE(CE::RemoveLast(values));
}

using RemoveNullRefs = testing_support::EngineTest;

TEST_F(RemoveNullRefs, DestroyedObjectsCountAsNull) {
    engine::SceneObject* kept = Create("kept");
    engine::SceneObject* gone = Create("gone");
    // The list holds Refs, which read as null once their object is destroyed. The frame has to run
    // first, since destruction is completed there.
    std::vector<engine::Ref<engine::SceneObject>> list{kept, gone};
    engine::Destroy(gone);
    Frames(1);
    EXPECT_TRUE(CE::RemoveNulls(list));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].get(), kept);
}

TEST(Searches, FirstOrDefaultAndMinOrDefault) {
    const std::list<int> values{5, 3, 8};
    EXPECT_EQ(CE::FirstOrDefault(values, [](int v) { return v > 4; }), 5);
    EXPECT_EQ(CE::FirstOrDefault(
                  values, [](int v) { return v > 9; }, -1),
              -1);
    // An empty std::function is refused by name before it is called.
    EXPECT_EQ(ParamOf<ArgumentNullError>([&] { CE::FirstOrDefault(values, std::function<bool(int)>()); }),
              "predicate");
    // The result is the smallest selected value and not the element that gave it: 3 gives 6.
    EXPECT_EQ(CE::MinOrDefault(values, [](int v) { return v * 2; }), 6);
    EXPECT_EQ(CE::MinOrDefault(
                  std::list<int>{}, [](int v) { return v; }, 42),
              42);
}

TEST(LazySequences, RotateConcatAndDistinct) {
    const std::vector<int> values{1, 2, 3, 4};
    auto rotated = CE::Rotate(values, 1);
    EXPECT_EQ(std::vector<int>(rotated.begin(), rotated.end()), (std::vector<int>{2, 3, 4, 1}));
    // A shift longer than the sequence leaves the order alone. It does not wrap, as 6 modulo 4
    // would give 3, 4, 1, 2.
    auto overLong = CE::Rotate(values, 6);
    EXPECT_EQ(std::vector<int>(overLong.begin(), overLong.end()), values);

    // The sources are three different container types with an empty one in the middle, which the
    // walk must step over. The joined sequence refers to them without copying, as the 9 added
    // later shows, so they must outlive it.
    std::vector<int> first{1};
    const std::list<int> second{};
    const std::array<int, 2> third{2, 3};
    auto all = CE::Concat(first, second, third);
    EXPECT_EQ(std::vector<int>(all.begin(), all.end()), (std::vector<int>{1, 2, 3}));
    // Each walk reads the sources anew.
    first.push_back(9);
    EXPECT_EQ(std::vector<int>(all.begin(), all.end()), (std::vector<int>{1, 9, 2, 3}));

    const std::vector<std::string> words{"apple", "avocado", "banana", "blueberry", "cherry"};
    // The first word for each letter is kept, in source order, so "avocado" and "blueberry" drop
    // out.
    auto byLetter = CE::DistinctBy(words, [](const std::string& w) { return w[0]; });
    EXPECT_EQ(std::vector<std::string>(byLetter.begin(), byLetter.end()),
              (std::vector<std::string>{"apple", "banana", "cherry"}));
    // A second walk starts with nothing seen.
    EXPECT_EQ(std::distance(byLetter.begin(), byLetter.end()), 3);
    // The sequence forms read lazy sequences by position too.
    engine::Random::InitState(2);
    std::set<std::string> picked;
    for (int i = 0; i < 60; ++i) picked.insert(CE::GetRandomElement(byLetter));
    EXPECT_EQ(picked, (std::set<std::string>{"apple", "banana", "cherry"}));
}

TEST(Copies, ToArrayAndToList) {
    const std::list<int> values{1, 2};
    // The count is the exact length of the result: a larger one is filled up with default values,
    // and one too small for the source throws.
    EXPECT_EQ(CE::ToArray(values, 4), (std::vector<int>{1, 2, 0, 0}));
    EXPECT_EQ(ParamOf<ArgumentOutOfRangeError>([&] { CE::ToArray(values, -1); }), "count");
    EXPECT_THROW(CE::ToArray(values, 1), IndexOutOfRangeError);
    // For ToList the count does not set the length, so 8 still gives two elements, but a negative
    // count is refused in the same way.
    EXPECT_EQ(CE::ToList(values, 8), (std::vector<int>{1, 2}));
    EXPECT_EQ(ParamOf<ArgumentOutOfRangeError>([&] { CE::ToList(values, -2); }), "count");
}

TEST(Order, SortAndSwap) {
    std::vector<std::string> words{"ccc", "a", "bb"};
    CE::SortBy(words, [](const std::string& w) { return w.size(); });
    EXPECT_EQ(words, (std::vector<std::string>{"a", "bb", "ccc"}));
    CE::SortByDescending(words, [](const std::string& w) { return w.size(); });
    EXPECT_EQ(words, (std::vector<std::string>{"ccc", "bb", "a"}));

    std::vector<int> three{1, 2, 3};
    // The first index is checked before the second, so the pair -1 and 9, where both are wrong,
    // names indexA. Both refusals leave the list untouched, as the final order shows.
    EXPECT_EQ(ParamOf<ArgumentOutOfRangeError>([&] { CE::Swap(three, 0, 3); }), "indexB");
    EXPECT_EQ(ParamOf<ArgumentOutOfRangeError>([&] { CE::Swap(three, -1, 9); }), "indexA");
    CE::Swap(three, 0, 2);
    EXPECT_EQ(three, (std::vector<int>{3, 2, 1}));
}

}  // namespace
