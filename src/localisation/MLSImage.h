#pragma once
// A marker component content may carry on localised pictures; it has no fields and does nothing.
#include "platform/scene/Component.h"

namespace tx {

class MLSImage : public Component {};

}  // namespace tx
