/*
 * Gives the content registry the string names of the layout types, in one function run from top to
 * bottom. It starts with the padding record, goes on to the enumerations with a hand-written name
 * for every listed value, and ends with the components. Component calls that take a second
 * template argument state the type's base, and those bases are registered earlier in the same
 * function.
 */
#include "platform/ui/LayoutTypes.h"

#include "platform/content/ContentTypes.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectOffset.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace tx {

// Keeps no state of its own: what it registers goes through the static functions of ContentTypes.
// Records and enumerations come before the components.
void RegisterLayoutTypes() {
    ContentTypes::RegisterRecord<RectOffset>("RectOffset");
    // The pairs are written out by hand, so an enumerator added to the type gets no name here
    // until a pair is added as well.
    ContentTypes::RegisterEnum<ChildAlignment>("ChildAlignment", {{"UpperLeft", ChildAlignment::UpperLeft},
                                                                  {"UpperCenter", ChildAlignment::UpperCenter},
                                                                  {"UpperRight", ChildAlignment::UpperRight},
                                                                  {"MiddleLeft", ChildAlignment::MiddleLeft},
                                                                  {"MiddleCenter", ChildAlignment::MiddleCenter},
                                                                  {"MiddleRight", ChildAlignment::MiddleRight},
                                                                  {"LowerLeft", ChildAlignment::LowerLeft},
                                                                  {"LowerCenter", ChildAlignment::LowerCenter},
                                                                  {"LowerRight", ChildAlignment::LowerRight}});
    // Each string is tied to the enumerator itself, not to its number, so renumbering the
    // enumeration leaves these names matched to the same choices.
    ContentTypes::RegisterEnum<GridStartCorner>("GridStartCorner", {{"UpperLeft", GridStartCorner::UpperLeft},
                                                                    {"UpperRight", GridStartCorner::UpperRight},
                                                                    {"LowerLeft", GridStartCorner::LowerLeft},
                                                                    {"LowerRight", GridStartCorner::LowerRight}});
    ContentTypes::RegisterEnum<GridStartAxis>(
        "GridStartAxis", {{"Horizontal", GridStartAxis::Horizontal}, {"Vertical", GridStartAxis::Vertical}});
    ContentTypes::RegisterEnum<GridConstraint>("GridConstraint",
                                               {{"Flexible", GridConstraint::Flexible},
                                                {"FixedColumnCount", GridConstraint::FixedColumnCount},
                                                {"FixedRowCount", GridConstraint::FixedRowCount}});
    ContentTypes::RegisterEnum<FitMode>("FitMode", {{"Unconstrained", FitMode::Unconstrained},
                                                    {"MinSize", FitMode::MinSize},
                                                    {"PreferredSize", FitMode::PreferredSize}});
    // Matches ScrollRect's movement type, whose default there is Elastic.
    ContentTypes::RegisterEnum<ScrollMovementType>("ScrollMovementType",
                                                   {{"Unrestricted", ScrollMovementType::Unrestricted},
                                                    {"Elastic", ScrollMovementType::Elastic},
                                                    {"Clamped", ScrollMovementType::Clamped}});

    // Root of the group types below: it names no base, and the later group calls refer back to it
    // directly or through HorizontalOrVerticalLayoutGroup.
    ContentTypes::RegisterComponent<LayoutGroup>("LayoutGroup");
    ContentTypes::RegisterComponent<HorizontalOrVerticalLayoutGroup, LayoutGroup>("HorizontalOrVerticalLayoutGroup");
    // Two steps from the root: the base named here was itself registered with LayoutGroup as its
    // base, so keep the three calls in this order when adding types.
    ContentTypes::RegisterComponent<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup>("HorizontalLayoutGroup");
    ContentTypes::RegisterComponent<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup>("VerticalLayoutGroup");
    // The grid hangs directly on LayoutGroup and does not share the base of the horizontal and
    // vertical groups.
    ContentTypes::RegisterComponent<GridLayoutGroup, LayoutGroup>("GridLayoutGroup");
    ContentTypes::RegisterComponent<LayoutElement>("LayoutElement");
    ContentTypes::RegisterComponent<ContentSizeFitter>("ContentSizeFitter");
    // ScrollRect also inherits several input handler interfaces, but the registration names none
    // of them.
    ContentTypes::RegisterComponent<ScrollRect>("ScrollRect");
}

}  // namespace tx
