#include "squad/UnitsCanvasScript.h"
