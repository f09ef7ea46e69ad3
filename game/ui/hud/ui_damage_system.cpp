#include "game/ui/hud/ui_damage_system.hpp"

#include "engine/content/component_types.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/services/event_manager.hpp"
#include "game/core/utilities/ui_ext.hpp"
#include "game/pawns/health/fight_facts.hpp"
#include "game/pawns/health/player_health.hpp"
#include "game/ui/hud/hud_host.hpp"

namespace game {

namespace math = engine::math;
using engine::Vector3;

namespace {
[[maybe_unused]] const bool UI_DAMAGE_SYSTEM_REGISTERED =
    engine::ComponentTypes::Register<UIDamageSystem>("UIDamageSystem");
}  // namespace

void UIDamageSystem::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("bulletHoleHolder", bulletHoleHolder);
    f("hitStreakHolder", hitStreakHolder);
    f("bulletHoleTemplate", bulletHoleTemplate);
    f("hitStreakTemplate", hitStreakTemplate);
    f("painVignette", painVignette);
    f("painVignetteCurve", painVignetteCurve);
}

void UIDamageSystem::Awake() {
    EventManager::Fight().OnPawnDamaged.Add(this, &UIDamageSystem::OnPawnDamaged);
    if (bulletHoleTemplate) bulletHoleTemplate->gameObject()->SetActive(false);
    if (hitStreakTemplate) hitStreakTemplate->gameObject()->SetActive(false);
    if (painVignette) originalPainColor = painVignette->color;
}

void UIDamageSystem::OnPawnDamaged(const PawnDamagedFact& fact) {
    if (dynamic_cast<const PlayerHealth*>(&fact.health)) TakeDamage(fact.hit);
}

void UIDamageSystem::TakeDamage(HitParams hitParams) {
    switch (hitParams.type) {
        case DamageType::Projectile: {
            FullscreenPain(PULSE_SECONDS, PROJECTILE_PAIN);
            Vector3 back = math::Normalize(hitParams.force) * SHOT_MARK_BACK;
            PlaceMark(bulletHoleTemplate.get(), bulletHoleHolder.get(), hitParams.point - back,
                      engine::Random::value() * 360.0f);
            break;
        }
        case DamageType::Explosion:
            FullscreenPain(PULSE_SECONDS, 1.0f);
            break;
        case DamageType::Melee:
            FullscreenPain(PULSE_SECONDS, MELEE_PAIN);
            PlaceMark(hitStreakTemplate.get(), hitStreakHolder.get(), hitParams.origin,
                      engine::Random::Range(-MELEE_MARK_TILT, MELEE_MARK_TILT));
            break;
    }
}

void UIDamageSystem::PlaceMark(const UIDamageIndicator* markTemplate, engine::RectTransform* holder,
                               const Vector3& point, float zRotation) {
    engine::Camera* camera = HudHost::SceneCamera();
    engine::RectTransform* canvasRect = HudHost::CanvasRect(this);
    if (!markTemplate || !holder || !camera || !canvasRect) return;
    const engine::Transform* at = holder->transform();
    engine::SceneObject* copy =
        engine::Instantiate(markTemplate->gameObject(), at->position(), at->rotation(), holder->transform());
    UIDamageIndicator* mark = copy ? copy->GetComponent<UIDamageIndicator>() : nullptr;
    if (!mark) return;
    if (engine::RectTransform* markRect = copy->GetComponent<engine::RectTransform>())
        markRect->SetAnchoredPosition(UIExt::WorldToCanvas(point, *camera, *canvasRect, nullptr, false));
    copy->transform()->SetLocalRotation(math::Euler(Vector3(0.0f, 0.0f, zRotation)));
    mark->Init();
}

void UIDamageSystem::FullscreenPain(float duration, float amount) {
    engine::Component* host = HudHost::Host(this);
    if (painVignetteRoutine) host->StopSequence(painVignetteRoutine);
    painVignetteRoutine = host->StartSequence(PainSequence(duration, amount), this);
}

engine::Sequence UIDamageSystem::PainSequence(float duration, float amount) {
    engine::Image* vignette = painVignette.get();
    if (!vignette) co_return;
    vignette->SetEnabled(true);
    engine::Color color = originalPainColor;
    float t = 0.0f;
    while (t < 1.0f) {
        t += duration > 0.0f ? engine::Time::deltaTime() / duration : 1.0f;
        color.a = painVignetteCurve.Evaluate(t) * originalPainColor.a * amount;
        vignette->color = color;
        co_yield nullptr;
        if (!(vignette = painVignette.get())) co_return;
    }
    vignette->SetEnabled(false);
}

}  // namespace game
