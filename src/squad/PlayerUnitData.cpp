#include "squad/PlayerUnitData.h"
