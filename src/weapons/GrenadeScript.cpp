#include "weapons/GrenadeScript.h"
