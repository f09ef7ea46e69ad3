/*
 * Implements the content types that the asset tests load and registers them with the engine by
 * name. Describe lists the fields that a text may set, and Marker reports its waking and
 * destruction to the journal.
 */
#include "test_content.hpp"

#include "engine/assets/asset_kinds.hpp"
#include "engine/content/component_types.hpp"
#include "engine/reflect/content_problems.hpp"

namespace assets_test {

// One list for the whole program, created at the first call and never emptied by itself.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

void Marker::Awake() {
    Journal().push_back(name() + " awake");
}
void Marker::OnDestroy() {
    Journal().push_back(name() + " destroyed");
}
void Marker::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("partner", partner);
}

void Weapon::Describe(engine::Fields& f) {
    Record::Describe(f);
    f("damage", damage);
    f("upgrade", upgrade);
    f("prefab", prefab);
    f("marker", marker);
    f("note", note);
    f("heldMarker", heldMarker);
}

void Weapon::Check(engine::ContentProblems& problems, const std::string& file) const {
    if (damage < 0) problems.Add(file, "damage", "below zero");
}

namespace {
// Registered while the program starts. The chain stops at the first registration that returns
// false, leaving the later types unknown.
[[maybe_unused]] const bool TYPES =
    engine::ComponentTypes::Register<Marker>("Marker") && engine::RecordTypes::Register<Weapon>("Weapon") &&
    engine::AssetKinds::Register(
        {"Note", ".note.txt", true, [](engine::AssetLoadContext& load) -> std::shared_ptr<engine::Object> {
             auto text = load.ReadText();
             // No text means no asset, so null is returned and no Note is made.
             if (!text) return nullptr;
             return std::make_shared<Note>(load.address(), *text);
         }});
}  // namespace

}  // namespace assets_test
