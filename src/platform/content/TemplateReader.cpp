/*
 * Reads a template in two passes. The first walks the JSON, makes the scene objects and
 * components, and builds a tree of nodes beside them, while references to objects collect in the
 * context. The second looks each reference up in the node tree and sets its field. Without a
 * holder scene no objects are made, but the node tree is still complete enough to check names,
 * types and references.
 */
#include "platform/content/TemplateReader.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "platform/content/ContentTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace tx::content_detail {
namespace {

// Mirrors one object of the JSON, so references can be looked up without scene objects. It does
// not own the object or the components it points at.
struct Node {
    std::string name;
    std::string jsonPath;
    GameObject* object = nullptr;  // null when only checking
    // In the order of the JSON, which decides the match when several fit. The transform is not
    // listed, and the component pointer is null when only checking.
    std::vector<std::pair<const TypeDescriptor*, Component*>> components;
    std::vector<Node> children;
};

// Serves only to suggest a near match for a misspelt key. ReadNode's own comparisons decide which
// keys are accepted, so a new key belongs in both places.
const std::vector<std::string> NodeKeys{"name", "active", "transform", "components", "children", "$comment"};

// Handles each key by itself: a bad value is reported and the others still apply, and a key left
// out leaves that part of the transform as it is. With a null transform the values are only
// checked.
void ReadTransform(const Json& json, Transform* transform, const std::string& path, ReadContext& context) {
    if (!json.is_object()) {
        context.Problem(path, "expected an object with position, rotation and scale, found " + Describe(json));
        return;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        const std::string at = Member(path, key);
        const Json& value = it.value();
        if (key == "position") {
            Vector3 p;
            // The value is read before the transform is tested, so a malformed one is reported in
            // a checking run too.
            if (ReadVector3(value, p, at, context) && transform) transform->SetLocalPosition(p);
        } else if (key == "rotation") {
            if (value.is_number()) {
                // A single number turns the object in the plane: 90 becomes the angles (0, 0, 90).
                if (transform) transform->SetLocalEulerAngles({0, 0, value.get<float>()});
            } else if (value.is_array() || value.is_object()) {
                Vector3 e;
                if (ReadVector3(value, e, at, context) && transform) transform->SetLocalEulerAngles(e);
            } else {
                context.Problem(at, "expected degrees about z (a number) or Euler angles [x, y, z], found " +
                                        Describe(value));
            }
        } else if (key == "scale") {
            // Starts from ones, the neutral scale, since a list may leave out z.
            Vector3 s(1, 1, 1);
            if (value.is_number()) {
                const float f = value.get<float>();
                // One number scales all three axes alike: 2 becomes (2, 2, 2).
                if (transform) transform->SetLocalScale({f, f, f});
            } else if (ReadVector3(value, s, at, context) && transform) {
                transform->SetLocalScale(s);
            }
        } else if (key != "$comment") {
            context.Problem(at, "unknown key \"" + key + "\" in a transform" +
                                    Suggest(key, {"position", "rotation", "scale"}) +
                                    " (it has position, rotation, scale)");
        }
    }
}

// Tests the type name step by step and returns at the first fault, before anything is added to the
// object or the node. Once the component is made, faults in "$enabled" or the fields are reported
// but it stays.
void ReadComponent(const Json& json, Node& node, const std::string& path, ReadContext& context) {
    if (!json.is_object()) {
        context.Problem(path, "expected a component (an object with \"$type\"), found " + Describe(json));
        return;
    }
    auto typeField = json.find("$type");
    if (typeField == json.end() || !typeField->is_string()) {
        // A missing "$type" is reported at the component itself, one of the wrong kind at the
        // "$type" key.
        context.Problem(typeField == json.end() ? path : Member(path, "$type"),
                        typeField == json.end() ? "a component needs \"$type\", the name of its type"
                                                : "expected a component type name, found " + Describe(*typeField));
        return;
    }
    const std::string name = typeField->get<std::string>();
    const std::string at = Member(path, "$type");
    // Refused before the lookup, because adding one would give the object a second transform.
    if (name == "Transform") {
        context.Problem(at, "every object has its transform already; set it under \"transform\"");
        return;
    }
    const TypeDescriptor* d = ContentTypes::Find(name);
    if (!d) {
        const auto names = ContentTypes::Names(ContentTypeKind::Component);
        context.Problem(at, "unknown component type \"" + name + "\"" + Suggest(name, names));
        return;
    }
    if (d->kind != ContentTypeKind::Component) {
        context.Problem(at, "\"" + name + "\" is a " + (d->kind == ContentTypeKind::Record ? "record" : "data asset") +
                                " type, not a component");
        return;
    }
    if (d->abstract) {
        context.Problem(at, "\"" + name + "\" is only a base type; name a component type derived from it");
        return;
    }
    Component* component = nullptr;
    void* destination = nullptr;
    // When only checking, component and destination stay null, and the rest of the method still
    // checks the JSON.
    if (node.object) {
        try {
            component = d->addTo(*node.object);
        } catch (const std::exception& e) {
            context.Problem(at, "making a " + name + " failed: " + e.what());
            return;
        }
        destination = d->fromObject(component);
    }
    // Entered even when the pointer is null, so that a checking run can tell whether a reference
    // finds a component of the right type.
    node.components.emplace_back(d, component);
    if (auto enabled = json.find("$enabled"); enabled != json.end()) {
        if (!enabled->is_boolean())
            context.Problem(Member(path, "$enabled"), "expected true or false, found " + Describe(*enabled));
        else if (component)
            component->SetEnabled(enabled->get<bool>());
    }
    ReadFields(json, *d, destination, path, context, {"$type", "$enabled"});
}

// Reads one object and, through itself, its children. JSON that is no object yields a node with
// the default name and no scene object; in a list of children it still takes its place among its
// siblings.
Node ReadNode(const Json& json, const std::string& defaultName, GameObject* parent, Scene* holder,
              const std::string& path, ReadContext& context) {
    Node node;
    node.jsonPath = path;
    node.name = defaultName;
    if (!json.is_object()) {
        context.Problem(path,
                        "expected an object (name, active, transform, components, children), found " + Describe(json));
        return node;
    }
    // Read ahead of the other keys because the scene object is created with its name; the loop
    // below skips the key for that reason.
    if (auto name = json.find("name"); name != json.end()) {
        if (name->is_string())
            node.name = name->get<std::string>();
        else
            context.Problem(Member(path, "name"), "expected the object's name (text), found " + Describe(*name));
    }
    // Reported, but the object is still built under this name. A path could not reach it, since
    // the walk splits at each slash.
    if (node.name.find('/') != std::string::npos)
        context.Problem(Member(path, "name"),
                        "an object name may not contain '/' (references use it to separate names)");
    // Only the root comes without a parent and is made directly in the holder scene; the others
    // are created under their parent's transform.
    if (holder)
        node.object = parent ? GameObject::Create(node.name, parent->GetTransform())
                             : GameObject::CreateIn(node.name, *holder);

    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        const Json& value = it.value();
        const std::string at = Member(path, key);
        if (key == "name") continue;
        if (key == "active") {
            if (!value.is_boolean())
                context.Problem(at, "expected true or false, found " + Describe(value));
            else if (node.object)
                node.object->SetActive(value.get<bool>());
        } else if (key == "transform") {
            ReadTransform(value, node.object ? node.object->GetTransform() : nullptr, at, context);
        } else if (key == "components") {
            if (!value.is_array()) {
                context.Problem(at, "expected a list of components, found " + Describe(value));
                continue;
            }
            for (std::size_t i = 0; i < value.size(); ++i) ReadComponent(value[i], node, Index(at, i), context);
        } else if (key == "children") {
            // Only the shape of the list is checked here. The children are read after the loop, so
            // that the position of the key in the JSON does not matter.
            if (!value.is_array()) {
                context.Problem(at, "expected a list of objects, found " + Describe(value));
                continue;
            }
        } else if (key != "$comment") {
            context.Problem(at, "unknown key \"" + key + "\" on an object" + Suggest(key, NodeKeys) +
                                    " (objects have name, active, transform, components, children)");
        }
    }
    // Children after the object's own components, in order.
    if (auto children = json.find("children"); children != json.end() && children->is_array() && context.Enter(path)) {
        // Children without a name are called "GameObject". Two such siblings make a path through
        // that name ambiguous.
        for (std::size_t i = 0; i < children->size(); ++i)
            node.children.push_back(ReadNode((*children)[i], "GameObject", node.object, holder,
                                             Index(Member(path, "children"), i), context));
        // Matches the Enter in the condition above. If Enter refuses, the children are left out
        // and Leave must not be called.
        context.Leave();
    }
    return node;
}

