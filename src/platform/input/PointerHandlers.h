#pragma once
// All pointer handler interfaces. A component implements the ones it needs:
//   class Knob : public Component, public PointerClickHandler { ... };
#include "platform/input/BeginDragHandler.h"
#include "platform/input/DragHandler.h"
#include "platform/input/EndDragHandler.h"
#include "platform/input/InitializePotentialDragHandler.h"
#include "platform/input/PointerClickHandler.h"
#include "platform/input/PointerDownHandler.h"
#include "platform/input/PointerUpHandler.h"
#include "platform/input/ScrollHandler.h"
