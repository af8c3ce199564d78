/*
 * A single function enters the panel types in the ContentTypes registry under the names that
 * content uses for them. It goes from the enumerations and data types to the components, and ends
 * with the transition's effect, which its own class registers.
 */
#include "panels/PanelTypes.h"

#include "base/GameConfig.h"
#include "messages/EventTypes.h"
#include "platform/content/ContentTypes.h"
#include "stats/StatsTypeEnum.h"
#include "stats/StatsType.h"
#include "panels/ClosePanelButton.h"
#include "panels/ControlGalleryScript.h"
#include "panels/HideTransitionOnStart.h"
#include "panels/CommonPanelScript.h"
#include "panels/CustomLoadingPanelScript.h"
#include "panels/LoadingPanelScript.h"
#include "panels/NoticePanelScript.h"
#include "panels/PanelGalleryScript.h"
#include "panels/RealNameButton.h"
#include "panels/RealNamePanelScript.h"
#include "panels/SettingPanelScript.h"
#include "widgets/SliderReleaseSound.h"

namespace tx {

void RegisterPanelTypes() {
    // Content writes these values by name, as in the targetType of a PanelMessageButton; a new
    // panel type needs a row here before content can name it.
    ContentTypes::RegisterEnum<PanelMessageType>("PanelMessageType",
                                                 {{"UNKNOWN", PanelMessageType::UNKNOWN},
                                                  {"SettingPanel", PanelMessageType::SettingPanel},
                                                  {"NoticePanel", PanelMessageType::NoticePanel},
                                                  {"RealNamePanel", PanelMessageType::RealNamePanel}});
    RegisterStatsTypeEnum();
    ContentTypes::RegisterDataAsset<GameConfig>("GameConfig");
    // The record is nested in NoticePanelScript but is registered under its short name, without
    // the outer class.
    ContentTypes::RegisterRecord<NoticePanelScript::TypeData>("TypeData");
    ContentTypes::RegisterComponent<CommonPanelScript>("CommonPanelScript");
    // The second template argument names the base component. NoticePanelScript and the two panels
    // after it take their common fields from there, so their own Reflect functions list only what
    // they add, as RealNamePanelScript's does.
    ContentTypes::RegisterComponent<NoticePanelScript, CommonPanelScript>("NoticePanelScript");
    ContentTypes::RegisterComponent<SettingPanelScript, CommonPanelScript>("SettingPanelScript");
    ContentTypes::RegisterComponent<RealNamePanelScript, CommonPanelScript>("RealNamePanelScript");
    ContentTypes::RegisterComponent<RealNameButton>("RealNameButton");
    ContentTypes::RegisterComponent<LoadingPanelScript>("LoadingPanelScript");
    ContentTypes::RegisterComponent<CustomLoadingPanelScript>("CustomLoadingPanelScript");
    // This type exposes no fields to content, so an empty function takes the place of Reflect; the
    // unary plus turns the lambda into a plain function pointer.
    ContentTypes::RegisterComponent<SliderReleaseSound>(
        "SliderReleaseSound", +[](TypeInfo<SliderReleaseSound>&) {});
    ContentTypes::RegisterComponent<PanelMessageButton>("PanelMessageButton");
    ContentTypes::RegisterComponent<HideTransitionOnStart>(
        "HideTransitionOnStart", +[](TypeInfo<HideTransitionOnStart>&) {});
    // Its base is PanelMessageButton, which is registered a few lines above.
    ContentTypes::RegisterComponent<ClosePanelButton, PanelMessageButton>("ClosePanelButton");
    ContentTypes::RegisterComponent<PanelGalleryScript>("PanelGalleryScript");
    ContentTypes::RegisterComponent<ControlGalleryScript>("ControlGalleryScript");
    CustomLoadingPanelScript::RegisterEffect();
}

}  // namespace tx
