#include "engine/anim/animator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_system.hpp"
#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/core/guarded_call.hpp"
#include "engine/core/log.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"

namespace engine {

namespace {
using Type = AnimatorControllerParameterType;

[[maybe_unused]] const bool ANIMATOR_REGISTERED = ComponentTypes::Register<Animator>("Animator");

// The controller field: the animator holds the controller itself, the field its address.
class ControllerSlot final : public AssetSlot {
  public:
    ControllerSlot(Animator& animator, std::string& address) : animator_(animator), address_(address) {}
    std::string& address() override { return address_; }
    std::string_view kind() const override { return AnimatorController::ASSET_KIND; }
    std::string typeName() const override { return std::string(AnimatorController::ASSET_KIND); }
    bool Assign(const std::shared_ptr<Object>& asset) override {
        auto controller = std::dynamic_pointer_cast<const AnimatorController>(asset);
        if (!controller) return false;
        animator_.SetController(std::move(controller));
        return true;
    }
    void Clear() override { animator_.SetController(nullptr); }
    std::any Held() const override { return animator_.controller(); }
    void Share(const std::any& held) override {
        using Pointer = std::shared_ptr<const AnimatorController>;
        if (const auto* controller = std::any_cast<Pointer>(&held)) animator_.SetController(*controller);
    }

