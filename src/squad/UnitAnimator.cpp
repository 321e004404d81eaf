#include "squad/UnitAnimator.h"
