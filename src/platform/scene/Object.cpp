/*
 * Keeps one table for the process that gives each engine object a slot and a generation, so a weak
 * handle can tell its object from a later one in the same slot. The constructor takes a slot, the
 * destructor empties it and raises its generation, and Resolve answers only when both numbers
 * match. Delayed destroy requests rely on this too.
 */
#include "platform/scene/Object.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace tx {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> free;
    int nextInstanceId = 1;
    std::uint64_t nextCallbackId = 1;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

Object::Object() : Object(std::string()) {}

Object::Object(std::string name) : name_(std::move(name)) {
    Registry& registry = TheRegistry();
    instanceId_ = registry.nextInstanceId++;
    if (!registry.free.empty()) {
        slot_ = registry.free.back();
        registry.free.pop_back();
    } else {
        slot_ = static_cast<std::uint32_t>(registry.slots.size());
        registry.slots.emplace_back();
    }
    registry.slots[slot_].object = this;
    generation_ = registry.slots[slot_].generation;
}

Object::~Object() {
    Registry& registry = TheRegistry();
    Slot& slot = registry.slots[slot_];
    slot.object = nullptr;
    // Generation 0 means an empty Ref, so a wrapped count skips it. When the object at slot 3,
    // generation 1 dies, the slot moves to 2, and the old handle (3, 1) reads null even after
    // reuse.
    if (++slot.generation == 0) slot.generation = 1;
    registry.free.push_back(slot_);
}

Object* Object::Resolve(std::uint32_t slot, std::uint32_t generation) {
    const Registry& registry = TheRegistry();
    if (slot >= registry.slots.size()) return nullptr;
    const Slot& s = registry.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

void Object::Destroy(Object* object, double delaySeconds) {
    if (!object) return;
    if (delaySeconds > 0) {
        // The timer holds a weak handle, so an object gone before the delay ends is skipped.
        Ref<Object> ref(object);
        Engine::Current().After(delaySeconds, [ref] {
            if (Object* o = ref.Get()) o->RequestDestroy();
        });
        return;
    }
    object->RequestDestroy();
}

void Object::RequestDestroy() {
    // Plain engine objects (data assets) have no frame-bound lifetime; their owner deletes them.
    Log::Warning("Destroy on \"" + name_ + "\": this kind of object is released by its owner");
}

Object::DestroyCallbackId Object::AddDestroyCallback(std::function<void()> callback) {
    const DestroyCallbackId id = TheRegistry().nextCallbackId++;
    destroyCallbacks_.emplace_back(id, std::move(callback));
    return id;
}

void Object::RemoveDestroyCallback(DestroyCallbackId id) {
    // The entry is emptied, not erased, so a removal from inside a callback leaves the indexes of
    // RunDestroyCallbacks intact.
    for (auto& entry : destroyCallbacks_)
        if (entry.first == id) entry.second = nullptr;
}

void Object::RunDestroyCallbacks() {
    // A callback may add or remove others; run until every registered one has had its turn.
    for (std::size_t i = 0; i < destroyCallbacks_.size(); ++i) {
        // Moved out before the call, since a callback that adds another may reallocate the vector.
        auto callback = std::move(destroyCallbacks_[i].second);
        destroyCallbacks_[i].second = nullptr;
        if (callback) callback();
    }
    destroyCallbacks_.clear();
}

}  // namespace tx
