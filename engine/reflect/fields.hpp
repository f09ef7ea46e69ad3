#pragma once
// Authored fields. Each component and record declares its authored fields once, in a
// Describe function, and visitors walk that declaration: reading from JSON, writing to
// JSON, and pointing references at their copies when a tree is instantiated.
//
//   void JumpZone::Describe(engine::Fields& f) {
//       Component::Describe(f);  // a derived class describes its base's fields first
//       f("speed", speed);
//       f("jumpCurve", jumpCurve);
//   }
//
// Values: bool, integers and enums (by their integer values), float and double, strings,
// vectors, quaternions (authored as [x, y, z, w] or as Euler degrees [x, y, z]), colours
// ([r, g, b] or [r, g, b, a]), gradients, keyframed curves, std::vector lists,
// std::optional values (absent or null is empty), nested plain records (a member
// Describe(Fields&) or a free Describe(Fields&, T&) found by ADL), Ref<T> references to
// objects and components of the same template or scene (by path), and AssetRef<T> and
// std::shared_ptr<T> references to assets by address (engine/content/asset_ref.hpp).
//
// An integer field (or a list of them) may name the values it holds: f("level", level, {0, 99}).
//
// A Describe must visit the same fields in the same order every time, except that it may
// branch on a field it has already visited (a wired call's argument follows its operation).
#include <algorithm>
#include <any>
#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/animation_curve.hpp"
#include "engine/core/color.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/reflect/type_names.hpp"

namespace engine {

template <class T>
class AssetRef;
template <class T>
class SharedAssetSlot;

// A field by name inside a record, or an element by index inside a list.
struct FieldKey {
    std::string_view name;
    std::size_t index = 0;
    bool isIndex = false;

    FieldKey(std::string_view fieldName) : name(fieldName) {}
    FieldKey(const char* fieldName) : name(fieldName) {}
    explicit FieldKey(std::size_t elementIndex) : index(elementIndex), isIndex(true) {}
};

// A reference field seen from a visitor, whatever the type it holds.
class ReferenceSlot {
  public:
    virtual ~ReferenceSlot() = default;
    // The referenced object or component, null when empty or destroyed.
    virtual Object* target() const = 0;
    // Takes a target that Accept gave (or a copy of one); null empties the field.
    virtual void Assign(Object* target) = 0;
    // The candidate when this field can hold it, else null. Whoever knows the parts of an
    // object offers it and its parts in turn (ObjectPaths::Pick).
    virtual Object* Accept(Object& candidate) const = 0;
    // For messages.
    virtual std::string typeName() const = 0;
};

// An asset reference field seen from a visitor.
class AssetSlot {
  public:
    virtual ~AssetSlot() = default;
    virtual std::string& address() = 0;
    // The kind of asset the field takes ("Record", "Template", ...).
    virtual std::string_view kind() const = 0;
    virtual std::string typeName() const = 0;
    // Takes a loaded asset of that kind; false, and the field stays empty, when it is not
    // of the wanted type.
    virtual bool Assign(const std::shared_ptr<Object>& asset) = 0;
    virtual void Clear() = 0;
    // What the field holds, as its own pointer type, for another field of the same kind to
    // share (a clone's); Share takes what Held gave and ignores anything else.
    virtual std::any Held() const = 0;
    virtual void Share(const std::any& held) = 0;
};

template <class T>
class RefSlot final : public ReferenceSlot {
  public:
    explicit RefSlot(Ref<T>& ref) : ref_(ref) {}
    Object* target() const override { return ref_.object(); }
    void Assign(Object* target) override { ref_ = target ? Ref<T>(dynamic_cast<T*>(target)) : Ref<T>(); }
    Object* Accept(Object& candidate) const override {
        return dynamic_cast<T*>(&candidate) ? &candidate : nullptr;
    }
    std::string typeName() const override { return TypeDisplayName(typeid(T)); }

  private:
    Ref<T>& ref_;
};

class Fields {
  public:
    struct ListShape {
        std::size_t min = 0;
        std::size_t max = std::numeric_limits<std::size_t>::max();
    };

