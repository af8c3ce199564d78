/*
 * Owns all objects in one flat list and takes their components through Awake, OnEnable, Start, the
 * updates, OnDisable and OnDestroy. Refresh is the central switch: it compares whether a component
 * should run with what it was last told, and notifies it of the difference. Starts and
 * destructions are queued and worked off in their engine phases, so a destroyed object is marked
 * at once but freed later. The update list keeps holes for removed components until no update pass
 * is running.
 */
#include "platform/scene/World.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace tx {

namespace {
// Parents come before their children in `out`. DestroyObjectNow relies on this, walking forwards
// for parents first and backwards for children first.
void CollectSubtree(GameObject* object, std::vector<GameObject*>& out) {
    out.push_back(object);
    Transform* t = object->GetTransform();
    for (std::size_t i = 0; i < t->ChildCount(); ++i) CollectSubtree(t->GetChild(i)->GetGameObject(), out);
}
}  // namespace

World::World(Engine& engine) : engine_(engine) {
    scenes_.push_back(std::make_unique<Scene>("Boot", true));
    liveScene_ = scenes_.back().get();
    // The hooks capture this world, so it has to stay alive at the same address for as long as the
    // engine may call them.
    engine.AddPhaseHook(FramePhase::Start, [this] { RunStarts(); });
    engine.AddPhaseHook(FramePhase::Update, [this] { RunUpdates(false); });
    engine.AddPhaseHook(FramePhase::LateUpdate, [this] { RunUpdates(true); });
    engine.AddPhaseHook(FramePhase::Destroy, [this] { RunDestroys(); });
    // Objects go while every other module still exists, so their destroy steps may use them.
    engine.OnShutdown([this] {
        for (auto& scene : scenes_) {
            auto roots = scene->roots_;
            for (GameObject* root : roots) QueueDestroy(root);
        }
        // Called directly, without waiting for a Destroy phase.
        RunDestroys();
    });
}

World::~World() = default;

World& World::Get() { return Engine::Current().Service<World>(); }

Scene& World::CreateHolderScene(std::string name) {
    scenes_.push_back(std::make_unique<Scene>(std::move(name), false));
    return *scenes_.back();
}

void World::ClearScene(Scene& scene) {
    // Roots alone are asked, so one that is kept alive keeps its whole subtree.
    for (GameObject* root : scene.roots_)
        if (!root->IsKeptAlive()) Object::Destroy(root);
}

GameObject* World::NewObject(std::string name, Scene& scene) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* object = owned.get();
    // worldIndex_ mirrors the object's slot in objects_, which lets DeleteSubtree remove it
    // without a search. Whatever moves an entry must update it.
    object->worldIndex_ = static_cast<std::ptrdiff_t>(objects_.size());
    objects_.push_back(std::move(owned));
    object->scene_ = &scene;
    scene.roots_.push_back(object);
    return object;
}

void World::SetAwakeFlag(Component* component) { component->awoken_ = true; }

// Can be called at any time after a change of scene, activity or enabled state; when nothing
// differs from the last notification, it does nothing.
void World::Refresh(Component* c) {
    GameObject* go = c->gameObject_;
    if (!go || c->destroyDone_) return;
    const bool live = go->scene_ && go->scene_->IsLive();
    // Awake needs a live scene but not an active object or an enabled component. The flag is set
    // first so that a nested Refresh does not call Awake twice.
    if (live && !c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        if (c->destroyDone_) return;
    }
    // Read after Awake, so a component whose enabled_ was cleared there gets no OnEnable.
    const bool shouldRun = live && go->activeInHierarchy_ && c->enabled_ && c->awoken_;
    if (shouldRun && !c->enabledNotified_) {
        // Set before OnEnable for the same reason as the awake flag: callbacks may lead back here.
        c->enabledNotified_ = true;
        if (c->receivesUpdates_) AddToUpdates(c);
        // A component switched off and on again before its Start is still in the queue and must
        // not enter it twice.
        if (!c->started_ && !c->startQueued_) {
            c->startQueued_ = true;
            startQueue_.emplace_back(c);
        }
        c->OnEnable();
    } else if (!shouldRun && c->enabledNotified_) {
        c->enabledNotified_ = false;
        RemoveFromUpdates(c);
        c->OnDisable();
    }
}

