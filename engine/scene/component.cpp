#include "engine/scene/component.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return owner_ ? owner_->transform() : nullptr; }

const std::string& Component::name() const {
    static const std::string kNone;
    return owner_ ? owner_->name() : kNone;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!owner_ || !awoken_ || destroyed_ || !owner_->activeInHierarchy()) return;
    if (enabled && !enableCalled_) {
        enableCalled_ = true;
        OnEnable();
    } else if (!enabled && enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    if (!owner_ || destroyed_ || !owner_->activeInHierarchy()) {
        Log::Warning("A sequence couldn't be started because the object '" + name() + "' is inactive", this);
        return {};
    }
    return Engine::Current().sequences().Start(std::move(sequence), this);
}

void Component::StopSequence(const SequenceHandle& handle) {
    if (Engine* e = Engine::TryCurrent()) e->sequences().Stop(handle);
}

void Component::StopAllSequences() {
    if (Engine* e = Engine::TryCurrent()) e->sequences().StopAll(this);
}

}  // namespace engine
