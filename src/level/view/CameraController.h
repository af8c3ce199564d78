#pragma once
// A camera effect: while it is on, the camera's whole picture is drawn through `mat` after the
// world (a full-screen material pass). Changing `mat` while it is on takes effect when Apply is
// called (or when it is switched on again).
#include "platform/content/TypeInfo.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace tx {

class CameraController : public Component {
public:
    Material mat;

    static void Reflect(TypeInfo<CameraController>& t);

    // Hands the current `mat` to the renderer.
    void Apply();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool applied_ = false;
};

}  // namespace tx
