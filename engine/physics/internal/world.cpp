/*
 * Keeps a Bullet world in step with the engine's registered bodies and colliders: what is added,
 * removed, moved, and allowed to touch. A collider is either a standalone collision object (static
 * geometry and triggers) or one of the solids merged into its body's shape, and Attach and Detach
 * move it between these states. Changes to a body's solids only mark it dirty; the shape is
 * rebuilt later through Ready or FlushBodies, so replaced shapes are kept alive until then.
 * Filtering runs in three stages, from broadphase pair to object pair to compound child, and reads
 * facts copied into each object's ObjectTag. Those copies must be refreshed before cached pairs
 * are cleaned whenever a layer, flag or ignored pair changes.
 */
#include "engine/physics/internal/world.hpp"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/physics/internal/bullet_math.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine::physics_internal {

namespace {

constexpr int MIN_LEAVES_TO_BALANCE = 256;
// Below this many leaves a subtree is built by Bullet's pairwise merging, which is cubic.
constexpr int BOTTOM_UP_LEAVES = 8;

const ObjectTag* TagOf(const btCollisionObject* object) {
    return object ? static_cast<const ObjectTag*>(object->getUserPointer()) : nullptr;
}

// Clears the filter facts, keeping the pair cache's list of partners.
void ResetTag(ObjectTag& tag, WorldImpl* world, BodyProxy* body, ColliderProxy* collider) {
    // The assignment below resets every field of the tag, so the partner list is moved out first
    // and put back after. Losing it would leave the pair cache without its record of pairs that
    // still exist.
    std::vector<btBroadphaseProxy*> partners = std::move(tag.partners);
    tag = {world, body, collider};
    tag.partners = std::move(partners);
}

// Children of compound shapes are filtered one pair at a time; Bullet asks through a global.
bool ChildShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b) {
    const auto* ca = static_cast<const ColliderProxy*>(a->getUserPointer());
    const auto* cb = static_cast<const ColliderProxy*>(b->getUserPointer());
    // A shape whose user pointer is null, as RetireShape leaves it, has no collider to ask about,
    // so the pair is let through.
    if (!ca || !cb) return true;
    return ca->world->CollidersMayTouch(*ca, *cb);
}

}  // namespace

class WorldImpl::Dispatcher final : public btCollisionDispatcher {
  public:
    using btCollisionDispatcher::btCollisionDispatcher;

    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        const ObjectTag* ta = TagOf(a);
        const ObjectTag* tb = TagOf(b);
        // An object without a tag skips the engine's rules and is judged by Bullet's own check
        // alone.
        if (ta && tb && !ta->world->ObjectsMayTouch(*ta, *tb)) return false;
        return btCollisionDispatcher::needsCollision(a, b);
    }
};

// Static geometry never meets static geometry; everything else is decided per step.
class WorldImpl::PairFilter final : public btOverlapFilterCallback {
  public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const ObjectTag* a = TagOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const ObjectTag* b = TagOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) {
            return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0 &&
                   (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) != 0;
        }
        // Layers, ignored pairs and detection switches are deliberately not tested here. The pair
        // is kept and ObjectsMayTouch judges it later, so changing those settings needs no new
        // search for overlaps. A body's trigger counts as having a body.
        return a->body || b->body;
    }
};

// The Bullet world keeps raw pointers to the dispatcher, broadphase, solver and configuration.
// They are therefore declared before it in the class, which builds them earlier and destroys them
// later.
WorldImpl::WorldImpl()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<Dispatcher>(configuration_.get())),
      pairCache_(std::make_unique<PairCache>()),
      broadphase_(std::make_unique<btDbvtBroadphase>(pairCache_.get())),
      pairFilter_(std::make_unique<PairFilter>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())),
      matrix_(TableLayerMatrix()) {
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(pairFilter_.get());
    world_->setGravity(ToBt(gravity_));
    // Static geometry's bounds are refreshed when it moves, not every step.
    world_->setForceUpdateAllAabbs(false);
    // These hooks are process-wide, not per world. One function can serve several worlds because
    // it reaches the right one through the collider proxy.
    gCompoundChildShapePairCallback = &ChildShapesMayTouch;
    gCompoundCompoundChildShapePairCallback = &ChildShapesMayTouch;
}

