#pragma once
// The languages the game knows. Content names them as written here ("简体中文", "English").
#include <optional>
#include <string_view>

namespace tx {

enum class SupportLanguageType { UNKNOWN = 0, 简体中文 = 1, English = 2 };

// "UNKNOWN", "简体中文", "English"; the name content and sheet headers use.
std::string_view LanguageName(SupportLanguageType language);
std::optional<SupportLanguageType> ParseLanguageName(std::string_view name);

}  // namespace tx
