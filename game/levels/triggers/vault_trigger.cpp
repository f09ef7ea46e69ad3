/*
 * Registers the vault volume by name; its behaviour is all inherited.
 */
#include "game/levels/triggers/vault_trigger.hpp"

#include "engine/content/component_types.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool VAULT_TRIGGER_REGISTERED =
    engine::ComponentTypes::Register<VaultTrigger>("VaultTrigger");
}

}  // namespace game
