/*
 * Registers, in one call, what panel content can refer to by name: enumerations, the configuration
 * asset, a record, components and the transition effect. The quoted strings are the names content
 * uses, so changing one breaks content that still has the old name.
 */
#include "ui/PanelTypes.h"

#include "boot/GameConfig.h"
#include "nodes/EventTypes.h"
#include "platform/content/ContentTypes.h"
#include "stats/StatsTypeEnum.h"
#include "stats/StatsType.h"
#include "ui/ClosePanelButton.h"
#include "ui/HideTransitionOnStart.h"
#include "ui/CommonPanelScript.h"
#include "ui/CustomLoadingPanelScript.h"
#include "ui/LoadingPanelScript.h"
#include "ui/NoticePanelScript.h"
#include "ui/PanelGalleryScript.h"
#include "ui/SettingPanelScript.h"
#include "ui/SliderReleaseSound.h"

namespace tx {

void RegisterPanelTypes() {
    ContentTypes::RegisterEnum<PanelMessageType>("PanelMessageType", {{"UNKNOWN", PanelMessageType::UNKNOWN},
                                                                      {"SettingPanel", PanelMessageType::SettingPanel},
                                                                      {"NoticePanel", PanelMessageType::NoticePanel}});
    RegisterStatsTypeEnum();
    ContentTypes::RegisterDataAsset<GameConfig>("GameConfig");
    // The nested struct is registered under its short name, without the enclosing class.
    ContentTypes::RegisterRecord<NoticePanelScript::TypeData>("TypeData");
    ContentTypes::RegisterComponent<CommonPanelScript>("CommonPanelScript");
    // The second template argument names the base component, here and for the settings panel and
    // ClosePanelButton below, so the derived type is tied to the fields of its base.
    ContentTypes::RegisterComponent<NoticePanelScript, CommonPanelScript>("NoticePanelScript");
    ContentTypes::RegisterComponent<SettingPanelScript, CommonPanelScript>("SettingPanelScript");
    ContentTypes::RegisterComponent<LoadingPanelScript>("LoadingPanelScript");
    ContentTypes::RegisterComponent<CustomLoadingPanelScript>("CustomLoadingPanelScript");
    // This component has no content fields, so an empty function is passed in place of a Reflect
    // member; HideTransitionOnStart does the same.
    ContentTypes::RegisterComponent<SliderReleaseSound>("SliderReleaseSound", +[](TypeInfo<SliderReleaseSound>&) {});
    ContentTypes::RegisterComponent<PanelMessageButton>("PanelMessageButton");
    ContentTypes::RegisterComponent<HideTransitionOnStart>("HideTransitionOnStart", +[](TypeInfo<HideTransitionOnStart>&) {});
    ContentTypes::RegisterComponent<ClosePanelButton, PanelMessageButton>("ClosePanelButton");
    ContentTypes::RegisterComponent<PanelGalleryScript>("PanelGalleryScript");
    CustomLoadingPanelScript::RegisterEffect();
}

}  // namespace tx
