/*
 * Animates a close-up with two parallel tweens per direction and returns a task that ends once
 * both are finished. Every call makes its own counter, which the tweens' OnKill callbacks lower
 * and the task polls. OpenFeature has to run before CloseFeature, because closing flies back to
 * the position that opening stored.
 */
#include "level/LevelFeatureScript.h"

#include <memory>

#include "level/LevelManager.h"
#include "platform/rx/Tasks.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace tx {

LevelFeatureScript::LevelFeatureScript() = default;
LevelFeatureScript::~LevelFeatureScript() = default;

void LevelFeatureScript::Reflect(TypeInfo<LevelFeatureScript>& t) {
    t.Field("FeatureIndex", &LevelFeatureScript::FeatureIndex);
}

// Falls back to the component's own transform while Start has not yet filled the cached reference.
Transform* LevelFeatureScript::tr() const { return tr_ ? tr_.Get() : GetTransform(); }

void LevelFeatureScript::Start() {
    tr_ = GetTransform();
    GetGameObject()->SetActive(false);
    LevelManager::RegisterFeatureRoot(this);
}

namespace {
// Taking the pointer by value keeps the counter alive in the coroutine after OpenFeature has
// returned.
Task<void> WaitBoth(std::shared_ptr<int> remaining) {
    {
        Observable<Unit> until = Tasks::WaitUntil([remaining] { return *remaining <= 0; });
        co_await until;
    }
}
}  // namespace

Task<void> LevelFeatureScript::OpenFeature(Vector3 pos) {
    Transform* t = tr();
    startLocation_ = pos;
    t->SetPosition(pos);
    t->SetLocalScale(Vector3{0, 0, 0});
    GetGameObject()->SetActive(true);
    auto remaining = std::make_shared<int>(2);
    auto done = [remaining] { --*remaining; };
    // The start was set as a world position, but the target is the parent's local origin. The
    // counter goes 2, 1, 0 in whichever order the tweens end.
    Tweens::LocalMove(t, Vector3{0, 0, 0}, kOpenSeconds).OnKill(done);
    Tweens::Scale(t, 1.0f, kOpenSeconds).OnKill(done);
    return WaitBoth(remaining);
}

Task<void> LevelFeatureScript::CloseFeature() {
    Transform* t = tr();
    auto remaining = std::make_shared<int>(2);
    auto done = [remaining] { --*remaining; };
    Tweens::Scale(t, 0.0f, kCloseScaleSeconds).OnKill(done);
    Tweens::Move(t, startLocation_, kCloseMoveSeconds).OnKill(done);
    Ref<LevelFeatureScript> self = this;
    // The counter and the reference are parameters, not captures, since captures would die with
    // the temporary lambda while the coroutine still waits.
    return [](std::shared_ptr<int> left, Ref<LevelFeatureScript> me) -> Task<void> {
        {
            Observable<Unit> until = Tasks::WaitUntil([left] { return *left <= 0; });
            co_await until;
        }
        // The object may have been destroyed during the wait of about 0.3 seconds, the longer of
        // the two tweens.
        if (!me) co_return;
        me->GetGameObject()->SetActive(false);
        // Full scale returns only after switching off, so the picture does not flash up at full
        // size.
        me->tr()->SetLocalScale(Vector3{1, 1, 1});
    }(remaining, self);
}

void LevelFeatureScript::OnPointerClick(PointerEventData& data) { LevelManager::MainAreaClick(&data); }

}  // namespace tx
