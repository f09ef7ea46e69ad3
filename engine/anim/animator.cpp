#include "engine/anim/animator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_system.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"

namespace engine {

namespace {
using Type = AnimatorControllerParameterType;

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
            BoundState bound{&s, engine::StringToHash(s.name), -1, {}};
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
    static const std::string kNone;
    if (layer < 0 || layer >= layerCount()) return kNone;
    const Layer& l = layers_[static_cast<std::size_t>(layer)];
    return l.current < 0 ? kNone : l.states[static_cast<std::size_t>(l.current)].state->name;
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
        return;
    }
    layer.next = t.destination;
    layer.nextTime = 0.0f;
    layer.transitionElapsed = 0.0f;
    layer.transitionDuration = t.source->duration;
}

void Animator::AddRootMotion(const BoundState& s, float clipSeconds, float weight) {
    if (!s.state->clip || weight <= 0.0f) return;
    const AnimationClip& clip = *s.state->clip;
    Quaternion facing = transform()->rotation();
    deltaPosition_ += math::Rotate(facing, clip.rootVelocity * clipSeconds) * weight;
    float turn = clip.rootTurnRate * clipSeconds * weight;
    if (turn != 0.0f) deltaRotation_ = math::AngleAxis(turn, math::Up) * deltaRotation_;
}

void Animator::Evaluate(float deltaTime) {
    deltaPosition_ = Vector3(0.0f);
    deltaRotation_ = math::Identity;
    float dt = deltaTime * speed;
    for (std::size_t li = 0; li < layers_.size(); ++li) {
        Layer& layer = layers_[li];
        if (layer.current < 0) continue;
        const BoundState& current = layer.states[static_cast<std::size_t>(layer.current)];
        float step = dt * StateSpeed(current);
        float length = ClipLength(*current.state);
        float previous = layer.time;
        layer.time += step;
        float sourceWeight = 1.0f;
        if (layer.next >= 0) {
            const BoundState& next = layer.states[static_cast<std::size_t>(layer.next)];
            float nextStep = dt * StateSpeed(next);
            layer.nextTime += nextStep;
            layer.transitionElapsed += dt;
            float fade = math::Clamp01(layer.transitionElapsed / layer.transitionDuration);
            sourceWeight = 1.0f - fade;
            if (li == 0) AddRootMotion(next, nextStep, fade);
            if (layer.transitionElapsed >= layer.transitionDuration) {
                layer.current = layer.next;
                layer.time = layer.nextTime;
                layer.next = -1;
            }
        } else if (const BoundTransition* t = FindTransition(layer, previous / length, layer.time / length)) {
            Take(layer, *t);
        }
        if (li == 0) AddRootMotion(current, step, sourceWeight);
    }
    HandOverRootMotion();
}

void Animator::HandOverRootMotion() {
    if (!gameObject()) return;
    for (const auto& c : gameObject()->components()) {
        if (auto* handler = dynamic_cast<IRootMotionHandler*>(c.get()); handler && c->isActiveAndEnabled()) {
            handler->OnAnimatorMove(*this);
            return;
        }
    }
    if (!applyRootMotion) return;
    Transform* t = transform();
    t->SetPosition(t->position() + deltaPosition_);
    t->SetRotation(deltaRotation_ * t->rotation());
}

}  // namespace engine
