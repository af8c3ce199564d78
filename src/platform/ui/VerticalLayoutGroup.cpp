#include "platform/ui/VerticalLayoutGroup.h"
