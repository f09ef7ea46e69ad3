#include "game/ui/hud/ui_damage_indicator.hpp"

#include "engine/content/component_types.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/utilities/curves.hpp"
#include "game/ui/hud/hud_host.hpp"

namespace game {

namespace math = engine::math;

namespace {
[[maybe_unused]] const bool UI_DAMAGE_INDICATOR_REGISTERED =
    engine::ComponentTypes::Register<UIDamageIndicator>("UIDamageIndicator");
}  // namespace

void UIDamageIndicator::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("rect", rect);
    f("image", image);
}

void UIDamageIndicator::Init() {
    gameObject()->SetActive(true);
    HudHost::Host(this)->StartSequence(LifeSequence(), this);
}

engine::Sequence UIDamageIndicator::LifeSequence() {
    engine::Image* shown = image.get();
    engine::Color color = shown ? shown->color : engine::Color::white();
    float startAlpha = color.a;
    transform()->SetLocalScale(engine::Vector3(engine::Random::Range(MIN_SCALE, MAX_SCALE)));
    co_yield engine::WaitForSeconds(engine::Random::Range(MIN_HOLD_SECONDS, MAX_HOLD_SECONDS));
    float t = 0.0f;
    while (t < 1.0f) {
        t += engine::Time::deltaTime();
        color.a = math::Lerp(startAlpha, 0.0f, Curves::smooth.Evaluate(t));
        if ((shown = image.get())) shown->color = color;
        co_yield nullptr;
    }
    engine::Destroy(gameObject());
}

}  // namespace game
