#include "squad/PlayerControllerCanvasScript.h"
