#pragma once

#include "core/SharedTypes.h"

class Transform;

// One objective of a level layout, authored in the layout. The point is a child of the layout
// object and lives as long as the layout.
struct ScenarioStage {
  ScenarioStageType StageType = ScenarioStageType::NewUnit;
  // Where the survivor stands, where the objective vehicle is placed, or (for the last stage)
  // where the evacuation point is.
  Transform* Point = nullptr;
};
