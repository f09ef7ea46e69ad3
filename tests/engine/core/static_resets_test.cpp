/*
 * Checks the registry of named reset functions that returns process-wide engine state to its
 * start. One test covers the rules for adding a reset; the other changes a list of state holders,
 * runs a single ResetAll and asks each holder whether it is back. The fixture's own ResetAll wraps
 * the engine's, because a full reset also undoes settings the tests need.
 */
#include "engine/core/static_resets.hpp"

#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/layers.hpp"
#include "engine/platform/clock.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/files.hpp"
#include "engine/platform/quality.hpp"
#include "engine/platform/screen.hpp"
#include "support/engine_fixture.hpp"

namespace {

using engine::StaticResets;

// CountFirst is a plain function with no arguments, so its count has to live outside the test.
int firstRuns = 0;
void CountFirst() {
    ++firstRuns;
}
void CountSecond() {}

class StaticResetsTest : public testing_support::EngineTest {
  protected:
    // ResetAll also puts the data path back; the test's directory stays in use.
    void ResetAll() {
        StaticResets::ResetAll();
        // Set after the reset, which could otherwise put the echo back.
        engine::Log::SetEcho(false);
        engine::platform::SetPersistentDataPath(dataDir_);
    }
};

TEST_F(StaticResetsTest, ANameHoldsOneResetAndEveryResetRuns) {
    ASSERT_TRUE(StaticResets::Add("StaticResetsTest.First", &CountFirst));
    // Adding the same function under the same name again succeeds without a second entry, which is
    // why the count below is 1 and not 2. Another function under that name is refused.
    EXPECT_TRUE(StaticResets::Add("StaticResetsTest.First", &CountFirst));
    EXPECT_FALSE(StaticResets::Add("StaticResetsTest.First", &CountSecond));
    // The log has to be read before ResetAll, which empties it.
    EXPECT_TRUE(engine::Log::Contains(
        engine::LogLevel::Error, "The static reset name 'StaticResetsTest.First' is taken by another reset"));
    EXPECT_FALSE(StaticResets::Add("StaticResetsTest.Null", nullptr));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error,
                                      "The static reset 'StaticResetsTest.Null' has no function"));

    firstRuns = 0;
    ResetAll();
    EXPECT_EQ(firstRuns, 1);
}

// Each holder of the engine's process-wide state: a change, and whether it is at its start.
struct Holder {
    const char* name;
    // An ASSERT inside a change leaves just that lambda, not the test.
    std::function<void()> change;
    std::function<bool()> atStart;
};

TEST_F(StaticResetsTest, TheEnginesProcessWideStateComesBackToItsStart) {
    // Read before the first change, so the test relies on the fixture leaving the generator in the
    // state a reset gives.
    const engine::Random::State start = engine::Random::state();
    const std::vector<Holder> holders = {
        {"Time", [] { engine::Time::SetTimeScale(0.5f); }, [] { return engine::Time::timeScale() == 1.0f; }},
        {"Quality", [] { engine::Quality::SetLevel(0); },
         [] { return engine::Quality::level() == engine::Quality::LEVEL_COUNT - 1; }},
        {"Screen", [] { engine::Screen::SetResolution(640, 480, false); },
         [] { return engine::Screen::width() == 1080 && engine::Screen::fullScreen(); }},
        {"Clock", [] { engine::platform::Clock::SetUtcOffsetSeconds(12345); },
         [] { return engine::platform::Clock::UtcOffsetSeconds() != 12345; }},
        {"DeviceFacts", [] { engine::platform::SetDevice({.apiLevel = 21}); },
         [] { return engine::platform::Device().apiLevel == 30; }},
        {"LayerTable",
         [] { ASSERT_TRUE(engine::LoadLayerTable(nlohmann::json::parse(R"({"layers": {"Default": 0}})"))); },
         [] { return engine::LayerMask::NameToLayer("Pawn") == 8; }},
        {"Log",
         [] {
             engine::Log::SetCapacity(2);
             // An empty log counts as the start, so the smaller capacity alone wouldn't show as a
             // change.
             engine::Log::Info("one");
         },
         [] { return engine::Log::Messages().empty(); }},
        {"Random", [] { engine::Random::InitState(5); },
         [start] { return engine::Random::state() == start; }},
        {"PersistentDataPath", [] { engine::platform::SetApplicationIdentifier("com.test.reset"); },
         [] { return engine::platform::ApplicationIdentifier() == "com.studio.runnershooter"; }},
    };
    // Proves that each change can be seen; otherwise the checks after the reset could pass with
    // nothing reset. All holders are changed before the one reset, so a reset that disturbs
    // another holder shows up too.
    for (const Holder& holder : holders) {
        SCOPED_TRACE(holder.name);
        holder.change();
        EXPECT_FALSE(holder.atStart());
    }
    ResetAll();
    for (const Holder& holder : holders) {
        SCOPED_TRACE(holder.name);
        EXPECT_TRUE(holder.atStart());
    }
    // The log's capacity came back too.
    for (const char* text : {"one", "two", "three"}) engine::Log::Info(text);
    // With the capacity still at 2, one of the three messages would be missing.
    EXPECT_EQ(engine::Log::Messages().size(), 3u);
}

}  // namespace
