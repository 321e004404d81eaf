#include "enemies/ZombieAnimator.h"
