#include <gtest/gtest.h>

#include "../ui_fixture.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/save/save.hpp"
#include "game/ui/currency/currency_counter.hpp"
#include "game/ui/currency/currency_particles.hpp"
#include "support/must.hpp"

namespace {

using game::Save;
using testing_support::Must;

// The UI root with a coin label and the flying coins, whose template is one image.
class CurrencyParticlesTest : public testing_support::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        SetRemoteValues(nlohmann::json::object());
        MakeRoot();
        engine::SceneObject* counterObject = Create("Counter", root_->transform());
        counter_ = counterObject->AddComponent<game::CurrencyCounter>();
        Must(counter_).type = game::CounterType::Global;
        Must(counter_).currencyParticlesEndPoint = counterObject->transform();
        engine::SceneObject* particlesObject = Create("Particles", root_->transform());
        particlesObject->SetActive(false);
        engine::SceneObject* coin = Create("Coin", particlesObject->transform());
        coin->AddComponent<engine::RectTransform>();
        particles_ = particlesObject->AddComponent<game::CurrencyParticles>();
        Must(particles_).coinTemplate = coin->GetComponent<engine::RectTransform>();
        particlesObject->SetActive(true);
        start_ = Create("Start", root_->transform());
    }

    void Burst(int amount, int maxObjects, bool saveValue = true) {
        Must(particles_)
            .PlayCurrencyAnimation(counter_, amount, start_->transform(), false, 0.0f, maxObjects, 0.0f,
                                   saveValue, 1.0f, 0.0f, false, false);
    }

    int CoinObjects() { return Must(particles_).coinHost()->childCount(); }

    game::CurrencyCounter* counter_ = nullptr;
    game::CurrencyParticles* particles_ = nullptr;
    engine::SceneObject* start_ = nullptr;
};

TEST_F(CurrencyParticlesTest, ABurstAboveItsImageCapCreditsTheWholeAmountWithPooledCoins) {
    ASSERT_EQ(CoinObjects(), game::CurrencyParticles::PRECREATED_COINS);
    Burst(100, 30);
    Frames(240);
    EXPECT_EQ(Save::gameData().money, 100) << "thirty landings and the other seventy at once";
    EXPECT_EQ(Must(particles_).freeCoinCount(), 30u);
    EXPECT_EQ(CoinObjects(), 30) << "one burst flies pooled coins only";

    // Bursts at once share the pool; whatever it grows by in the first round, it then suffices.
    for (int round = 0; round < 2; ++round) {
        Burst(45, 30);
        Burst(35, 30);
        Frames(240);
    }
    EXPECT_EQ(Save::gameData().money, 260);
    int warmedUp = CoinObjects();
    EXPECT_EQ(Must(particles_).freeCoinCount(), static_cast<std::size_t>(warmedUp));
    Burst(45, 30);
    Burst(35, 30);
    Frames(240);
    EXPECT_EQ(Save::gameData().money, 340);
    EXPECT_EQ(CoinObjects(), warmedUp) << "no coin objects after the warm-up";
}

TEST_F(CurrencyParticlesTest, NothingIsCreditedForNoAmountOrNoTarget) {
    struct Case {
        const char* what;
        int amount;
        bool saveValue;
    };
    const Case cases[] = {{"no amount", 0, true}, {"a negative amount", -5, true}, {"no target", 12, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Burst(c.amount, 30, c.saveValue);
        Frames(240);
        EXPECT_EQ(Save::gameData().money, 0);
        EXPECT_EQ(Must(particles_).freeCoinCount(), 30u);
    }
}

TEST_F(CurrencyParticlesTest, TheLabelFollowsTheSavedMoney) {
    Save::gameData().AddMoney(1500);
    EXPECT_EQ(Must(counter_).Amount(), 1500);
    Must(counter_).type = game::CounterType::Custom;
    Must(counter_).SetCustomAmount(7);
    Must(counter_).Refresh();
    EXPECT_EQ(Must(counter_).Amount(), 7);
    EXPECT_TRUE(Must(counter_).visible()) << "shown without an animator controller";
}

}  // namespace
