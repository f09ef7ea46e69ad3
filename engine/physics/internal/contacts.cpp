#include "engine/physics/internal/contacts.hpp"

#include <algorithm>

#include "engine/physics/colliders.hpp"
#include "engine/physics/internal/bullet_math.hpp"
#include "engine/physics/internal/world.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine::physics_internal {

void ContactTracker::Scan(btDispatcher& dispatcher) {
    contacts_.clear();
    points_.clear();
    rawPoints_.clear();
    scanIndex_.clear();
    int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        int count = manifold->getNumContacts();
        if (count == 0) continue;
        for (int j = 0; j < count; ++j) {
            const btManifoldPoint& p = manifold->getContactPoint(j);
            ColliderProxy* first = WorldImpl::ColliderAt(*manifold->getBody0(), p.m_index0);
            ColliderProxy* second = WorldImpl::ColliderAt(*manifold->getBody1(), p.m_index1);
            if (!first || !second) continue;
            Key key = MakeKey(first->collider, second->collider);
            auto [it, inserted] = scanIndex_.try_emplace(key, contacts_.size());
            if (inserted) {
                Contact contact;
                contact.a = first->collider;
                contact.b = second->collider;
                contact.trigger = first->trigger || second->trigger;
                contacts_.push_back(contact);
            }
            Contact& contact = contacts_[it->second];
            Point point{ToVec(p.getPositionWorldOnA()), ToVec(p.getPositionWorldOnB()),
                        ToVec(p.m_normalWorldOnB), static_cast<float>(p.getDistance()),
                        static_cast<float>(p.getAppliedImpulse())};
            if (contact.a != first->collider) {
                std::swap(point.onA, point.onB);
                point.normalOnB = -point.normalOnB;
            }
            if (point.distance <= 0.0f || point.impulse > 0.0f) contact.pressing = true;
            rawPoints_.emplace_back(it->second, point);
        }
    }
    // Group the points by pair, keeping their order within each pair.
    for (const auto& [contact, point] : rawPoints_) contacts_[contact].pointCount += 1;
    std::size_t offset = 0;
    for (Contact& contact : contacts_) {
        contact.firstPoint = offset;
        offset += contact.pointCount;
        contact.pointCount = 0;
    }
    points_.resize(offset);
    for (const auto& [index, point] : rawPoints_) {
        Contact& contact = contacts_[index];
        points_[contact.firstPoint + contact.pointCount++] = point;
    }
}

void ContactTracker::RemovePairs(const std::vector<std::size_t>& ended) {
    if (ended.empty()) return;
    std::vector<Pair> kept;
    kept.reserve(pairs_.size() - ended.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        if (next < ended.size() && ended[next] == i) {
            ++next;
            continue;
        }
        kept.push_back(pairs_[i]);
    }
    pairs_ = std::move(kept);
    index_.clear();
    for (std::size_t i = 0; i < pairs_.size(); ++i) index_[MakeKey(pairs_[i].a, pairs_[i].b)] = i;
}

void ContactTracker::Update(btDispatcher& dispatcher) {
    removedThisStep_.clear();
    Scan(dispatcher);

    std::vector<std::size_t> ended;
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        if (!scanIndex_.count(MakeKey(pairs_[i].a, pairs_[i].b))) ended.push_back(i);
    }
    std::vector<Pair> endedPairs;
    for (std::size_t i : ended) endedPairs.push_back(pairs_[i]);
    RemovePairs(ended);
    for (const Pair& pair : endedPairs) SendExit(pair, false);

    for (std::size_t i = 0; i < contacts_.size(); ++i) {
        const Contact contact = contacts_[i];
        Key key = MakeKey(contact.a, contact.b);
        if (Active(key)) {
            Send(Phase::Stay, contact, false);
        } else if (contact.pressing && !removedThisStep_.count(contact.a) &&
                   !removedThisStep_.count(contact.b)) {
            index_[key] = pairs_.size();
            pairs_.push_back({contact.a, contact.b, contact.trigger});
            Send(Phase::Enter, contact, false);
        }
    }
}