// Bodies, colliders and joints are declared after the Bullet world, so their members would be
// freed first while it still pointed at them. Joints are taken out before the bodies they connect.
WorldImpl::~WorldImpl() {
    // Bullet's world still refers to every object it holds when it is destroyed.
    for (auto& joint : joints_) {
        if (joint->constraint) world_->removeConstraint(joint->constraint.get());
    }
    for (auto& collider : colliders_) {
        collider->transform->RemoveWatcher(*collider);
        if (collider->standalone) RemoveStandalone(*collider);
    }
    for (auto& body : bodies_) world_->removeRigidBody(body->body.get());
}

// ----- filtering -----

bool WorldImpl::LayersCollide(int a, int b) const {
    // A layer outside the table collides with everything, and IgnoreLayerCollision leaves such
    // layers alone.
    if (a < 0 || a >= LAYER_COUNT || b < 0 || b >= LAYER_COUNT) return true;
    // The shift binds tighter than the mask, so this reads bit b of row a: for layers 2 and 5, bit
    // 5 of row 2. Row b is not consulted, so the matrix must be symmetric for the answer not to
    // depend on argument order.
    return (matrix_[static_cast<std::size_t>(a)] >> b & 1u) != 0;
}

bool WorldImpl::CollidersMayTouch(const ColliderProxy& a, const ColliderProxy& b) const {
    if (!LayersCollide(a.layer, b.layer)) return false;
    // An ignored pair has both colliders flagged, so the set is searched only when both flags are
    // up.
    return !(a.ignoring && b.ignoring) || !IsIgnored(*a.collider, *b.collider);
}

// Decides for two whole objects, cheapest facts first. Two triggers never meet, nor do two objects
// of one body. A trigger needs a body on at least one side, kinematic or not, while two solids
// need a dynamic one. So a kinematic body sets off a static trigger but passes through a static
// wall.
bool WorldImpl::ObjectsMayTouch(const ObjectTag& a, const ObjectTag& b) const {
    if (a.trigger && b.trigger) return false;
    // The null test matters: two pieces of static geometry both have a null body and are not parts
    // of the same one.
    if (a.body && a.body == b.body) return false;
    if (!a.detects || !b.detects) return false;
    if (a.trigger || b.trigger) {
        if (!a.body && !b.body) return false;
    } else if (!a.dynamic && !b.dynamic) {
        return false;
    }
    // A compound has no single layer or collider to test, so the object pair passes and
    // ChildShapesMayTouch judges each child instead.
    if (!a.single || !b.single) return true;
    if (!LayersCollide(a.layer, b.layer)) return false;
    return !(a.ignoring && b.ignoring) || !IsIgnored(*a.single, *b.single);
}

// A standalone collider owns the tag that Bullet sees. A solid one has no collision object of its
// own, so its change has to be carried into its body's tag.
void WorldImpl::UpdateTags(ColliderProxy& proxy) {
    if (proxy.standalone) {
        ObjectTag& tag = proxy.tag;
        ResetTag(tag, this, proxy.body, &proxy);
        tag.trigger = proxy.trigger;
        tag.detects = !proxy.body || proxy.body->rigidbody->detectCollisions();
        tag.single = proxy.collider;
        tag.layer = proxy.layer;
        tag.ignoring = proxy.ignoring;
    } else if (proxy.body) {
        UpdateBodyTag(*proxy.body);
    }
}

void WorldImpl::UpdateBodyTag(BodyProxy& proxy) {
    ObjectTag& tag = proxy.tag;
    ResetTag(tag, this, &proxy, nullptr);
    tag.dynamic = !proxy.rigidbody->isKinematic();
    tag.detects = proxy.rigidbody->detectCollisions();
    // Without a single collider these fields stay at their defaults, and the null `single` is what
    // makes ObjectsMayTouch leave the decision to the children.
    if (proxy.single) {
        tag.single = proxy.single->collider;
        tag.layer = proxy.single->layer;
        tag.ignoring = proxy.single->ignoring;
    }
}

// Scans the whole set, because it is ordered by the first address of each pair and a collider may
// equally be the second.
bool WorldImpl::InAnyIgnoredPair(const Collider& collider) const {
    return std::any_of(ignored_.begin(), ignored_.end(),
                       [&](const auto& pair) { return pair.first == &collider || pair.second == &collider; });
}