  private:
    Animator& animator_;
    std::string& address_;
};

float ClipLength(const AnimatorState& s) {
    return s.clip && s.clip->length > 0.0f ? s.clip->length : 1.0f;
}
bool ClipLoops(const AnimatorState& s) {
    return s.clip && s.clip->loop;
}

bool ExitTimeReached(float previous, float current, float exitTime, bool loop) {
    if (!loop || exitTime >= 1.0f) return current >= exitTime;
    // A looping source passes a fractional exit time once per loop.
    return std::floor(current - exitTime) > std::floor(previous - exitTime);
}

}  // namespace

// Adds the events of the state's clip that its clock passed going from `from` to `to` (clip
// seconds, counting whole loops), in the order they were passed; events at one time keep the
// clip's order. A time is passed when the clock reaches it, not when it sets off from it, so
// an event on a loop's seam fires once; the start of a state just entered counts as reached.
void Animator::CollectEvents(const AnimatorState& s, float from, float to, bool fromEntry) {
    if (!s.clip || s.clip->events.empty() || (from == to && !fromEntry)) return;
    const AnimationClip& clip = *s.clip;
    float length = ClipLength(s);
    bool forward = to >= from;
    float lo = std::min(from, to), hi = std::max(from, to);
    // A looping clip fires its events again on every pass; one that doesn't loop has one pass.
    long first = clip.loop ? static_cast<long>(std::floor(lo / length)) : 0;
    long last = clip.loop ? static_cast<long>(std::floor(hi / length)) : 0;
    const auto begin = static_cast<std::ptrdiff_t>(events_.size());
    for (long pass = first; pass <= last; ++pass) {
        for (const AnimationEvent& e : clip.events) {
            float at = static_cast<float>(pass) * length + e.time;
            bool reached = forward ? at > from && at <= to : at < from && at >= to;
            if (reached || (fromEntry && at == from)) events_.push_back({at, events_.size(), &e});
        }
    }
    // Ordered by the time passed, then by when collected: a sort that needs no buffer.
    std::sort(events_.begin() + begin, events_.end(), [forward](const DueEvent& a, const DueEvent& b) {
        if (a.at != b.at) return forward ? a.at < b.at : a.at > b.at;
        return a.order < b.order;
    });
}

void Animator::Describe(Fields& f) {
    Component::Describe(f);
    // A loaded controller is named by its address.
    std::string address = controller_ ? controller_->name() : std::string();
    ControllerSlot slot(*this, address);
    f.Asset("controller", slot);
    f("speed", speed);
    f("applyRootMotion", applyRootMotion);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    Rebind();
}

void Animator::OnEnable() {
    Rebind();
    Engine::Current().GetSystem<AnimationSystem>().Add(this);
}

void Animator::OnDisable() {
    if (Engine* engine = Engine::TryCurrent()) {
        if (auto* system = engine->FindSystem<AnimationSystem>()) system->Remove(this);
    }
}

Animator::BoundTransition Animator::Bind(const AnimatorStateTransition& t,
                                         const AnimatorControllerLayer& layer) const {
    BoundTransition bound{&t, -1, {}};
    for (std::size_t i = 0; i < layer.states.size(); ++i) {
        if (layer.states[i].name == t.destination) bound.destination = static_cast<int>(i);
    }
    for (const AnimatorCondition& c : t.conditions) {
        int index = -1;
        int hash = engine::StringToHash(c.parameter);
        for (std::size_t p = 0; p < parameters_.size(); ++p) {
            if (parameters_[p].hash == hash) index = static_cast<int>(p);
        }
        bound.conditions.push_back({c.mode, index, c.threshold});
    }
    return bound;
}

void Animator::Rebind() {
    parameters_.clear();
    layers_.clear();
    // The bones are found when first evaluated, once the object's children are in place.
    skeletonBound_ = false;
    deltaPosition_ = Vector3(0.0f);
    deltaRotation_ = math::Identity;
    if (!controller_) return;
    for (const AnimatorControllerParameter& p : controller_->parameters) {
        parameters_.push_back(
            {engine::StringToHash(p.name), p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
    }
    for (const AnimatorControllerLayer& authored : controller_->layers) {
        Layer layer;
        layer.weight = authored.defaultWeight;
        for (const AnimatorState& s : authored.states) {
            BoundState bound{&s, engine::StringToHash(s.name), -1, {}, {}};
            if (!s.speedParameter.empty()) {
                int hash = engine::StringToHash(s.speedParameter);
                for (std::size_t p = 0; p < parameters_.size(); ++p) {
                    if (parameters_[p].hash == hash && parameters_[p].type == Type::Float) {
                        bound.speedParameter = static_cast<int>(p);
                    }
                }
            }
            for (const AnimatorStateTransition& t : s.transitions)
                bound.transitions.push_back(Bind(t, authored));
            layer.states.push_back(std::move(bound));
        }
        for (const AnimatorStateTransition& t : authored.anyStateTransitions)
            layer.anyState.push_back(Bind(t, authored));
        if (!layer.states.empty()) {
            layer.current = 0;
            layer.currentEntered = true;
            for (std::size_t i = 0; i < authored.states.size(); ++i) {
                if (authored.states[i].name == authored.defaultState) layer.current = static_cast<int>(i);
            }
        }
        layers_.push_back(std::move(layer));
    }
}

Animator::Parameter* Animator::Find(int id, Type type) {
    for (Parameter& p : parameters_) {
        if (p.hash == id) return p.type == type ? &p : nullptr;
    }
    return nullptr;
}

const Animator::Parameter* Animator::Find(int id, Type type) const {
    return const_cast<Animator*>(this)->Find(id, type);
}

void Animator::SetFloat(int id, float value) {
    if (Parameter* p = Find(id, Type::Float)) p->f = value;
}
void Animator::SetInteger(int id, int value) {
    if (Parameter* p = Find(id, Type::Int)) p->i = value;
}
void Animator::SetBool(int id, bool value) {
    if (Parameter* p = Find(id, Type::Bool)) p->b = value;
}
void Animator::SetTrigger(int id) {
    if (Parameter* p = Find(id, Type::Trigger)) p->b = true;
}
void Animator::ResetTrigger(int id) {
    if (Parameter* p = Find(id, Type::Trigger)) p->b = false;
}
float Animator::GetFloat(int id) const {
    const Parameter* p = Find(id, Type::Float);
    return p ? p->f : 0.0f;
}
int Animator::GetInteger(int id) const {
    const Parameter* p = Find(id, Type::Int);
    return p ? p->i : 0;
}
bool Animator::GetBool(int id) const {
    const Parameter* p = Find(id, Type::Bool);
    return p && p->b;
}
bool Animator::HasParameter(int id) const {
    return std::any_of(parameters_.begin(), parameters_.end(),
                       [id](const Parameter& p) { return p.hash == id; });
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < layerCount() ? layers_[static_cast<std::size_t>(layer)].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer >= 0 && layer < layerCount())
        layers_[static_cast<std::size_t>(layer)].weight = math::Clamp01(weight);
}

float Animator::StateMultiplier(const BoundState& s) const {
    return s.speedParameter >= 0 ? parameters_[static_cast<std::size_t>(s.speedParameter)].f : 1.0f;
}

float Animator::StateSpeed(const BoundState& s) const {
    return s.state->speed * StateMultiplier(s);
}

AnimatorStateInfo Animator::Info(const BoundState& s, float time) const {
    AnimatorStateInfo info;
    info.shortNameHash = s.nameHash;
    float length = ClipLength(*s.state);
    info.normalizedTime = time / length;
    float pace = std::fabs(StateSpeed(s));
    info.length = pace > 0.0f ? length / pace : length;
    info.speed = s.state->speed;
    info.speedMultiplier = StateMultiplier(s);
    info.loop = ClipLoops(*s.state);
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const Layer& l = layers_[static_cast<std::size_t>(layer)];
    if (l.current < 0) return {};
    return Info(l.states[static_cast<std::size_t>(l.current)], l.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const Layer& l = layers_[static_cast<std::size_t>(layer)];
    if (l.next < 0) return {};
    return Info(l.states[static_cast<std::size_t>(l.next)], l.nextTime);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[static_cast<std::size_t>(layer)].next >= 0;
}

const std::string& Animator::GetCurrentStateName(int layer) const {
    static const std::string NONE;
    if (layer < 0 || layer >= layerCount()) return NONE;
    const Layer& l = layers_[static_cast<std::size_t>(layer)];
    return l.current < 0 ? NONE : l.states[static_cast<std::size_t>(l.current)].state->name;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (layer < 0 || layer >= layerCount()) {
        Log::Warning(Log::Format("Animator.Play: no layer {0} for the state \"{1}\"", layer, stateName),
                     this);
        return;
    }
    Layer& l = layers_[static_cast<std::size_t>(layer)];
    for (std::size_t i = 0; i < l.states.size(); ++i) {
        const AnimatorState& state = *l.states[i].state;
        if (state.name != stateName) continue;
        l.current = static_cast<int>(i);
        l.time = normalizedTime * ClipLength(state);
        l.currentEntered = true;
        l.next = -1;
        return;
    }
    Log::Warning(Log::Format("Animator.Play: no state \"{0}\" on layer {1}", stateName, layer), this);
}

bool Animator::ConditionsHold(const BoundTransition& t) const {
    for (const BoundCondition& c : t.conditions) {
        if (c.parameter < 0) return false;
        const Parameter& p = parameters_[static_cast<std::size_t>(c.parameter)];
        float number = p.type == Type::Int ? static_cast<float>(p.i) : p.f;
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                holds = p.b;
                break;
            case AnimatorConditionMode::IfNot:
                holds = !p.b;
                break;
            case AnimatorConditionMode::Greater:
                holds = number > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = number < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                holds = p.type == Type::Int && p.i == static_cast<int>(c.threshold);
                break;
            case AnimatorConditionMode::NotEqual:
                holds = p.type == Type::Int && p.i != static_cast<int>(c.threshold);
                break;
        }
        if (!holds) return false;
    }
    return true;
}

const Animator::BoundTransition* Animator::FindTransition(const Layer& layer, float previousNormalized,
                                                          float normalized) const {
    const BoundState& current = layer.states[static_cast<std::size_t>(layer.current)];
    auto usable = [&](const BoundTransition& t, bool anyState) {
        if (t.destination < 0) return false;
        if (anyState && t.destination == layer.current) return false;
        // A transition with neither conditions nor exit time would fire every frame.
        if (!t.source->hasExitTime && t.conditions.empty()) return false;
        if (t.source->hasExitTime &&
            !ExitTimeReached(previousNormalized, normalized, t.source->exitTime, ClipLoops(*current.state))) {
            return false;
        }
        return ConditionsHold(t);
    };
    for (const BoundTransition& t : layer.anyState) {
        if (usable(t, true)) return &t;
    }
    for (const BoundTransition& t : current.transitions) {
        if (usable(t, false)) return &t;
    }
    return nullptr;
}

void Animator::Take(Layer& layer, const BoundTransition& t) {
    for (const BoundCondition& c : t.conditions) {
        Parameter& p = parameters_[static_cast<std::size_t>(c.parameter)];
        if (p.type == Type::Trigger) p.b = false;
    }
    if (t.source->duration <= 0.0f) {
        layer.current = t.destination;
        layer.time = 0.0f;
        layer.currentEntered = true;
        return;
    }
    layer.next = t.destination;
    layer.nextTime = 0.0f;
    layer.nextEntered = true;
    layer.transitionElapsed = 0.0f;
    layer.transitionDuration = t.source->duration;
}

void Animator::AddRootMotion(const BoundState& s, float from, float to, float weight) {
    if (!s.state->clip || weight <= 0.0f) return;
    const AnimationClip& clip = *s.state->clip;
    Quaternion facing = transform()->rotation();
    deltaPosition_ += math::Rotate(facing, clip.RootDisplacement(from, to)) * weight;
    float turn = clip.RootTurn(from, to) * weight;
    if (turn != 0.0f) deltaRotation_ = math::AngleAxis(turn, math::Up) * deltaRotation_;
}

void Animator::BindSkeleton() {
    skeletonBound_ = true;
    Transform* root = transform();
    if (!root) return;
    for (Layer& layer : layers_) {
        for (BoundState& s : layer.states) {
            if (s.state->clip) skeleton_.BindClip(*root, *s.state->clip, s.curveBones);
        }
    }
    for (std::size_t li = 0; li < layers_.size(); ++li)
        skeleton_.MaskWeights(controller_->layers[li].mask, layers_[li].mask);
    pose_ = skeleton_.rest();
    layerPose_ = pose_;
    nextPose_ = pose_;
    // Room for one pass of both clips of every layer's cross-fade; only a frame that laps a
    // looping clip more than once needs more, and the room it makes stays.
    std::size_t due = 0;
    for (const Layer& layer : layers_) {
        std::size_t most = 0;
        for (const BoundState& s : layer.states) {
            if (s.state->clip) most = std::max(most, s.state->clip->events.size());
        }
        due += 2 * most;
    }
    events_.reserve(due);
}

// A layer overrides what the layers below it posed only where its clip keys a channel, so
// an upper layer's state without curves leaves the whole body to the layers below.
void Animator::SampleState(const BoundState& s, float time, Pose& out) const {
    out = pose_;
    if (s.state->clip) Skeleton::Sample(*s.state->clip, s.curveBones, s.state->clip->SampleTime(time), out);
}

void Animator::PoseLayer(const Layer& layer) {
    if (layer.current < 0 || layer.weight <= 0.0f) return;
    SampleState(layer.states[static_cast<std::size_t>(layer.current)], layer.time, layerPose_);
    if (layer.next >= 0 && layer.transitionDuration > 0.0f) {
        float fade = math::Clamp01(layer.transitionElapsed / layer.transitionDuration);
        if (fade > 0.0f) {
            SampleState(layer.states[static_cast<std::size_t>(layer.next)], layer.nextTime, nextPose_);
            Skeleton::Blend(layerPose_, nextPose_, fade, {});
        }
    }
    Skeleton::Blend(pose_, layerPose_, layer.weight, layer.mask);
}

void Animator::Evaluate(float deltaTime) {
    deltaPosition_ = Vector3(0.0f);
    deltaRotation_ = math::Identity;
    if (!skeletonBound_ && controller_) BindSkeleton();
    const bool posing = skeleton_.size() > 0;
    if (posing) pose_ = skeleton_.rest();
    float dt = deltaTime * speed;
    events_.clear();
    for (std::size_t li = 0; li < layers_.size(); ++li) {
        Layer& layer = layers_[li];
        if (layer.current < 0) continue;
        bool fires = layer.weight > 0.0f;
        const BoundState& current = layer.states[static_cast<std::size_t>(layer.current)];
        float step = dt * StateSpeed(current);
        float length = ClipLength(*current.state);
        float previous = layer.time;
        layer.time += step;
        if (fires) CollectEvents(*current.state, previous, layer.time, layer.currentEntered);
        layer.currentEntered = false;
        float sourceWeight = 1.0f;
        if (layer.next >= 0) {
            const BoundState& next = layer.states[static_cast<std::size_t>(layer.next)];
            float nextStep = dt * StateSpeed(next);
            float nextPrevious = layer.nextTime;
            layer.nextTime += nextStep;
            if (fires) CollectEvents(*next.state, nextPrevious, layer.nextTime, layer.nextEntered);
            layer.nextEntered = false;
            layer.transitionElapsed += dt;
            float fade = math::Clamp01(layer.transitionElapsed / layer.transitionDuration);
            sourceWeight = 1.0f - fade;
            if (li == 0) AddRootMotion(next, nextPrevious, layer.nextTime, fade);
            if (layer.transitionElapsed >= layer.transitionDuration) {
                layer.current = layer.next;
                layer.time = layer.nextTime;
                layer.next = -1;
            }
        } else if (const BoundTransition* t = FindTransition(layer, previous / length, layer.time / length)) {
            Take(layer, *t);
        }
        if (li == 0) AddRootMotion(current, previous, previous + step, sourceWeight);
        if (posing) PoseLayer(layer);
    }
    if (posing) skeleton_.Apply(pose_);
    HandOverRootMotion();
    SendEvents();
}

void Animator::SendEvents() {
    if (events_.empty()) return;
    Ref<Animator> self(this);
    // The events point into the clips: an operation that swaps the controller must not free
    // the ones still to be sent.
    const std::shared_ptr<const AnimatorController> playing = controller_;
    for (std::size_t i = 0;; ++i) {
        // An operation may have destroyed this animator or its object; only then is the list read.
        SceneObject* object = self ? gameObject() : nullptr;
        if (!object || object->isDestroyed() || i >= events_.size()) return;
        const AnimationEvent& e = *events_[i].event;
        Operations::Send(*object, e.functionName,
                         OperationArguments{e.intParameter, e.floatParameter, e.stringParameter, nullptr});
    }
}

void Animator::HandOverRootMotion() {
    if (!gameObject()) return;
    for (const auto& c : gameObject()->components()) {
        if (auto* handler = dynamic_cast<IRootMotionHandler*>(c.get()); handler && c->isActiveAndEnabled()) {
            GuardedCall("OnAnimatorMove", c.get(), [&] { handler->OnAnimatorMove(*this); });
            return;
        }
    }
    if (!applyRootMotion) return;
    Transform* t = transform();
    t->SetPosition(t->position() + deltaPosition_);
    t->SetRotation(deltaRotation_ * t->rotation());
}

}  // namespace engine
