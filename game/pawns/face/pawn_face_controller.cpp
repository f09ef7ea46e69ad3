#include "game/pawns/face/pawn_face_controller.hpp"

#include "engine/content/component_types.hpp"
#include "engine/core/time.hpp"
#include "engine/reflect/fields.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/core/services/device_info.hpp"
#include "game/core/utilities/coroutine_ext.hpp"
#include "game/core/utilities/curves.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PAWN_FACE_CONTROLLER_REGISTERED =
    engine::ComponentTypes::Register<PawnFaceController>("PawnFaceController");

// The shared face-change curve; the smooth curve where the scene authors none.
const engine::AnimationCurve& FaceChangeCurve() {
    AssetManager* assets = AssetManager::I;
    const bool authored = assets && assets->Curves().faceChange.length() > 0;
    return authored ? assets->Curves().faceChange : Curves::smooth;
}
}  // namespace

void PawnFaceController::FaceBlendShapeData::Describe(engine::Fields& f) {
    f("index", index);
    f("amount", amount);
}

void PawnFaceController::FaceData::Describe(engine::Fields& f) {
    f("type", type);
    f("blendShape", blendShape);
    f("activeRenderers", activeRenderers);
}

PawnFaceController::PawnFaceController() {
    for (EmotionType type : {EmotionType::Neutral, EmotionType::Happy, EmotionType::Anger, EmotionType::Fear,
                             EmotionType::Dead, EmotionType::Pain}) {
        faces.push_back(FaceData{type, {}, {}});
    }
}

engine::SequenceHandle PawnFaceController::SetEmotion(EmotionType type, float duration) {
    CoroutineExt::Stop(temporaryEmotion_, this);
    if (duration <= 0.0f) {
        SetFaceGraphics(type, Curves::linear, INSTANT_CHANGE_DURATION);
        return {};
    }
    return CoroutineExt::Start(temporaryEmotion_, this, TemporaryEmotionSequence(type, duration));
}

engine::Sequence PawnFaceController::TemporaryEmotionSequence(EmotionType type, float duration) {
    SetFaceGraphics(type, FaceChangeCurve(), TEMPORARY_CHANGE_DURATION);
    co_yield engine::WaitForSeconds(duration);
    SetFaceGraphics(EmotionType::Neutral, Curves::easeOut, NEUTRAL_RETURN_DURATION);
    temporaryEmotion_ = {};
}

void PawnFaceController::SetFaceGraphics(EmotionType type, const engine::AnimationCurve& curve,
                                         float duration) {
    CoroutineExt::Restart(faceChange_, this, FaceChangeSequence(type, curve, duration));
}

engine::Sequence PawnFaceController::FaceChangeSequence(EmotionType type, engine::AnimationCurve curve,
                                                        float duration) {
    CoroutineExt::Restart(rendererSwap_, this, RendererSwapSequence(type, duration * 0.5f));
    const engine::Ref<engine::SkinnedMeshRenderer> face = faceRenderer;
    std::vector<float> from;
    std::vector<float> to;
    for (const FaceData& entry : faces) {
        from.push_back(face ? face->GetBlendShapeWeight(entry.blendShape.index) : 0.0f);
        to.push_back(entry.type == type ? entry.blendShape.amount : 0.0f);
    }
    // The curve may overshoot; the low tier keeps every weight between its ends.
    const bool clamped = Save::settingsData().qualityTierIndex == static_cast<int>(GraphicsTier::Low);
    float t = 0.0f;
    while (t < 1.0f) {
        t += engine::Time::deltaTime() / duration;
        const float c = curve.Evaluate(t);
        if (engine::SkinnedMeshRenderer* renderer = face.get()) {
            for (std::size_t i = 0; i < faces.size(); ++i) {
                const float weight =
                    clamped ? engine::math::Lerp(from[i], to[i], c) : from[i] + (to[i] - from[i]) * c;
                renderer->SetBlendShapeWeight(faces[i].blendShape.index, weight);
            }
        }
        co_yield nullptr;
    }
    faceChange_ = {};
}

engine::Sequence PawnFaceController::RendererSwapSequence(EmotionType type, float delay) {
    co_yield engine::WaitForSeconds(delay);
    for (const FaceData& entry : faces) {
        for (const auto& reference : entry.activeRenderers) {
            if (engine::Renderer* renderer = reference.get()) renderer->SetEnabled(false);
        }
    }
    for (const FaceData& entry : faces) {
        if (entry.type != type) continue;
        for (const auto& reference : entry.activeRenderers) {
            if (engine::Renderer* renderer = reference.get()) renderer->SetEnabled(true);
        }
        break;
    }
    rendererSwap_ = {};
}

void PawnFaceController::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("faceRenderer", faceRenderer);
    f("faces", faces);
}

}  // namespace game
