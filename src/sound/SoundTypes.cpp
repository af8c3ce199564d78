/*
 * Connects the sound structs to ContentTypes: the reflect functions pair each field name with its
 * member, and RegisterSoundTypes passes them on under the type's name.
 */
#include "sound/SoundTypes.h"

#include "platform/content/ContentTypes.h"
#include "base/AudioClipID.h"
#include "sound/BuiltInSoundCheck.h"
#include "sound/SoundData.h"
#include "sound/SoundManager.h"
#include "sound/SoundManager_Remote.h"

namespace tx {
namespace {

void ReflectSoundData(TypeInfo<SoundData>& t) {
    t.Field("clip", &SoundData::clip, AssetKind::AudioClip).Field("id", &SoundData::id);
}

// file has no asset kind, unlike the clip of SoundData, because it names a file below
// builtInFolder and not a content key.
void ReflectBuiltInSound(TypeInfo<BuiltInSoundData>& t) {
    t.Field("file", &BuiltInSoundData::file).Field("id", &BuiltInSoundData::id);
}

void ReflectRemoteList(TypeInfo<SoundManager_Remote>& t) {
    t.Field("RemoteSoundList", &SoundManager_Remote::RemoteSoundList);
}

}  // namespace

void RegisterSoundTypes() {
    ContentTypes::RegisterRecord<SoundData>("SoundData", &ReflectSoundData);
    ContentTypes::RegisterRecord<BuiltInSoundData>("BuiltInSoundData", &ReflectBuiltInSound);
    ContentTypes::RegisterRecord<AudioClipID>("AudioClipID");
    // No function is passed here; SoundManager declares a static Reflect of its own.
    ContentTypes::RegisterDataAsset<SoundManager>("SoundManager");
    ContentTypes::RegisterDataAsset<SoundManager_Remote>("SoundManager_Remote", &ReflectRemoteList);
    BuiltInSoundCheck::Register();
}

}  // namespace tx
