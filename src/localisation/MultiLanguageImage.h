#pragma once
// Shows the current language's version of its image's picture. Once the game has started
// (MlsGameLink::GameInitFinish) it watches the name of the image's sprite every frame; for
// the first name and each change it asks for the language's picture of that name and sets it
// as the image's override sprite (null removes the override). When the override differs from
// the image's own sprite, the image takes the override's native size. A newer name cancels
// the answer for an older one. An image without a sprite has no override.
#include <string>

#include "platform/rx/SerialDisposable.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"

namespace tx {

class MultiLanguageImage : public Component {
public:
    Image* GetImage() const { return image_.Get(); }

protected:
    void Awake() override;

private:
    void Watch();
    void OnSpriteName(const std::string& name);

    Ref<Image> image_;
    SerialDisposable request_;
};

}  // namespace tx
