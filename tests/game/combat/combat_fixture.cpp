#include "combat_fixture.hpp"

#include "engine/core/time.hpp"
#include "engine/physics/layers.hpp"
#include "game/core/services/trash.hpp"
#include "game/pawns/graphics/humanoid_graphics.hpp"
#include "game/pawns/graphics/humanoid_skin.hpp"
#include "game/pawns/graphics/pawn_rig.hpp"
#include "game/pawns/health/humanoid_health.hpp"
#include "game/pawns/health/pawn_hitbox_group.hpp"
#include "game/pawns/player/player.hpp"

namespace combat_test {

void CombatTest::SetUp() {
    EngineTest::SetUp();
    Create("Trash")->AddComponent<game::Trash>();
    Create("Projectiles")->AddComponent<game::ProjectileManager>();
    templates_ = Create("Templates");
    templates_->SetActive(false);
    bulletTemplate_ = Create("Bullet", templates_->transform());
    bullet_ = bulletTemplate_->AddComponent<game::RayProjectile>();
    bullet_->maxTravelDistance = 50.0f;
    SetAsset(projectileData_->projectilePrefab, bulletTemplate_);
    projectileData_->enemyValues.damage = game::RangeF(10.0f, 10.0f);
    projectileData_->enemyValues.travelSpeed = 50.0f;
    projectileData_->playerValues = projectileData_->enemyValues;
    SetAsset(weaponData_->projectileData, projectileData_.get());
    SetAsset(weaponData_->shotData, shotData_.get());
}

void CombatTest::TearDown() {
    engine_.reset();
    game::Player::I = nullptr;
    EngineTest::TearDown();
}

game::Pawn* CombatTest::MakeShooter(game::PawnType type) {
    engine::SceneObject* root = Create("Shooter");
    root->SetActive(false);
    root->AddComponent<game::PawnCombatSystem>();
    if (type == game::PawnType::Player) {
        shooter_ = root->AddComponent<game::Player>();
    } else {
        shooter_ = root->AddComponent<game::Pawn>();
    }
    root->SetActive(true);
    shooter_->type = type;
    // Everything but the bones, as the shipped pawns' masks.
    shooter_->hitablesLayers = engine::LayerMask(~(1 << engine::LayerMask::NameToLayer("PawnBone")));
    engine::SceneObject* gunObject = Create("Gun", root->transform());
    engine::SceneObject* muzzle = Create("Muzzle", gunObject->transform());
    muzzle->transform()->SetLocalPosition({0, 1, 0});
    gun_ = gunObject->AddComponent<game::EquippedRangedWeapon>();
    gun_->projectilePoint = muzzle->transform();
    gun_->Setup(shooter_, weaponData_.get());
    return shooter_;
}

Target CombatTest::MakeTarget(const std::string& name, engine::Vector3 position, float damageMultiplier) {
    Target target;
    engine::SceneObject* root = Create(name);
    root->SetActive(false);
    root->transform()->SetPosition(position);
    target.health = root->AddComponent<game::PawnHealth>();
    auto* group = root->AddComponent<game::PawnHitboxGroup>();
    target.pawn = root->AddComponent<game::Pawn>();
    engine::SceneObject* box = Create(name + "Hitbox", root->transform());
    box->transform()->SetLocalPosition({0, 1, 0});
    box->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 1});
    target.hitbox = box->AddComponent<game::PawnHitbox>();
    target.hitbox->damageMultiplier = damageMultiplier;
    root->SetActive(true);
    target.hitbox->Reset();
    group->Reset();
    group->pawnHealth = target.health;
    target.health->hitboxGroup = group;
    game::HealthData healthData;
    healthData.health = 100.0f;
    target.health->SetupData(&healthData);
    return target;
}

bool CombatTest::CombatLocked() const {
    const game::PawnCombatSystem* combat = shooter_ ? shooter_->combat.get() : nullptr;
    return combat != nullptr && combat->locker.locked();
}

void CombatTest::LockCombat() {
    if (game::PawnCombatSystem* combat = shooter_ ? shooter_->combat.get() : nullptr) combat->locker.Lock();
}

game::Projectile* CombatTest::FirstProjectile() const {
    const auto& live = game::ProjectileManager::I->projectiles;
    return live.empty() ? nullptr : live.front().get();
}

Body CombatTest::MakeBody(const std::string& name, engine::Vector3 position, bool withBone) {
    Body made;
    engine::SceneObject* root = Create(name);
    root->SetActive(false);
    root->transform()->SetPosition(position);
    auto* health = root->AddComponent<game::HumanoidHealth>();
    auto* group = root->AddComponent<game::PawnHitboxGroup>();
    auto* graphics = root->AddComponent<game::HumanoidGraphics>();
    made.pawn = root->AddComponent<game::Pawn>();
    engine::SceneObject* skinObject = Create(name + "Skin", root->transform());
    auto* skin = skinObject->AddComponent<game::HumanoidSkin>();
    auto* rig = skinObject->AddComponent<game::PawnRig>();
    engine::SceneObject* chest = Create(name + "Chest", skinObject->transform());
    chest->transform()->SetLocalPosition({0, 1, 0});
    made.chest = chest->AddComponent<engine::Rigidbody>();
    made.chest->SetKinematic(true);
    if (withBone) {
        chest->SetLayer(engine::LayerMask::NameToLayer("PawnBone"));
        chest->AddComponent<engine::BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
    }
    engine::SceneObject* box = Create(name + "Hitbox", root->transform());
    box->transform()->SetLocalPosition({0, 1, 0});
    box->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 1});
    made.hitbox = box->AddComponent<game::PawnHitbox>();
    made.hitbox->type = game::DamageLocationType::Body;
    root->SetActive(true);
    rig->bones.chest = chest->transform();
    skin->rig = rig;
    graphics->skin = skin;
    made.hitbox->Reset();
    group->Reset();
    group->pawnHealth = health;
    health->hitboxGroup = group;
    game::HealthData healthData;
    healthData.health = 100.0f;
    health->SetupData(&healthData);
    made.health = health;
    return made;
}

engine::BoxCollider* CombatTest::Wall(engine::Vector3 position) {
    engine::SceneObject* wall = Create("Wall");
    wall->transform()->SetPosition(position);
    auto* box = wall->AddComponent<engine::BoxCollider>();
    box->SetSize({4, 4, 0.2f});
    return box;
}

}  // namespace combat_test
