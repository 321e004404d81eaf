#include "weapons/GrenadeData.h"
