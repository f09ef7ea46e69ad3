#include <gtest/gtest.h>

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/content/component_types.hpp"
#include "engine/content/template.hpp"
#include "engine/content/wired_event.hpp"
#include "support/engine_fixture.hpp"
#include "support/must.hpp"

namespace {

using nlohmann::json;
using testing_support::Must;

engine::SceneObject& Child(engine::SceneObject* parent, const char* path) {
    return Must(Must(Must(parent).transform()->Find(path)).gameObject());
}

std::vector<std::string> g_calls;

class Door : public engine::Component {
  public:
    void Open() { g_calls.push_back(name() + " Open"); }
    void SetSpeed(float speed) { g_calls.push_back(name() + " SetSpeed " + std::to_string(speed)); }
    void Say(const std::string& text) { g_calls.push_back(name() + " Say " + text); }
    void Lock(bool locked) { g_calls.push_back(name() + (locked ? " Lock" : " Unlock")); }
    void Knock(int times) { g_calls.push_back(name() + " Knock " + std::to_string(times)); }
    void Attach(engine::Transform* to) {
        g_calls.push_back(name() + " Attach " + (to ? to->name() : "null"));
    }
    void Jam() { throw std::runtime_error("stuck"); }
};

class Bell : public engine::Component {
  public:
    void Open() { g_calls.push_back(name() + " Bell.Open"); }
    engine::WiredEvent onRing;
    void Describe(engine::Fields& f) override {
        Component::Describe(f);
        f("onRing", onRing);
    }
};

[[maybe_unused]] const bool TYPES =
    engine::ComponentTypes::Register<Door>("Door") && engine::ComponentTypes::Register<Bell>("Bell");
[[maybe_unused]] const bool DOOR_OPS =
    engine::Operations::Register<Door>("Door", {
                                                   {"Open", &Door::Open},
                                                   {"SetSpeed", &Door::SetSpeed},
                                                   {"Say", &Door::Say},
                                                   {"Lock", &Door::Lock},
                                                   {"Knock", &Door::Knock},
                                                   {"Attach", &Door::Attach},
                                                   {"Jam", &Door::Jam},
                                               });
[[maybe_unused]] const bool BELL_OPS = engine::Operations::Register<Bell>("Bell", {{"Open", &Bell::Open}});

class WiredEvents : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_calls.clear();
    }
    // A gate with a door, and a bell whose event is authored with the given calls.
    std::shared_ptr<engine::Template> Build(const json& calls) {
        json document = json::parse(R"({"children": [
            {"name": "Gate", "components": [{"type": "Door"}]},
            {"name": "Porch", "components": [{"type": "Bell", "fields": {"onRing": {"calls": []}}}, {"type": "Door"}]}
        ]})");
        document["children"][1]["components"][0]["fields"]["onRing"]["calls"] = calls;
        engine::FieldReadContext context;
        context.problems = &problems_;
        context.file = "House.template.json";
        auto built = engine::Template::Read(document, "House", context);
        bell_ = &Must(Child(built->root(), "Porch").GetComponent<Bell>());
        return built;
    }
    engine::ContentProblems problems_;
    Bell* bell_ = nullptr;
};

TEST_F(WiredEvents, CallsRunInOrderWithTheirFixedArguments) {
    auto house = Build(json::parse(R"([
        {"target": "Gate", "operation": "Door.SetSpeed", "argument": 2},
        {"target": "Porch", "operation": "Door.Say", "argument": "hello"},
        {"target": "Gate", "operation": "Door.Lock", "argument": true},
        {"target": "Gate", "operation": "Door.Knock", "argument": 3},
        {"target": "Gate", "operation": "Door.Attach", "argument": "Porch"},
        {"target": "Gate", "operation": "Door.Open"}
    ])"));
    ASSERT_TRUE(problems_.empty()) << problems_.all().front().Text();
    bell_->onRing.Invoke();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Gate SetSpeed 2.000000", "Porch Say hello", "Gate Lock",
                                                 "Gate Knock 3", "Gate Attach Porch", "Gate Open"}));
}

