#include "enemies/EnemyUnitData.h"
