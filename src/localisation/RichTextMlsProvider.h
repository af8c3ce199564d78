#pragma once
// Keeps the rich text label on its object showing a localised text (see MlsLabelProvider).
// Content: "id" ({"ID": "…"}), "format" (default "{0}").
#include "localisation/MlsLabelProvider.h"
#include "platform/ui/Text.h"

namespace tx {

class RichTextMlsProvider : public MlsLabelProvider<RichText> {
public:
    static void Reflect(TypeInfo<RichTextMlsProvider>& t) {
        t.Field("id", &RichTextMlsProvider::id).Field("format", &RichTextMlsProvider::format);
    }

protected:
    const char* LabelName() const override { return "RichText"; }
};

}  // namespace tx
