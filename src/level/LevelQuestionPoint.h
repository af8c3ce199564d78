#pragma once
// An answer (or a decoy) of one question of a level's picture. Registers with the level
// manager when created (or at its deferred initialisation, whichever comes first), follows
// the current question (on exactly while TargetQuestion is the current question) and reports
// taps to the level manager, which judges them.
//
// The object name carries meaning: "P<n>" (correct text n) or "E<n>" (error text n) in picture
// levels; in item levels the caption is the part between the first and second "-".
#include <cstdint>
#include <functional>
#include <memory>

#include "base/BehaviourInit.h"
#include "platform/content/TypeInfo.h"
#include "platform/input/PointerClickHandler.h"
#include "platform/rx/Disposable.h"
#include "platform/scene/Object.h"

namespace tx {

class AudioClip;
class GameObject;
class LevelFeatureScript;
class Material;

class LevelQuestionPoint : public BehaviourInit, public PointerClickHandler {
public:
    static constexpr const char* kHsvSaturation = "_HsvSaturation";
    static constexpr const char* kHsvBright = "_HsvBright";
    static constexpr double kFoundTweenSeconds = 0.3;
    static constexpr int kHiddenSortingOrder = 9998;
    // The sorting layer "Game": level pictures and their points, above the default layer 0.
    static constexpr int kGameSortingLayer = 1;

    LevelQuestionPoint();
    ~LevelQuestionPoint() override;

    std::int32_t TargetQuestion = 1;
    std::int32_t TargetStep = 0;
    bool IsErrorPoint = false;
    bool isHiddenPoint = false;
    Ref<GameObject> TargetFeatureArea;
    std::string soundClip;  // asset key of an audio clip; blank: none

    static void Reflect(TypeInfo<LevelQuestionPoint>& t);

    // The close-up this point lies in (the component on its parent), or null.
    LevelFeatureScript* featureRoot() const;
    // Registered with the level manager already.
    bool Registered() const { return _initialized; }
    // The point's own copy of the finding material (finding levels), or null.
    Material* material() const;
    // The loaded clip of soundClip, or null.
    AudioClip* SoundClip() const;

    void OnPointerClick(PointerEventData& data) override;
    // On exactly when TargetQuestion is the current question.
    void onQuestionChange();
    void SetAsFindingGameQuestionPoint(const Material& mat);
    // The found animation of a finding level (sound, then both material tweens); then stepFinish.
    void ChangeMatColor(std::function<void()> stepFinish);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Initialize() override;

private:
    void Register();

    bool _initialized = false;
    std::unique_ptr<Material> _material;
    Disposable questionChange_;
    Disposable tweens_;
    struct ClipLoad;
    std::unique_ptr<ClipLoad> clip_;
};

}  // namespace tx
