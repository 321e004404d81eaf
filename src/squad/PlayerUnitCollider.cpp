#include "squad/PlayerUnitCollider.h"
