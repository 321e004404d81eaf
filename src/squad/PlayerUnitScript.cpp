#include "squad/PlayerUnitScript.h"
