/*
 * Keeps one process-wide registry of the types and enumerations that content may name, and answers
 * lookups by name or by C++ type. Registration hands over a descriptor, which the registry owns
 * while its maps index it by plain pointer. Base types are linked by type index rather than by
 * pointer, so walks up the hierarchy look each base up again and a base may be registered after
 * the types derived from it. Because of that freedom, gaps are found by a separate check over the
 * declarations, to be run once registration is done.
 */
#include "platform/content/ContentTypes.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/scene/Transform.h"

namespace tx {
namespace {

// The vectors own the descriptors and the maps only point at them. Each descriptor is its own heap
// object, so those pointers stay valid when a vector grows.
struct Registry {
    // Guards all the containers below. It is not recursive, so code holding it must not call Find,
    // FindEnum or anything built on them, such as IsA or NameOf.
    std::mutex mutex;
    std::vector<std::unique_ptr<TypeDescriptor>> types;
    // The transparent comparator lets a string_view be looked up without building a string first.
    std::map<std::string, const TypeDescriptor*, std::less<>> byName;
    std::unordered_map<std::type_index, const TypeDescriptor*> byType;
    std::vector<std::unique_ptr<EnumDescriptor>> enums;
    std::unordered_map<std::type_index, const EnumDescriptor*> enumsByType;
    std::map<std::string, const EnumDescriptor*, std::less<>> enumsByName;
};

// A function-local static is built on first use, so registration also works from static
// initialisers in other source files, whatever order they run in.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// Falls back to the raw name when demangling fails, so messages still identify the type.
std::string Demangle(const char* name) {
    int status = 0;
    char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string out = status == 0 && readable ? readable : name;
    // The demangler allocates its result with malloc, so it is released with free, after the text
    // was copied. Freeing null is harmless.
    std::free(readable);
    return out;
}

const char* KindWord(ContentTypeKind kind) {
    switch (kind) {
        case ContentTypeKind::Component: return "component";
        case ContentTypeKind::DataAsset: return "data asset";
        case ContentTypeKind::Record: return "record";
    }
    return "type";
}

}  // namespace

// True means there is nothing left to register, which covers a name or type already taken by
// something else as well as a plain repeat. Only the conflicts are logged.
bool ContentTypes::IsRegistered(std::string_view name, std::type_index type) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto byName = r.byName.find(name);
    auto byType = r.byType.find(type);
    if (byName != r.byName.end() && byName->second->type == type) return true;  // again: harmless
    // Reached only when the name belongs to a different type, since the same pair returned above.
    // The first registration wins.
    if (byName != r.byName.end()) {
        Log::Error("Content types: the name \"" + std::string(name) + "\" is already taken by " +
                   Demangle(byName->second->type.name()) + "; " + Demangle(type.name()) + " is not registered");
        return true;
    }
    if (byType != r.byType.end()) {
        Log::Error("Content types: " + Demangle(type.name()) + " is already registered as \"" + byType->second->name +
                   "\"; the second name \"" + std::string(name) + "\" is ignored");
        return true;
    }
    if (r.enumsByName.count(name)) {
        Log::Error("Content types: the name \"" + std::string(name) + "\" is already taken by an enumeration");
        return true;
    }
    return false;
}

// Takes ownership. If the name or the type is already present, the descriptor is dropped without a
// message and the existing entry stays.
void ContentTypes::Add(std::unique_ptr<TypeDescriptor> descriptor) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    // Checked again under the lock: two threads may register at once.
    if (r.byName.count(descriptor->name) || r.byType.count(descriptor->type)) return;
    // Taken before the move below, which leaves the unique_ptr empty. The object itself does not
    // move, so the maps can keep this address.
    const TypeDescriptor* raw = descriptor.get();
    r.byName.emplace(raw->name, raw);
    r.byType.emplace(raw->type, raw);
    r.types.push_back(std::move(descriptor));
}

