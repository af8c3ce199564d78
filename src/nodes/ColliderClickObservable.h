#pragma once
// Pointer events on a scene object with a 2D collider, offered as streams of pointer data.
// Each stream is made the first time it is asked for; an event before that is dropped (no
// replay). Every stream that exists completes when the component is destroyed.
#include <memory>
#include <optional>

#include "platform/input/PointerClickHandler.h"
#include "platform/input/PointerDownHandler.h"
#include "platform/input/PointerEventData.h"
#include "platform/input/PointerUpHandler.h"
#include "platform/rx/Subject.h"
#include "platform/scene/Component.h"

namespace tx {

class Collider2D;

class ColliderClickObservable : public Component,
                                public PointerClickHandler,
                                public PointerUpHandler,
                                public PointerDownHandler {
public:
    using PointerStream = Observable<std::shared_ptr<PointerEventData>>;

    PointerStream OnPointerClickAsObservable() { return Stream(click_); }
    PointerStream OnPointerUpAsObservable() { return Stream(up_); }
    PointerStream OnPointerDownAsObservable() { return Stream(down_); }

    // The stream of the collider's object (adding this component when it has none); an empty,
    // completed stream when the collider or its object is missing.
    static PointerStream OnPointerClickAsObservable(Collider2D* collider);
    static PointerStream OnPointerDownAsObservable(Collider2D* collider);
    static PointerStream OnPointerUpAsObservable(Collider2D* collider);

    void OnPointerClick(PointerEventData& data) override { Push(click_, data); }
    void OnPointerUp(PointerEventData& data) override { Push(up_, data); }
    void OnPointerDown(PointerEventData& data) override { Push(down_, data); }

protected:
    void OnDestroy() override;

private:
    using Channel = std::optional<Subject<std::shared_ptr<PointerEventData>>>;
    static PointerStream Stream(Channel& channel) {
        if (!channel) channel.emplace();
        return channel->AsObservable();
    }
    // Subscribers get the pointer data itself when it is shared, else a copy (data on the
    // sender's stack is not theirs to keep).
    static void Push(Channel& channel, PointerEventData& data) {
        if (!channel) return;
        std::shared_ptr<PointerEventData> shared = data.weak_from_this().lock();
        channel->OnNext(shared ? shared : std::make_shared<PointerEventData>(data));
    }
    static ColliderClickObservable* For(Collider2D* collider);

    Channel click_, up_, down_;
};

}  // namespace tx
