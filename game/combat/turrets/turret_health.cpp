#include "game/combat/turrets/turret_health.hpp"

#include <string>

#include "engine/anim/animator.hpp"
#include "engine/content/component_types.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/combat/turrets/turret.hpp"
#include "game/combat/turrets/turret_body.hpp"
#include "game/combat/turrets/turret_graphics.hpp"
#include "game/combat/turrets/turret_skin.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/pawns/graphics/anim_hash.hpp"
#include "game/pawns/hit_particles/pawn_effects.hpp"
#include "game/pawns/overhead_panel/pawn_ui.hpp"
#include "game/presentation/effects/hit_flasher.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool TURRET_HEALTH_REGISTERED =
    engine::ComponentTypes::Register<TurretHealth>("TurretHealth");

// Runs on the game manager, so it goes on after the turret's own parts stop; it ends when
// the turret is gone.
engine::Sequence DeathSequence(engine::Ref<TurretHealth> health) {
    TurretHealth* self = health.get();
    Turret* turret = self ? self->turret.get() : nullptr;
    if (!turret) co_return;
    turret->PlaySound(&SoundManager::TurretSounds::turretDeath, TurretHealth::DEATH_EARSHOT);
    TurretSkin* skin = self->Skin();
    engine::Ref<engine::Animator> anim = skin ? skin->anim.get() : nullptr;
    if (anim) {
        const int id = engine::Random::Range(0, TurretHealth::DEATH_ANIMATIONS);
        anim->SetInteger(AnimHash::DEATH_ID, id);
        anim->SetTrigger(AnimHash::DEATH);
        const int state = engine::StringToHash("Death" + std::to_string(id + 1));
        co_yield engine::WaitUntil(
            [&anim, state] { return !anim || anim->GetCurrentAnimatorStateInfo(0).shortNameHash == state; });
        if (anim) co_yield engine::WaitForSeconds(anim->GetCurrentAnimatorStateInfo(0).length);
    }
    self = health.get();
    skin = self ? self->Skin() : nullptr;
    if (skin) co_yield skin->DissolveSequence();
    self = health.get();
    if (self && self->turret) self->turret->gameObject()->SetActive(false);
}
}  // namespace

void TurretHealth::Setup(Pawn* owner) {
    turret = dynamic_cast<Turret*>(owner);
    PawnHealth::Setup(owner);
    const Turret* self = turret.get();
    if (PawnUI* ui = self ? self->ui.get() : nullptr) ui->SetupHealthBar(owner);
}

TurretSkin* TurretHealth::Skin() const {
    const Turret* self = turret.get();
    const TurretGraphics* graphics = self ? self->graphics.get() : nullptr;
    return graphics ? graphics->skin.get() : nullptr;
}

void TurretHealth::DamageFeedback(HitParams hit, DamageLocationType) {
    TurretSkin* skin = Skin();
    HitFlasher* flasher = skin ? skin->hitFlasher.get() : nullptr;
    if (isAlive && flasher) flasher->Flash();
    Turret* self = turret.get();
    if (TurretBody* body = self ? self->body.get() : nullptr) body->Activate();
    if (PawnEffects* effects = skin ? skin->effects.get() : nullptr) {
        effects->SpawnEffect(PawnEffectType::Basic, hit.point, hit.normal,
                             hit.type == DamageType::Projectile);
    }
    if (self) self->PlaySound(&SoundManager::TurretSounds::turretHit, HIT_EARSHOT);
}

void TurretHealth::DeathFeedback(HitParams hit) {
    Turret* self = turret.get();
    if (PawnUI* ui = self ? self->ui.get() : nullptr) ui->ShowSplash(deathType);
    TurretSkin* skin = Skin();
    if (HitFlasher* flasher = skin ? skin->hitFlasher.get() : nullptr) {
        flasher->Interrupt();
        flasher->SetupRendererData();
        flasher->Flash();
    }
    if (skin) skin->Death();
    engine::Component* runner = GameManager::I ? static_cast<engine::Component*>(GameManager::I) : this;
    runner->StartSequence(DeathSequence(this), runner);
    PawnHealth::DeathFeedback(std::move(hit));
}

}  // namespace game
