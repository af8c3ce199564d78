/*
 * Reads and writes the interface language as a name in the save's system data, turning a missing
 * or unusable entry into Simplified Chinese.
 */
#include "localisation/LanguageChoice.h"

#include <string>

#include "platform/core/Log.h"
#include "save/SaveHandler.h"

namespace tx {

SupportLanguageType LanguageChoice::Saved() {
    if (!SaveHandler::IsInitialized()) return SupportLanguageType::简体中文;
    const std::string name = SaveHandler::GetSystemData<std::string>(kSaveKey, "");
    if (name.empty()) return SupportLanguageType::简体中文;
    const auto language = ParseLanguageName(name);
    // The name of UNKNOWN may parse as well, so it is refused separately and never reaches the
    // caller.
    if (!language || *language == SupportLanguageType::UNKNOWN) {
        Log::Error("save: the language \"" + name + "\" is not one the game knows; " +
                   std::string(LanguageName(SupportLanguageType::简体中文)) + " is used");
        return SupportLanguageType::简体中文;
    }
    return *language;
}

void LanguageChoice::Save(SupportLanguageType language) {
    if (language == SupportLanguageType::UNKNOWN) {
        Log::Error("LanguageChoice: UNKNOWN is no language to save");
        return;
    }
    // Stored by name, which Saved parses back, so the entry does not depend on the enum's numbers.
    SaveHandler::SetSystemData<std::string>(kSaveKey, std::string(LanguageName(language)), true);
}

}  // namespace tx
