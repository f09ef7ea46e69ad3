/*
 * Runs the shared weighted pick over plain floats: weights 1, 0, 3 and a draw of 0.5 give index 2.
 */
#include "game/core/utilities/collection_ext.hpp"

namespace game::CollectionExt {

int GetRandomWeightedIndex(std::span<const float> weights) {
    return detail::WeightedIndex(static_cast<int>(weights.size()),
                                 [weights](int i) { return weights[static_cast<std::size_t>(i)]; });
}

}  // namespace game::CollectionExt
