#pragma once
// The registry of every type content can name: components (on template objects), data assets
// (asset files) and plain records (stored inside them), plus the enumerations they use.
//
// A type declares its fields once, in a static Reflect(TypeInfo<T>&) (or in a function given
// at registration), and is registered with one line:
//
//   ContentTypes::RegisterComponent<LevelPoint>("LevelPoint");
//   ContentTypes::RegisterComponent<LevelRoot, TemplateAsset>("LevelRoot");   // with its base
//   ContentTypes::RegisterDataAsset<SceneInfoManager>("SceneInfoManager");
//   ContentTypes::RegisterRecord<IntStatsData>("IntStatsData", &ReflectIntStats);
//   ContentTypes::RegisterEnum<TemplateRootType>("TemplateRootType",
//       {{"UNKNOWN", TemplateRootType::UNKNOWN}, {"Scene", TemplateRootType::Scene}, ...});
//
// Registration is explicit (the game calls its registration functions at start; nothing
// relies on static initialisers) and registering the same type under the same name again
// does nothing. The registry is process-wide type information: it is not reset between
// engines. A field typed as a registered base accepts the data of any registered type derived
// from it (named by "$type" in content).
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/content/TypeDescriptor.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/DataAsset.h"

namespace tx {

template <class T>
using ReflectFunction = void (*)(TypeInfo<T>&);

class ContentTypes {
public:
    template <class T, class Base = void>
    static void RegisterComponent(std::string_view name) {
        static_assert(std::is_base_of_v<Component, T>, "a component type derives from Component");
        Register<T, Base>(name, ContentTypeKind::Component, DefaultReflect<T>());
    }
    template <class T, class Base = void>
    static void RegisterComponent(std::string_view name, ReflectFunction<T> reflect) {
        static_assert(std::is_base_of_v<Component, T>, "a component type derives from Component");
        Register<T, Base>(name, ContentTypeKind::Component, reflect);
    }
    template <class T, class Base = void>
    static void RegisterDataAsset(std::string_view name) {
        static_assert(std::is_base_of_v<DataAsset, T>, "a data asset type derives from DataAsset");
        Register<T, Base>(name, ContentTypeKind::DataAsset, DefaultReflect<T>());
    }
    template <class T, class Base = void>
    static void RegisterDataAsset(std::string_view name, ReflectFunction<T> reflect) {
        static_assert(std::is_base_of_v<DataAsset, T>, "a data asset type derives from DataAsset");
        Register<T, Base>(name, ContentTypeKind::DataAsset, reflect);
    }
    template <class T, class Base = void>
    static void RegisterRecord(std::string_view name) {
        static_assert(!std::is_base_of_v<Object, T>, "a record is a plain type, not an engine object");
        Register<T, Base>(name, ContentTypeKind::Record, DefaultReflect<T>());
    }
    template <class T, class Base = void>
    static void RegisterRecord(std::string_view name, ReflectFunction<T> reflect) {
        static_assert(!std::is_base_of_v<Object, T>, "a record is a plain type, not an engine object");
        Register<T, Base>(name, ContentTypeKind::Record, reflect);
    }

    // Content writes the name; a declared number is accepted too.
    template <class E>
    static void RegisterEnum(std::string_view name, std::initializer_list<std::pair<std::string_view, E>> values) {
        static_assert(std::is_enum_v<E>);
        auto descriptor = std::make_unique<EnumDescriptor>();
        descriptor->name = std::string(name);
        descriptor->type = typeid(E);
        for (const auto& [n, v] : values) descriptor->values.emplace_back(std::string(n), static_cast<std::int64_t>(v));
        AddEnum(std::move(descriptor));
    }

    static const TypeDescriptor* Find(std::string_view name);
    static const TypeDescriptor* Find(std::type_index type);
    template <class T>
    static const TypeDescriptor* Find() {
        return Find(typeid(T));
    }
    static const EnumDescriptor* FindEnum(std::type_index type);
    // Every registered type name of one kind, sorted (for messages).
    static std::vector<std::string> Names(ContentTypeKind kind);

    // `type` is `base` or derives from it through registered base types. Every type is a
    // Component when it is a component; Transform and GameObject are handled by the callers.
    static bool IsA(const TypeDescriptor& type, std::type_index base);
    // The fields of `type` with those of its registered bases first, each with the conversion
    // from a pointer to `type` to a pointer to the declaring type.
    struct FieldPath {
        const FieldDescriptor* field;
        const TypeDescriptor* owner;
    };
    static std::vector<FieldPath> AllFields(const TypeDescriptor& type);
    // A pointer to `type` as a pointer to `target` (a registered base, or the type itself);
    // null when `target` is not a base of `type`.
    static void* Upcast(const TypeDescriptor& type, void* object, std::type_index target);

    // The content name of a C++ type: its registered name, else the C++ name.
    static std::string NameOf(std::type_index type);

    // Declaration faults that content cannot fix: fields whose record, enumeration or
    // reference target type is not registered, base types that are not registered, field
    // names used twice, asset-key kinds on fields that hold no text. Empty when all is well.
    static std::vector<std::string> CheckDeclarations();

private:
    template <class T>
    static ReflectFunction<T> DefaultReflect() {
        if constexpr (requires(TypeInfo<T> & t) { T::Reflect(t); })
            return [](TypeInfo<T>& t) { T::Reflect(t); };
        else
            return nullptr;
    }

    template <class T, class Base>
    static void Register(std::string_view name, ContentTypeKind kind, ReflectFunction<T> reflect) {
        if (IsRegistered(name, typeid(T))) return;
        auto d = std::make_unique<TypeDescriptor>();
        d->name = std::string(name);
        d->type = typeid(T);
        d->kind = kind;
        d->abstract = std::is_abstract_v<T>;
        if constexpr (!std::is_void_v<Base>) {
            static_assert(std::is_base_of_v<Base, T>, "the base type is not a base of this type");
            d->base = std::type_index(typeid(Base));
            d->toBase = [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); };
        }
        if constexpr (!std::is_abstract_v<T>) {
            if constexpr (std::is_base_of_v<Component, T>) {
                d->addTo = [](GameObject& object) -> Component* { return object.AddComponent<T>(); };
            } else {
                d->create = []() -> void* { return new T(); };
            }
        }
        if constexpr (!std::is_base_of_v<Component, T>) d->destroy = [](void* p) { delete static_cast<T*>(p); };
        if constexpr (std::is_base_of_v<Object, T>)
            d->fromObject = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
        if constexpr (std::is_base_of_v<DataAsset, T>)
            d->toDataAsset = [](void* p) -> DataAsset* { return static_cast<T*>(p); };
        if (reflect) {
            TypeInfo<T> info(*d);
            reflect(info);
        }
        Add(std::move(d));
    }

    static bool IsRegistered(std::string_view name, std::type_index type);
    static void Add(std::unique_ptr<TypeDescriptor> descriptor);
    static void AddEnum(std::unique_ptr<EnumDescriptor> descriptor);
};

}  // namespace tx
