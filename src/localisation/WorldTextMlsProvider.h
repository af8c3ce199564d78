#pragma once
// Keeps the world text (a text in the picture, WorldText) on its object showing a localised
// text (see MlsLabelProvider). Content: "id" ({"ID": "…"}), "format" (default "{0}").
#include "localisation/MlsLabelProvider.h"
#include "platform/render/WorldText.h"

namespace tx {

class WorldTextMlsProvider : public MlsLabelProvider<WorldText> {
public:
    static void Reflect(TypeInfo<WorldTextMlsProvider>& t) {
        t.Field("id", &WorldTextMlsProvider::id).Field("format", &WorldTextMlsProvider::format);
    }

protected:
    const char* LabelName() const override { return "WorldText"; }
};

}  // namespace tx
