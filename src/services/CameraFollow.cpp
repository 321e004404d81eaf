#include "services/CameraFollow.h"
