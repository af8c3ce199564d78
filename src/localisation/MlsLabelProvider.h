#pragma once
// The shared behaviour of the label providers (TextMlsProvider, RichTextMlsProvider): a label
// on the same object shows `format` with one argument, the text of `id` in the current
// language. It initialises one frame after it is made (BehaviourInit); from then on every
// change of the format (SetTextFormat) shows at once, and the text shows again whenever the
// language table is built or grows (a label of the boot screen may be made before it). A format without "{0}" is shown as it
// is; a malformed one is logged with the object and shown as it is.
#include <optional>
#include <string>

#include "base/BehaviourInit.h"
#include "localisation/IMLSProvider.h"
#include "localisation/MLSID.h"
#include "localisation/MlsGameLink.h"
#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/scene/GameObject.h"

namespace tx {

template <class Label>
class MlsLabelProvider : public BehaviourInit, public IMLSProvider {
public:
    MLSID id;
    std::string format = "{0}";
    // The format as a value that tells its changes; made by the initialisation.
    std::optional<ReactiveProperty<std::string>> Format;

    void SetTextId(std::string _id) {
        id.ID = std::move(_id);
        UpdateText();
    }
    void SetTextFormat(std::string _format) {
        format = std::move(_format);
        if (Format) Format->SetValue(format);
    }
    // Shows `format` with the identifier's text (nothing before the initialisation).
    void UpdateText() override { Show(format); }

    // The label found by the initialisation (null before, or when the object has none).
    Label* GetLabel() const { return text_.Get(); }

protected:
    void Initialize() override {
        text_ = Ref<Label>(GetComponent<Label>());
        if (!text_) Log::Error(Describe() + ": no " + LabelName() + " on the object; the text cannot be shown");
        Format.emplace(format);
        Format->Subscribe([this](const std::string& f) { Show(f); }).AddTo(this);
        // A label made before the language table shows its text again once the table is built.
        MlsGameLink::Get().TableBuilt().Subscribe([this](const Unit&) { UpdateText(); }).AddTo(this);
    }

    virtual const char* LabelName() const = 0;

private:
    void Show(const std::string& f) {
        Label* label = text_.Get();
        if (!label) return;
        const std::string text = id.ToLocalizeString();
        try {
            label->SetText(TextFormat::Format(f, text));
        } catch (const FormatError& e) {
            Log::Error(Describe() + ": the format \"" + f + "\" cannot be used (" + e.what() + "); shown as it is");
            label->SetText(f);
        }
    }
    std::string Describe() const {
        const GameObject* go = GetGameObject();
        return std::string(LabelName()) + " provider on \"" + (go ? go->Name() : std::string("?")) + "\" (text \"" +
               id.ID + "\")";
    }

    Ref<Label> text_;
};

}  // namespace tx
