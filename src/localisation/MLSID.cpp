/*
 * Looks the text up through the current MlsGameLink at each call, keeping no copy.
 */
#include "localisation/MLSID.h"

#include "localisation/MlsGameLink.h"

namespace tx {

std::string MLSID::ToLocalizeString() const { return MlsGameLink::Get().GetMls(ID); }

}  // namespace tx
