/*
 * Ties each level type to the name it is registered under and to a function that describes its
 * fields to the content system. One call to RegisterLevelTypes does it all: small key records are
 * described in place, while the larger types bring their own static Reflect. Nothing is kept here;
 * the results go to ContentTypes.
 */
#include "level/LevelTypes.h"

#include "level/LevelActionPoint.h"
#include "level/LevelContentCheck.h"
#include "level/LevelFeaturePoint.h"
#include "level/LevelFeatureScript.h"
#include "level/LevelInfo.h"
#include "level/LevelItemFocusCheck.h"
#include "level/LevelItemPoint.h"
#include "level/LevelManager.h"
#include "level/LevelQuestionCaptions.h"
#include "level/LevelQuestionPoint.h"
#include "level/TipButtonScript.h"
#include "level/TipItemEffectSubCell.h"
#include "level/TipRequirementSetting.h"
#include "level/ValidLevelActionClickCheck.h"
#include "platform/content/ContentTypes.h"
#include "scenes/RemoteAudioClip.h"
#include "scenes/RemoteObject.h"
#include "scenes/RemoteSprite.h"
#include "scenes/TemplateAsset.h"

namespace tx {

void RegisterLevelTypes() {
    // Assets named by key in level records: {"key": "Assets/..."}.
    ContentTypes::RegisterRecord<RemoteSprite>(
        "RemoteSprite", +[](TypeInfo<RemoteSprite>& t) { t.Field("key", &RemoteSprite::key, AssetKind::Sprite); });
    // The three key records have the same shape, so the AssetKind is what tells a sprite key from
    // a template or audio key. The unary plus turns the lambda into a plain function pointer,
    // which works only while it captures nothing.
    ContentTypes::RegisterRecord<RemoteObject>(
        "RemoteObject", +[](TypeInfo<RemoteObject>& t) { t.Field("key", &RemoteObject::key, AssetKind::Template); });
    ContentTypes::RegisterRecord<RemoteAudioClip>(
        "RemoteAudioClip",
        +[](TypeInfo<RemoteAudioClip>& t) { t.Field("key", &RemoteAudioClip::key, AssetKind::AudioClip); });
    // Passing &LevelInfo::Reflect keeps the field list with the class: a new field is added there,
    // and this line changes only when the type or its registered name does.
    ContentTypes::RegisterDataAsset<LevelInfo>("LevelInfo", &LevelInfo::Reflect);
    ContentTypes::RegisterDataAsset<LevelManager>("LevelManager", &LevelManager::Reflect);
    ContentTypes::RegisterComponent<LevelQuestionPoint>("LevelQuestionPoint", &LevelQuestionPoint::Reflect);
    ContentTypes::RegisterComponent<LevelActionPoint>("LevelActionPoint", &LevelActionPoint::Reflect);
    ContentTypes::RegisterComponent<LevelQuestionCaptions>("LevelQuestionCaptions", &LevelQuestionCaptions::Reflect);
    ContentTypes::RegisterComponent<LevelFeaturePoint>("LevelFeaturePoint", &LevelFeaturePoint::Reflect);
    ContentTypes::RegisterComponent<LevelFeatureScript>("LevelFeatureScript", &LevelFeatureScript::Reflect);
    ContentTypes::RegisterComponent<LevelItemPoint>("LevelItemPoint", &LevelItemPoint::Reflect);
    ContentTypes::RegisterRecord<TipRequirement>("TipRequirement", &TipRequirement::Reflect);
    ContentTypes::RegisterComponent<TipRequirementSetting>("TipRequirementSetting", &TipRequirementSetting::Reflect);
    ContentTypes::RegisterComponent<TipItemEffectSubCell>("TipItemEffectSubCell", &TipItemEffectSubCell::Reflect);
    ContentTypes::RegisterComponent<TipButtonScript, TemplateAsset>("TipButtonScript", &TipButtonScript::Reflect);
    ContentTypes::RegisterComponent<LevelItemFocusCheck>("LevelItemFocusCheck", &LevelItemFocusCheck::Reflect);
    // The empty function describes no fields, so this component is registered by name alone.
    ContentTypes::RegisterComponent<ValidLevelActionClickCheck>(
        "ValidLevelActionClickCheck", +[](TypeInfo<ValidLevelActionClickCheck>&) {});
    // The content check does its own registration, called after the types above have been
    // registered.
    LevelContentCheck::Register();
}

}  // namespace tx
