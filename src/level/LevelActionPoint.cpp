/*
 * Runs a one-time change of a level's picture in answer to a tap. OnPointerClick passes the tap
 * through two gates, the level manager and the tool check, and then calls RunAction, which may
 * still refuse when the question point it would reveal is not for the current question. That test
 * comes before any change, so a refused action leaves the picture as it was and can be tapped
 * again. The fades go on in tweens after the method has returned.
 */
#include "level/LevelActionPoint.h"

#include <algorithm>
#include <cctype>

#include "level/LevelItemFocusCheck.h"
#include "level/LevelManager.h"
#include "level/LevelQuestionPoint.h"
#include "level/LevelView.h"
#include "platform/animation/SkeletonAnimationPlayer.h"
#include "platform/assets/AudioClip.h"
#include "platform/core/TextFormat.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/rx/Rx.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "scenes/AssetsHandler.h"
#include "base/GameSounds.h"

namespace tx {

LevelActionPoint::LevelActionPoint() = default;
LevelActionPoint::~LevelActionPoint() = default;

void LevelActionPoint::Reflect(TypeInfo<LevelActionPoint>& t) {
    t.Field("CloseObjects", &LevelActionPoint::CloseObjects)
        .Field("OpenObjects", &LevelActionPoint::OpenObjects)
        .Field("description", &LevelActionPoint::description)
        .Field("actionAnim", &LevelActionPoint::actionAnim)
        .Field("actionClipName", &LevelActionPoint::actionClipName)
        .Field("soundClip", &LevelActionPoint::soundClip, AssetKind::AudioClip);
}

void LevelActionPoint::OnPointerClick(PointerEventData& data) {
    if (!LevelManager::ActionPointClickCheck(GetTransform(), &data)) return;
    // A cover that needs a tool stays shut without it, and keeps the tap from what it covers.
    if (!LevelItemFocusCheck::AllHold(*GetGameObject())) return;
    RunAction();
}

bool LevelActionPoint::RunAction() {
    // Only the first object that has a question point decides, hence the break; with no such
    // object the action runs at once.
    for (const Ref<GameObject>& open : OpenObjects) {
        if (!open) continue;
        if (LevelQuestionPoint* point = open->GetComponent<LevelQuestionPoint>()) {
            if (point->TargetQuestion != LevelManager::CurrentLevelQuestion()) return false;
            break;
        }
    }
    for (const Ref<GameObject>& close : CloseObjects) {
        GameObject* object = close.Get();
        if (!object) continue;
        SpriteRenderer* sprite = object->GetComponent<SpriteRenderer>();
        // Without a sprite there is no alpha to fade, so the object goes off immediately.
        if (!sprite) {
            object->SetActive(false);
            continue;
        }
        Ref<GameObject> ref = object;
        Ref<SpriteRenderer> sr = sprite;
        // Fades from the present alpha to 0 and switches the object off only at the end. The
        // callbacks outlive this call, so they hold Refs and test them before each use.
        Tweens::To([sr] { return sr ? sr->GetColor().a : 0.0f; },
                   [sr](float a) {
                       if (!sr) return;
                       Color c = sr->GetColor();
                       c.a = a;
                       sr->SetColor(c);
                   },
                   0.0f, kFadeSeconds)
            .SetTarget(object)
            .OnComplete([ref] {
                if (ref) ref->SetActive(false);
            });
    }
    for (const Ref<GameObject>& open : OpenObjects) {
        GameObject* object = open.Get();
        if (!object) continue;
        object->SetActive(true);
        SpriteRenderer* sprite = object->GetComponent<SpriteRenderer>();
        if (!sprite) continue;
        const Color c = sprite->GetColor();
        // A colour of all zeros is left alone: the object becomes active but stays invisible.
        if (c.r == 0 && c.g == 0 && c.b == 0 && c.a == 0) continue;
        Ref<SpriteRenderer> sr = sprite;
        // The fade ends at full alpha whatever the content had: an alpha of 0.5 is set to 0 here
        // and rises to 1.
        Color start = c;
        start.a = 0;
        sprite->SetColor(start);
        Tweens::To([sr] { return sr ? sr->GetColor().a : 0.0f; },
                   [sr](float a) {
                       if (!sr) return;
                       Color now = sr->GetColor();
                       now.a = a;
                       sr->SetColor(now);
                   },
                   1.0f, kFadeSeconds)
            .SetTarget(object);
    }
    if (!IsBlank(description.ID)) LevelView::Hud().ShowIntro(description.ToLocalizeString());
    if (SkeletonAnimationPlayer* anim = actionAnim.Get(); anim && !IsBlank(actionClipName))
        anim->SetAnimation(0, actionClipName, true);
    if (!IsBlank(soundClip)) {
        // The clip is given back with the point (the level's picture going), not while it plays.
        AssetsHandler::LoadAssetAsync<AudioClip>(
            soundClip, [](AudioClip* clip) { GameSounds::Get().PlayClip(clip); }, Rx::OnDestroyAsObservable(this));
    }
    // The point goes off last, while the fades run on with the faded objects as their targets.
    GetGameObject()->SetActive(false);
    return true;
}

}  // namespace tx
