#pragma once
// Keeps a look in step with whether a rewarded advertisement can play for a placement: the
// look for now at once and, while none can play, a check each frame until one can (the look
// then turns ready) or the look no longer offers the advertisement. Held by the card or
// screen whose button offers it.
#include <functional>
#include <string>

#include "engine/core/object.hpp"
#include "engine/sequence/sequence.hpp"
#include "engine/sequence/sequence_owner.hpp"

namespace engine {
class Component;
}

namespace game {

class RewardedAdWatch {
  public:
    // Shows whether an advertisement can play.
    using Show = std::function<void(bool available)>;
    // Whether the look still offers the advertisement; asked before each frame's check.
    // Without one the checks go on until an advertisement can play.
    using Wanted = std::function<bool()>;

    // Stops the earlier watch and shows the look for now. The checks run on `host` and end
    // with `owner`, the object whose look `show` sets; an inactive host runs none.
    void Start(engine::Component& host, engine::SequenceOwner owner, std::string placement, Show show,
               Wanted wanted = {});
    void Stop();

  private:
    engine::Ref<engine::Component> host_;
    engine::SequenceHandle handle_;
};

}  // namespace game
