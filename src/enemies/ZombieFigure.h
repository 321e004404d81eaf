#pragma once

#include <array>
#include <memory>
#include <string>

#include "enemies/EnemyUnitData.h"
#include "platform/render/Mesh.h"

// The meshes of one zombie template's figure, shared by every zombie of the template: legs,
// torso, head with glowing eyes and arms reaching forward in the template's colours, posed at
// the frames of the walk cycle and of the strike. A zombie switches between them as it moves.
class ZombieFigure {
 public:
  static constexpr int kWalkFrames = 8;
  // Arms raised, brought forward, struck down.
  static constexpr int kStrikeFrames = 3;
  static constexpr float kStrikeArms[kStrikeFrames] = {-55.0f, -20.0f, 20.0f};

  // The figure of a template, built the first time it is asked for.
  static const ZombieFigure& For(const std::string& templateKey, const EnemyUnitData& data);

  // Walk frame i of the step cycle (frame 0: legs together, the standing pose).
  const std::shared_ptr<Mesh>& Walk(int frame) const { return _walk[static_cast<std::size_t>(frame)]; }
  const std::shared_ptr<Mesh>& Strike(int frame) const { return _strike[static_cast<std::size_t>(frame)]; }

 private:
  static std::shared_ptr<Mesh> Pose(const EnemyUnitData& data, float legSwing, float leftArm, float rightArm);

  std::array<std::shared_ptr<Mesh>, kWalkFrames> _walk;
  std::array<std::shared_ptr<Mesh>, kStrikeFrames> _strike;
};
