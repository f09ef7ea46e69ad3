/*
 * Runs the content checks in one pass and gathers what they find in a single problem list, which
 * goes to stderr while the closing summary goes to stdout. The catalogue is built first because
 * the later checks look things up in it, and the asset check comes next because its result holds
 * the list that the others add to. A problem found early doesn't stop the later checks, so one run
 * reports them together.
 */
#include "content_validation.hpp"

#include <cstdio>

#include <string>

#include "engine/assets/content_check.hpp"
#include "engine/sdk/remote_config.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"
#include "game/levels/generation/level_content_check.hpp"
#include "game/levels/rewards/item_tuning_check.hpp"
#include "game/ui/loading/loading_scene.hpp"

namespace {
// The scenes the game can't start without.
void CheckStartScenes(engine::ContentCatalogue& catalogue, engine::ContentProblems& problems) {
    for (const char* scene : {game::LoadingScene::BOOT_SCENE, game::LoadingScene::GAME_SCENE}) {
        auto location = catalogue.Locate(scene);
        // An asset of that name but of another kind counts as missing too.
        if (!location || location->kind != "Scene")
            problems.Add(catalogue.directory().string(), "",
                         std::string("there is no scene \"") + scene + "\", which the game starts with");
    }
}
}  // namespace

int ValidateContent(const std::string& remoteConfig) {
    engine::ContentCatalogue catalogue(engine::ContentDirectory());
    engine::ContentCheck check = engine::CheckContent(catalogue);
    CheckStartScenes(catalogue, check.problems);
    game::CheckPatternTemplates(catalogue, check.problems);
    // The tuning a run with the same --remote-config would play.
    const std::string tuningFile = remoteConfig.empty() ? std::string(game::SHIPPED_TUNING_FILE)
                                                        : remoteConfig + " over " + game::SHIPPED_TUNING_FILE;
    engine::RemoteConfig tuning;
    std::string error;
    // A tuning that can't be loaded becomes one more problem, and the level and item checks are
    // skipped for want of values to judge.
    if (game::LoadTuning(catalogue.directory(), remoteConfig, tuning, &error)) {
        game::CheckLevelTuning(catalogue, tuning, tuningFile, check.problems);
        game::CheckItemTuning(catalogue, tuning, tuningFile, check.problems);
    } else {
        check.problems.Add(tuningFile, "", error);
    }
    for (const engine::ContentProblem& problem : check.problems.all()) {
        std::fprintf(stderr, "%s\n", problem.Text().c_str());
    }
    std::printf("content %s: %zu assets checked, %zu problems\n", catalogue.directory().string().c_str(),
                check.assets, check.problems.size());
    return check.problems.empty() ? 0 : 1;
}
