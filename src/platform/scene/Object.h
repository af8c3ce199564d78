#pragma once
// Base of every engine object (scene objects, components, data assets).
// Engine objects are referred to across frames only through Ref<T>, a weak handle that reads
// empty once the object is gone. A raw pointer obtained during a frame stays valid until that
// frame's deferred destruction.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace tx {

class Object {
public:
    Object();
    explicit Object(std::string name);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return instanceId_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Destroy() was called; the object goes at the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }

    // Deferred destruction (end of frame, or after `delaySeconds` of game time).
    static void Destroy(Object* object, double delaySeconds = 0);

    // Called when the object is destroyed, after its own destroy step. Used by the stream
    // and tween layers to end what is bound to the object's lifetime.
    using DestroyCallbackId = std::uint64_t;
    DestroyCallbackId AddDestroyCallback(std::function<void()> callback);
    void RemoveDestroyCallback(DestroyCallbackId id);

    // Registry slot and generation, for Ref<T>.
    std::uint32_t RegistrySlot() const { return slot_; }
    std::uint32_t RegistryGeneration() const { return generation_; }
    static Object* Resolve(std::uint32_t slot, std::uint32_t generation);

protected:
    // The object's own destroy request (GameObject and Component route it through the world).
    virtual void RequestDestroy();
    void RunDestroyCallbacks();
    void MarkDestroyPending() { destroyPending_ = true; }

private:
    friend class World;
    std::string name_;
    int instanceId_;
    std::uint32_t slot_ = 0, generation_ = 0;
    bool destroyPending_ = false;
    std::vector<std::pair<DestroyCallbackId, std::function<void()>>> destroyCallbacks_;
};

// Weak handle to an engine object. Empty after the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) {
            const Object* base = object;
            slot_ = base->RegistrySlot();
            generation_ = base->RegistryGeneration();
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const {
        if (generation_ == 0) return nullptr;
        return static_cast<T*>(Object::Resolve(slot_, generation_));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Same object (two empty handles are equal, a handle to a destroyed object equals an empty one).
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    void Reset() { slot_ = generation_ = 0; }

private:
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace tx
