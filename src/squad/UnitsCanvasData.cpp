#include "squad/UnitsCanvasData.h"