void World::RefreshSubtree(GameObject* object) {
    const Transform* parent = object->transform_->parent_;
    // Set before the children are visited, since each child reads its parent's value. An inactive
    // parent thus makes the whole subtree inactive whatever the children's own flags are.
    object->activeInHierarchy_ = object->activeSelf_ && (!parent || parent->GetGameObject()->activeInHierarchy_);
    // Components may add components or children while being notified: walk by index.
    for (std::size_t i = 0; i < object->components_.size(); ++i) Refresh(object->components_[i].get());
    auto& children = object->transform_->children_;
    for (std::size_t i = 0; i < children.size(); ++i) RefreshSubtree(children[i]->GetGameObject());
}

// Just records the scene through the subtree. The caller has to refresh afterwards, as SetParent
// does, for components to wake or stop.
void World::SetScene(GameObject* object, Scene* scene) {
    object->scene_ = scene;
    for (Transform* child : object->transform_->children_) SetScene(child->GetGameObject(), scene);
}

void World::AddToUpdates(Component* c) {
    c->updateIndex_ = static_cast<std::ptrdiff_t>(updates_.size());
    updates_.push_back(c);
}

void World::RemoveFromUpdates(Component* c) {
    if (c->updateIndex_ < 0) return;
    // The slot is emptied rather than erased, so a running update pass keeps its position and the
    // other components' indices stay right.
    updates_[static_cast<std::size_t>(c->updateIndex_)] = nullptr;
    c->updateIndex_ = -1;
    ++updateHoles_;
}

void World::CompactUpdates() {
    // Moving entries during a pass could make it skip components, so the holes wait until the pass
    // is over.
    if (updateHoles_ == 0 || iteratingUpdates_) return;
    std::size_t out = 0;
    for (Component* c : updates_) {
        if (!c) continue;
        // Order is kept and indices follow: in A, hole, C, the component C moves from 2 to 1.
        c->updateIndex_ = static_cast<std::ptrdiff_t>(out);
        updates_[out++] = c;
    }
    updates_.resize(out);
    updateHoles_ = 0;
}

void World::RunStarts() {
    std::vector<Ref<Component>> queue;
    // Components enabled by a Start call land in the emptied queue and wait for the next run; the
    // list being walked does not change.
    queue.swap(startQueue_);
    for (const Ref<Component>& ref : queue) {
        Component* c = ref.Get();
        if (!c) continue;
        // Cleared even when the start is skipped below; otherwise Refresh would not queue the
        // component again.
        c->startQueued_ = false;
        if (c->started_ || !c->enabledNotified_ || c->IsDestroyPending()) {
            // Not running now (switched off, or going): it starts when it is next enabled.
            continue;
        }
        c->started_ = true;
        c->Start();
    }
}

void World::RunUpdates(bool late) {
    iteratingUpdates_ = true;
    const std::size_t count = updates_.size();  // components enabled now wait for the next frame
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = updates_[i];
        // An update may empty later slots, so each is checked when reached. Enabled components
        // still wait for Start before their first update.
        if (!c || !c->started_ || c->IsDestroyPending()) continue;
        if (late)
            c->LateUpdate();
        else
            c->Update();
    }
    // Has to be cleared first, or CompactUpdates would return without doing anything.
    iteratingUpdates_ = false;
    CompactUpdates();
}

void World::QueueDestroy(Object* object) {
    // Everything below a destroyed object stops receiving calls at once; it goes at the end of the frame.
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        std::vector<GameObject*> nodes;
        CollectSubtree(go, nodes);
        // The marks cover components too, because the start and update loops test the component's
        // own mark.
        for (GameObject* node : nodes) {
            node->destroyPending_ = true;
            for (auto& c : node->components_) c->destroyPending_ = true;
        }
    }
    destroyQueue_.emplace_back(object);
}

