/*
 * Keeps a local pose for each transform and derives the world values from the parent chain on
 * demand. World setters convert their input into the parent's space and hand it to SetLocal, which
 * ignores equal values and otherwise calls MarkChanged. MarkChanged spreads staleness down the
 * tree and tells watchers, while Refresh climbs to the parents and recomputes stale caches.
 * Describe and SetParent write local fields directly, so they call MarkChanged themselves. Tree
 * edits keep parent_ in step with the parent's children_ or, for a root, with the scene's root
 * list.
 */
#include "engine/scene/transform.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine {

void Transform::Describe(Fields& f) {
    Component::Describe(f);
    f("position", localPosition_);
    // Authored rotations need not be unit length.
    Quaternion rotation = localRotation_;
    f("rotation", rotation);
    // The copy lets a rotation written by f pass through SetLocalRotation and be normalised; an
    // untouched one is left exactly as it was.
    if (rotation != localRotation_) SetLocalRotation(rotation);
    f("scale", localScale_);
    // Position and scale may have been written straight into the fields, past SetLocal, so the
    // change is marked here whether or not a value differs.
    MarkChanged();
}

// Stopping early needs both flags. After a world read the transform is changed but no longer
// stale, so a new change must walk the children again, though the watchers are not told a second
// time.
void Transform::MarkChanged() {
    if (stale_ && changed_) return;
    stale_ = true;
    if (!changed_) {
        changed_ = true;
        TellWatchers();
    }
    for (Transform* child : children_) child->MarkChanged();
}

// The walk reads nextWatcher_ after the call, so a watcher must stay linked while its
// TransformChanged runs.
void Transform::TellWatchers() {
    for (TransformWatcher* w = watchers_; w; w = w->nextWatcher_) w->TransformChanged();
}

// A watcher carries a single link, so it can be in the list of one transform at a time. New
// watchers go to the front and are told first.
void Transform::AddWatcher(TransformWatcher& watcher) {
    watcher.nextWatcher_ = watchers_;
    watchers_ = &watcher;
    if (changed_) watcher.TransformChanged();
}

void Transform::RemoveWatcher(TransformWatcher& watcher) {
    // Walking the links rather than the watchers lets the head and a middle entry be unlinked the
    // same way. A watcher that isn't in the list is ignored.
    for (TransformWatcher** link = &watchers_; *link; link = &(*link)->nextWatcher_) {
        if (*link != &watcher) continue;
        *link = watcher.nextWatcher_;
        watcher.nextWatcher_ = nullptr;
        return;
    }
}

void Transform::Refresh() const {
    if (!stale_) return;
    Matrix4x4 local = math::TRS(localPosition_, localRotation_, localScale_);
    if (parent_) {
        // The parent's cache must be current before it is combined below. This also means a fresh
        // transform never sits under a stale parent, which MarkChanged relies on.
        parent_->Refresh();
        world_ = parent_->world_ * local;
        // Normalising at each level keeps rounding errors from building up down a deep hierarchy.
        worldRotation_ = math::Normalize(parent_->worldRotation_ * localRotation_);
        worldScale_ = parent_->worldScale_ * localScale_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    stale_ = false;
}

void Transform::ClearChanged() {
    // Clearing the flag on a stale transform would leave it stale but unchanged, and a parent
    // still marked both ways would stop the next MarkChanged before it got here.
    Refresh();
    changed_ = false;
}

void Transform::SetLocalPosition(const Vector3& p) {
    SetLocal(p, localRotation_, localScale_);
}
void Transform::SetLocalRotation(const Quaternion& q) {
    SetLocal(localPosition_, math::Normalize(q), localScale_);
}
void Transform::SetLocalScale(const Vector3& s) {
    SetLocal(localPosition_, localRotation_, s);
}
Vector3 Transform::localEulerAngles() const {
    return math::EulerAngles(localRotation_);
}
void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    SetLocal(localPosition_, math::Euler(degrees), localScale_);
}

Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    Refresh();
    // The fourth column of the matrix holds the translation.
    return Vector3(world_[3]);
}

void Transform::SetPosition(const Vector3& p) {
    SetLocal(parent_ ? parent_->InverseTransformPoint(p) : p, localRotation_, localScale_);
}

Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    Refresh();
    return worldRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    Quaternion n = math::Normalize(q);
    // World rotation is parent * local, so the parent's inverse goes on the left. With a parent
    // turned 90 degrees about Y and 120 wanted about the same axis, the local turn is 30.
    SetLocal(localPosition_, parent_ ? math::Normalize(glm::inverse(parent_->rotation()) * n) : n,
             localScale_);
}

Vector3 Transform::eulerAngles() const {
    return math::EulerAngles(rotation());
}
void Transform::SetEulerAngles(const Vector3& degrees) {
    SetRotation(math::Euler(degrees));
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetLocal(p, math::Normalize(q), localScale_);
}

void Transform::SetLocal(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    // The comparison is exact, so even a tiny difference counts as a change. Callers pass
    // rotations already normalised, or the stored one.
    if (position == localPosition_ && rotation == localRotation_ && scale == localScale_) return;
    localPosition_ = position;
    localRotation_ = rotation;
    localScale_ = scale;
    MarkChanged();
}

Vector3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    Refresh();
    return worldScale_;
}

