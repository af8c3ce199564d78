/*
 * Makes AudioSource known to the content registry under that same name.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioSource.h"
#include "platform/content/ContentTypes.h"

namespace tx {

void RegisterAudioTypes() { ContentTypes::RegisterComponent<AudioSource>("AudioSource"); }

}  // namespace tx
