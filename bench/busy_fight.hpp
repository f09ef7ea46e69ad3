#pragma once
// The busy frame's fight in a shipped level: the game booted as the app boots it, play started
// on the saved level with its patterns streaming and the gameplay screen open, thirty alert
// enemies from the shipped records (half melee soldiers closing in, half gunmen holding
// ground) that cannot die fighting a player that cannot die, and a hundred live bullets flying
// through them. The bullets pierce and deal no damage, so the fight stays as it is.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench_fight.hpp"
#include "engine/assets/asset_store.hpp"
#include "engine/assets/content_catalogue.hpp"
#include "shipped_game.hpp"

namespace game {
class Pawn;
class ProjectileManager;
}  // namespace game

namespace bench_support {

class BusyFight {
  public:
    static constexpr int ENEMIES = 30;
    static constexpr int BULLETS = 100;

    // Brings the game up and the fight in; error() says what did not come up.
    explicit BusyFight(ShippedGame& shipped);

    const std::string& error() const { return error_; }
    game::ProjectileManager& projectiles() const { return *projectiles_; }
    // One more bullet in its lane through the group.
    void Fire();
    int enemiesAlive() const;
    // Where the player's eyes are, and the way to the group.
    engine::Vector3 eye() const { return origin_ + engine::Vector3(0.0f, 1.6f, 0.0f); }
    engine::Vector3 ahead() const { return ahead_; }
    bool playerAlive() const;

  private:
    std::string error_;
    engine::ContentCatalogue catalogue_;
    engine::AssetStore store_{catalogue_};
    std::vector<engine::Ref<game::Pawn>> enemies_;
    std::optional<BenchGun> gun_;
    game::ProjectileManager* projectiles_ = nullptr;
    engine::Vector3 origin_{0.0f}, ahead_{0.0f}, side_{0.0f};
    int next_ = 0;
};

}  // namespace bench_support
