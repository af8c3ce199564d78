#pragma once
// A list of handlers that a host outside the game (an advertising or analytics service)
// attaches to one of the game's bridges. Adding and removing may happen on any thread: each
// is an atomic swap of the whole list, so a caller going through the handlers works on the
// list as it stood when it started, never on a half-changed one.
//
//   auto id = AdvertismentManager::ShowFVAction().Add([](const std::string& place) { ... });
//   AdvertismentManager::ShowFVAction().Remove(id);
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tx {

template <class Signature>
class HostEvent;

template <class R, class... Args>
class HostEvent<R(Args...)> {
public:
    using Handler = std::function<R(Args...)>;
    using HandlerId = std::uint64_t;  // 0 is never an id
    struct Entry {
        HandlerId id;
        Handler handler;
    };
    using List = std::vector<Entry>;

    HostEvent() : list_(std::make_shared<const List>()) {}
    HostEvent(const HostEvent&) = delete;
    HostEvent& operator=(const HostEvent&) = delete;

    // Appends a handler; its id removes it again. An empty function is not added (id 0).
    HandlerId Add(Handler handler) {
        if (!handler) return 0;
        const HandlerId id = nextId_.fetch_add(1, std::memory_order_relaxed);
        Swap([&](List& list) { list.push_back({id, handler}); });
        return id;
    }
    // false when no handler has that id.
    bool Remove(HandlerId id) {
        bool removed = false;
        Swap([&](List& list) {
            const auto it = std::find_if(list.begin(), list.end(), [id](const Entry& e) { return e.id == id; });
            removed = it != list.end();
            if (removed) list.erase(it);
        });
        return removed;
    }
    void Clear() { list_.store(std::make_shared<const List>()); }

    // The handlers as they stand now, in the order they were added.
    std::shared_ptr<const List> Snapshot() const { return list_.load(); }
    bool Empty() const { return Snapshot()->empty(); }
    std::size_t Count() const { return Snapshot()->size(); }

private:
    template <class Change>
    void Swap(Change change) {
        std::shared_ptr<const List> current = list_.load();
        for (;;) {
            auto next = std::make_shared<List>(*current);
            change(*next);
            if (list_.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)))) return;
        }
    }

    std::atomic<std::shared_ptr<const List>> list_;
    std::atomic<HandlerId> nextId_{1};
};

}  // namespace tx
