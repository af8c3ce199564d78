#pragma once
// The scene world of one engine: owns every scene object, runs the component lifecycle in
// the engine's Start, Update, LateUpdate and Destroy phases.
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Object.h"

namespace tx {

class Engine;
class Component;
class GameObject;
class Scene;

class World {
public:
    explicit World(Engine& engine);
    ~World();

    static World& Get();  // the current engine's world

    Scene& LiveScene() { return *liveScene_; }
    // A holder scene for object trees that stay lifeless in memory.
    Scene& CreateHolderScene(std::string name);
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return scenes_; }

    // Destroys every root of `scene` that is not kept alive.
    void ClearScene(Scene& scene);
    std::size_t ObjectCount() const { return objects_.size(); }

    // Internal steps used by GameObject, Component and Transform.
    GameObject* NewObject(std::string name, Scene& scene);
    void Refresh(Component* component);
    void RefreshSubtree(GameObject* object);
    void SetScene(GameObject* object, Scene* scene);
    void QueueDestroy(Object* object);
    static void SetAwakeFlag(Component* component);

private:
    void RunStarts();
    void RunUpdates(bool late);
    void RunDestroys();
    void DestroyObjectNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void FinishComponent(Component* component);
    void DeleteSubtree(GameObject* object);
    void AddToUpdates(Component* component);
    void RemoveFromUpdates(Component* component);
    void CompactUpdates();

    Engine& engine_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* liveScene_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> updates_;
    std::size_t updateHoles_ = 0;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<Object>> destroyQueue_;
    bool iteratingUpdates_ = false;
};

}  // namespace tx