void ContactTracker::ColliderRemoved(const Collider& collider) {
    removedThisStep_.insert(&collider);
    std::vector<std::size_t> ended;
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        if (pairs_[i].a == &collider || pairs_[i].b == &collider) ended.push_back(i);
    }
    if (ended.empty()) return;
    std::vector<Pair> endedPairs;
    for (std::size_t i : ended) endedPairs.push_back(pairs_[i]);
    RemovePairs(ended);
    for (const Pair& pair : endedPairs) SendExit(pair, true);
}

void ContactTracker::FillCollision(Collision& collision, const Contact& contact, bool sideA) const {
    Collider* self = sideA ? contact.a : contact.b;
    Collider* other = sideA ? contact.b : contact.a;
    collision.collider = other;
    collision.rigidbody = other->attachedRigidbody();
    collision.contacts.clear();
    collision.impulse = Vector3(0.0f);
    for (std::size_t i = 0; i < contact.pointCount; ++i) {
        const Point& p = points_[contact.firstPoint + i];
        Vector3 normal = sideA ? p.normalOnB : -p.normalOnB;
        collision.contacts.push_back({sideA ? p.onB : p.onA, normal, p.distance, self, other});
        collision.impulse += normal * p.impulse;
    }
}

bool ContactTracker::SendSide(Phase phase, const Contact& contact, bool sideA, bool leaving) {
    Collider* self = sideA ? contact.a : contact.b;
    Collider* other = sideA ? contact.b : contact.a;
    if (collisions_.size() <= depth_) {
        collisions_.push_back(std::make_unique<Collision>());
        recipients_.push_back(std::make_unique<std::vector<Component*>>());
    }
    Collision& collision = *collisions_[depth_];
    std::vector<Component*>& recipients = *recipients_[depth_];
    recipients.clear();
    // The components of the collider's object, then those of its body's object.
    SceneObject* objects[2] = {self->gameObject(), nullptr};
    if (Rigidbody* body = self->attachedRigidbody(); body && body->gameObject() != objects[0]) {
        objects[1] = body->gameObject();
    }
    for (SceneObject* object : objects) {
        if (!object) continue;
        for (const auto& component : object->components()) recipients.push_back(component.get());
    }
    if (!contact.trigger) FillCollision(collision, contact, sideA);

    Key key = MakeKey(contact.a, contact.b);
    ++depth_;
    bool alive = true;
    for (Component* component : recipients) {
        if (component->isDestroyed()) continue;
        if (leaving ? !component->enabled() : !component->isActiveAndEnabled()) continue;
        switch (phase) {
            case Phase::Enter:
                contact.trigger ? component->OnTriggerEnter(*other) : component->OnCollisionEnter(collision);
                break;
            case Phase::Stay:
                contact.trigger ? component->OnTriggerStay(*other) : component->OnCollisionStay(collision);
                break;
            case Phase::Exit:
                contact.trigger ? component->OnTriggerExit(*other) : component->OnCollisionExit(collision);
                break;
        }
        if (phase != Phase::Exit && !Active(key)) {
            alive = false;
            break;
        }
    }
    --depth_;
    return alive;
}

void ContactTracker::Send(Phase phase, const Contact& contact, bool leaving) {
    Key key = MakeKey(contact.a, contact.b);
    for (bool sideA : {true, false}) {
        if (phase == Phase::Enter) {
            auto it = index_.find(key);
            if (it == index_.end()) return;
            Pair& pair = pairs_[it->second];
            (sideA ? pair.toldA : pair.toldB) = true;
        }
        if (!SendSide(phase, contact, sideA, leaving)) return;
    }
}

void ContactTracker::SendExit(const Pair& pair, bool leaving) {
    Contact contact;
    contact.a = pair.a;
    contact.b = pair.b;
    contact.trigger = pair.trigger;
    if (pair.toldA) SendSide(Phase::Exit, contact, true, leaving);
    if (pair.toldB) SendSide(Phase::Exit, contact, false, leaving);
}

}  // namespace engine::physics_internal
