#include "engine/scene/component.hpp"

#include <exception>

#include "engine/content/fields.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine {

namespace {
// Walks only references: every other value is left alone.
class ReferenceRemapper final : public Fields {
  public:
    explicit ReferenceRemapper(const CloneMap& map) : map_(map) {}

  protected:
    void OnReference(const FieldKey&, ReferenceSlot& slot) override {
        if (Object* target = slot.target()) {
            if (Object* copy = map_.Map(target)) slot.Assign(copy);
        }
    }

  private:
    const CloneMap& map_;
};
}  // namespace

Component::~Component() {
    if (!registered_) return;
    if (Engine* engine = Engine::TryCurrent()) engine->Unregister(this);
}

void Component::RemapReferences(const CloneMap& map) {
    ReferenceRemapper remapper(map);
    Describe(remapper);
}

Transform* Component::transform() const {
    return owner_ ? owner_->transform() : nullptr;
}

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
        if (Engine* engine = Engine::TryCurrent()) engine->QueueStart(this);
        Invoke(&Component::OnEnable, "OnEnable");
    } else if (!enabled && enableCalled_) {
        enableCalled_ = false;
        Invoke(&Component::OnDisable, "OnDisable");
    }
}

void Component::Invoke(void (Component::*method)(), const char* what) {
    try {
        (this->*method)();
    } catch (const std::exception& e) {
        Log::Error(Log::Format("{0} ended by an exception: {1}", what, e.what()), this);
    } catch (...) {
        Log::Error(Log::Format("{0} ended by an exception of unknown type", what), this);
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
