/*
 * Checks templates that place other templates inside them: what a placed copy holds, where its
 * references point, and which placings are refused. Some tests load in-memory templates straight
 * from an asset store, so no frames are needed, and look at the resulting objects and the
 * collected problems. The others write files to a folder and run the content check over them.
 * References in the texts are paths of object names, resolved within the tree that the text
 * describes.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/asset_store.hpp"
#include "engine/assets/content_check.hpp"
#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "support/engine_fixture.hpp"
#include "support/must.hpp"

namespace {

using testing_support::Must;

// Has both kinds of reference into a tree, one to a transform and one to an object, plus a number
// to override.
class Beacon : public engine::Component {
  public:
    int power = 0;
    engine::Ref<engine::Transform> point;
    engine::Ref<engine::SceneObject> watch;
    void Describe(engine::Fields& f) override {
        Component::Describe(f);
        f("power", power);
        f("point", point);
        f("watch", watch);
    }
};

// Runs before any test does, so that "Beacon" is a known type when the texts are read.
[[maybe_unused]] const bool BEACON = engine::ComponentTypes::Register<Beacon>("Beacon");

// A checkpoint whose references stay inside it.
constexpr const char* CHECKPOINT = R"({
  "components": [{"type": "Beacon", "fields": {"power": 1, "point": "Spawner/Point"}}],
  "children": [{"name": "Spawner", "components": [{"type": "Beacon", "fields": {"power": 2, "point": "Spawner"}}],
                "children": [{"name": "Point"}]}]
})";

// Two checkpoints: the course points into them, and an override of the second points back
// at the course.
constexpr const char* COURSE = R"({
  "components": [{"type": "Beacon", "fields": {"point": "First/Spawner/Point", "watch": "Second/Spawner"}}],
  "children": [
    {"name": "Goal"},
    {"template": "Checkpoint", "name": "First", "transform": {"position": [1, 0, 0]}},
    {"template": "Checkpoint", "name": "Second", "layer": 4,
     "overrides": [{"path": "Spawner", "type": "Beacon", "fields": {"power": 7, "watch": "Goal"}},
                   {"type": "Beacon", "enabled": false}],
     "components": [{"type": "Beacon", "fields": {"point": "Second/Flag"}}],
     "children": [{"name": "Flag"}]}
  ]
})";

// Holds a catalogue and a store of its own, apart from those of the engine, and collects the
// problems of all loads of a test in one list.
class NestedTemplates : public testing_support::EngineTest {
  protected:
    engine::SceneObject& Load(const std::string& address) {
        std::shared_ptr<const engine::AssetLocation> location = catalogue_.Locate(address);
        // Kept in held_ so that the returned reference stays valid for the rest of the test.
        held_.push_back(store_.Load(Must(location.get()), problems_));
        return Must(dynamic_cast<engine::SceneObject*>(held_.back().get()));
    }
    // The content check over the given files, each problem as "file: field: message".
    std::vector<std::string> Check(const std::vector<std::pair<std::string, std::string>>& files) {
        // Each call gets a new folder, case0, case1 and so on, so the files of one case can't turn
        // up in the check of the next.
        std::filesystem::path folder = dataDir_ / ("case" + std::to_string(cases_++));
        std::filesystem::create_directories(folder);
        // The stream is a temporary, so each file is written out and closed before the catalogue
        // reads the folder.
        for (const auto& [name, text] : files) std::ofstream(folder / name) << text;
        engine::ContentCatalogue catalogue(folder);
        std::vector<std::string> texts;
        engine::ContentCheck check = engine::CheckContent(catalogue);
        for (const engine::ContentProblem& p : check.problems.all()) texts.push_back(p.Text());
        return texts;
    }

    engine::ContentCatalogue catalogue_{std::filesystem::path()};
    // Built on catalogue_, which therefore has to be declared before it.
    engine::AssetStore store_{catalogue_};
    engine::ContentProblems problems_;
    // Declared after the store, so the loaded objects are dropped before the store is destroyed.
    std::vector<std::shared_ptr<engine::Object>> held_;
    int cases_ = 0;
};

// The path starts below root and doesn't name root itself. A path that leads nowhere ends in Must,
// not in a null reference.
engine::SceneObject& At(const engine::SceneObject& root, const char* path) {
    return Must(Must(root.transform()->Find(path)).gameObject());
}
// An empty path means root itself. With several Beacons on one object this gives the first, which
// for a placed root is the one from its template.
Beacon& BeaconAt(const engine::SceneObject& root, const char* path) {
    return Must((*path ? At(root, path) : root).GetComponent<Beacon>());
}

// Follows the first child only, so it is right for trees that are a single column. A lone object
// has height 1.
int Height(const engine::SceneObject& root) {
    int height = 1;
    for (const engine::Transform* t = root.transform(); !t->children().empty(); t = t->children().front())
        ++height;
    return height;
}

TEST_F(NestedTemplates, PlacedCopiesPointIntoThemselvesAndEachInstanceIntoItself) {
    catalogue_.AddMemory("Checkpoint", "Template", CHECKPOINT);
    catalogue_.AddMemory("Course", "Template", COURSE);
    engine::SceneObject& course = Load("Course");
    // The streamed text is evaluated only if the check fails, so front() isn't called on an empty
    // list.
    ASSERT_TRUE(problems_.empty()) << problems_.all().front().Text();

    // Two instances, because a reference that wrongly led back to the template or to the other
    // instance couldn't be told from a right one with fewer trees.
    engine::SceneObject* a = engine::Instantiate(&course);
    engine::SceneObject* b = engine::Instantiate(&course);
    for (engine::SceneObject* tree : {&course, a, b}) {
        SCOPED_TRACE(tree->name());
        // Each placed copy's own references point into that copy.
        for (const char* checkpoint : {"First", "Second"}) {
            engine::SceneObject& placed = At(*tree, checkpoint);
            EXPECT_EQ(BeaconAt(placed, "").point.get(), placed.transform()->Find("Spawner/Point"));
            EXPECT_EQ(BeaconAt(placed, "Spawner").point.get(), placed.transform()->Find("Spawner"));
        }
        // The outer tree's references reach into the copies, and an override reaches out.
        Beacon& outer = BeaconAt(*tree, "");
        EXPECT_EQ(outer.point.get(), tree->transform()->Find("First/Spawner/Point"));
        EXPECT_EQ(outer.watch.get(), &At(*tree, "Second/Spawner"));
        EXPECT_EQ(BeaconAt(*tree, "Second/Spawner").watch.get(), &At(*tree, "Goal"));
        EXPECT_EQ(BeaconAt(*tree, "Second/Spawner").power, 7);
        EXPECT_EQ(BeaconAt(*tree, "First/Spawner").power, 2);
        // The override belongs to Second alone. First comes from the same template and must show
        // no trace of it.
        EXPECT_EQ(BeaconAt(*tree, "First/Spawner").watch.get(), nullptr);
        // The instance's own keys, and what it adds to the copy's root.
        EXPECT_NEAR(At(*tree, "First").transform()->localPosition().x, 1.0f, 1e-5f);
        EXPECT_EQ(At(*tree, "Second").layer(), 4);
        EXPECT_FALSE(BeaconAt(*tree, "Second").enabled());
        // What the instance adds comes after what the template brought: [0] is the Beacon that the
        // override disabled, [1] the added one.
        auto beacons = At(*tree, "Second").GetComponents<Beacon>();
        ASSERT_EQ(beacons.size(), 2u);
        // The added component's path, "Second/Flag", starts at the root of the course and not at
        // the placed copy.
        EXPECT_EQ(beacons[1]->point.get(), tree->transform()->Find("Second/Flag"));
    }
    EXPECT_NE(BeaconAt(*a, "Second/Spawner").watch.get(), BeaconAt(*b, "Second/Spawner").watch.get());

    // The placed template itself is untouched.
    engine::SceneObject& checkpoint = Load("Checkpoint");
    // The template has power 2 here while the copy in Second has 7, so overrides were applied to
    // the copy only.
    EXPECT_EQ(BeaconAt(checkpoint, "Spawner").power, 2);
    EXPECT_EQ(BeaconAt(checkpoint, "Spawner").watch.get(), nullptr);
    EXPECT_EQ(BeaconAt(checkpoint, "").point.get(), checkpoint.transform()->Find("Spawner/Point"));
    EXPECT_TRUE(BeaconAt(checkpoint, "").enabled());
    EXPECT_TRUE(problems_.empty());
}

TEST_F(NestedTemplates, TheCheckReportsPlacingsThatCantBeMadeWithFileAndPath) {
    const std::string gate = R"({"children": [{"name": "Spawner", "components": [{"type": "Beacon"}]}]})";
    // Wraps the instance as the only child of a root without a name.
    auto placing = [](const std::string& instance) { return R"({"children": [)" + instance + "]}"; };
    struct Case {
        std::vector<std::pair<std::string, std::string>> files;
        std::vector<std::string> problems;
    };
    // In the expected paths the root goes by its file's address. A child goes by its name, else by
    // the address of its template, else by "GameObject": "Outer/Plain", "Outer/Ghost" and
    // "Outer/GameObject".
    const Case cases[] = {
        {{{"Outer.template.json", placing(R"({"template": "Ghost"})")}},
         {"Outer.template.json: Outer/Ghost.template: no asset at the address 'Ghost'"}},
        {{{"Loop.template.json", placing(R"({"name": "Again", "template": "Loop"})")}},
         {"Loop.template.json: Loop/Again.template: 'Loop' refers back to the content that refers to it"}},
        // Through another template: reported where the loop closes.
        {{{"A.template.json", placing(R"({"template": "B"})")},
          {"B.template.json", placing(R"({"template": "A"})")}},
         {"B.template.json: B/A.template: 'A' refers back to the content that refers to it"}},
        {{{"Gate.template.json", gate},
          {"Outer.template.json",
           placing(R"({"template": "Gate", "overrides": [{"path": "Spawner/Nowhere", "type": "Beacon"}]})")}},
         {"Outer.template.json: Outer/Gate.overrides[0].path: no object at path 'Spawner/Nowhere' in the "
          "placed "
          "template"}},
        {{{"Gate.template.json", gate},
          {"Outer.template.json", placing(R"({"template": "Gate", "overrides": [{"type": "Beacon"}]})")}},
         {"Outer.template.json: Outer/Gate.overrides[0].type: the placed root has no Beacon"}},
        {{{"Gate.template.json", gate},
          {"Outer.template.json",
           placing(R"({"template": "Gate", "overrides": [{"path": "Spawner", "type": "Beacon",
                                                          "fields": {"power": "high", "watch": "Gate/Nowhere"}}]})")}},
         {"Outer.template.json: Outer/Gate/Spawner:Beacon.power: expected a whole number, found a string",
          "Outer.template.json: Outer/Gate/Spawner:Beacon.watch: no object at path 'Gate/Nowhere'"}},
        {{{"Outer.template.json", placing(R"({"name": "Plain", "overrides": []})")}},
         {"Outer.template.json: Outer/Plain.overrides: only a placed template has overrides"}},
        {{{"Outer.template.json", placing(R"({"template": 3})")}},
         {"Outer.template.json: Outer/GameObject.template: expected the address of a template"}},
    };
    for (const Case& c : cases) {
        // The whole list is compared, so a problem too many fails the case just as a missing one
        // does.
        EXPECT_EQ(Check(c.files), c.problems) << c.files.back().second;
    }
}

TEST_F(NestedTemplates, AnUnplacedTemplateStandsAsAnObjectWithWhatTheInstanceAdds) {
    catalogue_.AddMemory("Outer", "Template",
                         R"({"components": [{"type": "Beacon", "fields": {"watch": "Ghost/Flag"}}],
        "children": [{"template": "Ghost", "children": [{"name": "Flag"}]}]})");
    engine::SceneObject& outer = Load("Outer");
    // Exactly one problem: the reference to "Ghost/Flag" still resolves, since an object named
    // Ghost stands in for the template and carries the added child.
    ASSERT_EQ(problems_.size(), 1u);
    EXPECT_EQ(problems_.all().front().field, "Outer/Ghost.template");
    EXPECT_EQ(BeaconAt(outer, "").watch.get(), &At(outer, "Ghost/Flag"));
}

TEST_F(NestedTemplates, PlacingThatWouldNestObjectsTooDeepIsReported) {
    // A column of objects, `levels` deep with `leaf` the deepest; each text stays within the
    // nesting a JSON parse takes.
    auto column = [](int levels, const std::string& leaf) {
        // column(3, leaf) puts two wrappers around the leaf, which makes three objects. A wrapper
        // opens a brace and a bracket, so 100 levels nest 2 * 99 + 1 = 199 deep in JSON, under the
        // limit of 256.
        std::string text;
        for (int i = 1; i < levels; ++i) text += R"({"children": [)";
        text += leaf;
        for (int i = 1; i < levels; ++i) text += "]}";
        return text;
    };
    catalogue_.AddMemory("C", "Template", column(100, "{}"));
    catalogue_.AddMemory("B", "Template", column(100, R"({"template": "C"})"));
    catalogue_.AddMemory("A", "Template", column(100, R"({"template": "B"})"));
    // B has 99 objects above the place where C's 100 begin, which makes 199. A would add 99 more
    // and reach 298, past 256.
    EXPECT_EQ(Height(Load("B")), 199);
    ASSERT_TRUE(problems_.empty()) << problems_.all().front().Text();
    engine::SceneObject& a = Load("A");
    ASSERT_EQ(problems_.size(), 1u);
    const engine::ContentProblem& problem = problems_.all().front();
    EXPECT_EQ(problem.file, "memory:A");
    EXPECT_TRUE(problem.field.ends_with("/GameObject/B.template")) << problem.field;
    EXPECT_EQ(problem.message, "'B' placed here nests objects deeper than 256 levels");
    // Only the placing of B is refused: A keeps its own 99 objects and the one that stands where B
    // would have been.
    EXPECT_EQ(Height(a), 100);
}

}  // namespace
