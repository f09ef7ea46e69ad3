// The text script of touches and keys by frame that headless runs play.
#include "engine/input/input_script.hpp"

#include <fstream>
#include <string>
#include <vector>

#include "engine/input/input.hpp"
#include "support/engine_fixture.hpp"

namespace {

using engine::Key;
using engine::TouchPhase;

// Reads the engine's own input system, so scripts are checked through what game code would see.
class InputScriptTest : public testing_support::EngineTest {
  protected:
    engine::Input& input() { return engine_->GetSystem<engine::Input>(); }
};

TEST_F(InputScriptTest, StepsHappenOnTheirFramesInTheOrderWritten) {
    // The input system plays this source, while the reference lets the test fill it and ask
    // whether it has finished.
    auto& feed = input().UseSource<engine::ScriptedInput>();
    std::string error;
    // Frame 2 is written before frame 1 on purpose: steps are ordered by frame, and the written
    // order counts within one frame. Comments, also after a step, and blank lines are skipped.
    ASSERT_TRUE(
        engine::ReadInputScript("# a comment line\n"
                                "2 down LeftShift   # held\n"
                                "1 press T\n"
                                "2 press R\n"
                                "\n"
                                "3 up LeftShift\n"
                                "4 touch 7 100 200.5\n"
                                "5 move 7 160 200\n"
                                "6 lift 7\n"
                                "6 tap 10 20\n",
                                feed, &error))
        << error;
    struct Frame {
        bool tDown, shiftHeld, rDown;
        std::vector<TouchPhase> touches;
    };
    // One entry per frame, counted from 0. Frame 6 both lifts finger 7 and taps, so it shows an
    // end and a landing; the tap's own end comes in frame 7, although the script has no step
    // there.
    const std::vector<Frame> frames = {
        {false, false, false, {}},
        {true, false, false, {}},
        {false, true, true, {}},
        {false, false, false, {}},
        {false, false, false, {TouchPhase::Began}},
        {false, false, false, {TouchPhase::Moved}},
        {false, false, false, {TouchPhase::Ended, TouchPhase::Began}},
        {false, false, false, {TouchPhase::Ended}},
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        // The first pass plays frame 0, so i matches the script's frame numbers.
        Frames(1);
        EXPECT_EQ(input().GetKeyDown(Key::T), frames[i].tDown);
        EXPECT_EQ(input().GetKey(Key::LeftShift), frames[i].shiftHeld);
        EXPECT_EQ(input().GetKeyDown(Key::R), frames[i].rDown);
        std::vector<TouchPhase> phases;
        for (const engine::Touch& touch : input().touches()) phases.push_back(touch.phase);
        EXPECT_EQ(phases, frames[i].touches);
        if (i == 4) {
            // The half pixel shows that coordinates aren't rounded to whole numbers.
            EXPECT_EQ(input().touches()[0].position, engine::Vector2(100.0f, 200.5f));
        }
    }
    EXPECT_TRUE(feed.finished());
    // A press includes its own release, so T isn't left held.
    EXPECT_FALSE(input().GetKey(Key::T));
}

TEST_F(InputScriptTest, ABadLineIsNamedAndNothingOfTheScriptIsPlayed) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Lines count from 1, and 1000001 is the first frame past the upper limit. Key names are
    // case-sensitive, an extra word after a key is refused like a missing one, and nan is refused
    // although common float parsers accept it.
    const Case cases[] = {
        {"0 press T\nsoon press T", "line 2: the frame soon needs to be a whole number from 0 to 1000000"},
        {"-1 press T", "line 1: the frame -1 needs to be a whole number from 0 to 1000000"},
        {"1000001 press T", "line 1: the frame 1000001 needs to be a whole number from 0 to 1000000"},
        {"5", "line 1: a step needs a verb after its frame"},
        {"5 jump", "line 1: unknown verb jump"},
        {"5 press", "line 1: press needs a key"},
        {"5 press Shift", "line 1: unknown key Shift"},
        {"5 press t", "line 1: unknown key t"},
        {"5 down A B", "line 1: down needs a key"},
        {"5 tap 10", "line 1: tap needs X Y"},
        {"5 tap 10 up", "line 1: tap needs X Y as numbers"},
        {"5 touch 0 1 nan", "line 1: touch needs X Y as numbers"},
        {"5 touch -2 1 1", "line 1: the finger -2 needs to be a whole number from 0 to 1000000"},
        {"5 lift", "line 1: lift needs FINGER"},
    };
    for (const Case& c : cases) {
        // A new feed for each case, so steps left by an earlier one can't affect the check below.
        engine::ScriptedInput feed;
        std::string error;
        EXPECT_FALSE(engine::ReadInputScript(c.text, feed, &error)) << c.text;
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(feed.finished()) << c.text;
    }
}

TEST_F(InputScriptTest, AFileThatCantBeReadIsAnError) {
    engine::ScriptedInput feed;
    std::string error;
    const std::filesystem::path missing = dataDir_ / "missing.txt";
    EXPECT_FALSE(engine::LoadInputScript(missing, feed, &error));
    // No line number here, since no line was read; an error inside a file has the path put before
    // the line's message.
    EXPECT_EQ(error, missing.string() + " can't be read");

    const std::filesystem::path bad = dataDir_ / "bad.txt";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // script is loaded.
    std::ofstream(bad) << "1 press Q\n2 press ?\n";
    EXPECT_FALSE(engine::LoadInputScript(bad, feed, &error));
    // The string still held the first error, so this also shows that it is replaced, not added to.
    EXPECT_EQ(error, bad.string() + ": line 2: unknown key ?");
    EXPECT_TRUE(feed.finished());
}

}  // namespace
