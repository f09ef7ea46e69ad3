#pragma once
// Plays an animator controller on its scene object: parameters addressed by hashed
// identifiers, one current state per layer with its clock, transitions taken on parameter
// conditions and exit times, the pose of the bones, the root motion of each evaluation and
// the clips' keyframe events. Each evaluation samples every layer's current state (and the
// next one during a cross-fade, blended by its progress) over what the layers below it posed
// (the first layer over the bones' rest pose), blends the layers in order by their weights and
// masks, and writes the pose to the bones. Each event is sent by
// name (Operations::Send) to the components of this object once per pass of its clip that reaches its time,
// however far one evaluation jumps; a layer without weight fires none. The events of an evaluation are sent
// after it, so an operation may change the animator, its controller or its object. An animator starts from
// its layers' entry states, with the parameters at their defaults, each time it is enabled or given a
// controller. The animation system evaluates every enabled animator once a frame, after the tweens.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.hpp"
#include "engine/anim/skeleton.hpp"
#include "engine/anim/string_hash.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class Animator;

// A component on the animator's object that takes each evaluation's root motion instead
// of the animator applying it.
class IRootMotionHandler {
  public:
    virtual ~IRootMotionHandler() = default;
    virtual void OnAnimatorMove(Animator& animator) = 0;
};

struct AnimatorStateInfo {
    int shortNameHash = 0;
    // Whole loops played plus the fraction of the current one.
    float normalizedTime = 0.0f;
    // Seconds one pass takes at the state's current speed.
    float length = 0.0f;
    float speed = 1.0f;
    float speedMultiplier = 1.0f;
    bool loop = false;
    bool IsName(std::string_view name) const { return StringToHash(name) == shortNameHash; }
};

class Animator final : public Component {
  public:
    static int StringToHash(std::string_view name) { return engine::StringToHash(name); }

    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    void SetController(std::shared_ptr<const AnimatorController> controller);

    // Playback speed of every layer.
    float speed = 1.0f;
    // Without a root-motion handler: whether root motion moves this object's transform.
    bool applyRootMotion = false;

    // Setting a parameter the controller lacks, or with a setter of another kind, does nothing.
    void SetFloat(int id, float value);
    void SetInteger(int id, int value);
    void SetBool(int id, bool value);
    void SetTrigger(int id);
    void ResetTrigger(int id);
    float GetFloat(int id) const;
    int GetInteger(int id) const;
    bool GetBool(int id) const;
    bool HasParameter(int id) const;
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }

    int layerCount() const { return static_cast<int>(layers_.size()); }
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    // An empty record for a layer that doesn't exist.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The state a running transition leads to; empty when none runs.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    // Empty for a layer that doesn't exist.
    const std::string& GetCurrentStateName(int layer) const;
    // The pose written by the latest evaluation, one entry per bone of the skeleton.
    const Skeleton& skeleton() const { return skeleton_; }
    const Pose& pose() const { return pose_; }
    // Makes the named state of the layer current at once, its clock at the normalised time
    // (0: its start), dropping a running cross-fade; its events at that time are due at the
    // next evaluation, and its transitions are checked from there on. A layer or state that
    // doesn't exist is logged and nothing changes.
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);

    // The root motion of the latest evaluation, in world space.
    Vector3 deltaPosition() const { return deltaPosition_; }
    Quaternion deltaRotation() const { return deltaRotation_; }

    // One evaluation over `deltaTime` seconds, before the playback speed.
    void Evaluate(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;
    // Authored: "controller" (the address of an animator controller; a controller set by
    // code is written back as its name), "speed" and "applyRootMotion".
    void Describe(Fields& f) override;

  private:
    struct Parameter {
        int hash;
        AnimatorControllerParameterType type;
        float f;
        int i;
        bool b;
    };
    struct BoundCondition {
        AnimatorConditionMode mode;
        int parameter;  // index into parameters_, -1 when the controller lacks it
        float threshold;
    };
    struct BoundTransition {
        const AnimatorStateTransition* source;
        int destination;
        std::vector<BoundCondition> conditions;
    };
    struct BoundState {
        const AnimatorState* state;
        int nameHash;
        int speedParameter;
        std::vector<BoundTransition> transitions;
        std::vector<int> curveBones;  // the skeleton's bone of each curve of the clip
    };
    // An event of a clip that the evaluation's clocks passed, at the clock time it was passed.
    struct DueEvent {
        float at;
        std::size_t order;
        const AnimationEvent* event;
    };
    struct Layer {
        std::vector<BoundState> states;
        std::vector<BoundTransition> anyState;
        int current = -1;
        float time = 0.0f;  // seconds into the current state's clip
        int next = -1;
        float nextTime = 0.0f;
        float transitionElapsed = 0.0f;
        float transitionDuration = 0.0f;
        float weight = 1.0f;
        // The state was entered (at its start, or where Play put its clock) and hasn't been
        // evaluated since: events at that time are due.
        bool currentEntered = false;
        bool nextEntered = false;
        std::vector<float> mask;  // per bone of the skeleton; empty: every bone
    };

    void Rebind();
    BoundTransition Bind(const AnimatorStateTransition& t, const AnimatorControllerLayer& layer) const;
    Parameter* Find(int id, AnimatorControllerParameterType type);
    const Parameter* Find(int id, AnimatorControllerParameterType type) const;
    float StateSpeed(const BoundState& s) const;
    float StateMultiplier(const BoundState& s) const;
    AnimatorStateInfo Info(const BoundState& s, float time) const;
    bool ConditionsHold(const BoundTransition& t) const;
    const BoundTransition* FindTransition(const Layer& layer, float previousNormalized,
                                          float normalized) const;
    void Take(Layer& layer, const BoundTransition& t);
    void AddRootMotion(const BoundState& s, float from, float to, float weight);
    void BindSkeleton();
    void SampleState(const BoundState& s, float time, Pose& out) const;
    void PoseLayer(const Layer& layer);
    void HandOverRootMotion();
    void CollectEvents(const AnimatorState& s, float from, float to, bool fromEntry);
    void SendEvents();

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Parameter> parameters_;
    std::vector<Layer> layers_;
    Skeleton skeleton_;
    bool skeletonBound_ = false;
    // Flat per-bone buffers, sized when the skeleton is bound, reused every evaluation.
    Pose pose_;
    Pose layerPose_;
    Pose nextPose_;
    // The events due from the latest evaluation, with room made at binding.
    std::vector<DueEvent> events_;
    Vector3 deltaPosition_{0.0f};
    Quaternion deltaRotation_ = math::Identity;
};

}  // namespace engine
