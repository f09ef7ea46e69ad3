#include "game/pawns/traversal/zipline.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "game/core/utilities/rail_generator.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool ZIPLINE_REGISTERED = engine::ComponentTypes::Register<Zipline>("Zipline");
}

void Zipline::Awake() {
    if (RailGenerator* rail = railGenerator.get()) rail->GenerateRail();
}

void Zipline::Reset() {
    path = GetComponent<engine::spline::SplinePath>();
    railGenerator = GetComponent<RailGenerator>();
}

void Zipline::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("blockControlsAfterFall", blockControlsAfterFall);
    f("path", path);
    f("lookAtPath", lookAtPath);
    f("railGenerator", railGenerator);
}

}  // namespace game