    virtual ~Fields() = default;

    // The values an integer field (or each element of a list of integers) may hold, within
    // its type's; a reader holds a value beyond it to the nearer end.
    struct Range {
        long long min;
        long long max;
    };

    template <class T>
    void operator()(std::string_view name, T& value) {
        Visit(FieldKey(name), value);
    }
    template <class T>
    void operator()(std::string_view name, T& value, Range range) {
        VisitInRange(FieldKey(name), value, range);
    }
    // A reference field with its own way of picking its target (a wired call's target).
    void Reference(std::string_view name, ReferenceSlot& slot) { OnReference(FieldKey(name), slot); }
    // An asset field with its own way of holding the asset (an animator's controller).
    void Asset(std::string_view name, AssetSlot& slot) { OnAsset(FieldKey(name), slot); }
    // A problem that only the Describe can see; reported by the reading visitor.
    void Problem(std::string_view name, const std::string& message) { OnProblem(FieldKey(name), message); }

    template <class T>
    void Visit(const FieldKey& key, T& value);
    template <class T>
    void VisitInRange(const FieldKey& key, T& value, Range range);

  protected:
    // Every slot defaults to walking composites and ignoring values, which is what a
    // visitor that only looks at references wants.
    virtual void OnBool(const FieldKey&, bool&) {}
    virtual void OnInteger(const FieldKey&, long long&, long long /*min*/, long long /*max*/) {}
    virtual void OnNumber(const FieldKey&, double&, bool /*single*/) {}
    virtual void OnString(const FieldKey&, std::string&) {}
    virtual void OnReference(const FieldKey&, ReferenceSlot&) {}
    virtual void OnAsset(const FieldKey&, AssetSlot&) {}
    virtual void OnProblem(const FieldKey&, const std::string&) {}
    // A nested record; false skips it.
    virtual bool EnterRecord(const FieldKey&) { return true; }
    virtual void LeaveRecord() {}
    // A list: a reader sets `size` to the authored length; false skips it.
    virtual bool EnterList(const FieldKey&, std::size_t& /*size*/, ListShape) { return true; }
    virtual void LeaveList() {}
    // An optional value: a reader sets `present` from the authored value; false leaves it empty.
    virtual bool EnterOptional(const FieldKey&, bool& present) { return present; }
};

// Core value types described as nested records.
void Describe(Fields& f, GradientColorKey& key);
void Describe(Fields& f, GradientAlphaKey& key);
void Describe(Fields& f, Gradient& gradient);
void Describe(Fields& f, Keyframe& key);
void Describe(Fields& f, AnimationCurve& curve);

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsAssetRef : std::false_type {};
template <class T>
struct IsAssetRef<AssetRef<T>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsGlmVec : std::false_type {};
template <glm::length_t L, class V, glm::qualifier Q>
struct IsGlmVec<glm::vec<L, V, Q>> : std::true_type {};

template <class T>
concept HasMemberDescribe = requires(T& value, Fields& f) {
    value.Describe(f);
};
template <class T>
concept HasFreeDescribe = requires(T& value, Fields& f) {
    Describe(f, value);
};

// A record's fields, through its member Describe or its free one.
template <class T>
void DescribeFields(Fields& f, T& record) {
    if constexpr (HasMemberDescribe<T>) {
        record.Describe(f);
    } else {
        Describe(f, record);
    }
}

template <class T>
constexpr long long MinOf() {
    return static_cast<long long>(std::numeric_limits<T>::min());
}
template <class T>
constexpr long long MaxOf() {
    if constexpr (sizeof(T) >= sizeof(long long) && std::is_unsigned_v<T>) {
        return std::numeric_limits<long long>::max();
    } else {
        return static_cast<long long>(std::numeric_limits<T>::max());
    }
}
}  // namespace detail

