/*
 * Keeps a coin label in step with the money it stands for. The type picks the amount, which is
 * formatted and written to the text, while showing and hiding set visible_ and the animator's bool
 * together. Awake subscribes to the currency event, and OnDestroy ends that. The timed hide is a
 * sequence that polls a deadline which Show can move.
 */
#include "game/ui/currency/currency_counter.hpp"

#include "engine/anim/animator.hpp"
#include "engine/content/component_types.hpp"
#include "engine/core/time.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/ui/text.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/event_manager.hpp"
#include "game/core/utilities/math_ext.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "game/pawns/graphics/anim_hash.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool CURRENCY_COUNTER_REGISTERED =
    engine::ComponentTypes::Register<CurrencyCounter>("CurrencyCounter");
}

void CurrencyCounter::Describe(engine::Fields& f) {
    f("type", type);
    f("anim", anim);
    f("text", text);
    f("visibleOnAwake", visibleOnAwake);
    f("animateOnAwake", animateOnAwake);
    f("autoHideAfter", autoHideAfter);
    f("currencyParticlesEndPoint", currencyParticlesEndPoint);
    f("customAmount", customAmount_);
}

void CurrencyCounter::Awake() {
    Refresh();
    if (visibleOnAwake) {
        Show(animateOnAwake);
    } else {
        Hide(animateOnAwake);
    }
    EventManager::refreshCurrencyEvent().Add(this, &CurrencyCounter::Refresh);
    EventManager::refreshCurrencyEvent().Add(this, &CurrencyCounter::Pop);
}

void CurrencyCounter::OnDestroy() {
    EventManager::refreshCurrencyEvent().RemoveOwner(this);
}

void CurrencyCounter::OnEnable() {
    Refresh();
    // Without the animation this writes the animator's bool again from visible_, and it restarts
    // the countdown when autoHideAfter is positive.
    if (visible_) Show(false);
}

int CurrencyCounter::Amount() const {
    switch (type) {
        case CounterType::Local:
            return LevelManager::I ? LevelManager::I->GetLevelMoney() : Save::gameData().levelMoney;
        case CounterType::Global:
            return Save::gameData().money;
        case CounterType::GlobalAndLocal:
            // 500 saved and 20 collected show 520; with no level manager the collected part counts
            // as 0.
            return Save::gameData().money + (LevelManager::I ? LevelManager::I->moneyCollected : 0);
        case CounterType::Custom:
            // SetCustomAmount only stores the number, so the label changes at the next Refresh.
            return customAmount_;
    }
    return 0;
}

void CurrencyCounter::Refresh() {
    if (!text) return;
    text->SetText(MathExt::GetNumberWithSuffix(Amount(), 1, false, -1, false, RoundingType::Default) +
                  COIN_SPRITE);
}

bool CurrencyCounter::HasController() const {
    return anim && anim->controller();
}

void CurrencyCounter::Show(bool animate) {
    if (autoHideAfter > 0.0f) {
        autoHideTime_ = engine::Time::time() + autoHideAfter;
        // A second Show during the countdown only moves the deadline: with autoHideAfter at 3,
        // shows at times 10 and 12 lead to one hide at 15.
        if (!autoHide_.IsRunning()) autoHide_ = StartSequence(AutoHide(), this);
    }
    if (HasController()) {
        // The bool is read before it is set below; the other way round it would already be true
        // and the trigger would never fire.
        if (animate && !anim->GetBool(AnimHash::VISIBLE)) anim->SetTrigger(AnimHash::SHOW);
        anim->SetBool(AnimHash::VISIBLE, true);
    }
    visible_ = true;
}

void CurrencyCounter::Hide(bool animate) {
    if (HasController()) {
        if (animate && anim->GetBool(AnimHash::VISIBLE)) anim->SetTrigger(AnimHash::HIDE);
        anim->SetBool(AnimHash::VISIBLE, false);
    }
    visible_ = false;
}

void CurrencyCounter::Pop() {
    if (HasController()) anim->SetTrigger(AnimHash::POP);
}

engine::Sequence CurrencyCounter::AutoHide() {
    while (engine::Time::time() < autoHideTime_) co_yield nullptr;
    Hide(true);
    autoHide_ = {};
}

}  // namespace game