// Lists what an object has, for messages. Transform is put in by hand because nodes do not record
// it.
std::vector<std::string> ComponentNames(const Node& node) {
    std::vector<std::string> names{"Transform"};
    for (const auto& [d, c] : node.components) names.push_back(d->name);
    return names;
}

// Follows the path to a node, picks the object or component the field asks for, and sets the
// field. A problem on the way ends the work with the field not set. It needs the finished node
// tree, as a path may lead to an object read after the reference.
void ResolveObjectRef(const PendingRef& ref, const Node& root, ReadContext& context) {
    const std::type_index target = ref.type->type;
    const std::string targetName = ContentTypes::NameOf(target);
    // Walk the path from the root.
    const Node* node = &root;
    // The part of the path already followed, so that a message can name the object where the walk
    // stopped.
    std::string walked;
    std::string_view rest = ref.target;
    // For "Panel/Button" the first round takes "Panel" and leaves "Button", and the second takes
    // "Button" and leaves nothing. An empty path skips the loop and stays at the root; a slash at
    // the end changes nothing.
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        const std::string name(rest.substr(0, slash));
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        const Node* next = nullptr;
        int matches = 0;
        std::vector<std::string> childNames;
        for (const Node& child : node->children) {
            childNames.push_back(child.name);
            // Counts all children of that name but keeps the first. With three children named "A",
            // next is the first of them and matches is 3.
            if (child.name == name && matches++ == 0) next = &child;
        }
        // Worked out before the name is added to the walked path, so that it names the parent
        // being searched.
        const std::string owner = walked.empty() ? "the template root" : "\"" + walked + "\"";
        if (!next) {
            context.Problem(ref.jsonPath, "no object \"" + ref.target + "\" in this template: " + owner +
                                              " has no child \"" + name + "\"" + Suggest(name, childNames) +
                                              " (its children: " + ListNames(childNames) + ")");
            return;
        }
        walked += (walked.empty() ? "" : "/") + name;
        // An ambiguous name is a problem at any step of the path, not only the last, since the
        // choice would otherwise depend on the order of the children.
        if (matches > 1) {
            context.Problem(ref.jsonPath, "the path \"" + ref.target + "\" is ambiguous: " + owner + " has " +
                                              std::to_string(matches) + " children named \"" + name + "\"");
            return;
        }
        node = next;
    }
    const std::string objectName = ref.target.empty() ? "the template root" : "object \"" + ref.target + "\"";
    const bool wantsObject = target == std::type_index(typeid(GameObject));
    const bool wantsTransform = target == std::type_index(typeid(Transform));
    Object* found = nullptr;
    if (!ref.component.empty()) {
        if (wantsObject) {
            context.Problem(Member(ref.jsonPath, "component"),
                            "this field points at an object; leave out \"component\"");
            return;
        }
        if (ref.component == "Transform") {
            // A field of the general type Component may hold a Transform as well.
            if (!wantsTransform && target != std::type_index(typeid(Component))) {
                context.Problem(Member(ref.jsonPath, "component"), "a Transform is not a " + targetName);
                return;
            }
            if (node->object) found = node->object->GetTransform();
        } else {
            const TypeDescriptor* named = ContentTypes::Find(ref.component);
            if (!named || named->kind != ContentTypeKind::Component) {
                context.Problem(Member(ref.jsonPath, "component"),
                                "unknown component type \"" + ref.component + "\"" +
                                    Suggest(ref.component, ContentTypes::Names(ContentTypeKind::Component)));
                return;
            }
            // Tests the named type against the field before looking at the object, so a name that
            // can never fit gets its own message.
            if (!ContentTypes::IsA(*named, target)) {
                context.Problem(Member(ref.jsonPath, "component"),
                                "a " + named->name + " is not a " + targetName + ", which this field takes");
                return;
            }
            // Takes the first component that is of the named type or derived from it, so a base
            // type may be named as well.
            const std::pair<const TypeDescriptor*, Component*>* match = nullptr;
            for (const auto& entry : node->components)
                if (ContentTypes::IsA(*entry.first, named->type)) {
                    match = &entry;
                    break;
                }
            if (!match) {
                context.Problem(ref.jsonPath, objectName + " has no " + named->name +
                                                  " (it has: " + ListNames(ComponentNames(*node)) + ")");
                return;
            }
            found = match->second;
        }
    } else if (wantsObject) {
        found = node->object;
    } else if (wantsTransform || target == std::type_index(typeid(Component))) {
        // A Component field that names no type gets the transform, which counts as an object's
        // first component.
        found = node->object ? node->object->GetTransform() : nullptr;
    } else {
        // Points at the entry rather than the component: in a checking run a matching entry holds
        // a null component, which must not be taken for no match.
        const std::pair<const TypeDescriptor*, Component*>* match = nullptr;
        for (const auto& entry : node->components)
            if (ContentTypes::IsA(*entry.first, target)) {
                match = &entry;
                break;
            }
        if (!match) {
            context.Problem(ref.jsonPath, objectName + " has no " + targetName +
                                              " (it has: " + ListNames(ComponentNames(*node)) + ")");
            return;
        }
        found = match->second;
    }
    // In a checking run there is no object to set, and the reference counts as sound once it gets
    // this far.
    if (ref.field && found && !ref.type->setRef(ref.field, found))
        context.Problem(ref.jsonPath, "the object found is not a " + targetName + " (a program fault)");
}

}  // namespace

// Returns the root even when problems were reported. The result is null if the JSON is no object,
// or if there is no holder to build in.
GameObject* ReadTemplate(const Json& root, const std::string& defaultName, Scene* holder, ReadContext& context) {
    if (!root.is_object()) {
        context.Problem("", "a template is a JSON object (name, active, transform, components, children); found " +
                                Describe(root));
        return nullptr;
    }
    Node tree = ReadNode(root, defaultName, nullptr, holder, "", context);
    // Starts only when the whole tree is read, so references may point forwards, backwards or at
    // their own object.
    for (const PendingRef& ref : context.objectRefs) ResolveObjectRef(ref, tree, context);
    return tree.object;
}

}  // namespace tx::content_detail
