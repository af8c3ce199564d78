/*
 * Keeps a group of disposables in one shared state object, to which copies of the handle forward.
 * Dispose and Clear empty the list through the same helper; only Dispose also closes the group,
 * after which Add ends its argument instead of storing it. The state is itself a disposable
 * target, so a group can be nested in another.
 */
#include "platform/rx/CompositeDisposable.h"

#include <algorithm>
#include <vector>

namespace tx {

class CompositeDisposable::State final : public detail::DisposableBase {
public:
    void Add(const Disposable& member) {
        if (member.IsDisposed()) return;
        if (disposed_) {
            member.Dispose();
            return;
        }
        // Doubling the survivors keeps sweeps rare: 16 held with 10 still live puts the next sweep
        // at 20, with 3 live at 16.
        if (members_.size() >= pruneAt_) {
            std::erase_if(members_, [](const Disposable& d) { return d.IsDisposed(); });
            pruneAt_ = std::max<std::size_t>(16, members_.size() * 2);
        }
        members_.push_back(member);
    }
    void Dispose() override {
        if (disposed_) return;
        // Set before the members end, so a nested Dispose returns at once.
        disposed_ = true;
        DisposeMembers();
    }
    void Clear() { DisposeMembers(); }
    bool IsDisposed() const override { return disposed_; }
    std::size_t Count() const { return members_.size(); }

private:
    void DisposeMembers() {
        // Members disposed here may add to the group; those wait for the next Clear (or, once
        // the group is disposed, are disposed at once by Add).
        std::vector<Disposable> members;
        members.swap(members_);
        pruneAt_ = 16;
        for (const Disposable& d : members) d.Dispose();
    }

    std::vector<Disposable> members_;
    std::size_t pruneAt_ = 16;
    bool disposed_ = false;
};

CompositeDisposable::CompositeDisposable() : state_(std::make_shared<State>()) {}

void CompositeDisposable::Add(const Disposable& member) const { state_->Add(member); }
void CompositeDisposable::Dispose() const {
    // Keeps the state alive if ending a member destroys this handle.
    auto state = state_;
    state->Dispose();
}
void CompositeDisposable::Clear() const {
    auto state = state_;
    state->Clear();
}
bool CompositeDisposable::IsDisposed() const { return state_->IsDisposed(); }
std::size_t CompositeDisposable::Count() const { return state_->Count(); }

}  // namespace tx

namespace tx {
Disposable CompositeDisposable::AsDisposable() const { return Disposable(state_); }
}  // namespace tx