TEST_F(WiredEvents, TargetsReadBackAsTheComponentsTheOperationsRunOn) {
    auto house = Build(json::parse(R"([
        {"target": "Porch", "operation": "Bell.Open"},
        {"target": "Porch", "operation": "Door.Open"},
        {"target": "Gate", "operation": "SceneObject.SetActive", "argument": false}
    ])"));
    engine::SceneObject* porch = &Child(house->root(), "Porch");
    engine::SceneObject* gate = &Child(house->root(), "Gate");
    const auto& calls = bell_->onRing.calls;
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].target.get(), porch->GetComponent<Bell>());
    EXPECT_EQ(calls[1].target.get(), porch->GetComponent<Door>());
    EXPECT_EQ(calls[2].target.get(), gate);
}

TEST_F(WiredEvents, InstancesCallIntoTheirOwnCopy) {
    auto house = Build(
        json::parse(R"([{"target": "Gate", "operation": "SceneObject.SetActive", "argument": false}])"));
    engine::SceneObject* copy = engine::Instantiate(house->root());
    Must(Child(copy, "Porch").GetComponent<Bell>()).onRing.Invoke();
    EXPECT_FALSE(Child(copy, "Gate").activeSelf());
    EXPECT_TRUE(Child(house->root(), "Gate").activeSelf());
}

TEST_F(WiredEvents, ACallWithoutAFixedArgumentTakesTheEventsOwn) {
    auto house = Build(json::parse(R"([{"target": "Gate", "operation": "Door.SetSpeed"}])"));
    bell_->onRing.Invoke(engine::OperationArgument::Of(4.0f));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Gate SetSpeed 4.000000"}));
}

TEST_F(WiredEvents, AFailingOrGoneTargetDoesNotStopTheOthers) {
    auto house = Build(json::parse(R"([
        {"target": "Gate", "operation": "Door.Jam"},
        {"target": "Porch", "operation": "Door.Open"},
        {"target": "Gate", "operation": "Door.Open"}
    ])"));
    engine::Log::Clear();
    bell_->onRing.Invoke();
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "The operation Door.Jam failed: stuck"));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Porch Open", "Gate Open"}));

    engine::SceneObject* copy = engine::Instantiate(house->root());
    Bell& bell = Must(Child(copy, "Porch").GetComponent<Bell>());
    engine::DestroyImmediate(&Child(copy, "Gate"));
    g_calls.clear();
    bell.onRing.Invoke();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Porch Open"}));
}

TEST_F(WiredEvents, AuthoringMistakesAreReported) {
    struct Case {
        const char* call;
        const char* field;
        const char* message;
    };
    const Case cases[] = {
        {R"({"target": "Gate", "operation": "Door.Slam"})", "House/Porch:Bell.onRing.calls[0].operation",
         "no operation 'Door.Slam' is registered"},
        {R"({"target": "Gate", "operation": "Bell.Open"})", "House/Porch:Bell.onRing.calls[0].target",
         "the object at 'Gate' has no Bell"},
        {R"({"target": "Gate", "operation": "Door.Knock", "argument": "twice"})",
         "House/Porch:Bell.onRing.calls[0].argument", "expected a whole number"},
        {R"({"target": "Gate", "operation": "Door.Attach", "argument": "Cellar"})",
         "House/Porch:Bell.onRing.calls[0].argument", "no object at path 'Cellar'"},
    };
    for (const Case& c : cases) {
        problems_ = engine::ContentProblems();
        Build(json::array({json::parse(c.call)}));
        ASSERT_EQ(problems_.size(), 1u) << c.call;
        EXPECT_EQ(problems_.all().front().field, c.field) << c.call;
        EXPECT_NE(problems_.all().front().message.find(c.message), std::string::npos)
            << problems_.all().front().message;
    }
}

TEST_F(WiredEvents, KeyframeEventsRunOnEveryComponentThatHasTheOperation) {
    engine::SceneObject& object = Must(Create("Rig"));
    object.AddComponent<Door>();
    object.AddComponent<Bell>();
    EXPECT_EQ(engine::Operations::Send(object, "Open"), 2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Rig Open", "Rig Bell.Open"}));

    g_calls.clear();
    EXPECT_EQ(engine::Operations::Send(object, "Knock", engine::OperationArgument::Of(2)), 1);
    EXPECT_EQ(engine::Operations::Send(object, "Knock", engine::OperationArgument::Of("two")), 0);
    EXPECT_EQ(engine::Operations::Send(object, "Whistle"), 0);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Rig Knock 2"}));
    EXPECT_TRUE(
        engine::Log::Contains(engine::LogLevel::Error, "The operation Door.Knock takes int, not string"));
}

}  // namespace
