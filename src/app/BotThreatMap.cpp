/*
 * Turns the enemy registry into a flat list of weighted points, then answers crowding, cost and
 * distance questions with one pass over that list per call. The queries see only what the last
 * Observe and any Add since then left there, so Observe comes first for each new moment.
 */
#include "app/BotThreatMap.h"

#include <algorithm>
#include <limits>

#include "enemies/EnemiesController.h"
#include "enemies/EnemyUnitScript.h"
#include "platform/object/Transform.h"

namespace {

constexpr float kBaseZombieHealth = 100.0f;
constexpr float kLightestWeight = 0.5f;

}  // namespace

void BotThreatMap::Observe(const EnemiesController* registry) {
  _zombies.clear();
  if (!registry) return;
  for (const Ref<EnemyUnitScript>& ref : registry->EnemiesArmy()) {
    const EnemyUnitScript* zombie = ref.get();
    if (!zombie || zombie->WasKilled() || zombie->WasDisabled()) continue;
    const Vector3 p = zombie->transform()->position();
    // 30 health left weighs max(0.3, 0.5) = 0.5; 250 weighs 2.5.
    Add({p.x, p.z}, std::max(zombie->EnemyCurrentHealthValue() / kBaseZombieHealth, kLightestWeight));
  }
}

float BotThreatMap::PressureAt(Vector2 at, float radius) const {
  const float r2 = radius * radius;
  float pressure = 0.0f;
  for (const Zombie& z : _zombies)
    if ((z.ground - at).sqrMagnitude() <= r2) pressure += z.weight;
  return pressure;
}

float BotThreatMap::CostAt(Vector2 at, float danger) const {
  // Danger up to 0.5 keeps the reach at 4.5; danger 1 makes it 6.5, and 1.5 or more the full 8.5.
  const float reach = kKeepAway + kCautionReach * std::clamp(danger - 0.5f, 0.0f, 1.0f);
  float cost = 0.0f;
  for (const Zombie& z : _zombies) {
    const float d = (z.ground - at).magnitude();
    if (d >= reach) continue;
    // At reach 4.5, a zombie of weight 1 at distance 1.25 costs 0.72 squared plus 3 * 0.5 squared,
    // about 1.27.
    const float inside = (reach - d) / reach;
    const float close = d < kPersonalSpace ? (kPersonalSpace - d) / kPersonalSpace : 0.0f;
    cost += z.weight * (inside * inside + kCloseWeight * close * close);
  }
  return cost;
}

float BotThreatMap::NearestDistance(Vector2 at) const {
  float best = std::numeric_limits<float>::max();
  for (const Zombie& z : _zombies) best = std::min(best, (z.ground - at).magnitude());
  return best;
}
