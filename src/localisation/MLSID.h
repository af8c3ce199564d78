#pragma once
// A text of the game's records stored by identifier and shown in the current language.
#include <string>

#include "platform/content/TypeInfo.h"

namespace tx {

struct MLSID {
    std::string ID;

    MLSID() = default;
    explicit MLSID(std::string id) : ID(std::move(id)) {}

    // The text in the current language (the game's GetMls): "ID-" followed by the identifier
    // when no sheet has a text for it.
    std::string ToLocalizeString() const;

    bool operator==(const MLSID&) const = default;

    static void Reflect(TypeInfo<MLSID>& t) { t.Field("ID", &MLSID::ID); }
};

}  // namespace tx
