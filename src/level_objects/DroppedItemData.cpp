#include "level_objects/DroppedItemData.h"
