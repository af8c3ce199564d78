/*
 * Maps each language to its written name and back through one table, so the two directions cannot
 * drift apart; a new enumerator needs its row here.
 */
#include "localisation/SupportLanguageType.h"

#include <array>
#include <utility>

namespace tx {
namespace {

constexpr std::array<std::pair<SupportLanguageType, std::string_view>, 3> kNames{{
    {SupportLanguageType::UNKNOWN, "UNKNOWN"},
    {SupportLanguageType::简体中文, "简体中文"},
    {SupportLanguageType::English, "English"},
}};

}  // namespace

std::string_view LanguageName(SupportLanguageType language) {
    for (const auto& [value, name] : kNames)
        if (value == language) return name;
    // A number cast to the enum that has no row ends here.
    return "UNKNOWN";
}

std::optional<SupportLanguageType> ParseLanguageName(std::string_view name) {
    for (const auto& [value, text] : kNames)
        if (text == name) return value;
    return std::nullopt;
}

}  // namespace tx
