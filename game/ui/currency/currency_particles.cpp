/*
 * Plays a burst of flying coins and books the money as they land. PlayCurrencyAnimation packs its
 * arguments into a Burst, whose sequence starts one further sequence per coin; each takes a pooled
 * object, scatters it, flies it to the counter and credits 1. The copies of a Burst share one
 * in-flight counter, by which the burst waits for its last coin before it credits the part no coin
 * carried. The pool is filled at Awake, and landed coins go back to it.
 */
#include "game/ui/currency/currency_particles.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/content/component_types.hpp"
#include "engine/core/random.hpp"
#include "engine/core/static_resets.hpp"
#include "engine/core/time.hpp"
#include "engine/haptics/haptics.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/save/save.hpp"
#include "game/core/utilities/curves.hpp"
#include "game/core/utilities/ui_ext.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "game/presentation/audio/sound_manager.hpp"
#include "game/presentation/camera/camera_system.hpp"
#include "game/ui/currency/currency_counter.hpp"
#include "game/ui/screens/game_ui.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool CURRENCY_PARTICLES_REGISTERED =
    engine::ComponentTypes::Register<CurrencyParticles>("CurrencyParticles");
// The sound time is static and outlives the component. Left over from a longer run, it would keep
// the sound silent until the clock passed it again.
[[maybe_unused]] const bool CURRENCY_PARTICLES_RESET_REGISTERED =
    engine::StaticResets::Add("CurrencyParticles", [] { CurrencyParticles::NEXT_COUNT_SOUND_TIME = 0.0f; });

constexpr float BURST_MIN_SECONDS = 0.1f;
constexpr float BURST_MAX_SECONDS = 0.2f;
constexpr float WORLD_BASE_DEPTH = -80.0f;
constexpr float WORLD_DEPTH_STEP = 5.0f;
constexpr float FLIGHT_MIN_SPEED = 1.5f;
constexpr float FLIGHT_MAX_SPEED = 2.25f;
constexpr float FLIGHT_SECONDS_PER_UNIT = 0.0008f;
constexpr float ARC_UNITS = 800.0f;

float Side() {
    return engine::Random::Range(0, 2) == 0 ? 1.0f : -1.0f;
}
}  // namespace

void CurrencyParticles::Describe(engine::Fields& f) {
    f("root", root);
    f("currencyExplosionAnimationCurve", currencyExplosionAnimationCurve);
    f("currencyScaleCurve", currencyScaleCurve);
    f("currencyFlyAnimationCurve", currencyFlyAnimationCurve);
    f("coinTemplate", coinTemplate);
}

void CurrencyParticles::Awake() {
    Setup();
}

void CurrencyParticles::Setup() {
    if (coinTemplate) coinTemplate->gameObject()->SetActive(false);
    PrecreateCoinObjects(PRECREATED_COINS);
}

// Built on first use and kept in coinHost_ as the parent of the coins created later.
engine::Transform* CurrencyParticles::coinHost() {
    if (!coinHost_) {
        engine::SceneObject* host = gameObject()->scene()->CreateObject(COIN_HOST_NAME);
        host->transform()->SetParent(transform(), false);
        coinHost_ = host->transform();
    }
    return coinHost_.get();
}

void CurrencyParticles::PrecreateCoinObjects(int count) {
    for (int i = 0; i < count; ++i) AddNewCoinToPool();
}

void CurrencyParticles::AddNewCoinToPool() {
    if (engine::RectTransform* coin = GetNewCoinObject()) freeCoinObjects_.emplace_back(coin);
}

// Gives null without a template, when the copy fails or when it has no RectTransform. The pool
// then gains nothing, and a flight goes on without an object.
engine::RectTransform* CurrencyParticles::GetNewCoinObject() {
    engine::RectTransform* source = coinTemplate.get();
    if (!source) return nullptr;
    engine::SceneObject* coin = engine::Instantiate(source->gameObject(), coinHost());
    if (!coin) return nullptr;
    coin->SetActive(false);
    return coin->GetComponent<engine::RectTransform>();
}

// Entries whose object has been destroyed are dropped on the way. An empty pool makes a new coin,
// so PRECREATED_COINS does not limit how many fly at once.
engine::RectTransform* CurrencyParticles::TakeCoinObject() {
    while (!freeCoinObjects_.empty()) {
        engine::Ref<engine::RectTransform> coin = freeCoinObjects_.back();
        freeCoinObjects_.pop_back();
        if (coin) return coin.get();
    }
    return GetNewCoinObject();
}

void CurrencyParticles::ReleaseCoinObject(engine::RectTransform* coin) {
    if (coin) freeCoinObjects_.emplace_back(coin);
}

