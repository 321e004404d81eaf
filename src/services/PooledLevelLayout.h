#pragma once

// What the asset catalogue needs of a level layout it keeps between levels: how to park it when
// the lobby loads.
class PooledLevelLayout {
 public:
  virtual ~PooledLevelLayout() = default;
  // Switches the layout off for the lobby.
  virtual void HideLevel() = 0;
};
