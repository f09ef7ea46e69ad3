// The parsing of the three remote mission texts.
#include "game/levels/generation/remote_table.hpp"
#include "game/levels/missions/mission.hpp"
#include "game/levels/missions/mission_reward.hpp"
#include "game/levels/missions/mission_tier.hpp"

namespace game {

using nlohmann::json;

// The tier's numeric value is the index into g, so the goals must be listed in tier order. With
// two goals, tier value 1 gives the second, while value 2 fails the size test and gives none
// instead of reading past the end.
std::optional<int> Mission::Goal(MissionDifficultyTier tier) const {
    const auto index = static_cast<std::size_t>(tier);
    if (index >= g.size()) return std::nullopt;
    return g[index];
}

// Each array entry fills one Mission through the lambda. The quoted one-letter keys are the remote
// text's format, so they must change together with that text, whatever the members are called.
std::optional<std::vector<Mission>> Mission::ParseList(std::string_view text) {
    return RemoteTable::ParseArray<Mission>(text, "missions", "the missions",
                                            [](const json& entry, Mission& mission) {
                                                RemoteTable::Read(entry, "k", mission.k);
                                                RemoteTable::Read(entry, "i", mission.i);
                                                RemoteTable::Read(entry, "o", mission.o);
                                                RemoteTable::Read(entry, "g", mission.g);
                                            });
}

// An entry carries no tier number of its own: its place in the array ties it to a tier, the first
// entry to value 0, so reordering the text reassigns payouts and pools.
std::optional<std::vector<MissionTier>> MissionTier::ParseList(std::string_view text) {
    return RemoteTable::ParseArray<MissionTier>(text, "missionTiers", "the mission tiers",
                                                [](const json& entry, MissionTier& tier) {
                                                    RemoteTable::Read(entry, "t", tier.t);
                                                    RemoteTable::Read(entry, "m", tier.m);
                                                });
}

// Here "t" is what the player pays, whereas in a tier entry the same key is what the player earns.
std::optional<std::vector<MissionReward>> MissionReward::ParseList(std::string_view text) {
    return RemoteTable::ParseArray<MissionReward>(text, "missionRewards", "the mission rewards",
                                                  [](const json& entry, MissionReward& reward) {
                                                      RemoteTable::Read(entry, "t", reward.t);
                                                      RemoteTable::Read(entry, "r", reward.r);
                                                  });
}

}  // namespace game
