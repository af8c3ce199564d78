#pragma once
// The player's interface language, kept in the save's system data under "Language" (the
// language's name, "简体中文" or "English"). The game reads it once at start: a choice made in
// the settings panel shows from the next start on. Simplified Chinese when nothing is saved.
#include "localisation/SupportLanguageType.h"

namespace tx {

class LanguageChoice {
public:
    static constexpr const char* kSaveKey = "Language";

    // The saved choice; Simplified Chinese when there is none, or when the save names a
    // language the game does not know (logged) or the save is not open yet.
    static SupportLanguageType Saved();
    // Stores `language` at once. Not for UNKNOWN (logged and ignored).
    static void Save(SupportLanguageType language);
};

}  // namespace tx
