#include "game/levels/actions/static_batcher.hpp"

#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/render/static_batching.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool STATIC_BATCHER_REGISTERED =
    engine::ComponentTypes::Register<StaticBatcher>("StaticBatcher");
[[maybe_unused]] const bool STATIC_BATCHER_OPERATIONS_REGISTERED =
    engine::Operations::Register<StaticBatcher>("StaticBatcher", {
                                                                     {"Batch", &StaticBatcher::Batch},
                                                                 });
}  // namespace

void StaticBatcher::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("batchOn", batchOn);
    f("batchRoot", batchRoot);
}

void StaticBatcher::Awake() {
    BatchOn(BatchOnType::Awake);
}

void StaticBatcher::Start() {
    BatchOn(BatchOnType::Start);
}

void StaticBatcher::OnEnable() {
    BatchOn(BatchOnType::OnEnable);
}

void StaticBatcher::BatchOn(BatchOnType moment) {
    if (batchOn == moment) Batch();
}

void StaticBatcher::Batch() {
    engine::StaticBatchingUtility::Combine(batchRoot ? batchRoot.get() : gameObject());
}

}  // namespace game
