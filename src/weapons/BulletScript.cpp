#include "weapons/BulletScript.h"
