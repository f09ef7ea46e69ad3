#include "engine/physics/internal/contacts.hpp"

#include <algorithm>

#include "engine/core/guarded_call.hpp"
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

void ContactTracker::Begin(const Contact& contact) {
    std::size_t slot;
    if (freeSlots_.empty()) {
        slot = pairs_.size();
        pairs_.emplace_back();
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    Pair& pair = pairs_[slot];
    pair = Pair{};
    pair.a = contact.a;
    pair.b = contact.b;
    pair.trigger = contact.trigger;
    pair.serial = serial_++;
    pair.previous = last_;
    (last_ == NONE ? first_ : pairs_[last_].next) = slot;
    last_ = slot;
    index_[MakeKey(contact.a, contact.b)] = slot;
    byCollider_[contact.a].push_back(slot);
    byCollider_[contact.b].push_back(slot);
}

ContactTracker::Pair ContactTracker::End(std::size_t slot) {
    Pair pair = pairs_[slot];
    (pair.previous == NONE ? first_ : pairs_[pair.previous].next) = pair.next;
    (pair.next == NONE ? last_ : pairs_[pair.next].previous) = pair.previous;
    index_.erase(MakeKey(pair.a, pair.b));
    Unlist(pair.a, slot);
    Unlist(pair.b, slot);
    freeSlots_.push_back(slot);
    return pair;
}

void ContactTracker::Unlist(const Collider* collider, std::size_t slot) {
    auto it = byCollider_.find(collider);
    if (it == byCollider_.end()) return;
    std::vector<std::size_t>& slots = it->second;
    auto at = std::find(slots.begin(), slots.end(), slot);
    if (at != slots.end()) {
        *at = slots.back();
        slots.pop_back();
    }
    if (slots.empty()) byCollider_.erase(it);
}

void ContactTracker::Update(btDispatcher& dispatcher) {
    removedThisStep_.clear();
    Scan(dispatcher);

    std::vector<std::size_t> ended;
    for (std::size_t slot = first_; slot != NONE; slot = pairs_[slot].next) {
        if (!scanIndex_.count(MakeKey(pairs_[slot].a, pairs_[slot].b))) ended.push_back(slot);
    }
    std::vector<Pair> endedPairs;
    endedPairs.reserve(ended.size());
    for (std::size_t slot : ended) endedPairs.push_back(End(slot));
    for (const Pair& pair : endedPairs) SendExit(pair, false);

    for (std::size_t i = 0; i < contacts_.size(); ++i) {
        const Contact contact = contacts_[i];
        Key key = MakeKey(contact.a, contact.b);
        if (Active(key)) {
            Send(Phase::Stay, contact, false);
        } else if (contact.pressing && !removedThisStep_.count(contact.a) &&
                   !removedThisStep_.count(contact.b)) {
            Begin(contact);
            Send(Phase::Enter, contact, false);
        }
    }
}

void ContactTracker::ColliderRemoved(const Collider& collider) {
    removedThisStep_.insert(&collider);
    auto it = byCollider_.find(&collider);
    if (it == byCollider_.end()) return;
    // Its exits go out in the order its pairs began.
    std::vector<std::size_t> slots = it->second;
    std::sort(slots.begin(), slots.end(),
              [this](std::size_t x, std::size_t y) { return pairs_[x].serial < pairs_[y].serial; });
    std::vector<Pair> endedPairs;
    endedPairs.reserve(slots.size());
    for (std::size_t slot : slots) endedPairs.push_back(End(slot));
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
        for (const auto& component : object->components()) {
            // Stays go only to the components that listen for them.
            if (phase == Phase::Stay &&
                !(contact.trigger ? component->hearsTriggerStay() : component->hearsCollisionStay())) {
                continue;
            }
            recipients.push_back(component.get());
        }
    }
    if (recipients.empty()) return true;
    if (!contact.trigger) FillCollision(collision, contact, sideA);

    Key key = MakeKey(contact.a, contact.b);
    ++depth_;
    bool alive = true;
    for (Component* component : recipients) {
        if (component->isDestroyed()) continue;
        if (leaving ? !component->enabled() : !component->isActiveAndEnabled()) continue;
        // A callback that throws is logged; the others still hear the contact.
        switch (phase) {
            case Phase::Enter:
                if (contact.trigger) {
                    GuardedCall("OnTriggerEnter", component, [&] { component->OnTriggerEnter(*other); });
                } else {
                    GuardedCall("OnCollisionEnter", component,
                                [&] { component->OnCollisionEnter(collision); });
                }
                break;
            case Phase::Stay:
                if (contact.trigger) {
                    GuardedCall("OnTriggerStay", component, [&] { component->OnTriggerStay(*other); });
                } else {
                    GuardedCall("OnCollisionStay", component, [&] { component->OnCollisionStay(collision); });
                }
                break;
            case Phase::Exit:
                if (contact.trigger) {
                    GuardedCall("OnTriggerExit", component, [&] { component->OnTriggerExit(*other); });
                } else {
                    GuardedCall("OnCollisionExit", component, [&] { component->OnCollisionExit(collision); });
                }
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
