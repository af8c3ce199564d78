#pragma once
// The builder a type's Reflect function fills in, declaring each content field once:
//
//   static void Reflect(TypeInfo<LevelPoint>& t) {
//       t.Field("Persistent", &LevelPoint::Persistent);
//       t.Field("target", &LevelPoint::target);                    // Ref<Transform>
//       t.Field("icon", &LevelPoint::icon, AssetKind::Sprite);     // an asset key (text or AssetKey)
//   }
//
// Fields of a registered base type are declared by the base's own Reflect, not again here.
#include <string>
#include <type_traits>
#include <utility>

#include "platform/content/TypeDescriptor.h"

namespace tx {

template <class T>
class TypeInfo {
public:
    explicit TypeInfo(TypeDescriptor& descriptor) : descriptor_(descriptor) {}

    const std::string& Name() const { return descriptor_.name; }

    template <class C, class M>
    TypeInfo& Field(std::string name, M C::*member) {
        return Add(std::move(name), member, std::nullopt);
    }
    // A field whose text values are asset keys of `kind` (checked by the validator).
    template <class C, class M>
    TypeInfo& Field(std::string name, M C::*member, AssetKind kind) {
        return Add(std::move(name), member, kind);
    }

private:
    template <class C, class M>
    TypeInfo& Add(std::string name, M C::*member, std::optional<AssetKind> kind) {
        static_assert(!std::is_function_v<M>, "Field takes a data member, not a member function");
        static_assert(std::is_base_of_v<C, T>, "the member belongs to another type");
        FieldDescriptor field;
        field.name = std::move(name);
        field.type = &ValueTypeOf<M>();
        field.address = [member](void* object) -> void* { return &(static_cast<T*>(object)->*member); };
        field.keyKind = kind;
        descriptor_.fields.push_back(std::move(field));
        return *this;
    }

    TypeDescriptor& descriptor_;
};

}  // namespace tx
