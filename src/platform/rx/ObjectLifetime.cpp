/*
 * Ends disposables when the scene object they are bound to is destroyed. Each engine has one
 * registry, reached as a service, that maps an owner's key to its ordered bindings; the first
 * binding installs a destroy callback on the owner, and that callback fires the whole entry.
 * Engine shutdown fires the entries that are left. The callbacks refer to the registry weakly and
 * to owners by key, so they keep neither alive.
 */
#include "platform/rx/ObjectLifetime.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/scene/GameObject.h"

namespace tx {
namespace {

std::uint64_t KeyOf(const Object* owner) {
    // The slot fills the high half and the generation the low: slot 3, generation 2 gives
    // 0x0000000300000002. A slot reused under another generation therefore gets another key.
    return (static_cast<std::uint64_t>(owner->RegistrySlot()) << 32) | owner->RegistryGeneration();
}

class Registry : public std::enable_shared_from_this<Registry> {
public:
    std::uint64_t Add(Object* owner, const Disposable& binding) {
        const std::uint64_t key = KeyOf(owner);
        auto [it, inserted] = owners_.try_emplace(key);
        // Only a new entry installs the callback, so an owner with many bindings is still hooked
        // once.
        if (inserted) {
            std::weak_ptr<Registry> weak = weak_from_this();
            owner->AddDestroyCallback([weak, key] {
                if (auto registry = weak.lock()) registry->Fire(key);
            });
        }
        Owner& entry = it->second;
        if (entry.bindings.size() >= entry.pruneAt) {
            std::erase_if(entry.bindings, [](const auto& item) { return item.second.IsDisposed(); });
            entry.pruneAt = std::max<std::size_t>(16, entry.bindings.size() * 2);
        }
        const std::uint64_t id = nextId_++;
        entry.bindings.emplace(id, binding);
        return id;
    }

    void Remove(std::uint64_t key, std::uint64_t id) {
        auto it = owners_.find(key);
        if (it == owners_.end()) return;
        auto found = it->second.bindings.find(id);
        if (found == it->second.bindings.end()) return;
        // This may be the last handle, and destroying what its action captured can call back into
        // this map.
        Disposable removed = std::move(found->second);  // released after the erase
        it->second.bindings.erase(found);
    }

    std::size_t Count(std::uint64_t key) const {
        auto it = owners_.find(key);
        return it == owners_.end() ? 0 : it->second.bindings.size();
    }

    // The owner is being destroyed: end everything bound to it.
    void Fire(std::uint64_t key) {
        // Taking the entry out first lets a binding call Add or Remove while it ends without
        // disturbing this loop; a second Fire or a late Remove for the key finds nothing.
        auto node = owners_.extract(key);
        if (node.empty()) return;
        for (auto& [id, binding] : node.mapped().bindings) binding.Dispose();
    }

    // Engine shutdown: whatever is still bound ends now.
    void DisposeAll() {
        // Fire changes the map, so the keys are copied first; sorting them replaces the
        // unspecified hash order with slot, then generation.
        std::vector<std::uint64_t> keys;
        keys.reserve(owners_.size());
        for (const auto& [key, entry] : owners_) keys.push_back(key);
        std::sort(keys.begin(), keys.end());
        for (std::uint64_t key : keys) Fire(key);
    }

private:
    struct Owner {
        std::map<std::uint64_t, Disposable> bindings;  // by id: the order they were made
        std::size_t pruneAt = 16;
    };
    std::unordered_map<std::uint64_t, Owner> owners_;
    std::uint64_t nextId_ = 1;
};

// The registry of one engine.
struct LifetimeService {
    explicit LifetimeService(Engine& engine) {
        // The initializer of registry has already run here, although the member is declared below.
        std::weak_ptr<Registry> weak = registry;
        engine.OnShutdown([weak] {
            if (auto r = weak.lock()) r->DisposeAll();
        });
    }
    std::shared_ptr<Registry> registry = std::make_shared<Registry>();
};

Registry& TheRegistry() { return *Engine::Current().Service<LifetimeService>().registry; }

bool Gone(const Object* owner) { return !owner || owner->IsDestroyPending(); }

void BindObject(Object* owner, const Disposable& binding) {
    if (binding.IsDisposed()) return;
    if (Gone(owner)) {
        binding.Dispose();
        return;
    }
    TheRegistry().Add(owner, binding);
}

Disposable WhenObjectDestroyed(Object* owner, std::function<void()> onDestroyed) {
    if (Gone(owner)) {
        if (onDestroyed) onDestroyed();
        return Disposable();
    }
    Registry& registry = TheRegistry();
    const std::uint64_t key = KeyOf(owner);
    const std::uint64_t id = registry.Add(owner, Disposable::Create(std::move(onDestroyed)));
    std::weak_ptr<Registry> weak = registry.weak_from_this();
    // This handle removes the stored binding without disposing it, which is why cancelling does
    // not run onDestroyed. Once the owner's entry has fired, Remove finds no key and does nothing.
    return Disposable::Create([weak, key, id] {
        if (auto r = weak.lock()) r->Remove(key, id);
    });
}

std::size_t CountOf(const Object* owner) {
    if (!owner) return 0;
    // A query does not need to create the service: with no engine or no service, nothing is bound
    // and the answer is zero.
    Engine* engine = Engine::TryCurrent();
    LifetimeService* service = engine ? engine->FindService<LifetimeService>() : nullptr;
    return service ? service->registry->Count(KeyOf(owner)) : 0;
}

}  // namespace

bool ObjectLifetime::IsGone(const Component* owner) { return Gone(owner); }
bool ObjectLifetime::IsGone(const GameObject* owner) { return Gone(owner); }

void ObjectLifetime::Bind(Component* owner, const Disposable& binding) { BindObject(owner, binding); }
void ObjectLifetime::Bind(GameObject* owner, const Disposable& binding) { BindObject(owner, binding); }

Disposable ObjectLifetime::WhenDestroyed(Component* owner, std::function<void()> onDestroyed) {
    return WhenObjectDestroyed(owner, std::move(onDestroyed));
}
Disposable ObjectLifetime::WhenDestroyed(GameObject* owner, std::function<void()> onDestroyed) {
    return WhenObjectDestroyed(owner, std::move(onDestroyed));
}

std::size_t ObjectLifetime::BindingCount(const Component* owner) { return CountOf(owner); }
std::size_t ObjectLifetime::BindingCount(const GameObject* owner) { return CountOf(owner); }

}  // namespace tx
