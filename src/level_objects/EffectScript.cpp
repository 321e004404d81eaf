#include "level_objects/EffectScript.h"
