#include "squad/PlayerUnitsPlaceScript.h"