void CurrencyParticles::PlayCurrencyAnimation(CurrencyCounter* currencyCounter, int amount,
                                              engine::Transform* startPoint, bool worldSpace, float delay,
                                              int maxObjects, float, bool saveValue, float maxScaleMultiplier,
                                              float worldExplodeRange, bool appearWithScale,
                                              bool inGameplay) {
    if (root) root->SetActive(true);
    Burst burst;
    burst.counter = currencyCounter;
    burst.startPoint = startPoint;
    burst.worldSpace = worldSpace;
    burst.saveValue = saveValue;
    burst.inGameplay = inGameplay;
    burst.maxScaleMultiplier = maxScaleMultiplier;
    burst.worldExplodeRange = worldExplodeRange;
    burst.appearWithScale = appearWithScale;
    // Shared because each coin's sequence gets its own copy of the Burst; with a plain integer the
    // coins would count down their copies and the burst would never see 0.
    burst.inFlight = std::make_shared<IntRef>();
    engine::Component* host = GameUI::I ? static_cast<engine::Component*>(GameUI::I) : this;
    host->StartSequence(BurstSequence(std::move(burst), amount, delay, maxObjects), this);
}

// saveValue takes precedence over inGameplay. With neither set, or in gameplay without a level
// manager, the coins fly but no money is booked.
void CurrencyParticles::Credit(const Burst& burst, int amount) {
    if (burst.saveValue) {
        Save::gameData().AddMoney(amount);
    } else if (burst.inGameplay && LevelManager::I) {
        LevelManager::I->AddCollectedMoney(amount);
    }
}

engine::Sequence CurrencyParticles::BurstSequence(Burst burst, int amount, float delay, int maxObjects) {
    if (delay > 0.0f) co_yield engine::WaitForSeconds(delay);
    // Amount 25 with maxObjects 10 flies ten coins worth 1 each and leaves a rest of 15. The inner
    // max keeps the upper bound of clamp from falling below 0, and a negative amount flies no
    // coins and credits nothing.
    int count = std::clamp(amount, 0, std::max(maxObjects, 0));
    int rest = amount - count;
    // Set before the coins start, so that their decrements come off the full count.
    burst.inFlight->value = count;
    engine::Component* host = GameUI::I ? static_cast<engine::Component*>(GameUI::I) : this;
    for (int d = 0; d < count; ++d) host->StartSequence(CoinFlyAnimation(burst, d), this);
    while (burst.inFlight->value > 0) co_yield nullptr;
    if (rest > 0) Credit(burst, rest);
}

engine::Sequence CurrencyParticles::CoinFlyAnimation(Burst burst, int index) {
    co_yield engine::WaitForSecondsRealtime(COIN_START_DELAY);
    // Coin 0 starts right after the common delay, coin 3 three staggers later.
    co_yield engine::WaitForSecondsRealtime(static_cast<float>(index) * COIN_STAGGER);
    engine::Ref<engine::RectTransform> coin = TakeCoinObject();
    if (coin) {
        if (burst.startPoint) coin->transform()->SetPosition(burst.startPoint->position());
        if (GameUI::I && GameUI::I->Canvas())
            coin->transform()->SetRotation(GameUI::I->Canvas()->transform()->rotation());
        coin->gameObject()->SetActive(true);
        co_yield FlyTransition(burst, coin, index);
        // The object may have been destroyed during the flight, so the reference is tested again
        // before it goes back to the pool.
        if (coin) {
            coin->gameObject()->SetActive(false);
            ReleaseCoinObject(coin.get());
        }
    }
    // Stands outside the coin check: if there was no object, or it was lost in flight, the count
    // must still fall, or the burst would wait forever and never credit the rest.
    burst.inFlight->value -= 1;
    // The limit is shared by all instances, so coins landing close together make one sound; the
    // haptic and the credit still come for each coin.
    if (engine::Time::time() > NEXT_COUNT_SOUND_TIME) {
        if (SoundManager::I) SoundManager::I->ChestCoinFly();
        NEXT_COUNT_SOUND_TIME = engine::Time::time() + COUNT_SOUND_COOLDOWN;
    }
    engine::Engine::Current().GetSystem<engine::Haptics>().Play(engine::HapticType::LightImpact);
    Credit(burst, 1);
}

