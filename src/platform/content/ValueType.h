#pragma once
// How one C++ field type is stored in content: its kind and the few type-erased operations
// the loader, the copier and the validator need. `ValueTypeOf<M>()` describes a type once;
// the JSON work itself lives in the .cpp files of this folder.
//
// Field kinds: bool, integers of every width, float, double, std::string, enumerations
// (registered with their names), Vector2, Vector3, Color, DateTime, AssetKey, std::vector of
// any kind, records held by value (registered record types), owned records or data assets
// (std::unique_ptr / std::shared_ptr of a registered type; derived types by "$type"),
// Ref<GameObject> / Ref<SomeComponent> (an object inside the same template), and
// Ref<SomeDataAsset> (a data asset inside the same asset file, by name).
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/content/AssetKey.h"
#include "platform/core/Color.h"
#include "platform/core/DateTime.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/DataAsset.h"

namespace tx {

enum class ValueKind {
    Bool,
    Integer,
    Float,
    Double,
    String,
    Enum,
    Vector2,
    Vector3,
    Color,
    DateTime,
    AssetKey,
    List,
    Record,     // a registered record type held by value
    Owned,      // unique_ptr / shared_ptr of a registered record or data asset type
    ObjectRef,  // Ref<GameObject> or Ref<component type>: an object of the same template
    DataRef,    // Ref<data asset type>: a data asset of the same asset file
};

struct ValueType {
    ValueKind kind = ValueKind::Bool;
    // The value's C++ type; for Owned the pointee type, for references the target type,
    // for lists the list type.
    std::type_index type = typeid(void);

    // Copies a leaf value (every kind but List, Record, Owned and the references).
    void (*assign)(void* dst, const void* src) = nullptr;

    // Integer
    bool isSigned = false;
    int bits = 0;
    std::int64_t minimum = 0;
    std::uint64_t maximum = 0;
    void (*setSigned)(void*, std::int64_t) = nullptr;
    void (*setUnsigned)(void*, std::uint64_t) = nullptr;

    // Enum (values as 64-bit numbers)
    std::int64_t (*getEnum)(const void*) = nullptr;
    void (*setEnum)(void*, std::int64_t) = nullptr;

    // List
    const ValueType* element = nullptr;
    std::size_t (*size)(const void*) = nullptr;
    void (*resize)(void*, std::size_t) = nullptr;
    void* (*at)(void*, std::size_t) = nullptr;              // null for std::vector<bool>
    bool (*getBoolAt)(const void*, std::size_t) = nullptr;  // std::vector<bool> only
    void (*setBoolAt)(void*, std::size_t, bool) = nullptr;

    // Owned
    bool shared = false;
    const void* (*ownedGet)(const void* field) = nullptr;              // the most-derived object, or null
    std::type_index (*ownedDynamicType)(const void* field) = nullptr;  // its C++ type (field not empty)
    void (*ownedReset)(void* field, void* pointee) = nullptr;          // takes ownership; pointee as the field's type

    // ObjectRef, DataRef
    Object* (*getRef)(const void*) = nullptr;
    bool (*setRef)(void*, Object*) = nullptr;  // false when the object is not of the target type
};

namespace content_detail {

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};
template <class T>
struct IsUnique : std::false_type {};
template <class E>
struct IsUnique<std::unique_ptr<E>> : std::true_type {};
template <class T>
struct IsShared : std::false_type {};
template <class E>
struct IsShared<std::shared_ptr<E>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class E>
struct IsRef<Ref<E>> : std::true_type {};

template <class M>
void Assign(void* dst, const void* src) {
    *static_cast<M*>(dst) = *static_cast<const M*>(src);
}

template <class M>
ValueType Leaf(ValueKind kind) {
    ValueType v;
    v.kind = kind;
    v.type = typeid(M);
    v.assign = &Assign<M>;
    return v;
}

template <class M>
ValueType Describe();

}  // namespace content_detail

// The description of field type M (one shared instance per type).
template <class M>
const ValueType& ValueTypeOf() {
    static const ValueType type = content_detail::Describe<M>();
    return type;
}

