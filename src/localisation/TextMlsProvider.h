#pragma once
// Keeps the plain text label on its object showing a localised text (see MlsLabelProvider).
// Content: "id" ({"ID": "…"}), "format" (default "{0}").
#include "localisation/MlsLabelProvider.h"
#include "platform/ui/Text.h"

namespace tx {

class TextMlsProvider : public MlsLabelProvider<Text> {
public:
    static void Reflect(TypeInfo<TextMlsProvider>& t) {
        t.Field("id", &TextMlsProvider::id).Field("format", &TextMlsProvider::format);
    }

protected:
    const char* LabelName() const override { return "Text"; }
};

}  // namespace tx