Vector3 Transform::forward() const {
    return rotation() * math::Forward;
}
Vector3 Transform::right() const {
    return rotation() * math::Right;
}
Vector3 Transform::up() const {
    return rotation() * math::Up;
}
void Transform::SetForward(const Vector3& direction) {
    SetRotation(math::LookRotation(direction));
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Refresh();
    return world_;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    // Scale, then rotation, then translation, the order TRS gives, without needing the matrix.
    // Unrotated at (10, 0, 0) with scale 2, the point (1, 0, 0) becomes (12, 0, 0).
    if (!parent_) return localRotation_ * (localScale_ * p) + localPosition_;
    Refresh();
    return math::MultiplyPoint(world_, p);
}

// Undoes the levels from the root down to this one: translation, then rotation, then scale.
// Unrotated at (10, 0, 0) with scale 2, a root takes (12, 0, 0) back to (1, 0, 0).
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    Vector3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    // An axis of zero scale has no inverse; its coordinate becomes 0 instead of infinity or NaN.
    auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    return Vector3(safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
                   safeDiv(unrotated.z, localScale_.z));
}

Vector3 Transform::TransformDirection(const Vector3& d) const {
    return rotation() * d;
}
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return glm::inverse(rotation()) * d;
}
Vector3 Transform::TransformVector(const Vector3& v) const {
    // Subtracting the image of the origin cancels the translation and leaves rotation and scale.
    return TransformPoint(v) - TransformPoint(Vector3(0.0f));
}
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return InverseTransformPoint(v) - InverseTransformPoint(Vector3(0.0f));
}

void Transform::Translate(const Vector3& delta, bool worldSpace) {
    SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
    Quaternion q = math::Euler(eulerDegrees);
    if (worldSpace) {
        // A turn about the world axes is applied after the present rotation, so it multiplies on
        // the left; a turn about the transform's own axes, below, multiplies on the right.
        SetRotation(q * rotation());
    } else {
        SetLocal(localPosition_, math::Normalize(localRotation_ * q), localScale_);
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = math::AngleAxis(degrees, axis);
    // The offset from the point is turned, then added back: at (3, 0, 0), turning 180 degrees
    // about Y around (1, 0, 0) gives (-1, 0, 0). The rotation then turns by the same amount, so
    // the same side keeps facing the point.
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 dir = worldPosition - position();
    // Closer than about a millionth of a unit there is no usable direction, so the rotation is
    // kept.
    if (math::SqrMagnitude(dir) < 1e-12f) return;
    SetRotation(math::LookRotation(dir, worldUp));
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error("Transform child out of bounds", this);
        return nullptr;
    }
    return children_[static_cast<std::size_t>(index)];
}

// Takes one name per level and the first sibling that matches, without going back to try a later
// sibling of the same name. An empty path gives null, and "a/" finds the same child as "a".
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->gameObject()->name() == part) {
                next = child;
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current == this ? nullptr : current);
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>* siblings = &children_;
    if (parent_) {
        siblings = &parent_->children_;
    } else {
        SceneObject* object = gameObject();
        Scene* scene = object->scene();
        // The root list is compacted before rootIndex_ is used as a position in it. A root not
        // found at its own index reports 0.
        scene->CompactRoots();
        std::size_t index = object->rootIndex_;
        return index < scene->roots_.size() && scene->roots_[index] == object ? static_cast<int>(index) : 0;
    }
    auto it = std::find(siblings->begin(), siblings->end(), this);
    return static_cast<int>(it - siblings->begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent_) {
        auto& list = parent_->children_;
        list.erase(std::find(list.begin(), list.end(), this));
        // Clamped after the removal, when the list is one shorter. With three children,
        // SetAsLastSibling passes 3, which becomes 2, the end of the remaining two.
        index = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + index, this);
    } else {
        Scene* scene = gameObject()->scene();
        scene->RemoveRoot(gameObject());
        scene->AddRoot(gameObject(), index);
    }
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(parent_ ? static_cast<int>(parent_->children_.size())
                            : static_cast<int>(gameObject()->scene()->rootCount()));
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == ancestor) return true;
    }
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || gameObject()->destroyed_) return;
    if (parent && parent->gameObject()->destroyed_) {
        // Its object (also one whose destruction is under way) is freed at the end of the
        // frame; a child under it would dangle.
        Log::Error("A transform can't become a child of a destroyed object", this);
        return;
    }
    if (parent && parent->IsChildOf(this)) {
        Log::Error("A transform can't become a child of itself or of its descendants", this);
        return;
    }
    // The world pose is read before any link changes, since afterwards these getters would answer
    // for the new parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    SceneObject* object = gameObject();
    if (parent_) {
        auto& list = parent_->children_;
        list.erase(std::find(list.begin(), list.end(), this));
    } else {
        object->scene()->RemoveRoot(object);
    }
    parent_ = parent;
    MarkChanged();
    if (parent) {
        Scene* target = parent->gameObject()->scene();
        // Moving under a parent in another scene has the target scene adopt the object before it
        // joins the parent's children.
        if (target != object->scene()) target->Adopt(object);
        parent->children_.push_back(this);
    } else {
        object->scene()->AddRoot(object);
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 parentScale = parent ? parent->lossyScale() : Vector3(1.0f);
        // Under a parent scale of zero the world scale can't be matched, so it is kept as the
        // local scale. A world scale of 6 under a parent of 2 gives 3.
        auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : v; };
        localScale_ = Vector3(safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                              safeDiv(worldScale.z, parentScale.z));
        MarkChanged();
    }
    object->UpdateActiveInHierarchy();
}

void Transform::DetachChildren() {
    // SetParent removes each child from children_, so the loop runs over a copy.
    std::vector<Transform*> copy = children_;
    for (Transform* child : copy) child->SetParent(nullptr, true);
}

}  // namespace engine
