/*
 * Builds the smallest scene in which a cutscene can run, without loading shipped assets. SetUp
 * prepares services and events before the cameras, and the game manager last; tests then add
 * players and animators as they need them. Objects whose components refer to each other are
 * assembled while inactive and switched on once wired, so start-up code finds its references in
 * place. Triggers sent to an animator can be read back as the state it has entered.
 */
#pragma once
// A game scene for the cutscenes: the game manager, the camera director with its first-person
// and orbiting cutscene cameras, and animators whose triggers show as their current state.
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/core/services/event_manager.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/pawns/controls/player_controls.hpp"
#include "game/pawns/graphics/humanoid_graphics.hpp"
#include "game/pawns/graphics/humanoid_skin.hpp"
#include "game/pawns/graphics/pawn_animator.hpp"
#include "game/pawns/graphics/pawn_rig.hpp"
#include "game/pawns/physics/player_body.hpp"
#include "game/pawns/player/player.hpp"
#include "game/presentation/camera/camera_system.hpp"
#include "game/presentation/camera/orbiting_camera.hpp"
#include "game/presentation/camera/static_camera.hpp"
#include "support/game/services_fixture.hpp"
#include "support/trigger_controller.hpp"

namespace testing_support {

class CutsceneTest : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // An empty object stands for remote settings that override nothing.
        SetRemoteValues(nlohmann::json::object());
        game::EventManager::Initialize();
        engine::SceneObject* real = Create("Main Camera");
        engine::SceneObject* rig = Create("CameraSystem");
        rig->SetActive(false);
        director_ = rig->AddComponent<game::CameraSystem>();
        director_->camera = real->AddComponent<engine::Camera>();
        director_->cameras.firstPerson = Create("FirstPerson")->AddComponent<game::StaticCamera>();
        director_->cameras.cutsceneCamera = Create("CutsceneCamera")->AddComponent<game::OrbitingCamera>();
        // Switched on only now that the director has its camera and both cutscene views.
        rig->SetActive(true);
        manager_ = Create("GameManager")->AddComponent<game::GameManager>();
    }

    // An animator on a new object whose triggers lead to states of their names.
    engine::Animator* TriggerAnimator(const std::string& name, const std::vector<std::string>& triggers,
                                      engine::Transform* parent = nullptr) {
        auto* animator = Create(name, parent)->AddComponent<engine::Animator>();
        // The trigger names double as state names, so a test can ask which trigger arrived last by
        // looking at the state.
        animator->SetController(TriggerController(triggers));
        return animator;
    }

    // A player at the point with controls, a body of a rigid body and a skin whose rig's
    // animator shows the triggers the level's ends set.
    game::Player* MakePlayer(engine::Vector3 position) {
        // The root stays inactive until the body, graphics, skin and rig are linked; activating it
        // earlier would start the player with these still unset.
        engine::SceneObject* root = Create("Player");
        root->SetActive(false);
        root->transform()->SetPosition(position);
        auto* rigidbody = root->AddComponent<engine::Rigidbody>();
        // There is no floor in this scene, so with gravity on the player would fall away from the
        // given position.
        rigidbody->SetUseGravity(false);
        root->AddComponent<game::PlayerBody>()->rigidbody = rigidbody;
        root->AddComponent<game::PlayerControls>();
        auto* graphics = root->AddComponent<game::HumanoidGraphics>();
        auto* player = root->AddComponent<game::Player>();
        engine::SceneObject* model = Create("Model", root->transform());
        auto* skin = model->AddComponent<game::HumanoidSkin>();
        auto* rig = model->AddComponent<game::PawnRig>();
        skin->rig = rig;
        rig->anim = model->AddComponent<engine::Animator>();
        auto controller = TriggerController({"RunToHeli", "EnterHeli", "TurnAround"});
        // This parameter is a Bool, so it is added separately from the triggers.
        controller->parameters.push_back({"MainMenuPose", engine::AnimatorControllerParameterType::Bool});
        rig->anim->SetController(controller);
        rig->pawnAnimator = model->AddComponent<game::PawnAnimator>();
        graphics->skin = skin;
        root->SetActive(true);
        return player;
    }
    // Only for players whose graphics are a HumanoidGraphics with a skin and rig, as MakePlayer
    // builds them; the result of the cast is used without a check.
    static game::PawnRig& RigOf(const game::Player& player) {
        return *dynamic_cast<game::HumanoidGraphics*>(player.graphics.get())->skin->rig;
    }

    game::CameraSystem* director_ = nullptr;
    game::GameManager* manager_ = nullptr;
};

}  // namespace testing_support
