#pragma once
// Fires its node on messages of the configured family and event whose passingObject is named
// targetName exactly, or, with startWith, whose name begins with it. A message without
// passingObject never matches.
#include <string>

#include "nodes/EventMessageSetup.h"

namespace tx {

class EventMessageSetupByName : public EventMessageSetup {
public:
    std::string targetName;
    bool startWith = false;

    static void Reflect(TypeInfo<EventMessageSetupByName>& t);

protected:
    bool Accepts(const EventMessage& message) const override;
};

}  // namespace tx
