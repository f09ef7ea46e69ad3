#pragma once
// Bullet's hashed pair cache, which also keeps each proxy's partners (on its object's tag):
// dropping or cleaning one proxy's pairs (a collider leaving, a body's shape changing) then
// visits only its own pairs rather than every pair in the world. Once a pair has an object
// without a tag, every drop and clean goes through all pairs, as Bullet's own does.
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <vector>

namespace engine::physics_internal {

class PairCache final : public btHashedOverlappingPairCache {
  public:
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override;
    void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                btDispatcher* dispatcher) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

  private:
    // The proxy's list of partners; null for an object without a tag.
    static std::vector<btBroadphaseProxy*>* PartnersOf(const btBroadphaseProxy* proxy);
    static void Forget(btBroadphaseProxy* proxy, btBroadphaseProxy* partner);

    bool untracked_ = false;  // some pair has an object without a tag
};

}  // namespace engine::physics_internal
