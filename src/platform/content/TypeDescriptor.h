#pragma once
// What the content registry knows of one registered type: its name, its kind (component,
// data asset or record), its base type and its fields in declaration order.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/content/AssetKey.h"
#include "platform/content/ValueType.h"

namespace tx {

class Component;
class GameObject;
class Object;
class DataAsset;

enum class ContentTypeKind { Component, DataAsset, Record };

struct FieldDescriptor {
    std::string name;
    const ValueType* type = nullptr;
    // The field inside an object of the declaring type (given as a pointer to that type).
    std::function<void*(void*)> address;
    // Text or AssetKey values (also inside lists) are asset keys of this kind.
    std::optional<AssetKind> keyKind;
};

struct TypeDescriptor {
    std::string name;
    std::type_index type = typeid(void);
    ContentTypeKind kind = ContentTypeKind::Record;
    bool abstract = false;
    // The registered base type and the pointer conversion to it.
    std::optional<std::type_index> base;
    void* (*toBase)(void*) = nullptr;
    std::vector<FieldDescriptor> fields;  // own fields only; the base's come first when reading

    // Records and data assets (null when abstract): a new object, as a pointer to this type.
    void* (*create)() = nullptr;
    void (*destroy)(void*) = nullptr;
    // Components (null when abstract): a new component of this type on `object`.
    Component* (*addTo)(GameObject& object) = nullptr;
    // Components and data assets: the object as a pointer to this type, or null when it is none.
    void* (*fromObject)(Object*) = nullptr;
    // Data assets: the engine object of a pointer to this type.
    DataAsset* (*toDataAsset)(void*) = nullptr;
};

struct EnumDescriptor {
    std::string name;
    std::type_index type = typeid(void);
    std::vector<std::pair<std::string, std::int64_t>> values;  // in declaration order

    const std::string* NameOf(std::int64_t value) const {
        for (const auto& [n, v] : values)
            if (v == value) return &n;
        return nullptr;
    }
};

}  // namespace tx
