/*
 * Remembers in two maps where each statistic and each save key was first seen. The maps belong to
 * one object, so nothing is compared between separate checks.
 */
#include "stats/StatsTableCheck.h"

#include "stats/StatsConfigError.h"

namespace tx {

void StatsTableCheck::AddType(StatsType type, StatsKind kind, const std::string& where) {
    // emplace leaves an existing entry alone, so on a duplicate `it` still holds the first place,
    // which the message quotes.
    const auto [it, added] = types_.emplace(type, Seen{kind, where});
    if (!added)
        throw StatsConfigError(where + ": statistic " + StatsTypeName(type) + " is configured twice (also at " +
                               it->second.where + ")");
}

void StatsTableCheck::AddKey(const std::string& key, const std::string& where) {
    const auto [it, added] = keys_.emplace(key, where);
    if (!added) throw StatsConfigError(where + ": save key \"" + key + "\" is used twice (also at " + it->second + ")");
}

std::optional<StatsKind> StatsTableCheck::KindOf(StatsType type) const {
    const auto it = types_.find(type);
    if (it == types_.end()) return std::nullopt;
    return it->second.kind;
}

const char* StatsTableCheck::KindName(StatsKind kind) {
    switch (kind) {
        case StatsKind::Int: return "an integer";
        case StatsKind::Bool: return "an on/off";
        case StatsKind::Float: return "a float";
    }
    // Reached only by a value outside the enumeration.
    return "an unknown";
}

}  // namespace tx
