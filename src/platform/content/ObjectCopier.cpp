/*
 * Copies an object tree in two passes. The first makes the objects and components and enters each
 * original with its copy in a map; the second copies the field values and uses the finished map to
 * redirect references. A single pass would not do, since a field may point at an object that comes
 * later in the tree. The copy is placed while still on the workbench and only then attached to its
 * parent or the live scene.
 */
#include "platform/content/ObjectCopier.h"

#include <exception>

#include "platform/content/ContentHolder.h"
#include "platform/content/ContentTypes.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

namespace tx {
namespace {

// Copies values by their registered descriptions, going down into lists, records and owned
// objects. It holds the map by reference, so the map must outlive it.
struct Copier {
    const ObjectCopier::CopyMap& map;

    void Value(const ValueType& type, const void* from, void* to) {
        switch (type.kind) {
            case ValueKind::List: {
                const std::size_t n = type.size(from);
                // The target gets the same length first, so each element has a place to be written
                // to and surplus old elements are gone.
                type.resize(to, n);
                for (std::size_t i = 0; i < n; ++i) {
                    // Lists of bool may have no addressable elements (std::vector<bool> packs
                    // bits), so without `at` the values go through a getter and a setter.
                    if (type.at)
                        Value(*type.element, type.at(const_cast<void*>(from), i), type.at(to, i));
                    else
                        type.setBoolAt(to, i, type.getBoolAt(from, i));
                }
                return;
            }
            case ValueKind::Record: {
                const TypeDescriptor* d = ContentTypes::Find(type.type);
                if (!d) {
                    Log::Error("Copy: record type " + ContentTypes::NameOf(type.type) +
                               " is not registered; its value is not copied");
                    return;
                }
                Fields(*d, from, to);
                return;
            }
            case ValueKind::Owned: {
                const void* source = type.ownedGet(from);
                if (!source) {
                    type.ownedReset(to, nullptr);
                    return;
                }
                // Looks up the type the object really has, not the one the field declares, so an
                // object of a derived type is copied whole.
                const TypeDescriptor* d = ContentTypes::Find(type.ownedDynamicType(from));
                if (!d || !d->create) {
                    Log::Error("Copy: " + ContentTypes::NameOf(type.ownedDynamicType(from)) +
                               " is not a registered record or data asset type; the copy holds none");
                    type.ownedReset(to, nullptr);
                    return;
                }
                void* made = nullptr;
                try {
                    made = d->create();
                } catch (const std::exception& e) {
                    Log::Error("Copy: making a " + d->name + " failed: " + e.what() + "; the copy holds none");
                    type.ownedReset(to, nullptr);
                    return;
                }
                // The owned object gets a copy of its own, never a shared pointer: its fields go
                // through Value again, to whatever depth they own further objects.
                Fields(*d, source, made);
                if (d->toDataAsset) d->toDataAsset(made)->SetName(d->toDataAsset(const_cast<void*>(source))->Name());
                // The field may be declared with a base type whose address differs from the
                // object's. If the conversion fails, nothing owns the new object yet, so it is
                // destroyed here.
                void* asField = ContentTypes::Upcast(*d, made, type.type);
                if (!asField) {
                    d->destroy(made);
                    type.ownedReset(to, nullptr);
                    return;
                }
                type.ownedReset(to, asField);
                return;
            }
            case ValueKind::ObjectRef:
            case ValueKind::DataRef: {
                Object* target = type.getRef(from);
                if (target) {
                    // Three outcomes: a target in the map is replaced by its copy, one entered as
                    // null leaves the reference empty, and one not in the map keeps pointing at
                    // the original.
                    if (auto it = map.find(target); it != map.end()) target = it->second;
                }
                type.setRef(to, target);
                return;
            }
            default: type.assign(to, from); return;
        }
    }