// A standalone object names its collider in its tag. For a body the collider is found through the
// shape's user pointer, taken from the indexed child of a compound or from the shape itself, in
// which case the index is ignored. The result can be null, for instance for a retired shape, so
// callers must check it.
ColliderProxy* WorldImpl::ColliderAt(const btCollisionObject& object, int childIndex) {
    const ObjectTag* tag = TagOf(&object);
    if (!tag) return nullptr;
    if (tag->collider) return tag->collider;
    const btCollisionShape* shape = object.getCollisionShape();
    if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
        shape = compound->getChildShape(childIndex);
    }
    return static_cast<ColliderProxy*>(shape->getUserPointer());
}

void WorldImpl::SetLayerMatrix(const LayerMatrix& matrix) {
    matrix_ = matrix;
    CleanAllPairs();
}

void WorldImpl::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= LAYER_COUNT || b < 0 || b >= LAYER_COUNT) return;
    auto ua = static_cast<std::size_t>(a);
    auto ub = static_cast<std::size_t>(b);
    if (ignore) {
        // Both rows are written to keep the matrix symmetric. Ignoring layers 2 and 5 clears bit 5
        // of row 2 and bit 2 of row 5.
        matrix_[ua] &= ~(1u << b);
        matrix_[ub] &= ~(1u << a);
    } else {
        matrix_[ua] |= 1u << b;
        matrix_[ub] |= 1u << a;
    }
    CleanAllPairs();
}

void WorldImpl::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    // Ordering the two addresses gives a pair one key whichever way round it is passed; IsIgnored
    // builds its key the same way.
    auto key = &a < &b ? std::make_pair(&a, &b) : std::make_pair(&b, &a);
    if (ignore) {
        ignored_.insert(key);
    } else {
        ignored_.erase(key);
    }
    for (const Collider* c : {&a, &b}) {
        ColliderProxy* proxy = c->proxy_;
        // The pair is recorded even for a collider that is not registered; AddCollider picks it up
        // when it sets the flag.
        if (!proxy) continue;
        // Recomputed rather than set to `ignore`, since the collider may still belong to another
        // ignored pair after this one is lifted.
        proxy->ignoring = InAnyIgnoredPair(*c);
        UpdateTags(*proxy);
        if (proxy->standalone) {
            CleanPairs(*proxy->standalone);
        } else if (proxy->body) {
            CleanPairs(*proxy->body->body);
        }
    }
}

bool WorldImpl::IsIgnored(const Collider& a, const Collider& b) const {
    auto key = &a < &b ? std::make_pair(&a, &b) : std::make_pair(&b, &a);
    return ignored_.count(key) != 0;
}

// The set holds plain addresses, so entries of a destroyed collider must go, or a new collider at
// the same address would inherit them. Partners' flags are recomputed only after all its pairs are
// erased; otherwise a pair still waiting to be erased could keep a flag up.
void WorldImpl::ColliderDestroyed(const Collider& collider) {
    std::vector<const Collider*> partners;
    for (auto it = ignored_.begin(); it != ignored_.end();) {
        if (it->first != &collider && it->second != &collider) {
            ++it;
            continue;
        }
        partners.push_back(it->first == &collider ? it->second : it->first);
        it = ignored_.erase(it);
    }
    for (const Collider* partner : partners) {
        if (ColliderProxy* proxy = partner->proxy_) {
            proxy->ignoring = InAnyIgnoredPair(*partner);
            UpdateTags(*proxy);
        }
    }
}

void WorldImpl::CleanPairs(btCollisionObject& object) {
    if (!object.getBroadphaseHandle()) return;
    pairCache_->cleanProxyFromPairs(object.getBroadphaseHandle(), dispatcher_.get());
    // Contacts come back at the next step; bodies asleep on it must look again.
    WakeAround(object);
    if (btRigidBody* body = btRigidBody::upcast(&object); body && !body->isStaticOrKinematicObject()) {
        body->activate(true);
    }
}

// Solids without an object of their own are covered by their body.
void WorldImpl::CleanAllPairs() {
    for (auto& body : bodies_) CleanPairs(*body->body);
    for (auto& collider : colliders_) {
        if (collider->standalone) CleanPairs(*collider->standalone);
    }
}

