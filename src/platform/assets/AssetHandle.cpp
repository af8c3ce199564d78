#include "platform/assets/AssetHandle.h"

#include <stdexcept>

#include "platform/assets/AssetLoadState.h"

namespace tx {
namespace {

using detail::AssetHandleState;
using detail::LoadPhase;

// Methods returning a string by reference need one that outlives the call when there is no text to
// give.
const std::string kEmpty;

// A freed asset still counts as loaded, so Succeeded() stays true after release while Result()
// turns null.
bool Loaded(LoadPhase phase) { return phase == LoadPhase::Succeeded || phase == LoadPhase::Freed; }

// Runs the typed load's check once, when the asset is there.
bool TypeOk(AssetHandleState& state) {
    if (state.typeCheck && state.load->phase == LoadPhase::Succeeded) {
        if (!state.typeCheck(state.load->object.get())) {
            state.typeError = "asset \"" + state.load->key + "\" is a " +
                              std::string(AssetKinds::Name(state.load->kind)) + ", not a " + state.typeName;
        }
        state.typeCheck = nullptr;  // decided
    }
    return state.typeError.empty();
}

// Failure is tested first and reported even after a release. A released or given-up load completes
// without a value.
void Deliver(const Observer<Object*>& o, AssetHandleState& state) {
    const detail::AssetLoad& load = *state.load;
    if (load.phase == LoadPhase::Failed) {
        o.OnError(std::make_exception_ptr(std::runtime_error(load.error)));
        return;
    }
    if (load.phase == LoadPhase::Succeeded && !state.released) {
        if (!TypeOk(state)) {
            o.OnError(std::make_exception_ptr(std::runtime_error(state.typeError)));
            return;
        }
        o.OnNext(load.object.get());
    }
    o.OnCompleted();
}

}  // namespace

bool AssetHandle::IsValid() const { return state_ && !state_->released; }

const std::string& AssetHandle::Key() const { return state_ ? state_->load->key : kEmpty; }

// False for a handle without a load, so waiting on one would not end.
bool AssetHandle::IsDone() const { return state_ && state_->load->phase != LoadPhase::Loading; }

bool AssetHandle::Succeeded() const { return state_ && Loaded(state_->load->phase) && TypeOk(*state_); }

const std::string& AssetHandle::Error() const {
    if (!state_) return kEmpty;
    // A failed load's own error comes before any type mismatch.
    if (state_->load->phase == LoadPhase::Failed) return state_->load->error;
    if (!TypeOk(*state_)) return state_->typeError;
    return kEmpty;
}

float AssetHandle::Progress() const {
    if (!state_) return 0.0f;
    if (state_->load->phase != LoadPhase::Loading) return 1.0f;
    // Relaxed order is enough, as the number is used alone and the phase decides whether the load
    // is done.
    return state_->load->progress->load(std::memory_order_relaxed);
}

Object* AssetHandle::Result() const {
    if (!state_ || state_->released || state_->load->phase != LoadPhase::Succeeded || !TypeOk(*state_)) return nullptr;
    return state_->load->object.get();
}

Observable<Object*> AssetHandle::Completed() const {
    // Captures the shared state, not the handle, so the observable may outlive the handle it came
    // from.
    auto state = state_;
    return Observable<Object*>::Create([state](const Observer<Object*>& o) -> Disposable {
        if (!state) {
            o.OnError(std::make_exception_ptr(std::runtime_error("the asset handle holds no load")));
            return {};
        }
        if (state->load->phase != LoadPhase::Loading) {
            Deliver(o, *state);
            return {};
        }
        // The subscription ends when the load finishes (the subject completes), which also
        // lets go of this handler and the handle state it holds.
        return state->load->finished.Subscribe([o, state](const Unit&) { Deliver(o, *state); },
                                               [o](std::exception_ptr e) { o.OnError(std::move(e)); });
    });
}

}  // namespace tx
