/*
 * Hands the address to AddressOpener and finishes without looking at the outcome.
 */
#include "nodes/actions/OpenUrlAction.h"

#include "platform/device/AddressOpener.h"

namespace tx {

void OpenUrlAction::Reflect(TypeInfo<OpenUrlAction>& t) { t.Field("URL", &OpenUrlAction::URL); }

void OpenUrlAction::OnComplete() {
    AddressOpener::Open(URL);
    FinishActing = true;
}

}  // namespace tx