void WorldImpl::BalanceBroadphase() {
    for (int i = 0; i < 2; ++i) {
        btDbvt& tree = broadphase_->m_sets[i];
        int& balanced = balancedLeaves_[i];
        // After a tree shrinks, growth is measured from the smaller size. If it was balanced at
        // 1000 leaves and is seen here at 400, the next rebuild comes at 500 rather than 1250.
        balanced = std::min(balanced, tree.m_leaves);
        // Multiplying out the quarter keeps the test in integers: balanced at 1000 leaves, 1249
        // gives 4996 < 5000 and is skipped, while 1250 gives 5000 and rebuilds. A tree never
        // balanced has 0 here, so it is rebuilt as soon as it reaches the minimum.
        if (tree.m_leaves < MIN_LEAVES_TO_BALANCE || tree.m_leaves * 4 < balanced * 5) continue;
        tree.optimizeTopDown(BOTTOM_UP_LEAVES);
        balanced = tree.m_leaves;
        // Bullet re-inserts a share of the resting tree's leaves each step after objects
        // come to rest in it, to improve it; a tree just built balanced needs none of that.
        if (i == 1) broadphase_->m_fixedleft = 0;
    }
}

// Wakes the dynamic bodies whose bounds meet those of the object. It reads the object's shape and
// transform, so it must be called while the shape is still alive, but the object itself need not
// be in the broadphase.
void WorldImpl::WakeAround(const btCollisionObject& object) {
    struct Waker final : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (btRigidBody* body = btRigidBody::upcast(other); body && !body->isStaticOrKinematicObject()) {
                body->activate(true);
            }
            return true;
        }
    } waker;
    btVector3 min, max;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
    // Widens the box by 0.05 on every side, so that a body resting against the object with a
    // slight gap is reached too.
    btVector3 margin(0.05f, 0.05f, 0.05f);
    broadphase_->aabbTest(min - margin, max + margin, waker);
}

void WorldImpl::SetGravity(const Vector3& gravity) {
    gravity_ = gravity;
    world_->setGravity(ToBt(gravity));
    // Bullet only updates awake bodies.
    for (auto& body : bodies_) ApplyGravitySetting(*body);
}

// The flag keeps Bullet from putting world gravity back when the body is added or the world's
// gravity changes. Bullet stores a body's gravity as a force worked out from its mass at the time
// of the call, so the setting depends on the mass being in place.
void WorldImpl::ApplyGravitySetting(BodyProxy& proxy) {
    btRigidBody& body = *proxy.body;
    if (proxy.rigidbody->useGravity()) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBt(gravity_));
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
}

// ----- colliders -----

BodyProxy* WorldImpl::FindOwner(const Collider& collider, const Rigidbody* excluded) const {
    // Mesh colliders never join a body, even when they sit below one; they always become static
    // geometry or static triggers.
    if (dynamic_cast<const MeshCollider*>(&collider)) return nullptr;
    // The search starts at the collider's own object and climbs, so the nearest registered body
    // wins. A Rigidbody without a proxy is passed over and the climb goes on.
    for (SceneObject* object = collider.gameObject(); object; object = object->parentObject()) {
        Rigidbody* rigidbody = object->GetComponent<Rigidbody>();
        if (rigidbody && rigidbody != excluded && rigidbody->proxy_) return rigidbody->proxy_;
    }
    return nullptr;
}

void WorldImpl::AddCollider(Collider& collider) {
    if (collider.proxy_) return;
    auto owned = std::make_unique<ColliderProxy>();
    ColliderProxy& proxy = *owned;
    proxy.collider = &collider;
    proxy.object = collider.gameObject();
    proxy.transform = collider.transform();
    proxy.world = this;
    proxy.trigger = collider.isTrigger();
    proxy.layer = proxy.object->layer();
    proxy.ignoring = !ignored_.empty() && InAnyIgnoredPair(collider);
    proxy.index = colliders_.size();
    colliders_.push_back(std::move(owned));
    collider.proxy_ = &proxy;
    // The shape has to exist before Attach, which may hand it straight to a standalone collision
    // object. The proxy's address stays valid while the list grows, since the list holds only
    // pointers to proxies.
    BuildShape(proxy);
    Attach(proxy, FindOwner(collider, nullptr));
    proxy.transform->AddWatcher(proxy);
}

void ColliderProxy::TransformChanged() {
    world->QueueChanged(*this);
}

void WorldImpl::QueueChanged(ColliderProxy& proxy) {
    // The stored position doubles as the "already queued" mark, so repeated changes within a step
    // add one entry.
    if (proxy.queued != ColliderProxy::UNQUEUED) return;
    proxy.queued = changedColliders_.size();
    changedColliders_.push_back(&proxy);
}

