#include "game/levels/props/object_randomizer.hpp"

#include <algorithm>
#include <numeric>

#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/core/random.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/core/utilities/random_ext.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool OBJECT_RANDOMIZER_REGISTERED =
    engine::ComponentTypes::Register<ObjectRandomizer>("ObjectRandomizer");
[[maybe_unused]] const bool OBJECT_RANDOMIZER_OPERATIONS_REGISTERED =
    engine::Operations::Register<ObjectRandomizer>(
        "ObjectRandomizer", {{"EnableObjectByIndex", &ObjectRandomizer::EnableObjectByIndex}});
}  // namespace

void ObjectRandomizer::Randomize(RandomizeOn type) {
    if (type == randomizationType) Randomize(false, false);
}

void ObjectRandomizer::Randomize(bool forced, bool dontRepeat) {
    if (randomized && !forced) return;
    randomized = true;
    std::optional<engine::Random::State> shared;
    if (useSystemRandom) shared = RandomExt::InitStateToTime();
    const std::vector<int> chosen = GetRandomIndexes(dontRepeat);
    SwitchAllOff();
    for (auto it = chosen.rbegin(); it != chosen.rend(); ++it) {
        if (*it < static_cast<int>(objects.size())) {
            if (engine::SceneObject* object = objects[static_cast<std::size_t>(*it)].get())
                object->SetActive(true);
        }
    }
    if (shared) RandomExt::RestoreState(*shared);
}

std::vector<int> ObjectRandomizer::GetRandomIndexes(bool dontRepeat) {
    if (objects.empty() || activeObjectCount == 0) return {};
    std::vector<int> indexes(objects.size());
    std::iota(indexes.begin(), indexes.end(), 0);
    if (dontRepeat && lastRandIndexes && lastRandIndexes->size() < indexes.size()) {
        std::erase_if(indexes, [this](int index) {
            return std::find(lastRandIndexes->begin(), lastRandIndexes->end(), index) !=
                   lastRandIndexes->end();
        });
    }
    while (static_cast<int>(indexes.size()) > std::max(activeObjectCount, 0))
        indexes.erase(indexes.begin() + engine::Random::Range(0, static_cast<int>(indexes.size())));
    lastRandIndexes = indexes;
    return indexes;
}

void ObjectRandomizer::SwitchAllOff() {
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        if (engine::SceneObject* object = it->get()) object->SetActive(false);
    }
}

void ObjectRandomizer::EnableObjectByIndex(int index) {
    SwitchAllOff();
    if (index < 0 || index >= static_cast<int>(objects.size())) return;
    if (engine::SceneObject* object = objects[static_cast<std::size_t>(index)].get()) object->SetActive(true);
}

void ObjectRandomizer::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("useSystemRandom", useSystemRandom);
    f("randomizationType", randomizationType);
    f("objects", objects);
    f("activeObjectCount", activeObjectCount);
}

}  // namespace game
