/*
 * Loads a settings panel from JSON text, copies it into a live scene and checks that the fields
 * arrived and the controls respond. The path is registration of the interface types,
 * TemplateLoader::Load for the original, Instantiate for the copy, then one engine step before the
 * checks. The toggle, slider and image checks also cover references between objects and names or
 * numbers that become enum values. At the end a tap goes through the input queue to show that the
 * loaded toggle works.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/ContentTypes.h"
#include "platform/content/ObjectCopier.h"
#include "platform/content/TemplateLoader.h"
#include "platform/input/InputQueue.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTypes.h"

namespace tx {
namespace {

// A settings panel as a designer writes it: every control's fields by name, references
// inside the template, and the controls working once a copy is in the live scene.
TEST(UiTypesTest, ASettingsPanelLoadsFromContentAndWorks) {
    // Registered twice on purpose of the check: a repeated call must leave the declarations
    // without problems.
    RegisterUiTypes();
    RegisterUiTypes();
    EXPECT_TRUE(ContentTypes::CheckDeclarations().empty());

    Engine engine;
    Screen::Get().SetScreenSize(100, 200);
    // Reference paths start below the template's root, so the toggle on Vibration names its mark
    // "Vibration/Knob", not "Knob". Enum fields may be names ("RightToLeft") or numbers
    // (fillOrigin 2).
    const std::string json = R"({
      "name": "Settings",
      "components": [{"$type": "Canvas", "referenceResolution": [100, 200]}, {"$type": "GraphicRaycaster"},
                     {"$type": "CanvasGroup", "alpha": 0.5, "ignoreParentGroups": true}],
      "children": [
        {"name": "Vibration",
         "components": [{"$type": "RectTransform", "sizeDelta": [40, 20], "anchoredPosition": [0, 50]},
                        {"$type": "Image", "color": [1, 0, 0, 1],
                         "material": {"effect": "hsv", "floats": [{"name": "_HsvSaturation", "value": 0}]}},
                        {"$type": "Toggle", "isOn": false, "graphic": {"path": "Vibration/Knob"},
                         "transition": "None"}],
         "children": [{"name": "Knob", "components": [{"$type": "Image", "raycastTarget": false}]}]},
        {"name": "Music",
         "components": [{"$type": "RectTransform", "sizeDelta": [80, 20]},
                        {"$type": "Image"},
                        {"$type": "Slider", "direction": "RightToLeft", "maxValue": 10, "wholeNumbers": true,
                         "value": 4, "fillRect": {"path": "Music/Fill"}}],
         "children": [{"name": "Fill", "components": [{"$type": "RectTransform", "sizeDelta": [0, 0]},
                                                        {"$type": "Image", "raycastTarget": false}]}]},
        {"name": "Close",
         "components": [{"$type": "RectTransform", "sizeDelta": [20, 20], "anchoredPosition": [0, -50]},
                        {"$type": "Image", "sprite": "Assets/UI/Close.png", "type": "Filled",
                         "fillMethod": "Radial360", "fillOrigin": 2, "fillAmount": 0.25, "preserveAspect": true},
                        {"$type": "Mask", "showMaskGraphic": false},
                        {"$type": "Button", "interactable": false,
                         "colors": {"pressedColor": [0, 1, 0, 1], "fadeDuration": 0}}]}
      ]
    })";
    std::vector<ContentProblem> problems;
    GameObject* original = TemplateLoader::Load(json, "Assets/UI/Settings.template", &problems);
    // Each problem becomes a failure of its own without ending the test, so one run lists them
    // together.
    for (const auto& p : problems) ADD_FAILURE() << p.ToString();
    ASSERT_NE(original, nullptr);
    // The checks below look at this copy, not at the loaded original.
    GameObject* panel = Instantiate(*original);
    engine.Step(1.0 / 60);

    auto* toggle = panel->GetTransform()->Find("Vibration")->GetComponent<Toggle>();
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->IsOn());
    ASSERT_NE(toggle->MarkGraphic(), nullptr);
    EXPECT_EQ(toggle->MarkGraphic()->GetGameObject()->Name(), "Knob");
    // An unticked toggle hides its mark through the alpha of the state tint; the mark's object
    // stays in place.
    EXPECT_EQ(toggle->MarkGraphic()->StateTint().a, 0);
    EXPECT_EQ(toggle->Transition(), SelectableTransition::None);
    const Material* material = toggle->GetComponent<Image>()->GetMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->Effect(), "hsv");
    // The value in the template is 0, so the test asks whether the property exists; a value of 0
    // could not be told from a missing one.
    EXPECT_TRUE(material->HasProperty("_HsvSaturation"));

    auto* slider = panel->GetTransform()->Find("Music")->GetComponent<Slider>();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->Direction(), SliderDirection::RightToLeft);
    EXPECT_EQ(slider->Value(), 4);
    ASSERT_NE(slider->FillRect(), nullptr);
    // 4 of 10 is a fraction of 0.4. Filling from the right, the fill spans anchors 0.6 to 1. Its
    // size delta is zero, so its width comes from the anchors alone: 0.4 of 80, which is 32.
    EXPECT_FLOAT_EQ(slider->FillRect()->AnchorMin().x, 0.6f);
    EXPECT_FLOAT_EQ(slider->FillRect()->Size().x, 80 * 0.4f);

    GameObject* close = panel->GetTransform()->Find("Close")->GetGameObject();
    auto* image = close->GetComponent<Image>();
    EXPECT_EQ(image->SpriteKey().key, "Assets/UI/Close.png");
    EXPECT_EQ(image->Type(), ImageType::Filled);
    EXPECT_EQ(image->GetFillMethod(), FillMethod::Radial360);
    // The template's fillOrigin 2 is the value of kRadialTop; changing that constant would change
    // what stored content means.
    EXPECT_EQ(image->FillOrigin(), Image::kRadialTop);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.25f);
    EXPECT_TRUE(image->PreserveAspect());
    EXPECT_FALSE(close->GetComponent<Mask>()->ShowMaskGraphic());
    auto* button = close->GetComponent<Button>();
    EXPECT_FALSE(button->Interactable());
    EXPECT_EQ(button->Colors().pressedColor, (Color{0, 1, 0, 1}));
    EXPECT_FLOAT_EQ(button->Colors().fadeDuration, 0);
    EXPECT_FLOAT_EQ(panel->GetComponent<CanvasGroup>()->Alpha(), 0.5f);

    // The toggle sits 50 above the canvas centre: a tap there switches it on.
    InputQueue::Feed(InputEvent::MouseDown({50, 150}));
    // Press and release are both queued before the step, which handles them as one click. The knob
    // has raycastTarget false, so it does not take the press from the toggle's own image.
    InputQueue::Feed(InputEvent::MouseUp({50, 150}));
    engine.Step(1.0 / 60);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(toggle->MarkGraphic()->StateTint().a, 1);
}

}  // namespace
}  // namespace tx