// Runs two phases, a short scatter around the start and then a curved flight to the counter.
// coinTransform is a raw pointer that is good only while the coin lives, so coin is tested after
// each yield before the pointer is used.
engine::Sequence CurrencyParticles::FlyTransition(Burst burst, engine::Ref<engine::RectTransform> coin,
                                                  int index) {
    engine::Transform* coinTransform = coin->transform();
    engine::Vector3 target{0.0f};
    engine::RectTransform* canvasRect = GameUI::I ? GameUI::I->CanvasRectTransform() : nullptr;
    if (burst.worldSpace) {
        engine::Camera* camera = CameraSystem::I ? CameraSystem::I->camera.get() : nullptr;
        // Replaces the world position set by the caller with the matching point on the canvas.
        // Without a camera, canvas or start point the coin stays where it is.
        if (camera && canvasRect && burst.startPoint)
            coin->SetAnchoredPosition(
                UIExt::WorldToCanvas(burst.startPoint->position(), *camera, *canvasRect, coin.get(), false));
        engine::Vector3 local = coinTransform->localPosition();
        // Gives each coin of a burst its own depth: index 0 lies at -80, index 3 at -95.
        local.z = WORLD_BASE_DEPTH - WORLD_DEPTH_STEP * static_cast<float>(index);
        coinTransform->SetLocalPosition(local);
        float range = burst.worldExplodeRange;
        target = engine::Vector3(local.x + engine::Random::Range(-range, range),
                                 local.y + engine::Random::Range(-range, range), local.z);
    } else {
        target = coinTransform->localPosition() +
                 engine::Vector3(static_cast<float>(engine::Random::Range(-100, 100)),
                                 static_cast<float>(engine::Random::Range(-100, 100)),
                                 static_cast<float>(engine::Random::Range(-500, 0)));
    }

    engine::Vector3 from = coinTransform->localPosition();
    float duration = engine::Random::Range(BURST_MIN_SECONDS, BURST_MAX_SECONDS);
    // The size an appearing coin grows to under the ease-in; it is the value the other branch
    // reaches at the end of currencyScaleCurve.
    engine::Vector3 endScale =
        engine::Vector3(1.0f) * burst.maxScaleMultiplier * currencyScaleCurve.Evaluate(1.0f);
    float t = 0.0f;
    do {
        // A long frame can carry t past 1. The loop then ends after this step, and Clamp01 keeps
        // the coin from going beyond the target.
        t += engine::Time::deltaTime() / duration;
        if (!coin) co_return;
        coinTransform->SetLocalPosition(
            from + (target - from) * engine::math::Clamp01(currencyExplosionAnimationCurve.Evaluate(t)));
        coinTransform->SetLocalScale(burst.appearWithScale
                                         ? endScale * engine::math::Clamp01(Curves::easeIn.Evaluate(t))
                                         : engine::Vector3(1.0f) * burst.maxScaleMultiplier *
                                               currencyScaleCurve.Evaluate(t));
        co_yield nullptr;
    } while (t < 1.0f);

    if (!coin) co_return;
    from = coinTransform->localPosition();
    // With no counter, end point or canvas the target stays the coin's own place, so the distance
    // is 0 and the flight ends in one step.
    engine::Vector3 to = from;
    engine::Transform* endPoint = burst.counter ? burst.counter->CurrencyParticlesEndPoint() : nullptr;
    if (endPoint && GameUI::I && GameUI::I->Canvas())
        to = GameUI::I->Canvas()->transform()->InverseTransformPoint(endPoint->position());
    // 900 units take 900 / 1.5 * 0.0008 = 0.48 seconds at the lowest speed and 0.32 at the
    // highest.
    float flight = engine::math::Distance(from, to) /
                   engine::Random::Range(FLIGHT_MIN_SPEED, FLIGHT_MAX_SPEED) * FLIGHT_SECONDS_PER_UNIT;
    float sideways = Side();
    float vertical = Side();
    float offsetX = engine::Random::Range(0.1f, 0.25f) * ARC_UNITS;
    float offsetY = engine::Random::Range(0.05f, 0.1f) * ARC_UNITS;
    t = 0.0f;
    do {
        // A flight of no length lands at once.
        t = flight > 0.0f ? t + engine::Time::deltaTime() / flight : 1.0f;
        if (!coin) co_return;
        float c = engine::math::Clamp01(currencyFlyAnimationCurve.Evaluate(t));
        // The arc is 0 at t = 0 and 1 at t = 0.5, so the coin strays furthest from the straight
        // line halfway. The vertical part also scales with the flight time: an offsetY of 60 over
        // 0.48 seconds peaks at 28.8 units.
        float arc = std::sin(std::numbers::pi_v<float> * t);
        coinTransform->SetLocalPosition(
            from + (to - from) * c +
            engine::Vector3(sideways * offsetX, vertical * offsetY * flight, 0.0f) * arc);
        co_yield nullptr;
    } while (t < 1.0f);
}

}  // namespace game
