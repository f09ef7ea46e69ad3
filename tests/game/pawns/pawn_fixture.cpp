#include "pawn_fixture.hpp"

#include "engine/runtime/engine.hpp"
#include "engine/scene/scene.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/pawns/detection/player_detector.hpp"
#include "game/pawns/fighting/player_combat_system.hpp"
#include "game/pawns/health/player_health.hpp"
#include "game/pawns/physics/player_body.hpp"
#include "game/pawns/player/player.hpp"

namespace pawns_test {

void PawnTest::SetUp() {
    EngineTest::SetUp();
    game::AssetManager::ResetStatics();
    auto* assets = Create("Assets")->AddComponent<game::AssetManager>();
    assets->layers.ground = engine::LayerMask(1 << DEFAULT_LAYER);
    assets->layers.solid = engine::LayerMask(1 << DEFAULT_LAYER);
    assets->layers.viewBlockers = engine::LayerMask(1 << DEFAULT_LAYER);
    assets->layers.pawns = engine::LayerMask(1 << PAWN_LAYER);
    assets->layers.explodables = engine::LayerMask((1 << DEFAULT_LAYER) | (1 << PAWN_LAYER));
    profile_ = std::make_shared<game::PawnPhysicsProfile>();
    healthData_.health = 100.0f;
}

void PawnTest::TearDown() {
    engine_.reset();
    game::AssetManager::ResetStatics();
    game::Player::I = nullptr;
    game::GameManager::I = nullptr;
    EngineTest::TearDown();
}

engine::BoxCollider* PawnTest::Box(const std::string& name, engine::Vector3 position, engine::Vector3 size,
                                   engine::Quaternion rotation) {
    engine::SceneObject* object = Create(name);
    object->transform()->SetPositionAndRotation(position, rotation);
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    return box;
}

Humanoid PawnTest::MakeHumanoid(const std::string& name, engine::Vector3 position, bool activate,
                                bool asPlayer) {
    Humanoid h;
    engine::SceneObject* root = Create(name);
    root->SetActive(false);
    root->transform()->SetPosition(position);
    engine::SceneObject* holder = Create("Colliders", root->transform());
    holder->SetLayer(PAWN_LAYER);
    auto* capsule = holder->AddComponent<engine::CapsuleCollider>();
    capsule->SetCenter({0, 1, 0});
    capsule->SetRadius(0.4f);
    capsule->SetHeight(1.8f);
    engine::SceneObject* center = Create("Center", root->transform());
    center->transform()->SetLocalPosition({0, 1, 0});

    h.rigidbody = root->AddComponent<engine::Rigidbody>();
    h.rigidbody->SetUseGravity(false);
    h.rigidbody->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    h.colliders = root->AddComponent<game::PawnColliderGroup>();
    h.colliders->center = center->transform();
    h.colliders->mainColliderHolder = holder;
    h.colliders->mainColliders.emplace_back(capsule);
    const bool playerParts = asPlayer && playerParts_;
    if (playerParts) {
        h.health = root->AddComponent<game::PlayerHealth>();
    } else if (enemyHealth_) {
        h.health = root->AddComponent<game::HumanoidEnemyHealth>();
    } else {
        h.health = root->AddComponent<game::HumanoidHealth>();
    }
    if (playerParts) {
        h.body = root->AddComponent<game::PlayerBody>();
    } else {
        h.body = root->AddComponent<game::HumanoidBody>();
    }
    h.body->rigidbody = h.rigidbody;
    h.body->colliders = h.colliders;
    h.physics = root->AddComponent<game::PawnPhysics>();
    h.physics->physicsProfile = profile_;
    h.rotator = root->AddComponent<game::PawnRotator>();
    if (playerParts) {
        h.detector = root->AddComponent<game::PlayerDetector>();
    } else {
        h.detector = root->AddComponent<game::PawnDetector>();
    }
    h.inventory = root->AddComponent<game::PawnInventory>();
    if (playerParts) h.combat = root->AddComponent<game::PlayerCombatSystem>();
    h.graphics = root->AddComponent<game::HumanoidGraphics>();
    if (asPlayer) {
        h.pawn = root->AddComponent<game::Player>();
    } else {
        h.pawn = root->AddComponent<game::Pawn>();
    }
    if (activate) {
        root->SetActive(true);
        h.health->SetupData(&healthData_);
    }
    return h;
}

engine::SceneObject* PawnTest::Template(const std::string& name) {
    if (!templates_) {
        templates_ = Create("Templates");
        templates_->SetActive(false);
    }
    return Create(name, templates_->transform());
}

engine::SceneObject* PawnTest::MakeSkinTemplate(const std::string& name, bool customGroup) {
    engine::SceneObject* root = Template(name);
    auto* skin = root->AddComponent<game::HumanoidSkin>();
    auto* rig = root->AddComponent<game::PawnRig>();
    skin->rig = rig;
    engine::SceneObject* eyes = Create("Eyes", root->transform());
    eyes->transform()->SetLocalPosition({0, 1.7f, 0});
    rig->eyePointHolder = eyes->transform();

    auto makeGroup = [&](const std::string& groupName) {
        engine::SceneObject* groupObject = Create(groupName, root->transform());
        auto* group = groupObject->AddComponent<game::PawnHitboxGroup>();
        for (auto [boxName, type, height] : {std::tuple{"Body", game::DamageLocationType::Body, 1.2f},
                                             std::tuple{"Head", game::DamageLocationType::Head, 1.7f}}) {
            engine::SceneObject* boxObject = Create(groupName + boxName, groupObject->transform());
            boxObject->SetLayer(PAWN_LAYER);
            boxObject->transform()->SetLocalPosition({0, height, 0});
            auto* collider = boxObject->AddComponent<engine::BoxCollider>();
            collider->SetSize({0.3f, 0.3f, 0.3f});
            auto* hitbox = boxObject->AddComponent<game::PawnBodypartHitbox>();
            hitbox->type = type;
            hitbox->Reset();
            group->defaultHitboxes.emplace_back(hitbox);
        }
        group->Reset();
        return group;
    };
    rig->baseHitboxGroup = makeGroup("Base");
    if (customGroup) {
        rig->customHitboxGroup.enabled = true;
        rig->customHitboxGroup.value = makeGroup("Custom");
    }
    for (auto [boneName, type] :
         {std::pair{"ChestBone", game::BoneType::Chest}, std::pair{"HeadBone", game::BoneType::Head}}) {
        engine::SceneObject* boneObject = Create(boneName, root->transform());
        auto* bone = boneObject->AddComponent<game::PawnBone>();
        bone->type = type;
        bone->Reset();
        rig->allBones.emplace_back(bone);
        if (type == game::BoneType::Head) rig->headBone = bone;
    }
    return root;
}

std::shared_ptr<game::HumanoidSkinData> PawnTest::SkinRecord(engine::SceneObject* skinTemplate) {
    auto record = std::make_shared<game::HumanoidSkinData>();
    SetAsset(record->skinPrefab, skinTemplate);
    return record;
}

}  // namespace pawns_test
