#pragma once

#include "platform/object/Behaviour.h"

// Lets the pointer reach the elements of the canvas on its object while it is enabled; switched
// off, the canvas still draws but every press on it passes through.
class GraphicRaycaster : public Behaviour {};