void World::RunDestroys() {
    // Destroy steps may destroy more objects; those go in this same frame.
    for (int round = 0; !destroyQueue_.empty(); ++round) {
        // Each round handles what the one before queued. The limit stops an endless chain from
        // hanging the frame; the remaining entries stay in destroyQueue_.
        if (round == 64) {
            Log::Error("World: objects keep destroying other objects; the rest waits for the next frame");
            break;
        }
        std::vector<Ref<Object>> queue;
        queue.swap(destroyQueue_);
        for (const Ref<Object>& ref : queue) {
            Object* object = ref.Get();
            // The object may already be gone, for example freed with its parent earlier in this
            // round.
            if (!object) continue;
            if (auto* go = dynamic_cast<GameObject*>(object))
                DestroyObjectNow(go);
            else if (auto* c = dynamic_cast<Component*>(object))
                DestroyComponentNow(c);
        }
    }
    CompactUpdates();
}

void World::FinishComponent(Component* c) {
    // Makes a second call harmless, so OnDestroy and the callbacks run once.
    if (c->destroyDone_) return;
    if (c->enabledNotified_) {
        c->enabledNotified_ = false;
        RemoveFromUpdates(c);
        c->OnDisable();
    }
    c->destroyDone_ = true;
    // A component that was not woken gets no OnDestroy, though its destroy callbacks still run.
    if (c->awoken_) c->OnDestroy();
    c->RunDestroyCallbacks();
}

void World::DestroyObjectNow(GameObject* object) {
    // Repeat until the subtree is stable: a destroy step may add children.
    for (;;) {
        std::vector<GameObject*> nodes;
        CollectSubtree(object, nodes);
        bool any = false;
        // Disabled parent first, then destroyed children first.
        for (GameObject* node : nodes) {
            if (node->destroyStepsDone_) continue;
            node->MarkDestroyPending();
            for (std::size_t i = 0; i < node->components_.size(); ++i) {
                Component* c = node->components_[i].get();
                c->MarkDestroyPending();
                if (c->enabledNotified_) {
                    c->enabledNotified_ = false;
                    RemoveFromUpdates(c);
                    c->OnDisable();
                }
            }
        }
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
            GameObject* node = *it;
            if (node->destroyStepsDone_) continue;
            // Marked before its steps run; the next turn of the outer loop then handles just the
            // objects added meanwhile, and ends when it finds none.
            node->destroyStepsDone_ = true;
            any = true;
            for (std::size_t i = node->components_.size(); i-- > 0;) FinishComponent(node->components_[i].get());
            node->RunDestroyCallbacks();
        }
        if (!any) break;
    }
    // Detach from the parent or the scene's roots, then free the whole subtree.
    Transform* t = object->transform_;
    if (t->parent_) {
        std::erase(t->parent_->children_, t);
        t->parent_ = nullptr;
    } else if (object->scene_) {
        std::erase(object->scene_->roots_, object);
    }
    DeleteSubtree(object);
}

void World::DeleteSubtree(GameObject* object) {
    for (Transform* child : object->transform_->children_) {
        // Unlinks the child before it is freed; its deletion does not touch the list being walked
        // here.
        child->parent_ = nullptr;
        DeleteSubtree(child->GetGameObject());
    }
    object->transform_->children_.clear();
    // Read after the recursion, because freeing children can move this object to another slot.
    const auto index = static_cast<std::size_t>(object->worldIndex_);
    if (index + 1 != objects_.size()) {
        // The last object fills the gap: when slot 1 of 5 is freed, the object in slot 4 moves to
        // 1 and its index is corrected. The order of objects_ is therefore not stable.
        std::swap(objects_[index], objects_.back());
        objects_[index]->worldIndex_ = static_cast<std::ptrdiff_t>(index);
    }
    objects_.pop_back();  // deletes the object and its components
}

void World::DestroyComponentNow(Component* c) {
    GameObject* go = c->gameObject_;
    FinishComponent(c);
    auto& list = go->components_;
    // Searched after the destroy steps, which may have changed the list. Erasing the entry frees
    // the component.
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

}  // namespace tx