void ContentTypes::AddEnum(std::unique_ptr<EnumDescriptor> descriptor) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto byType = r.enumsByType.find(descriptor->type);
    if (byType != r.enumsByType.end()) {
        // Repeating the same enumeration under the same name is silent; only a differing second
        // name is reported. The first descriptor is kept either way.
        if (byType->second->name != descriptor->name)
            Log::Error("Content types: enumeration " + Demangle(descriptor->type.name()) +
                       " is already registered as \"" + byType->second->name + "\"; the second name \"" +
                       descriptor->name + "\" is ignored");
        return;
    }
    // Enumerations may not reuse the name of a registered type either, so both maps are searched.
    if (r.enumsByName.count(descriptor->name) || r.byName.count(descriptor->name)) {
        Log::Error("Content types: the name \"" + descriptor->name + "\" is already taken; enumeration " +
                   Demangle(descriptor->type.name()) + " is not registered");
        return;
    }
    // A repeated value name is only logged; the enumeration is registered all the same.
    std::set<std::string> seen;
    for (const auto& [name, value] : descriptor->values)
        if (!seen.insert(name).second)
            Log::Error("Content types: enumeration \"" + descriptor->name + "\" declares \"" + name + "\" twice");
    const EnumDescriptor* raw = descriptor.get();
    r.enumsByType.emplace(raw->type, raw);
    r.enumsByName.emplace(raw->name, raw);
    r.enums.push_back(std::move(descriptor));
}

// Null when nothing has that name. The pointer may be used after the lock is released, because the
// registry keeps its descriptors.
const TypeDescriptor* ContentTypes::Find(std::string_view name) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

const TypeDescriptor* ContentTypes::Find(std::type_index type) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

const EnumDescriptor* ContentTypes::FindEnum(std::type_index type) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto it = r.enumsByType.find(type);
    return it == r.enumsByType.end() ? nullptr : it->second;
}

std::vector<std::string> ContentTypes::Names(ContentTypeKind kind) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    std::vector<std::string> names;
    for (const auto& [name, type] : r.byName)
        if (type->kind == kind) names.push_back(name);
    return names;  // the map keeps them sorted
}

// Follows the declared bases upwards. Each base is compared before it is looked up, so a base that
// is not registered itself still matches, but the walk ends there.
bool ContentTypes::IsA(const TypeDescriptor& type, std::type_index base) {
    if (type.type == base) return true;
    // Component types count as Component even when their declared chain never mentions it.
    if (type.kind == ContentTypeKind::Component && base == std::type_index(typeid(Component))) return true;
    const TypeDescriptor* current = &type;
    // The limit of 64 steps ends the walk if declared bases form a loop, such as A naming B and B
    // naming A.
    for (int depth = 0; current && current->base && depth < 64; ++depth) {
        if (*current->base == base) return true;
        current = Find(*current->base);
    }
    return false;
}

// Converts the pointer one base at a time and returns null when the declared chain does not reach
// the target. Unlike IsA it has no shortcut for Component, so that target must be declared as a
// base.
void* ContentTypes::Upcast(const TypeDescriptor& type, void* object, std::type_index target) {
    const TypeDescriptor* current = &type;
    void* p = object;
    for (int depth = 0; depth < 64; ++depth) {
        if (current->type == target) return p;
        if (!current->base) return nullptr;
        // A base part may lie at another address than the whole object, so each step must apply
        // its own type's conversion to the pointer from the step before.
        p = current->toBase(p);
        if (*current->base == target) return p;
        current = Find(*current->base);
        if (!current) return nullptr;
    }
    return nullptr;
}

// Lists inherited fields first, each with the type that declares it. The entries point into the
// descriptors, so the descriptor passed in must outlive the result.
std::vector<ContentTypes::FieldPath> ContentTypes::AllFields(const TypeDescriptor& type) {
    std::vector<const TypeDescriptor*> chain;
    // Collected from derived to base, then walked backwards: for C deriving from B deriving from A
    // the chain is C, B, A and the fields come out as A's, B's, C's. A base that is not registered
    // ends the chain.
    for (const TypeDescriptor* t = &type; t && chain.size() < 64; t = t->base ? Find(*t->base) : nullptr)
        chain.push_back(t);
    std::vector<FieldPath> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const FieldDescriptor& f : (*it)->fields) out.push_back({&f, *it});
    return out;
}

// Registered names come first, then the three built-in scene types, then the demangled C++ name.
std::string ContentTypes::NameOf(std::type_index type) {
    if (const TypeDescriptor* d = Find(type)) return d->name;
    if (const EnumDescriptor* e = FindEnum(type)) return e->name;
    if (type == std::type_index(typeid(GameObject))) return "GameObject";
    if (type == std::type_index(typeid(Transform))) return "Transform";
    if (type == std::type_index(typeid(Component))) return "Component";
    return Demangle(type.name());
}

