/*
 * Resolves the identifier through MlsGameHooks on every call, so nothing is cached across a
 * language change.
 */
#include "localisation/MLSID.h"

#include "localisation/MlsGameHooks.h"

namespace tx {

std::string MLSID::ToLocalizeString() const { return MlsGameHooks::GetMls(ID); }

}  // namespace tx
