/*
 * Overrides an Image's picture with the current language's one, found by sprite name. Awake waits
 * for the start-up signal, then Watch checks the name each frame and passes changes to
 * OnSpriteName, which requests the picture. The name is read from GetSprite, not ActiveSprite, so
 * the override is not taken for a new name.
 */
#include "localisation/MultiLanguageImage.h"

#include "localisation/MlsGameLink.h"
#include "platform/core/Log.h"
#include "platform/rx/Rx.h"
#include "platform/scene/GameObject.h"

namespace tx {

void MultiLanguageImage::Awake() {
    image_ = Ref<Image>(GetComponent<Image>());
    if (!image_) {
        Log::Error("MultiLanguageImage on \"" + GetGameObject()->Name() + "\": the object has no Image");
        return;
    }
    request_.AsDisposable().AddTo(this);
    MlsGameLink::Get().GameInitFinish().First().Subscribe([this](bool) { Watch(); }).AddTo(this);
}

void MultiLanguageImage::Watch() {
    Rx::EveryUpdate()
        .Select([this](std::int64_t) {
            Image* image = image_.Get();
            Sprite* sprite = image ? image->GetSprite() : nullptr;
            return sprite ? sprite->Name() : std::string();
        })
        .DistinctUntilChanged()
        .Subscribe([this](const std::string& name) { OnSpriteName(name); })
        .AddTo(this);
}

void MultiLanguageImage::OnSpriteName(const std::string& name) {
    Image* image = image_.Get();
    if (!image) return;
    if (name.empty()) {
        // Replaces the pending request first, so a late picture cannot land on an emptied image.
        request_.Set(Disposable());
        image->SetOverrideSprite(nullptr);
        return;
    }
    request_.Set(MlsGameLink::Get().GetMultiLanguageSprite(name).First().Subscribe([this](Sprite* sprite) {
        Image* target = image_.Get();
        if (!target) return;
        target->SetOverrideSprite(sprite);
        // With a null sprite the base picture is active again, so the size stays as it was.
        if (target->ActiveSprite() != target->GetSprite()) target->SetNativeSize();
    }));
}

}  // namespace tx
