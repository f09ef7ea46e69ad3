/*
 * Keeps a partner list for each tagged proxy in step with Bullet's hashed pair set, so that one
 * proxy's pairs can be dropped or cleaned without scanning the whole set. Adding a pair writes
 * each proxy into the other's list, and removing it takes both entries out again. A pair with an
 * untagged object can't be recorded on both sides; it sets a flag that nothing here resets, and
 * from then on the bulk operations use the base class's full scan.
 */
#include "engine/physics/internal/pair_cache.hpp"

#include <algorithm>

#include "engine/physics/internal/world.hpp"

namespace engine::physics_internal {

std::vector<btBroadphaseProxy*>* PairCache::PartnersOf(const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    auto* tag = object ? static_cast<ObjectTag*>(object->getUserPointer()) : nullptr;
    return tag ? &tag->partners : nullptr;
}

btBroadphasePair* PairCache::addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) {
    int before = getNumOverlappingPairs();
    btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(proxy0, proxy1);
    // Bullet also returns a pair that was already there, and null when its filter refuses the two;
    // only a grown count means a new pair, which keeps duplicates out of the lists.
    if (getNumOverlappingPairs() > before) {
        std::vector<btBroadphaseProxy*>* first = PartnersOf(proxy0);
        std::vector<btBroadphaseProxy*>* second = PartnersOf(proxy1);
        if (first && second) {
            first->push_back(proxy1);
            second->push_back(proxy0);
        } else {
            untracked_ = true;
        }
    }
    return pair;
}

void* PairCache::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                       btDispatcher* dispatcher) {
    int before = getNumOverlappingPairs();
    void* data = btHashedOverlappingPairCache::removeOverlappingPair(proxy0, proxy1, dispatcher);
    if (getNumOverlappingPairs() < before) {
        Forget(proxy0, proxy1);
        Forget(proxy1, proxy0);
    }
    return data;
}

void PairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    std::vector<btBroadphaseProxy*>* list = PartnersOf(proxy);
    if (untracked_ || !list) {
        btHashedOverlappingPairCache::removeOverlappingPairsContainingProxy(proxy, dispatcher);
        return;
    }
    // The list is moved out first, so that the loop doesn't walk a vector that changes under it.
    // The base class's removal is named outright, as the override would search the emptied list
    // again; only the partner's side is left to forget.
    std::vector<btBroadphaseProxy*> partners = std::move(*list);
    list->clear();
    for (btBroadphaseProxy* partner : partners) {
        btHashedOverlappingPairCache::removeOverlappingPair(proxy, partner, dispatcher);
        Forget(partner, proxy);
    }
}

void PairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    std::vector<btBroadphaseProxy*>* list = PartnersOf(proxy);
    if (untracked_ || !list) {
        btHashedOverlappingPairCache::cleanProxyFromPairs(proxy, dispatcher);
        return;
    }
    for (btBroadphaseProxy* partner : *list) {
        if (btBroadphasePair* pair = findPair(proxy, partner)) cleanOverlappingPair(*pair, dispatcher);
    }
}

void PairCache::Forget(btBroadphaseProxy* proxy, btBroadphaseProxy* partner) {
    std::vector<btBroadphaseProxy*>* list = PartnersOf(proxy);
    if (!list) return;
    auto at = std::find(list->begin(), list->end(), partner);
    // The lists have no order to keep, so the last entry fills the gap.
    if (at != list->end()) {
        *at = list->back();
        list->pop_back();
    }
}

}  // namespace engine::physics_internal
