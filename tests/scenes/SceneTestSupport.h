/*
 * Finishes asset loads on engine frames and builds a boot hierarchy whose input locks and music a
 * test can watch. A load looks its key up in the entries: an unknown key gives a load that has
 * already failed, a known one registers a frame callback that calls the factory when its count
 * runs out. Each load keeps its own state, which cancels that callback on finish, release and
 * destruction and reports releases through a raw pointer, so the fake must outlive its loads.
 * Templates and the stage need a World, and loading needs a current Engine.
 */
#pragma once
// A stand-in asset system for scene tests: assets made by factories, each load finishing a
// chosen number of frames after it starts; counts of loads and releases per key.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/rx/Subject.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "scenes/AssetsHandler.h"
#include "scenes/SceneReferenceController.h"
#include "scenes/TemplateAsset.h"
#include "support/RoleFakes.h"

namespace tx::test {

class FakeAssets : public AssetsHandler::Backend, public std::enable_shared_from_this<FakeAssets> {
public:
    struct Entry {
        std::function<Object*()> make;  // called when the load finishes
        int frames = 1;                 // frames from start to finish
    };
    std::map<std::string, Entry> entries;
    std::map<std::string, int> loads, releases;

    // A template: a lifeless tree in a holder scene with a TemplateAsset on its root.
    void AddTemplate(const std::string& key, TemplateRootType root,
                     std::function<void(GameObject&, TemplateAsset&)> setup = {}, int frames = 1) {
        // The factory runs once per finished load, so two loads of a key get separate trees. Setup
        // runs last and may therefore still change RootType.
        entries[key] = {[this, key, root, setup]() -> Object* {
                            Scene& holder = Holder();
                            GameObject* go = GameObject::CreateIn(key, holder);
                            auto* t = go->AddComponent<TemplateAsset>();
                            t->RootType = root;
                            if (setup) setup(*go, *t);
                            return go;
                        },
                        frames};
    }

    // Off: the catalogue is still being read (loads must wait).
    bool ready = true;
    bool Ready() const override { return ready; }

    AssetLoad Load(const std::string& key) override {
        ++loads[key];
        auto state = std::make_shared<State>();
        state->owner = this;
        state->key = key;
        auto it = entries.find(key);
        if (it == entries.end()) {
            state->Finish(nullptr, "no such asset");
            return AssetLoad(state);
        }
        // A copy, so replacing or erasing the entry while the load runs does not change what it
        // delivers.
        const Entry entry = it->second;
        auto remaining = std::make_shared<int>(entry.frames);
        // A strong pointer here would let the engine's callback keep the load alive, and the
        // destructor that cancels the callback could not run.
        std::weak_ptr<State> weak = state;
        state->timer = Engine::Current().EveryFrame([weak, remaining, entry] {
            auto s = weak.lock();
            if (!s || s->done) return;
            // Counted down before the test: 1 finishes on the first callback, 3 on the third, and
            // 0 or less also on the first.
            if (--*remaining <= 0) s->Finish(entry.make(), "");
        });
        return AssetLoad(state);
    }

private:
    struct State : AssetLoadState {
        FakeAssets* owner = nullptr;
        std::string key, error;
        bool done = false;
        Ref<Object> result;
        std::unique_ptr<Object> owned;  // objects that are not scene objects
        Subject<Object*> finished;
        CallbackId timer = 0;

        void Finish(Object* object, std::string problem) {
            done = true;
            error = std::move(problem);
            result = object;
            // Game objects belong to their scene and go through Object::Destroy; owning them here
            // as well would delete them twice.
            if (object && !dynamic_cast<GameObject*>(object)) owned.reset(object);
            if (Engine* e = Engine::TryCurrent(); e && timer) e->Cancel(timer);
            finished.OnNext(object);
            finished.OnCompleted();
        }
        bool IsDone() const override { return done; }
        bool Succeeded() const override { return done && error.empty(); }
        float Progress() const override { return done ? 1.0f : 0.0f; }
        Object* Result() const override { return result.Get(); }
        std::string Error() const override { return error; }
        Observable<Object*> Completed() const override {
            // The subject has already completed by then, so a late subscriber gets the result from
            // a new one-value observable; after a failure that value is null.
            return done ? Observable<Object*>::Return(result.Get()) : finished.AsObservable();
        }
        void Release() override {
            ++owner->releases[key];
            // Releasing before the finish stops the countdown, so such a load neither completes
            // nor calls its factory.
            if (Engine* e = Engine::TryCurrent(); e && timer) e->Cancel(timer);
            if (auto* go = dynamic_cast<GameObject*>(result.Get())) Object::Destroy(go);
            owned.reset();
        }
        ~State() override {
            if (Engine* e = Engine::TryCurrent(); e && timer) e->Cancel(timer);
        }
    };

    Scene& Holder() {
        if (!holder_) holder_ = &World::Get().CreateHolderScene("fake assets");
        return *holder_;
    }
    Scene* holder_ = nullptr;
};

// The boot scene's persistent roots, and seated fakes that record the input locks and the music.
struct SceneStage {
    SceneStage() {
        Scene& holder = World::Get().CreateHolderScene("boot");
        GameObject* boot = GameObject::CreateIn("Boot", holder);
        // The order matters: the references below are taken by index.
        for (const char* name : {"GameRoot", "GameUiRoot", "PanelUiRoot", "MaskRoot"})
            roots.push_back(GameObject::Create(name, boot->GetTransform())->GetTransform());
        auto* refs = boot->AddComponent<SceneReferenceController>();
        refs->gameRoot = roots[0];
        refs->gameUiRoot = roots[1];
        refs->panelUiRoot = roots[2];
        refs->maskRoot = roots[3];
        boot->GetTransform()->SetParent(
            GameObject::Create("Stage")->GetTransform());  // into the live scene: created now
    }
    std::vector<Transform*> roots;
    FakeInputLocks inputLocks;
    FakeGameSounds sounds;
    // Bound to the members above, so a copied stage would still refer to the first one's records.
    std::set<std::int32_t>& locks = inputLocks.held;
    std::vector<std::int64_t>& music = sounds.music;
};

}  // namespace tx::test
