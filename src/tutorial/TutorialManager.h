#pragma once
// First-play guidance over any screen. The manager's object sits on the mask canvas (drawn over
// the game interface and the panels, and hit first). While a step is on screen it shows there:
//   - "TutorialBackground": a full-screen image in `backgroundColor` that takes every pointer
//     event; its "spotlight" material cuts a clear ellipse around the step's target (closing in
//     from 100 times its size by 1.25 a frame to `circleScale`);
//   - "TutorialGesture": the hand (sprite `gestureSprites[gestureTemplateIndex]`) and
//     "TutorialText": the localised `descText`, both interface objects placed at the target's
//     point on the canvas (a world object through the main camera, an interface object through
//     its own screen position) plus their offsets; neither takes taps.
// A tap on the background finishes a tap-anywhere step; otherwise, when the step allows
// clicks, the first object under the point below the tutorial's own pieces is given the click
// if it or an ancestor has one of the allowed names. Nothing else is passed on.
// Content calls Show/Finish through the node actions ShowTutorialAction / FinishTutorialAction.
// Book-keeping (queue, done flags, chains, missing targets): TutorialSteps.
//
// Content: "tutorialData" (TutorialData records), "backgroundColor", "gestureSprites",
// "circleRadius" (canvas units at scale 1), "textFontSize", "textColor", "textBackgroundSprite".
#include <memory>
#include <string>
#include <vector>

#include "platform/content/AssetKey.h"
#include "platform/content/TypeInfo.h"
#include "platform/core/Color.h"
#include "platform/input/PointerHandlers.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "tutorial/TutorialSteps.h"
#include "tutorial/TutorialSwitch.h"

namespace tx {

class Image;
class Text;

class TutorialManager : public Component,
                        public PointerClickHandler,
                        public PointerDownHandler,
                        public PointerUpHandler,
                        public InitializePotentialDragHandler,
                        public BeginDragHandler,
                        public DragHandler,
                        public EndDragHandler {
public:
    std::vector<TutorialData> tutorialData;
    Color backgroundColor{0, 0, 0, 0.7f};
    std::vector<AssetKey> gestureSprites;
    float circleRadius = 120;
    int textFontSize = 48;
    Color textColor = Color::White();
    // A plate under the text (stretched to the text's width), or none.
    AssetKey textBackgroundSprite;

    TutorialManager();
    ~TutorialManager() override;

    static TutorialManager* Instance();

    void Show(const std::string& id);
    void Finish(const std::string& id);
    // A step blocks input (the background takes every tap).
    bool TutorialShowing() const;
    const TutorialSteps* Steps() const { return steps_.get(); }

    // On the background (the events reach it because it covers the screen). A click first
    // finishes a tap-anywhere step; then clicks, presses and releases go on when the step allows
    // clicks, drags when it allows drags, each to the first object under the point below the
    // tutorial's own pieces, and only when it or an ancestor has one of the allowed names (a
    // release and the rest of a drag go to the object their press or drag start went to).
    void OnPointerClick(PointerEventData& data) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    static void Reflect(TypeInfo<TutorialManager>& t);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void MakeBackground();
    void ClearPieces();
    bool TargetPoint(Vector2& canvasPoint) const;
    void PlacePieces(const TutorialData& step, Vector2 point, bool first);
    // The first object under the point below the tutorial's pieces when it (or an ancestor) is
    // named in `names`, while the current step accepts input; else null.
    GameObject* AllowedUnder(Vector2 position, bool allowed, const std::vector<std::string>& names) const;

    std::unique_ptr<TutorialSteps> steps_;
    Ref<GameObject> background_, gesture_, text_;
    Ref<GameObject> pressTarget_, dragTarget_;  // where the press and the drag went on
    Ref<Image> backgroundImage_;
    const TutorialData* shownStep_ = nullptr;
    Vector2 circleScale_{0, 0};
    bool circleClosed_ = false;
    bool announced_ = false;
    float alpha_ = 0;
};

}  // namespace tx
