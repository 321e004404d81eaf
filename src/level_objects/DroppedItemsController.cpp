#include "level_objects/DroppedItemsController.h"
