#include <gtest/gtest.h>

#include <typeindex>

#include <nlohmann/json.hpp>

#include "engine/content/component_types.hpp"
#include "engine/content/template.hpp"
#include "engine/core/json_text.hpp"
#include "engine/reflect/fields.hpp"
#include "support/engine_fixture.hpp"
#include "support/must.hpp"

namespace {

using nlohmann::json;
using testing_support::Must;

class Armour : public engine::Component {
  public:
    int points = 0;
    static inline int awakened = 0;
    void Awake() override { ++awakened; }
    void Describe(engine::Fields& f) override {
        Component::Describe(f);
        f("points", points);
    }
};

class Turret : public engine::Component {
  public:
    float range = 10;
    engine::Ref<engine::Transform> muzzle;
    engine::Ref<Armour> armour;
    engine::Ref<engine::SceneObject> base;
    std::vector<engine::Ref<engine::Transform>> waypoints;
    void Describe(engine::Fields& f) override {
        Component::Describe(f);
        f("range", range);
        f("muzzle", muzzle);
        f("armour", armour);
        f("base", base);
        f("waypoints", waypoints);
    }
};

[[maybe_unused]] const bool ARMOUR = engine::ComponentTypes::Register<Armour>("Armour");
[[maybe_unused]] const bool TURRET = engine::ComponentTypes::Register<Turret>("TemplateTurret");

const json TOWER = json::parse(R"({
  "layer": 3, "tag": "Enemy",
  "components": [
    {"type": "TemplateTurret", "fields": {"range": 25, "muzzle": "Head/Muzzle", "armour": "Base", "base": "Base",
                                  "waypoints": ["Head", "", "Head/Muzzle"]}}
  ],
  "children": [
    {"name": "Head", "transform": {"position": [0, 2, 0], "rotation": [0, 90, 0]},
     "children": [{"name": "Muzzle", "transform": {"position": [0, 0, 1]}}]},
    {"name": "Base", "active": false, "components": [{"type": "Armour", "fields": {"points": 40}}]}
  ]
})");

class Templates : public testing_support::EngineTest {
  protected:
    std::shared_ptr<engine::Template> Read(const json& document) {
        engine::FieldReadContext context;
        context.problems = &problems_;
        context.file = "Tower.template.json";
        return engine::Template::Read(document, "Tower", context);
    }
    engine::ContentProblems problems_;
};

TEST_F(Templates, InstancesAreIndependentCopiesWhoseReferencesPointIntoThemselves) {
    Armour::awakened = 0;
    std::shared_ptr<engine::Template> tower = Read(TOWER);
    ASSERT_TRUE(tower && tower->root());
    ASSERT_TRUE(problems_.empty()) << problems_.all().front().Text();
    // The template itself is dormant: nothing in it runs.
    EXPECT_EQ(Armour::awakened, 0);
    EXPECT_EQ(tower->root()->name(), "Tower");

    engine::SceneObject* a = engine::Instantiate(tower->root());
    engine::SceneObject* b = engine::Instantiate(tower->root());
    ASSERT_TRUE(a && b);
    for (engine::SceneObject* copy : {a, b}) {
        EXPECT_EQ(copy->layer(), 3);
        EXPECT_EQ(copy->tag(), "Enemy");
        Turret& turret = Must(copy->GetComponent<Turret>());
        engine::SceneObject& base = Must(Must(copy->transform()->Find("Base")).gameObject());
        EXPECT_FLOAT_EQ(turret.range, 25.0f);
        EXPECT_EQ(turret.muzzle.get(), copy->transform()->Find("Head/Muzzle"));
        EXPECT_EQ(turret.base.get(), &base);
        EXPECT_EQ(turret.armour.get(), base.GetComponent<Armour>());
        ASSERT_EQ(turret.waypoints.size(), 3u);
        EXPECT_EQ(turret.waypoints[1].get(), copy->transform());
        EXPECT_EQ(turret.waypoints[2].get(), turret.muzzle.get());
        EXPECT_FALSE(base.activeSelf());
        EXPECT_NEAR(Must(turret.muzzle.get()).position().x, 1.0f, 1e-5f);
    }
    // Changing one copy changes neither the other nor the template.
    auto armourOf = [](engine::SceneObject* o) -> Armour& {
        return Must(Must(Must(o).GetComponent<Turret>()).armour.get());
    };
    armourOf(a).points = 1;
    EXPECT_EQ(armourOf(b).points, 40);
    EXPECT_EQ(armourOf(tower->root()).points, 40);

    // The inactive Base of each copy awakes once it is switched on.
    Must(armourOf(a).gameObject()).SetActive(true);
    EXPECT_EQ(Armour::awakened, 1);
}

