#pragma once
// Loading by address, asynchronously, on the frame loop: a load asked for in one frame is
// done at the start of a later frame (before Update), where its callbacks run. Loads due
// in the same frame run in priority order, highest first, then in the order asked. A
// missing address or a failed load is done with a null result and a logged error that
// names the address; bad content never stops the game.
//
//   auto& assets = engine::Engine::Current().GetSystem<engine::AssetLoader>();
//   engine::AssetHandle h = assets.Load("PistolPattern");
//   h.Completed([](const engine::AssetHandle& done) {
//   engine::Instantiate(done.Result<engine::SceneObject>()); });
//
// A scene load either replaces every loaded scene (the persistent scene stays) or adds one.
// Activation moves the scene's objects into a new engine scene, after the replaced scenes'
// objects are gone, and only then runs their creation callbacks.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_handle.hpp"
#include "engine/assets/asset_store.hpp"
#include "engine/assets/content_catalogue.hpp"
#include "engine/runtime/system.hpp"

namespace engine {

class AssetLoader final : public System {
  public:
    SystemRank rank() const override { return SystemRank::AssetLoader; }
    AssetLoader();
    explicit AssetLoader(std::filesystem::path contentDirectory);

    ContentCatalogue& catalogue() { return catalogue_; }

    // Lists the content (logging the catalogue's problems, such as two files of one address)
    // and calls `done` on a later frame, with the loads. Loading needs no initialisation
    // first; this is for callers that wait until the content is known.
    void Initialize(std::function<void()> done);

    AssetHandle Load(std::string_view address, int priority = 0);
    AssetHandle Load(std::shared_ptr<const AssetLocation> location, int priority = 0);
    SceneHandle LoadScene(std::string_view address, LoadSceneMode mode = LoadSceneMode::Single,
                          bool activateOnLoad = true, int priority = 0);

    void EarlyUpdate() override;

  private:
    struct Request {
        std::shared_ptr<detail::AssetOperation> asset;
        std::shared_ptr<detail::SceneOperation> scene;
        std::shared_ptr<const AssetLocation> location;
        int priority;
        long frame;
        std::uint64_t order;
    };
    struct Activation {
        std::shared_ptr<detail::SceneOperation> scene;
        long frame;
    };

    std::shared_ptr<Object> LoadNow(const std::string& address, const AssetLocation* location);
    void Finish(const std::shared_ptr<detail::AssetOperation>& op);
    void FinishLoad(const std::shared_ptr<detail::SceneOperation>& op);
    void Activate(const std::shared_ptr<detail::SceneOperation>& op);

    ContentCatalogue catalogue_;
    AssetStore store_;
    std::vector<Request> requests_;
    std::vector<std::pair<long, std::function<void()>>> initializations_;  // frame asked, callback
    std::vector<std::weak_ptr<detail::SceneOperation>> waitingForActivation_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace engine
