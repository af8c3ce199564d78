#pragma once
// The component every placed template carries on its root: where its instance goes (one of
// the four persistent roots), whether it is placed at once and kept across scenes, whether it
// is rebuilt each time its scene is placed again. The component of the template held in
// memory keeps the live instance.
#include <cstdint>

#include "platform/scene/GameObject.h"
#include "scenes/TemplateRootType.h"

namespace tx {

class SceneInfo;

// Implemented by panels that start switched off or on when their template is placed.
class DefaultActiveProvider {
public:
    virtual ~DefaultActiveProvider() = default;
    virtual bool DefaultActive() const = 0;
};

class TemplateAsset : public Component {
public:
    bool Persistent = false;
    TemplateRootType RootType = TemplateRootType::Scene;
    bool ForceReset = false;
    std::int32_t SortingOrder = 0;
    Ref<GameObject> instantiatedObject;

    virtual void OnLoadToScene(SceneInfo* scene);
    virtual void OnDestroyFromScene(SceneInfo* scene);
    virtual void OnLoadToMemory();
    virtual void OnReleaseFromMemory();

    // The persistent root of a root type; throws std::out_of_range for UNKNOWN.
    static Transform* RootOf(TemplateRootType type);

protected:
    void CreateInstance();
};

}  // namespace tx
