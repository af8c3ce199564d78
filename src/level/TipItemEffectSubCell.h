#pragma once
// The hint effect: circles the hinted object (radius 2.5, one turn every 2 s, starting above
// it) until stopped. Showing it again while it runs keeps it on its first target.
#include "platform/content/TypeInfo.h"
#include "platform/rx/Disposable.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace tx {

class GameObject;
class Transform;

class TipItemEffectSubCell : public Component {
public:
    static constexpr float angle = 0.017453292f;
    static constexpr float rotateSpeed = 3.1415927f;
    static constexpr float rotateRedius = 2.5f;

    TipItemEffectSubCell();
    ~TipItemEffectSubCell() override;

    Ref<GameObject> particle;  // the visual (not driven here)

    static void Reflect(TypeInfo<TipItemEffectSubCell>& t);

    bool isShowing() const { return isShowing_; }
    bool IsRunning() const { return running_; }
    Transform* transStep() const { return transStep_.Get(); }

    void Show(Transform* target);
    void Stop();

protected:
    void OnDisable() override;

private:
    void Loop();

    Ref<Transform> transStep_;
    bool isShowing_ = false;
    bool running_ = false;
    bool firstFrame_ = false;
    float a_ = 0;
    Disposable showCor_;
};

}  // namespace tx
