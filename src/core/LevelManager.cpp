#include "core/LevelManager.h"
