/*
 * Swaps a slot's target for its mapped copy; empty or destroyed references are skipped.
 */
#include "engine/reflect/reference_remapper.hpp"

namespace engine {

void ReferenceRemapper::OnReference(const FieldKey&, ReferenceSlot& slot) {
    if (Object* target = slot.target()) {
        if (Object* copy = map_.Map(target)) slot.Assign(copy);
    }
}

}  // namespace engine
