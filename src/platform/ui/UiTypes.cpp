/*
 * Fills the content registry with the interface components, their enumerations and the ColorBlock
 * record in one straight run of calls. The calls go in dependency order: render types come first,
 * and each base component is registered before the components that name it as their base. Layout
 * types are added through their own function partway down. The quoted names are what the registry
 * is given, so renaming a C++ type leaves its registered name alone, while editing a string
 * changes it.
 */
#include "platform/ui/UiTypes.h"

#include "platform/content/ContentTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ColorBlock.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutTypes.h"
#include "platform/ui/LineGraphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace tx {

void RegisterUiTypes() {
    RegisterRenderTypes();  // graphics hold materials
    ContentTypes::RegisterComponent<RectTransform>("RectTransform");
    ContentTypes::RegisterComponent<Canvas>("Canvas");

    // The pairs are written out by hand, so a new enumerator has no registered name until it gets
    // a pair here.
    ContentTypes::RegisterEnum<ImageType>("ImageType", {{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}});
    ContentTypes::RegisterEnum<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                                          {"Vertical", FillMethod::Vertical},
                                                          {"Radial360", FillMethod::Radial360}});
    // The transition and direction names and the color record go in ahead of the Selectable family
    // registered further down.
    ContentTypes::RegisterEnum<SelectableTransition>(
        "SelectableTransition", {{"None", SelectableTransition::None}, {"ColorTint", SelectableTransition::ColorTint}});
    ContentTypes::RegisterEnum<SliderDirection>("SliderDirection", {{"LeftToRight", SliderDirection::LeftToRight},
                                                                    {"RightToLeft", SliderDirection::RightToLeft},
                                                                    {"BottomToTop", SliderDirection::BottomToTop},
                                                                    {"TopToBottom", SliderDirection::TopToBottom}});
    ContentTypes::RegisterRecord<ColorBlock>("ColorBlock");

    // Graphic has to stay above Image, LineGraphic and Text, which pass it as their base argument.
    ContentTypes::RegisterComponent<Graphic>("Graphic");
    ContentTypes::RegisterComponent<Image, Graphic>("Image");
    ContentTypes::RegisterComponent<LineGraphic, Graphic>("LineGraphic");
    ContentTypes::RegisterComponent<CanvasGroup>("CanvasGroup");
    ContentTypes::RegisterComponent<RectMask2D>("RectMask2D");
    ContentTypes::RegisterComponent<Mask>("Mask");
    ContentTypes::RegisterComponent<GraphicRaycaster>("GraphicRaycaster");
    // Selectable is the base argument of Button, Toggle, Slider and InputField, so a new control
    // of this kind belongs below this line.
    ContentTypes::RegisterComponent<Selectable>("Selectable");
    ContentTypes::RegisterComponent<Button, Selectable>("Button");
    ContentTypes::RegisterComponent<Toggle, Selectable>("Toggle");
    ContentTypes::RegisterComponent<Slider, Selectable>("Slider");
    // Registered just ahead of InputField, so the names are known by the time that component is
    // added.
    ContentTypes::RegisterEnum<InputContentType>("InputContentType",
                                                 {{"Standard", InputContentType::Standard},
                                                  {"Digits", InputContentType::Digits},
                                                  {"IdentityNumber", InputContentType::IdentityNumber}});
    ContentTypes::RegisterComponent<InputField, Selectable>("InputField");
    RegisterLayoutTypes();

    // Nine names for three rows by three columns, the row first: LowerLeft is the bottom row and
    // the left column.
    ContentTypes::RegisterEnum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                                          {"UpperCenter", TextAnchor::UpperCenter},
                                                          {"UpperRight", TextAnchor::UpperRight},
                                                          {"MiddleLeft", TextAnchor::MiddleLeft},
                                                          {"MiddleCenter", TextAnchor::MiddleCenter},
                                                          {"MiddleRight", TextAnchor::MiddleRight},
                                                          {"LowerLeft", TextAnchor::LowerLeft},
                                                          {"LowerCenter", TextAnchor::LowerCenter},
                                                          {"LowerRight", TextAnchor::LowerRight}});
    ContentTypes::RegisterEnum<FontStyle>("FontStyle", {{"Normal", FontStyle::Normal}, {"Bold", FontStyle::Bold}});
    // Overflow is a name in this enumeration and in the vertical one; the two stay apart because
    // each list is registered under its own type name.
    ContentTypes::RegisterEnum<HorizontalOverflow>(
        "HorizontalOverflow", {{"Wrap", HorizontalOverflow::Wrap}, {"Overflow", HorizontalOverflow::Overflow}});
    ContentTypes::RegisterEnum<VerticalOverflow>(
        "VerticalOverflow", {{"Truncate", VerticalOverflow::Truncate}, {"Overflow", VerticalOverflow::Overflow}});
    ContentTypes::RegisterComponent<Text, Graphic>("Text");
    // Names its direct base only; the link from Text to Graphic comes from the line above, which
    // therefore has to run first.
    ContentTypes::RegisterComponent<RichText, Text>("RichText");
}

}  // namespace tx
