#pragma once
// The root of a close-up sub-picture. Switches itself off on its first frame and registers with
// the level manager under its FeatureIndex (the index of the feature point that opens it).
// OpenFeature grows it from the tapped point to its place; a tap on its background is a tap on
// the picture's background.
#include <cstdint>

#include "platform/content/TypeInfo.h"
#include "platform/core/Vector3.h"
#include "platform/input/PointerClickHandler.h"
#include "platform/rx/Task.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace tx {

class Transform;

class LevelFeatureScript : public Component, public PointerClickHandler {
public:
    static constexpr double kOpenSeconds = 0.3;
    static constexpr double kCloseScaleSeconds = 0.2;
    static constexpr double kCloseMoveSeconds = 0.3;

    LevelFeatureScript();
    ~LevelFeatureScript() override;

    // Which feature point opens this close-up (the points' FeatureIndex).
    std::int32_t FeatureIndex = 0;

    static void Reflect(TypeInfo<LevelFeatureScript>& t);

    Transform* tr() const;
    Vector3 startLocation() const { return startLocation_; }

    Task<void> OpenFeature(Vector3 pos);
    Task<void> CloseFeature();
    void OnPointerClick(PointerEventData& data) override;

protected:
    void Start() override;

private:
    Ref<Transform> tr_;
    Vector3 startLocation_;
};

}  // namespace tx
