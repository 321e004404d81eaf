#include "squad/RadialFormation.h"
