#pragma once
// Flying coins: a burst of coin images leaves a point on the canvas (or above a point in
// the world), each coin arcs into a counter's landing point, and each landing credits one
// coin with a rate-limited sound and a light haptic tap. The coins are pooled: 30 are made
// up front and reused, new ones only when the pool is empty; a burst flies at most
// maxObjects images and credits the rest of the amount in one step after the last landing.
// The bursts run on the UI root, so they finish across screen changes.
#include <memory>
#include <vector>

#include "engine/core/animation_curve.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/sequence/sequence.hpp"

namespace engine {
class RectTransform;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class CurrencyCounter;

class CurrencyParticles final : public engine::Component {
  public:
    static constexpr float COUNT_SOUND_COOLDOWN = 0.1f;
    static constexpr int PRECREATED_COINS = 30;
    static constexpr float COIN_START_DELAY = 0.1f;  // real seconds before every coin
    static constexpr float COIN_STAGGER = 0.02f;     // real seconds between coins
    static constexpr const char* COIN_HOST_NAME = "Coins Host";
    // Game time before which no landing sound plays, shared by every burst.
    static inline float NEXT_COUNT_SOUND_TIME = 0.0f;

    // The coins of one burst still in flight.
    struct IntRef {
        int value = 0;
    };

    // Authored.
    engine::Ref<engine::SceneObject> root;  // switched on whenever a burst starts
    engine::AnimationCurve currencyExplosionAnimationCurve;
    engine::AnimationCurve currencyScaleCurve;
    engine::AnimationCurve currencyFlyAnimationCurve;
    engine::Ref<engine::RectTransform> coinTemplate;  // hidden at set-up

    void Describe(engine::Fields& f) override;
    void Awake() override;

    // Flies the amount into the counter, crediting the saved money with saveValue, else the
    // level's collected money inGameplay, else nothing. posZ is not used.
    void PlayCurrencyAnimation(CurrencyCounter* currencyCounter, int amount, engine::Transform* startPoint,
                               bool worldSpace, float delay, int maxObjects, float posZ, bool saveValue,
                               float maxScaleMultiplier, float worldExplodeRange, bool appearWithScale,
                               bool inGameplay);

    // Hides the template and fills the pool.
    void Setup();
    void PrecreateCoinObjects(int count);
    void AddNewCoinToPool();
    engine::RectTransform* GetNewCoinObject();
    // The last free coin, or a new one (not pooled until released) when none is free.
    engine::RectTransform* TakeCoinObject();
    void ReleaseCoinObject(engine::RectTransform* coin);

    engine::Transform* coinHost();
    std::size_t freeCoinCount() const { return freeCoinObjects_.size(); }

  private:
    struct Burst {
        engine::Ref<CurrencyCounter> counter;
        engine::Ref<engine::Transform> startPoint;
        bool worldSpace = false;
        bool saveValue = false;
        bool inGameplay = false;
        float maxScaleMultiplier = 1.0f;
        float worldExplodeRange = 0.0f;
        bool appearWithScale = false;
        std::shared_ptr<IntRef> inFlight;
    };

    static void Credit(const Burst& burst, int amount);
    engine::Sequence BurstSequence(Burst burst, int amount, float delay, int maxObjects);
    engine::Sequence CoinFlyAnimation(Burst burst, int index);
    engine::Sequence FlyTransition(Burst burst, engine::Ref<engine::RectTransform> coin, int index);

    std::vector<engine::Ref<engine::RectTransform>> freeCoinObjects_;
    engine::Ref<engine::Transform> coinHost_;
};

}  // namespace game
