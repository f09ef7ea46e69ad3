#pragma once
// Position, rotation and scale in a parent's space. Every scene object has exactly one,
// as its first component; children are kept in sibling order. The world matrix, rotation
// and scale are cached and worked out again after a change to the transform or a parent.
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/transform_watcher.hpp"

namespace engine {

class Transform final : public Component {
  public:
    Transform() = default;
    Transform(const Transform& other)
        : Component(other),
          localPosition_(other.localPosition_),
          localRotation_(other.localRotation_),
          localScale_(other.localScale_) {}

    // Authored as "position", "rotation" and "scale", all local.
    void Describe(Fields& fields) override;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);
    // The world scale, exact only without skew.
    Vector3 lossyScale() const;

    Vector3 forward() const;
    Vector3 right() const;
    Vector3 up() const;
    void SetForward(const Vector3& direction);

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    // Directions ignore scale; vectors include it.
    Vector3 TransformDirection(const Vector3& d) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, bool worldSpace = false);
    void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3(0, 1, 0));

    Transform* parent() const { return parent_; }
    // Keeping the world pose by default, as re-parenting usually wants.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // A direct child by name, or a "a/b/c" path of names below this transform.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too
    void DetachChildren();

    // Set by any change of the world pose or scale, also through a parent or re-parenting,
    // until ClearChanged; a setter given the values the transform already has is no change.
    // The physics reads back only the transforms that changed.
    bool hasChanged() const { return changed_; }
    void ClearChanged();
    // A watcher added while the flag is set is told at once. It is removed before it or the
    // transform goes.
    void AddWatcher(TransformWatcher& watcher);
    void RemoveWatcher(TransformWatcher& watcher);

  private:
    friend class SceneObject;
    friend class Scene;
    friend class Engine;

    // Marks this transform and its descendants changed, their cached world values stale.
    void MarkChanged();
    // Takes the local values; setting the values it already has changes nothing, so a pose
    // written again each step (the physics' write-back, a rotator holding its yaw) costs no
    // walk over the descendants and nothing for the physics to read back.
    void SetLocal(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    void TellWatchers();
    // Works out the cached world values, parents first, when they are stale.
    void Refresh() const;

    Vector3 localPosition_{0.0f};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    // Stale and changed together on a transform means they are on all its descendants too,
    // so marking stops there; clearing the change refreshes first to keep that true.
    mutable Matrix4x4 world_{1.0f};
    mutable Quaternion worldRotation_{1, 0, 0, 0};
    mutable Vector3 worldScale_{1.0f};
    mutable bool stale_ = true;
    bool changed_ = true;
    TransformWatcher* watchers_ = nullptr;
};

}  // namespace engine