namespace {

// The innermost element type of a list type.
const ValueType& Leaf(const ValueType& type) {
    // A list of lists of an enumeration steps through both lists and stops at the enumeration.
    // Each list type must have its element set, as the pointer is followed unchecked.
    const ValueType* t = &type;
    while (t->kind == ValueKind::List) t = t->element;
    return *t;
}

}  // namespace

// Returns one message per fault, and an empty list when none was found. It changes nothing in the
// registry.
std::vector<std::string> ContentTypes::CheckDeclarations() {
    std::vector<const TypeDescriptor*> types;
    {
        // Only the pointers are copied under the lock. It must be released before the checks,
        // because Find, AllFields and IsA reach for the same mutex.
        Registry& r = TheRegistry();
        std::lock_guard lock(r.mutex);
        for (const auto& t : r.types) types.push_back(t.get());
    }
    std::vector<std::string> faults;
    for (const TypeDescriptor* type : types) {
        const std::string where = std::string(KindWord(type->kind)) + " \"" + type->name + "\"";
        if (type->base) {
            // Only the direct base is examined, as bases further up are covered when the loop
            // reaches the types that name them.
            const TypeDescriptor* base = Find(*type->base);
            if (!base)
                faults.push_back(where + ": its base type " + Demangle(type->base->name()) + " is not registered");
            else if (base->kind != type->kind)
                faults.push_back(where + ": its base \"" + base->name + "\" is a " + KindWord(base->kind));
        }
        std::set<std::string> names;
        // Inherited fields are included, so a field that reuses a base's name is caught. A fault
        // in a base's field is therefore reported again for each type derived from it.
        for (const FieldPath& path : AllFields(*type)) {
            const FieldDescriptor& field = *path.field;
            const std::string at = where + ", field \"" + field.name + "\"";
            if (!names.insert(field.name).second) faults.push_back(at + ": the name is declared twice");
            if (field.name.empty() || field.name.front() == '$')
                faults.push_back(at + ": field names may not be empty or start with '$'");
            // Lists are judged by what they finally hold, so a list of references follows the same
            // rules as a single reference.
            const ValueType& leaf = Leaf(*field.type);
            if (field.keyKind && leaf.kind != ValueKind::String && leaf.kind != ValueKind::AssetKey)
                faults.push_back(at + ": an asset-key kind is given, but the field holds no text");
            switch (leaf.kind) {
                case ValueKind::Enum:
                    if (!FindEnum(leaf.type))
                        faults.push_back(at + ": enumeration " + Demangle(leaf.type.name()) + " is not registered");
                    break;
                case ValueKind::Record:
                    if (const TypeDescriptor* d = Find(leaf.type); !d || d->kind != ContentTypeKind::Record)
                        faults.push_back(at + ": record type " + Demangle(leaf.type.name()) +
                                         " is not registered as a record");
                    break;
                case ValueKind::Owned:
                    // An unregistered abstract base is fine as long as registered types derive from it;
                    // a field that nothing registered can fill is a fault.
                    if (!Find(leaf.type)) {
                        // IsA also matches a base that is only named in a chain, which is how an
                        // unregistered base finds its registered derived types.
                        bool any = false;
                        for (const TypeDescriptor* other : types)
                            if (IsA(*other, leaf.type)) any = true;
                        if (!any) faults.push_back(at + ": no registered type is a " + Demangle(leaf.type.name()));
                    }
                    break;
                // GameObject, Transform and Component are accepted without registration; any other
                // target must be registered.
                case ValueKind::ObjectRef:
                    if (leaf.type != std::type_index(typeid(GameObject)) &&
                        leaf.type != std::type_index(typeid(Transform)) &&
                        leaf.type != std::type_index(typeid(Component)) && !Find(leaf.type))
                        faults.push_back(at + ": component type " + Demangle(leaf.type.name()) + " is not registered");
                    break;
                case ValueKind::DataRef:
                    if (!Find(leaf.type))
                        faults.push_back(at + ": data asset type " + Demangle(leaf.type.name()) + " is not registered");
                    break;
                default: break;
            }
        }
    }
    return faults;
}

}  // namespace tx
