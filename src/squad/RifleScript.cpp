#include "squad/RifleScript.h"