void WorldImpl::RemoveCollider(Collider& collider) {
    ColliderProxy* proxy = collider.proxy_;
    if (!proxy) return;
    // Read before Detach, which clears both the body and the standalone object.
    bool bodySolid = proxy->body && !proxy->standalone;
    Detach(*proxy);
    // The body's current shape may still refer to this one until it is rebuilt, so it must outlive
    // the proxy.
    if (bodySolid) RetireShape(*proxy);
    collider.proxy_ = nullptr;
    proxy->transform->RemoveWatcher(*proxy);
    // The slot is emptied, not erased, because other proxies remember their positions in this
    // list.
    if (proxy->queued != ColliderProxy::UNQUEUED) changedColliders_[proxy->queued] = nullptr;
    std::size_t firstPair = proxy->firstPair;
    std::size_t index = proxy->index;
    // The last proxy takes the freed place, which also destroys the removed one; what is needed
    // from it was copied above. With five colliders, removing index 1 moves the one at index 4
    // there and corrects its index.
    if (index + 1 != colliders_.size()) {
        colliders_[index] = std::move(colliders_.back());
        colliders_[index]->index = index;
    }
    colliders_.pop_back();
    contacts_.ColliderRemoved(collider, firstPair);
}

std::size_t* WorldImpl::PairListOf(const Collider& collider) {
    return collider.proxy_ ? &collider.proxy_->firstPair : nullptr;
}

// A body's solid keeps its place among the body's solids and only swaps its shape. Otherwise the
// collision object borrows the shape, so it is taken down before the shape is replaced and made
// anew afterwards. The owner is saved first because Detach clears it.
void WorldImpl::ColliderShapeChanged(Collider& collider) {
    ColliderProxy* proxy = collider.proxy_;
    if (!proxy) return;
    BodyProxy* owner = proxy->body;
    if (owner && !proxy->standalone) {
        RetireShape(*proxy);
        BuildShape(*proxy);
        CaptureColliderPose(*proxy);
        MarkDirty(*owner);
        return;
    }
    Detach(*proxy);
    BuildShape(*proxy);
    Attach(*proxy, owner);
}

void WorldImpl::RetireShape(ColliderProxy& proxy) {
    if (!proxy.shape) return;
    // The old shape can still turn up in contacts and filtering until the rebuild. With a null
    // pointer, lookups find no collider instead of reaching a proxy that may be gone.
    proxy.shape->setUserPointer(nullptr);
    retiredShapes_.push_back(std::move(proxy.shape));
}

void WorldImpl::MarkDirty(BodyProxy& proxy) {
    if (proxy.dirty) return;
    proxy.dirty = true;
    dirtyBodies_.push_back(&proxy);
}

void WorldImpl::FlushBodies() {
    if (dirtyBodies_.empty()) return;
    // Rebuilding takes no body off the list, nor adds one.
    for (BodyProxy* body : dirtyBodies_) Ready(*body);
    dirtyBodies_.clear();
    retiredShapes_.clear();
}

// Expects a proxy that is detached and has its shape. The owner is stored first because the pose
// capture and MakeStandalone depend on it. A trigger gets its collision object at once even when
// it has an owner, whereas a solid only joins the owner's list and takes effect at the rebuild.
void WorldImpl::Attach(ColliderProxy& proxy, BodyProxy* owner) {
    proxy.body = owner;
    if (!owner || proxy.trigger) {
        MakeStandalone(proxy);
        if (owner) owner->triggers.push_back(&proxy);
        return;
    }
    owner->solids.push_back(&proxy);
    CaptureColliderPose(proxy);
    MarkDirty(*owner);
}

// Leaves the proxy registered but out of any body and without a collision object. For a solid, the
// body's built shape is unchanged until the rebuild, so a caller about to destroy or replace the
// collider's shape must retire it.
void WorldImpl::Detach(ColliderProxy& proxy) {
    BodyProxy* owner = proxy.body;
    proxy.body = nullptr;
    if (proxy.standalone) {
        // Bodies resting on static geometry must fall; a trigger holds nothing up.
        if (!proxy.trigger) WakeAround(*proxy.standalone);
        RemoveStandalone(proxy);
        proxy.standalone.reset();
        if (owner) std::erase(owner->triggers, &proxy);
        return;
    }
    if (owner) {
        std::erase(owner->solids, &proxy);
        if (owner->single == &proxy) owner->single = nullptr;
        MarkDirty(*owner);
    }
}

