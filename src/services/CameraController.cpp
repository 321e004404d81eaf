#include "services/CameraController.h"
