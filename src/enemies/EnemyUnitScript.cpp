#include "enemies/EnemyUnitScript.h"