    void Fields(const TypeDescriptor& type, const void* from, void* to) {
        for (const auto& path : ContentTypes::AllFields(type)) {
            // A field may be declared in a base type, and its address is worked out from that
            // base. Both objects are therefore converted to the owner type first.
            void* fromOwner = ContentTypes::Upcast(type, const_cast<void*>(from), path.owner->type);
            void* toOwner = ContentTypes::Upcast(type, to, path.owner->type);
            if (!fromOwner || !toOwner) continue;
            Value(*path.field->type, path.field->address(fromOwner), path.field->address(toOwner));
        }
    }
};

// A component already made whose fields wait for the second pass.
struct PendingComponent {
    const Component* from;
    Component* to;
    const TypeDescriptor* type;
};

// Makes the copy of one object, then calls itself for the children with the new transform as
// parent. `made` hands back the object of this level; only the outermost caller uses it.
void CopyTree(const GameObject& from, Transform* parent, ObjectCopier::CopyMap& map,
              std::vector<PendingComponent>& pending, GameObject*& made) {
    GameObject* copy = GameObject::Create(from.Name(), parent);
    made = copy;
    copy->SetActive(from.ActiveSelf());
    const Transform* ft = from.GetTransform();
    Transform* ct = copy->GetTransform();
    ct->SetLocalPosition(ft->LocalPosition());
    ct->SetLocalRotation(ft->LocalRotation());
    ct->SetLocalScale(ft->LocalScale());
    // Object and transform are entered separately, since a reference may point at either.
    map[&from] = copy;
    map[ft] = ct;
    for (std::size_t i = 0; i < from.ComponentCount(); ++i) {
        const Component* component = from.ComponentAt(i);
        // The new object already has a transform, and its values were set above.
        if (component == ft) continue;
        const TypeDescriptor* d = ContentTypes::Find(typeid(*component));
        if (!d || d->kind != ContentTypeKind::Component || !d->addTo) {
            Log::Error("Copy of \"" + ft->Path() + "\": its component " + ContentTypes::NameOf(typeid(*component)) +
                       " is not a registered component type and is left out of the copy");
            // Entered as null rather than left out of the map: without an entry, references to
            // this component would go on pointing at the original.
            map[component] = nullptr;
            continue;
        }
        Component* added = nullptr;
        try {
            added = d->addTo(*copy);
        } catch (const std::exception& e) {
            Log::Error("Copy of \"" + ft->Path() + "\": making its " + d->name + " failed (" + e.what() +
                       "); it is left out of the copy");
            map[component] = nullptr;
            continue;
        }
        added->SetEnabled(component->Enabled());
        map[component] = added;
        pending.push_back({component, added, d});
    }
    for (const Transform* child : ft->Children()) {
        GameObject* ignored = nullptr;
        CopyTree(*child->GetGameObject(), ct, map, pending, ignored);
    }
}

}  // namespace

// Both objects must have exactly the same type; a `to` of a derived type is refused. With the
// default empty map, references are copied unchanged.
bool ObjectCopier::CopyFields(const Object& from, Object& to, const CopyMap& map) {
    const TypeDescriptor* d = ContentTypes::Find(typeid(from));
    if (!d || !d->fromObject) return false;
    void* source = d->fromObject(const_cast<Object*>(&from));
    void* target = d->fromObject(&to);
    if (!source || !target || std::type_index(typeid(to)) != d->type) return false;
    Copier{map}.Fields(*d, source, target);
    return true;
}

GameObject* ObjectCopier::Instantiate(const GameObject& original, Transform* parent, CopyMap* map) {
    return Copy(original, parent, nullptr, nullptr, map);
}

GameObject* ObjectCopier::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                                      Transform* parent, CopyMap* map) {
    return Copy(original, parent, &position, &rotation, map);
}

// A null position or rotation keeps the local value copied from the original. If the result is
// null, the entries in the caller's map belong to a destroyed copy and must not be used.
GameObject* ObjectCopier::Copy(const GameObject& original, Transform* parent, const Vector3* position,
                               const Quaternion* rotation, CopyMap* map) {
    CopyMap local;
    CopyMap& m = map ? *map : local;
    std::vector<PendingComponent> pending;
    GameObject* root = nullptr;
    // Built on the workbench, where nothing runs, with every field in place before anything wakes.
    CopyTree(original, ContentHolder::Get().Workbench(), m, pending, root);
    Copier copier{m};
    for (const PendingComponent& p : pending)
        copier.Fields(*p.type, p.type->fromObject(const_cast<Component*>(p.from)), p.type->fromObject(p.to));
    Transform* t = root->GetTransform();
    // SetParent below keeps local values, so the world position is converted beforehand. With an
    // unrotated, unscaled parent at (10, 0, 0), a wanted position of (12, 0, 0) becomes the local
    // (2, 0, 0).
    if (position) t->SetLocalPosition(parent ? parent->InverseTransformPoint(*position) : *position);
    // Likewise, under a parent turned 90 degrees about z, a wanted 120 degrees becomes a local 30.
    if (rotation) t->SetLocalRotation(parent ? parent->Rotation().Inverse() * *rotation : *rotation);
    if (parent) {
        if (!t->SetParent(parent, false)) {
            Object::Destroy(root);
            return nullptr;
        }
    } else {
        // A root of the live scene: the object joins the live scene as it leaves the workbench.
        World& world = World::Get();
        world.SetScene(root, &world.LiveScene());
        t->SetParent(nullptr, false);
    }
    return root;
}

}  // namespace tx
