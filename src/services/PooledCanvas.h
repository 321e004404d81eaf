#pragma once

// What the asset catalogue needs of an overlay canvas it pools (health bars, survivor, vehicle
// and container canvases): whether it is free to hand out, and how to park it.
class PooledCanvas {
 public:
  virtual ~PooledCanvas() = default;
  // Free to hand out: a health bar without a target, or a hidden canvas.
  virtual bool IsIdleInPool() const = 0;
  // A new instance is parked this way instead of being switched off.
  virtual void ParkNewInPool() = 0;
  // The lobby transition disables every canvas this way.
  virtual void DisableCanvas() = 0;
};
