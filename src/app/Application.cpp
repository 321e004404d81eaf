#include "app/Application.h"

int Application::Main(int, char**) { return 0; }
