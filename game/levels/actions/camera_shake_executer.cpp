#include "game/levels/actions/camera_shake_executer.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "game/presentation/audio/sound.hpp"
#include "game/presentation/camera/camera_shaker.hpp"
#include "game/presentation/camera/camera_system.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool CAMERA_SHAKE_EXECUTER_REGISTERED =
    engine::ComponentTypes::Register<CameraShakeExecuter>("CameraShakeExecuter");
}  // namespace

void CameraShakeExecuter::Describe(engine::Fields& f) {
    ActionExecuterBase::Describe(f);
    f("shakeData", shakeData);
    f("sound", sound);
    f("influence", influence);
}

void CameraShakeExecuter::ExecuteAction() {
    if (CameraSystem::I && CameraSystem::I->Shaker())
        CameraSystem::I->Shaker()->Shake(shakeData.get(), influence);
    Sound::PlaySound(sound.get(), gameObject(), true);
}

}  // namespace game
