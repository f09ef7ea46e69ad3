#include "game/levels/props/transform_randomizer.hpp"

#include <algorithm>

#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/platform/clock.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/utilities/random_ext.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool TRANSFORM_RANDOMIZER_REGISTERED =
    engine::ComponentTypes::Register<TransformRandomizer>("TransformRandomizer");
[[maybe_unused]] const bool TRANSFORM_RANDOMIZER_OPERATIONS_REGISTERED =
    engine::Operations::Register<TransformRandomizer>("TransformRandomizer",
                                                      {{"RandomizeNow", &TransformRandomizer::RandomizeNow}});

// An index in [0, count) from a generator of its own, seeded from the clock.
int ClockSeededIndex(int count) {
    const auto ticks = engine::platform::Clock::UtcNow().ticks;
    const engine::Random::State shared = RandomExt::InitState(static_cast<int>(ticks ^ (ticks >> 32)));
    const int index = engine::Random::Range(0, count);
    RandomExt::RestoreState(shared);
    return index;
}
}  // namespace

void TransformRandomizer::Randomize(RandomizeOn type) {
    if (type == randomizationType) Randomize(false);
}

void TransformRandomizer::Randomize(bool force) {
    if (randomized && !force) return;
    engine::Transform* placed = target.get();
    if (!placed) {
        engine::Log::Error("Transform Randomizer's target not specified!", gameObject());
        return;
    }
    randomized = true;
    const bool listed =
        std::any_of(transforms.begin(), transforms.end(),
                    [placed](const engine::Ref<engine::Transform>& t) { return t.get() == placed; });
    if (includeTargetTransform && !listed) transforms.emplace_back(placed);
    const int count = static_cast<int>(transforms.size());
    if (count == 0) return;
    const int index = useSystemRandom ? ClockSeededIndex(count) : engine::Random::Range(0, count);
    const engine::Transform* chosen = transforms[static_cast<std::size_t>(index)].get();
    if (!chosen) return;
    placed->SetPositionAndRotation(chosen->position(), chosen->rotation());
    placed->SetLocalScale(chosen->localScale());
}

void TransformRandomizer::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("useSystemRandom", useSystemRandom);
    f("includeTargetTransform", includeTargetTransform);
    f("randomizationType", randomizationType);
    f("target", target);
    f("transforms", transforms);
}

}  // namespace game
