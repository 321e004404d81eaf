#include "level_objects/DroppedItemScript.h"
