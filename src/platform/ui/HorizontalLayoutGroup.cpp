#include "platform/ui/HorizontalLayoutGroup.h"
