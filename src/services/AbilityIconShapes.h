#pragma once

#include "platform/math/Vector2.h"
#include "platform/render/SpriteShapes.h"

// The shapes of the ability icons the level-up cards show (GameIcons registers them): signed
// distances over -1..1, y up, negative inside, with a little margin for the soft edge. A follow-up
// ability's icon grows out of its base ability's.
class AbilityIconShapes : SpriteShapes {
 public:
  // Class abilities.
  static float Knockback(Vector2 p);
  static float Finisher(Vector2 p);
  static float Buckshot(Vector2 p);
  static float DoubleTap(Vector2 p);
  static float SawDrone(Vector2 p);
  static float SawDrones(Vector2 p);
  static float CombatDrone(Vector2 p);
  static float AssaultDrone(Vector2 p);
  static float Shrapnel(Vector2 p);
  static float Cluster(Vector2 p);
  static float Stun(Vector2 p);
  static float StunUp(Vector2 p);
  static float Freeze(Vector2 p);
  static float FreezeArea(Vector2 p);
  static float Ricochet(Vector2 p);
  static float MultiRicochet(Vector2 p);
  static float Piercing(Vector2 p);
  static float PiercingUp(Vector2 p);
  static float Aimed(Vector2 p);
  static float AimedUp(Vector2 p);
  // Squad abilities and the squad's badge.
  static float Regeneration(Vector2 p);
  static float Warhead(Vector2 p);
  static float Armor(Vector2 p);
  static float Rifling(Vector2 p);
  static float Experience(Vector2 p);
  static float Squad(Vector2 p);

 private:
  static float Saw(Vector2 p, Vector2 centre, float radius);
  static float Quadcopter(Vector2 p);
  static float Bolt(Vector2 p);
  static float Snowflake(Vector2 p);
  static float Crosshair(Vector2 p);
  static float Bullet(Vector2 p, float x0, float x1, float halfHeight);
  static float PiercedPlates(Vector2 p, float x0, float x1, int plates);
  static float Zigzag(Vector2 p, const Vector2* points, int count);
  // `shape` drawn `scale` times its size about the origin.
  template <float (*Shape)(Vector2)>
  static float Scaled(Vector2 p, float scale) {
    return Shape(p * (1.0f / scale)) * scale;
  }
};
