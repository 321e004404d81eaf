#include "ui_level/SplashTextScript.h"
