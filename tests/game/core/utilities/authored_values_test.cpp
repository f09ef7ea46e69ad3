// The value types that records and components carry, read from and written to JSON.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/content/operations.hpp"
#include "engine/reflect/json_fields.hpp"
#include "game/core/utilities/optional.hpp"
#include "game/core/utilities/simple_debug.hpp"
#include "game/core/utilities/value_ranges.hpp"
#include "support/engine_fixture.hpp"

namespace {

using nlohmann::json;

// The defaults differ from the values authored in the test, so a field that was skipped while
// reading would show up.
struct Tuning {
    game::RangeF delay{0.5f, 1.0f};
    game::RangeI count{1, 3};
    game::Optional<float> mass{1.0f, false};
    game::Optional<engine::Vector3> push{engine::Vector3(0), false};

    // One list of names serves both directions, reading and writing, so the two cannot drift
    // apart.
    void Describe(engine::Fields& f) {
        f("delay", delay);
        f("count", count);
        f("mass", mass);
        f("push", push);
    }
};

TEST(AuthoredValues, RangesAndOptionalsReadAndWriteBack) {
    const json authored = json::parse(R"({
      "delay": {"min": 0.25, "max": 2},
      "count": {"min": 2, "max": 5},
      "mass": {"enabled": true, "value": 80},
      "push": {"enabled": false, "value": [0, 1, 0]}
    })");
    engine::ContentProblems problems;
    engine::FieldReadContext context;
    // The context refers to the collector and does not own it, so the collector has to live as
    // long as the read.
    context.problems = &problems;
    context.file = "Tuning.record.json";
    Tuning tuning;
    engine::ReadFields(authored, tuning, context);
    EXPECT_TRUE(problems.empty());
    EXPECT_TRUE(tuning.delay.Equals(game::RangeF(0.25f, 2.0f)));
    EXPECT_EQ(tuning.count, game::RangeI(2, 5));
    EXPECT_TRUE(tuning.mass.enabled);
    EXPECT_EQ(tuning.mass.value, 80.0f);
    EXPECT_FALSE(tuning.push.enabled);
    // The disabled push counts here too: its authored value [0, 1, 0] must survive although it is
    // switched off, where the default would write zeros. The numbers chosen, such as 0.25 and 80,
    // are exact in a float, so the written JSON can be compared without a tolerance.
    EXPECT_EQ(engine::WriteFields(tuning), authored);
}

using SimpleDebugWiring = testing_support::EngineTest;

// The component is reached through the object and the method's name as text, so renaming the
// method without its registration would break this path and not the build.
TEST_F(SimpleDebugWiring, DebugMessageIsReachedByName) {
    engine::SceneObject* object = Create("debug");
    object->AddComponent<game::SimpleDebug>();
    EXPECT_EQ(
        engine::Operations::Send(*object, "DebugMessage", engine::OperationArgument::Of("level loaded")), 1);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "level loaded"));
}

}  // namespace
