#include "squad/PlayerControllerScript.h"
