#pragma once

// What the game manager reads of the level layout in play: which objective runs.
class LevelLayoutProgress {
 public:
  virtual ~LevelLayoutProgress() = default;
  // The 1-based number of the running objective.
  virtual int GetCurrenScenarioStage() const = 0;
};
