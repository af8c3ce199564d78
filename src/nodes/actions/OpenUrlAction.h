#pragma once
// Opens `URL` in the system's browser when its node completes (AddressOpener: http and https
// addresses only, never through a shell; anything else is refused and logged) and finishes at
// once, whether or not the address was opened.
//
// Content: "URL", "StartDelay".
#include <string>

#include "nodes/NodeCompleteAction.h"

namespace tx {

class OpenUrlAction : public NodeCompleteAction {
public:
    std::string URL;

    static void Reflect(TypeInfo<OpenUrlAction>& t);

protected:
    void OnComplete() override;
};

}  // namespace tx
