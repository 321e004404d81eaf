#include "ui_level/ChoosingPanelScript.h"
