#include "weapons/BulletData.h"
