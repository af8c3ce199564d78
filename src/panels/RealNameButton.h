#pragma once
// The settings panel's entry to the real-name verification: while the player is not verified
// (the statistic RealNameVerified) its label shows `openText` and a click opens the real-name
// panel (a PanelMessageType.RealNamePanel message); once verified the label shows
// `verifiedText` and the button no longer reacts. The look follows the statistic, so it
// changes as soon as a verification passes.
//
// Content: "label" (a Text), "openText", "verifiedText" (texts of the language sheets).
#include "localisation/MLSID.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace tx {

class RealNameButton : public Component {
public:
    Ref<Text> label;
    MLSID openText;
    MLSID verifiedText;

    static void Reflect(TypeInfo<RealNameButton>& t);

protected:
    void Start() override;
};

}  // namespace tx
