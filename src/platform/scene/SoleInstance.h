#pragma once
// The one live instance of a class that content places once and others reach as X::Instance()
// (a scene root, a HUD, a manager asset). Per engine: every engine starts with none, and the
// instance reads null as soon as its object is destroyed (a weak handle).
//
//   LevelTopUIScript* LevelTopUIScript::Instance() { return SoleInstance<LevelTopUIScript>::Get(); }
//   void LevelTopUIScript::Awake()     { SoleInstance<LevelTopUIScript>::Set(this); }
//   void LevelTopUIScript::OnDestroy() { SoleInstance<LevelTopUIScript>::Clear(this); }
#include "platform/core/Engine.h"
#include "platform/scene/Object.h"

namespace tx {

template <class T>
class SoleInstance {
public:
    // Null when there is none, or no engine.
    static T* Get() {
        Engine* engine = Engine::TryCurrent();
        State* state = engine ? engine->FindService<State>() : nullptr;
        return state ? state->instance.Get() : nullptr;
    }
    // The latest one set is the instance.
    static void Set(T* instance) {
        if (Engine* engine = Engine::TryCurrent(); engine && !engine->ShuttingDown())
            engine->Service<State>().instance = instance;
    }
    // Forgets `instance` if it is the current one (a newer one stays).
    static void Clear(T* instance) {
        Engine* engine = Engine::TryCurrent();
        State* state = engine ? engine->FindService<State>() : nullptr;
        if (state && (state->instance.Get() == instance || !state->instance)) state->instance.Reset();
    }

private:
    struct State {
        explicit State(Engine&) {}
        Ref<T> instance;
    };
};

}  // namespace tx
