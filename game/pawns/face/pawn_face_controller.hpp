#pragma once
// The face of a humanoid rig: an expression is a blend of one face mesh's blend-shape weights
// plus the small face parts that only it shows. Asked for good or for a while, after which
// the face eases back to neutral by itself. One face change, one part swap and one
// temporary expression run at a time; each new request replaces the running one of its kind.
#include <vector>

#include "engine/core/animation_curve.hpp"
#include "engine/core/object.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/component.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/pawns/face/emotion_type.hpp"

namespace game {

class PawnFaceController : public engine::Component {
  public:
    static constexpr float INSTANT_CHANGE_DURATION = 0.01f;
    static constexpr float TEMPORARY_CHANGE_DURATION = 0.45f;
    static constexpr float NEUTRAL_RETURN_DURATION = 0.5f;
    static constexpr float DEFAULT_CHANGE_DURATION = 0.4f;

    struct FaceBlendShapeData {
        int index = 0;          // on the face renderer
        float amount = 100.0f;  // weight, 0..100

        void Describe(engine::Fields& f);
    };

    struct FaceData {
        EmotionType type = EmotionType::Neutral;
        FaceBlendShapeData blendShape;
        std::vector<engine::Ref<engine::Renderer>> activeRenderers;  // shown only with this expression

        void Describe(engine::Fields& f);
    };

    engine::Ref<engine::SkinnedMeshRenderer> faceRenderer;
    std::vector<FaceData> faces;  // one per expression, in the order of EmotionType

    PawnFaceController();

    // With no duration the face switches within a frame or two and stays, and nothing is
    // returned; otherwise the expression shows for the duration and the face then returns
    // to neutral, and the returned handle follows that.
    engine::SequenceHandle SetEmotion(EmotionType type, float duration = 0.0f);
    // Blends every entry's weight toward its amount (the requested type) or 0 (the others)
    // along the curve over the duration; the face parts swap halfway.
    void SetFaceGraphics(EmotionType type, const engine::AnimationCurve& curve,
                         float duration = DEFAULT_CHANGE_DURATION);

    void Describe(engine::Fields& f) override;

  private:
    engine::Sequence TemporaryEmotionSequence(EmotionType type, float duration);
    engine::Sequence FaceChangeSequence(EmotionType type, engine::AnimationCurve curve, float duration);
    engine::Sequence RendererSwapSequence(EmotionType type, float delay);

    engine::SequenceHandle temporaryEmotion_;
    engine::SequenceHandle faceChange_;
    engine::SequenceHandle rendererSwap_;
};

}  // namespace game