TEST_F(Templates, ATypeNameTakenByAnotherTypeIsRefusedAndTheFirstKeepsIt) {
    EXPECT_TRUE(engine::ComponentTypes::Register<Armour>("Armour"));  // the same type again
    EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Error, "is taken"));
    EXPECT_FALSE(engine::ComponentTypes::Register<Turret>("Armour"));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error,
                                      "The component type name 'Armour' is taken by another type"));
    EXPECT_EQ(Must(engine::ComponentTypes::Find("Armour")).type, std::type_index(typeid(Armour)));
}

TEST_F(Templates, InstancesOutliveTheirTemplate) {
    std::shared_ptr<engine::Template> tower = Read(TOWER);
    engine::SceneObject& copy = Must(engine::Instantiate(tower->root()));
    engine::Ref<engine::SceneObject> templateRoot(tower->root());
    tower.reset();
    EXPECT_FALSE(templateRoot);
    Frames(2);
    EXPECT_EQ(Must(copy.GetComponent<Turret>()).muzzle.get(), copy.transform()->Find("Head/Muzzle"));
}

TEST_F(Templates, ProblemsNameTheObjectAndFieldAndTheRestIsBuilt) {
    struct Case {
        const char* change;  // JSON merged into the tower
        const char* field;
        const char* message;
    };
    const Case cases[] = {
        {R"({"components": [{"type": "Cannon"}]})", "Tower.components[0]", "unknown component type 'Cannon'"},
        {R"({"components": [{"type": "Transform"}]})", "Tower.components[0]", "authored under \"transform\""},
        {R"({"components": [{"type": "TemplateTurret", "fields": {"muzzle": "Head/Nozzle"}}]})",
         "Tower:TemplateTurret.muzzle", "no object at path 'Head/Nozzle'"},
        {R"({"components": [{"type": "TemplateTurret", "fields": {"armour": "Head"}}]})",
         "Tower:TemplateTurret.armour", "the object at 'Head' has no Armour"},
        {R"({"components": [{"type": "TemplateTurret", "enabled": "yes"}]})", "Tower.components[0].enabled",
         "expected a bool"},
        {R"({"layer": 40})", "Tower.layer", "expected a layer number 0..31"},
        {R"({"colour": 1})", "Tower.colour", "unknown key"},
        {R"({"transform": {"position": [0, 1]}})", "Tower.transform.position", "expected 3 values"},
    };
    for (const Case& c : cases) {
        problems_ = engine::ContentProblems();
        json tower = TOWER;
        tower.merge_patch(json::parse(c.change));
        std::shared_ptr<engine::Template> built = Read(tower);
        ASSERT_TRUE(built && built->root()) << c.change;
        EXPECT_NE(built->root()->transform()->Find("Head/Muzzle"), nullptr) << c.change;
        ASSERT_EQ(problems_.size(), 1u) << c.change;
        EXPECT_EQ(problems_.all().front().file, "Tower.template.json");
        EXPECT_EQ(problems_.all().front().field, c.field) << c.change;
        EXPECT_NE(problems_.all().front().message.find(c.message), std::string::npos)
            << problems_.all().front().message;
    }
}

TEST_F(Templates, ATreeDeeperThanTheLimitIsReportedOnceAndCutThere) {
    // Built in code: a text nested this deep is refused before it is parsed.
    json column = json::object();
    for (int i = 0; i < 20000; ++i) {
        json parent = {{"children", json::array()}};
        parent["children"].push_back(std::move(column));
        column = std::move(parent);
    }
    std::shared_ptr<engine::Template> deep = Read(column);
    engine::SceneObject& root = Must(Must(deep.get()).root());
    ASSERT_EQ(problems_.size(), 1u);
    EXPECT_EQ(problems_.all().front().Text(),
              "Tower.template.json: objects nest deeper than 256 levels; the deeper ones are left out");
    int height = 1;
    for (engine::Transform* t = root.transform(); !t->children().empty(); t = t->children().front()) ++height;
    EXPECT_EQ(height, engine::MAX_JSON_DEPTH);
    EXPECT_NE(engine::Instantiate(&root), nullptr);
}

}  // namespace