void WorldImpl::MakeStandalone(ColliderProxy& proxy) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(proxy.shape.get());
    object->setUserPointer(&proxy.tag);
    // Kinematic marks an object that is moved from outside, as a body's trigger is; static
    // geometry is expected to stay put.
    int flags = proxy.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (proxy.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    CaptureColliderPose(proxy);
    object->setWorldTransform(ToBt(proxy.position, proxy.rotation));
    if (proxy.body) {
        world_->addCollisionObject(object.get(), btBroadphaseProxy::DefaultFilter,
                                   btBroadphaseProxy::AllFilter);
    } else {
        // Static geometry is only in the broadphase, which is all that pairs and queries
        // search: Bullet's world would otherwise visit every static object in each step
        // (bounds, kinematic state, islands) although none of them moves on its own.
        btVector3 min, max;
        object->getCollisionShape()->getAabb(object->getWorldTransform(), min, max);
        object->setBroadphaseHandle(broadphase_->createProxy(
            min, max, object->getCollisionShape()->getShapeType(), object.get(),
            btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter, dispatcher_.get()));
    }
    // A body's trigger moves with it; static geometry sleeps so that sleeping bodies on it
    // are skipped.
    object->forceActivationState(proxy.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    world_->updateSingleAabb(object.get());
    WakeAround(*object);
    proxy.standalone = std::move(object);
    UpdateTags(proxy);
}

void WorldImpl::RemoveStandalone(ColliderProxy& proxy) {
    btCollisionObject& object = *proxy.standalone;
    // An index of zero or more means the object was added to Bullet's world, which then does the
    // whole removal. Static geometry was never added, so its pairs and broadphase proxy are taken
    // down by hand, pairs first while the handle is still valid.
    if (object.getWorldArrayIndex() >= 0) {
        world_->removeCollisionObject(&object);
        return;
    }
    if (btBroadphaseProxy* handle = object.getBroadphaseHandle()) {
        pairCache_->cleanProxyFromPairs(handle, dispatcher_.get());
        broadphase_->destroyProxy(handle, dispatcher_.get());
        object.setBroadphaseHandle(nullptr);
    }
}

// ----- bodies -----

void WorldImpl::AddBody(Rigidbody& rigidbody) {
    if (rigidbody.proxy_) return;
    auto owned = std::make_unique<BodyProxy>();
    BodyProxy& proxy = *owned;
    proxy.rigidbody = &rigidbody;
    // Filled before the body enters the broadphase, because the pair filter reads the tag as soon
    // as overlaps are found.
    UpdateBodyTag(proxy);
    proxy.index = bodies_.size();
    bodies_.push_back(std::move(owned));
    // FindOwner only accepts bodies with a proxy, so this must be set before the takeover of
    // colliders below.
    rigidbody.proxy_ = &proxy;

    Transform* t = rigidbody.transform();
    proxy.seenPosition = proxy.previousPosition = proxy.currentPosition = t->position();
    proxy.seenRotation = proxy.previousRotation = proxy.currentRotation = t->rotation();
    // The body starts with zero mass and an empty shape as placeholders; RebuildBody below
    // replaces them once the colliders are known.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &proxy.empty);
    proxy.body = std::make_unique<btRigidBody>(info);
    proxy.body->setUserPointer(&proxy.tag);
    proxy.body->setWorldTransform(ToBt(proxy.seenPosition, proxy.seenRotation));
    proxy.body->setInterpolationWorldTransform(proxy.body->getWorldTransform());
    world_->addRigidBody(proxy.body.get());

    // Take over the colliders below that now have this body as their nearest.
    for (Collider* collider : rigidbody.gameObject()->GetComponentsInChildren<Collider>(true)) {
        ColliderProxy* c = collider->proxy_;
        // Colliders below a nested registered body still resolve to that one and stay with it. One
        // already attached to this body is left alone.
        if (!c || c->body == &proxy || FindOwner(*collider, nullptr) != &proxy) continue;
        Detach(*c);
        Attach(*c, &proxy);
    }
    RebuildBody(proxy);
    // Restores the velocities that RemoveBody saved, so a body that is disabled and enabled again
    // carries on moving.
    if (!rigidbody.isKinematic()) {
        proxy.body->setLinearVelocity(ToBt(rigidbody.velocity_));
        proxy.body->setAngularVelocity(ToBt(rigidbody.angularVelocity_));
    }
    BuildPendingJoints();
}

void WorldImpl::RemoveBody(Rigidbody& rigidbody) {
    BodyProxy* proxy = rigidbody.proxy_;
    if (!proxy) return;
    rigidbody.velocity_ = ToVec(proxy->body->getLinearVelocity());
    rigidbody.angularVelocity_ = ToVec(proxy->body->getAngularVelocity());
    DropJointsOf(*proxy);
    // Done while the body still has its shape and pose, so that whatever rested on it wakes and
    // can fall.
    WakeAround(*proxy->body);
    world_->removeRigidBody(proxy->body.get());
    rigidbody.proxy_ = nullptr;
    // Must happen before the proxy is destroyed, or FlushBodies would follow a dangling pointer.
    std::erase(dirtyBodies_, proxy);

    // Its colliders go to the next body up, or become static geometry.
    std::vector<ColliderProxy*> owned = proxy->solids;
    owned.insert(owned.end(), proxy->triggers.begin(), proxy->triggers.end());
    proxy->solids.clear();
    proxy->triggers.clear();
    // Detach is not used here: for a solid it would mark this dying body dirty and put it back on
    // the list it was just taken off. The lists were copied and cleared first, so each collider
    // can be attached to its next owner independently.
    for (ColliderProxy* c : owned) {
        if (c->standalone) {
            RemoveStandalone(*c);
            c->standalone.reset();
        }
        c->body = nullptr;
        Attach(*c, FindOwner(*c->collider, &rigidbody));
    }

    std::size_t index = proxy->index;
    if (index + 1 != bodies_.size()) {
        bodies_[index] = std::move(bodies_.back());
        bodies_[index]->index = index;
    }
    bodies_.pop_back();
}

void WorldImpl::BodyKindChanged(BodyProxy& proxy) {
    btRigidBody& body = *proxy.body;
    if (proxy.rigidbody->isKinematic()) {
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    }
    // Bullet derives a kinematic body's velocity from the distance between its interpolation and
    // world transforms. Making them equal keeps an old difference from turning into a sudden
    // speed.
    body.setInterpolationWorldTransform(body.getWorldTransform());
    // Move targets requested under the old kind are dropped.
    proxy.movePosition.reset();
    proxy.moveRotation.reset();
    UpdateBodyTag(proxy);
    BodyMassChanged(proxy);
}

void WorldImpl::BodyFilterChanged(BodyProxy& proxy) {
    // The solids share the body's tag, but each trigger has its own collision object and copy of
    // the detection switch, so each is refreshed and cleaned separately.
    UpdateBodyTag(proxy);
    CleanPairs(*proxy.body);
    for (ColliderProxy* trigger : proxy.triggers) {
        UpdateTags(*trigger);
        CleanPairs(*trigger->standalone);
    }
}

void WorldImpl::TeleportBody(BodyProxy& proxy, const Vector3& position, const Quaternion& rotation) {
    // Rebuilt first if dirty, because the centre of mass used below may change with the shape.
    btRigidBody& body = *Ready(proxy).body;
    // Bullet places a body by its centre of mass, not its object's origin. With position (10, 0,
    // 0), centre (0, 1, 0) and a quarter turn about z, the centre turns to (-1, 0, 0) and Bullet's
    // origin becomes (9, 0, 0).
    body.setWorldTransform(ToBt(position + rotation * proxy.centerOfMass, rotation));
    body.setInterpolationWorldTransform(body.getWorldTransform());
    proxy.syncedPose = body.getWorldTransform();
    // Setting both stepped poses alike makes the body appear at its new place instead of being
    // interpolated across the gap.
    proxy.previousPosition = proxy.currentPosition = position;
    proxy.previousRotation = proxy.currentRotation = rotation;
    if (!body.isStaticOrKinematicObject()) body.activate(true);
    // Refreshes the bounds now, so queries made before the next step find the body where it went.
    world_->updateSingleAabb(&body);
}

void WorldImpl::PlaceBody(BodyProxy& proxy, const Vector3& position, const Quaternion& rotation) {
    TeleportBody(proxy, position, rotation);
    Transform* t = proxy.rigidbody->transform();
    t->SetPositionAndRotation(position, rotation);
    // Read back instead of copied from the arguments, so a small difference introduced by the
    // transform is not later taken for a script moving the object.
    proxy.seenPosition = t->position();
    proxy.seenRotation = t->rotation();
}

}  // namespace engine::physics_internal