template <class T>
void Fields::Visit(const FieldKey& key, T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        OnBool(key, value);
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        long long v = static_cast<long long>(value);
        OnInteger(key, v, detail::MinOf<U>(), detail::MaxOf<U>());
        value = static_cast<T>(v);
    } else if constexpr (std::is_integral_v<T>) {
        long long v = static_cast<long long>(value);
        OnInteger(key, v, detail::MinOf<T>(), detail::MaxOf<T>());
        value = static_cast<T>(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        double v = static_cast<double>(value);
        OnNumber(key, v, sizeof(T) == sizeof(float));
        value = static_cast<T>(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        OnString(key, value);
    } else if constexpr (detail::IsGlmVec<T>::value) {
        std::size_t n = static_cast<std::size_t>(T::length());
        if (EnterList(key, n, {n, n})) {
            for (glm::length_t i = 0; i < T::length(); ++i)
                Visit(FieldKey(static_cast<std::size_t>(i)), value[i]);
            LeaveList();
        }
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        std::size_t n = 4;
        if (EnterList(key, n, {3, 4})) {
            if (n == 3) {
                Vector3 euler = math::EulerAngles(value);
                for (std::size_t i = 0; i < 3; ++i) Visit(FieldKey(i), euler[static_cast<glm::length_t>(i)]);
                value = math::Euler(euler);
            } else {
                Visit(FieldKey(std::size_t{0}), value.x);
                Visit(FieldKey(std::size_t{1}), value.y);
                Visit(FieldKey(std::size_t{2}), value.z);
                Visit(FieldKey(std::size_t{3}), value.w);
            }
            LeaveList();
        }
    } else if constexpr (std::is_same_v<T, Color>) {
        std::size_t n = 4;
        if (EnterList(key, n, {3, 4})) {
            Visit(FieldKey(std::size_t{0}), value.r);
            Visit(FieldKey(std::size_t{1}), value.g);
            Visit(FieldKey(std::size_t{2}), value.b);
            if (n == 4) Visit(FieldKey(std::size_t{3}), value.a);
            LeaveList();
        }
    } else if constexpr (detail::IsRef<T>::value) {
        RefSlot slot(value);
        OnReference(key, slot);
    } else if constexpr (detail::IsAssetRef<T>::value) {
        SharedAssetSlot<typename T::element_type> slot(value.address_, value.held_);
        OnAsset(key, slot);
    } else if constexpr (detail::IsSharedPtr<T>::value) {
        std::string address;  // a shared field keeps none
        SharedAssetSlot<typename T::element_type> slot(address, value);
        OnAsset(key, slot);
    } else if constexpr (detail::IsVector<T>::value) {
        std::size_t n = value.size();
        if (EnterList(key, n, {})) {
            value.resize(n);
            for (std::size_t i = 0; i < n; ++i) {
                if constexpr (std::is_same_v<typename T::value_type, bool>) {
                    bool element = value[i];
                    Visit(FieldKey(i), element);
                    value[i] = element;
                } else {
                    Visit(FieldKey(i), value[i]);
                }
            }
            LeaveList();
        }
    } else if constexpr (detail::IsOptional<T>::value) {
        bool present = value.has_value();
        if (EnterOptional(key, present)) {
            if (!value) value.emplace();
            Visit(key, *value);
        } else {
            value.reset();
        }
    } else if constexpr (detail::HasMemberDescribe<T> || detail::HasFreeDescribe<T>) {
        if (EnterRecord(key)) {
            detail::DescribeFields(*this, value);
            LeaveRecord();
        }
    } else {
        static_assert(sizeof(T) == 0, "this type can't be an authored field; give it a Describe");
    }
}

template <class T>
void Fields::VisitInRange(const FieldKey& key, T& value, Range range) {
    if constexpr (detail::IsVector<T>::value) {
        std::size_t n = value.size();
        if (EnterList(key, n, {})) {
            value.resize(n);
            for (std::size_t i = 0; i < n; ++i) VisitInRange(FieldKey(i), value[i], range);
            LeaveList();
        }
    } else {
        static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>, "a range is for integer fields");
        long long v = static_cast<long long>(value);
        OnInteger(key, v, std::max(range.min, detail::MinOf<T>()), std::min(range.max, detail::MaxOf<T>()));
        value = static_cast<T>(v);
    }
}

}  // namespace engine
