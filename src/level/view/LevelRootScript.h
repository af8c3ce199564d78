#pragma once
// The root of a level scene: builds the level's picture inside the viewport, pans and zooms
// it (through its LevelDraggingAndScalingController), moves the view to a target and back, and
// shows what the level manager decides: the correct-answer circle, the close-up with its
// explanation, the darkening mask, the hint and the magnifier. It decides
// nothing about the rules: taps go to the level manager, which asks for what it shows through
// LevelPictureView, the role this component plays while it lives.
//
// Close-ups need well-formed content: an "E<n>"/"P<n>" point names an existing text entry, a
// plain level has an "F-<point name>" child of the picture for each point whose close-up opens,
// and a complex level's points have a feature area. Where that is broken the close-up is
// skipped (an error names the level, the object and what is missing) and play goes on.
#include <functional>
#include <string>
#include <vector>

#include "level/LevelQuestionPoint.h"
#include "level/LevelView.h"
#include "platform/content/TypeInfo.h"
#include "platform/core/Vector3.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Task.h"
#include "platform/rx/Unit.h"
#include "platform/scene/Object.h"
#include "scenes/TemplateAsset.h"

namespace tx {

class FindItemEffectSubCell;
class GameObject;
class LevelDraggingAndScalingController;
class LevelInfo;
class LevelQuestionPoint;
class SpriteRenderer;
class Text;
class TipItemEffectSubCell;
class Transform;
class WrongEffectSubCell;
struct PointerEventData;

class LevelRootScript : public TemplateAsset, public LevelPictureView {
public:
    static constexpr float kComplexFeatureWidth = 5.63f;
    static constexpr double kFeatureCloseDelay = 1.0;
    static constexpr float kMusicSwitchSeconds = 0.25f;
    static constexpr float kMaskAlpha = 0.75f;
    static constexpr double kMaskOpenSeconds = 0.3;
    static constexpr double kMaskCloseSeconds = 0.2;
    static constexpr double kTrailSeconds = 1.0;
    // An answer circle inside a close-up: the close-up panel's layer (when the panel has no
    // picture renderer) and how far above the panel's picture it is drawn (above the copies).
    static constexpr int kCloseUpSortingLayer = 2;
    static constexpr int kInCloseUpEffectOrder = 1000;
    // Frames a picture's sprite renderer is given to show a sprite whose load is done.
    static constexpr int kSpriteArrivalFrames = 10;

    LevelRootScript();
    ~LevelRootScript() override;

    Ref<SpriteRenderer> FeatureMask;
    Ref<SpriteRenderer> FeatureSr;
    float maxLevelSize = 10;
    Ref<Transform> root;
    Ref<Transform> findItemTrail;
    Ref<FindItemEffectSubCell> CorrectEffect;
    Ref<WrongEffectSubCell> WrongEffect;
    Ref<TipItemEffectSubCell> TipEffect;
    Ref<Text> FeatureText;
    Ref<GameObject> FeatureRoot;
    Ref<GameObject> Magnifier;
    Ref<LevelInfo> currentLevel;
    Ref<GameObject> main;
    Ref<GameObject> feature;
    Ref<LevelDraggingAndScalingController> dsControl;

    static void Reflect(TypeInfo<LevelRootScript>& t);

    // The live scene root, or null.
    static LevelRootScript* Instance();

    Vector3 MainScale() const { return mainScale_; }

    // Loads the level's picture, copies it into the scene, fits it into the viewport and
    // completes once the picture's sprites are there to be drawn.
    Task<void> InstantiateLevel() override;
    // The current question's text of a complex level ("" when the picture has none).
    std::string GetComplexQuestion() const;
    void ShowCorrectEffect(Transform* target, Vector3 scale, bool inFeature, std::function<void()> callback);
    void ShowWrongEffect(Vector3 pos, std::function<void()> callback);
    void MoveTrail(Vector3 startPos, Vector3 endPos, std::function<void()> callBack);
    Task<void> OpenFeatureMask() override;
    Task<void> CloseFeatureMask();
    Task<void> ResetPos() override;
    void ResetPosImmediate();
    void ShowTipInMainArea(Transform* target, std::function<void()> callback);
    void DoFocus(Transform* target, std::function<void()> callback);
    void ShowTipInFeature(Transform* target) override;
    void HideTip() override;
    bool CheckValidClick(PointerEventData* pointerData);
    void ShowFeature(LevelQuestionPoint* point, std::function<void()> stepFinish);
    // The same for a point given by its object name and feature area.
    void ShowFeature(const std::string& pointName, GameObject* featureArea, std::function<void()> stepFinish);
    void OpenMagnifier();
    void CloseMagnifier();
    // The close-up is open (until the player's release closes it).
    bool FeatureOpen() const { return featureOpen_; }

    // LevelPictureView: what the rules ask for, as tasks over the operations above.
    GameObject* Viewport() override;
    Task<void> ShowCorrectEffect(Transform* target, Vector3 scale, bool inFeature) override;
    Task<void> ShowFeature(LevelQuestionPoint* point) override;
    Task<void> ShowTipInMainArea(Transform* target) override;
    Task<void> DoFocus(Transform* target) override;

    static void ScaleAround(Transform* target, Vector3 pivot, Vector3 newScale);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static Task<void> BuildPicture(Ref<LevelRootScript> self);
    static Task<void> WaitAndCloseFeature(Ref<LevelRootScript> self, std::function<void()> stepFinish);
    void CloseFeature(std::function<void()> stepFinish);
    // Logs a malformed close-up and hands the turn back to the level manager.
    void SkipFeature(const std::string& pointName, const std::string& what, std::function<void()> stepFinish);
    std::string LevelName() const;

    Vector3 mainScale_{1, 1, 1};
    std::vector<Ref<GameObject>> featureCopies_;
    bool featureOpen_ = false;
    Seating seat_;
};

}  // namespace tx