namespace content_detail {

template <class M>
ValueType Describe() {
    if constexpr (std::is_same_v<M, bool>) {
        return Leaf<M>(ValueKind::Bool);
    } else if constexpr (std::is_integral_v<M>) {
        ValueType v = Leaf<M>(ValueKind::Integer);
        v.isSigned = std::is_signed_v<M>;
        v.bits = static_cast<int>(sizeof(M) * 8);
        v.minimum = static_cast<std::int64_t>(std::numeric_limits<M>::min());
        v.maximum = static_cast<std::uint64_t>(std::numeric_limits<M>::max());
        v.setSigned = [](void* d, std::int64_t x) { *static_cast<M*>(d) = static_cast<M>(x); };
        v.setUnsigned = [](void* d, std::uint64_t x) { *static_cast<M*>(d) = static_cast<M>(x); };
        return v;
    } else if constexpr (std::is_same_v<M, float>) {
        return Leaf<M>(ValueKind::Float);
    } else if constexpr (std::is_same_v<M, double>) {
        return Leaf<M>(ValueKind::Double);
    } else if constexpr (std::is_same_v<M, std::string>) {
        return Leaf<M>(ValueKind::String);
    } else if constexpr (std::is_enum_v<M>) {
        ValueType v = Leaf<M>(ValueKind::Enum);
        v.getEnum = [](const void* s) { return static_cast<std::int64_t>(*static_cast<const M*>(s)); };
        v.setEnum = [](void* d, std::int64_t x) { *static_cast<M*>(d) = static_cast<M>(x); };
        return v;
    } else if constexpr (std::is_same_v<M, Vector2>) {
        return Leaf<M>(ValueKind::Vector2);
    } else if constexpr (std::is_same_v<M, Vector3>) {
        return Leaf<M>(ValueKind::Vector3);
    } else if constexpr (std::is_same_v<M, Color>) {
        return Leaf<M>(ValueKind::Color);
    } else if constexpr (std::is_same_v<M, DateTime>) {
        return Leaf<M>(ValueKind::DateTime);
    } else if constexpr (std::is_same_v<M, AssetKey>) {
        return Leaf<M>(ValueKind::AssetKey);
    } else if constexpr (IsVector<M>::value) {
        using E = typename M::value_type;
        ValueType v;
        v.kind = ValueKind::List;
        v.type = typeid(M);
        v.element = &ValueTypeOf<E>();
        v.size = [](const void* l) { return static_cast<const M*>(l)->size(); };
        v.resize = [](void* l, std::size_t n) { static_cast<M*>(l)->resize(n); };
        if constexpr (std::is_same_v<E, bool>) {
            v.getBoolAt = [](const void* l, std::size_t i) {
                return static_cast<bool>((*static_cast<const M*>(l))[i]);
            };
            v.setBoolAt = [](void* l, std::size_t i, bool b) { (*static_cast<M*>(l))[i] = b; };
        } else {
            v.at = [](void* l, std::size_t i) -> void* { return &(*static_cast<M*>(l))[i]; };
        }
        return v;
    } else if constexpr (IsUnique<M>::value || IsShared<M>::value) {
        using E = typename M::element_type;
        static_assert(!std::is_base_of_v<Component, E>, "components live on objects; use Ref<T> to point at one");
        ValueType v;
        v.kind = ValueKind::Owned;
        v.type = typeid(E);
        v.shared = IsShared<M>::value;
        v.ownedGet = [](const void* f) -> const void* {
            const E* p = static_cast<const M*>(f)->get();
            if constexpr (std::is_polymorphic_v<E>)
                return p ? dynamic_cast<const void*>(p) : nullptr;
            else
                return p;
        };
        v.ownedDynamicType = [](const void* f) -> std::type_index {
            if constexpr (std::is_polymorphic_v<E>)
                return typeid(*static_cast<const M*>(f)->get());
            else
                return typeid(E);
        };
        v.ownedReset = [](void* f, void* p) { static_cast<M*>(f)->reset(static_cast<E*>(p)); };
        return v;
    } else if constexpr (IsRef<M>::value) {
        using E = std::remove_cv_t<std::remove_reference_t<decltype(*std::declval<M>().Get())>>;
        static_assert(std::is_same_v<E, GameObject> || std::is_base_of_v<Component, E> ||
                          std::is_base_of_v<DataAsset, E>,
                      "a reference in content points at a GameObject, a component or a data asset");
        ValueType v;
        v.kind = std::is_base_of_v<DataAsset, E> ? ValueKind::DataRef : ValueKind::ObjectRef;
        v.type = typeid(E);
        v.getRef = [](const void* f) -> Object* { return static_cast<const M*>(f)->Get(); };
        v.setRef = [](void* f, Object* o) {
            E* target = dynamic_cast<E*>(o);
            if (o && !target) return false;
            *static_cast<M*>(f) = Ref<E>(target);
            return true;
        };
        return v;
    } else {
        static_assert(std::is_class_v<M> && std::is_default_constructible_v<M>,
                      "this field type cannot be stored in content");
        ValueType v;
        v.kind = ValueKind::Record;
        v.type = typeid(M);
        return v;
    }
}

}  // namespace content_detail
}  // namespace tx
