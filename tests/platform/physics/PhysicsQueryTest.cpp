/*
 * Puts box, capsule and sphere colliders into small worlds and checks which of them raycasts and
 * sphere overlaps report, and where. A test creates an Engine first, then names the layers and
 * builds its objects, and then calls the static queries of Physics. Hits are reduced to a tag or a
 * name, with "none" for a miss, so that tables of cases can state the expected result as text.
 * Changes to position, layer or trigger state are followed by a frame or an explicit sync before
 * the queries are expected to see them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "PhysicsTestScene.h"
#include "platform/object/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace {

using namespace PhysicsTestScene;

// A miss must leave `hit.collider` null, which is why callers pass a fresh RaycastHit for every
// cast: a reused one could still name the collider of an earlier hit.
std::string TagOf(const RaycastHit& hit) { return hit.collider ? hit.collider->gameObject()->tag() : "none"; }

// Level ground (top at y = 0) with a building and, behind a low wall, a zombie.
struct Street {
  Street() {
    NameLayers();
    // Block puts the bottom face at the given y, so bottom -1 plus height 1 gives the top at 0.
    // The slab reaches from -100 to 100 in x and z.
    Block("ground", {0, -1, 0}, {200, 1, 200}, kGround, "Ground");
    // Fills x 8 to 12, z -2 to 2 and y 0 to 6. The expected roof and side points in the table come
    // from these faces.
    Block("building", {10, 0, 0}, {4, 6, 4}, kBuilding, "Building");
    // Fills x -0.5 to 0.5 and z 2 to 8, with its top at 1.5. A ray at height 1 along z = 5 is
    // stopped by it, one at 1.8 passes over to the zombie.
    Block("wall", {0, 0, 5}, {1, 1.5f, 6}, kBuilding, "Building");
    GameObject* zombie = Object("zombie", {6, 0, 5}, kEnemy, "Enemy");
    zombie->AddComponent<CapsuleCollider>()->SetCenter({0, 1, 0});
    GameObject* pickup = Object("pickup", {-10, 0, 0}, kItem, "Item");
    auto* zone = pickup->AddComponent<SphereCollider>();
    zone->SetRadius(3);
    zone->SetIsTrigger(true);
  }
};

TEST(PhysicsRaycast, FirstColliderAlongTheRay) {
  struct Case {
    const char* name;
    Vector3 origin;
    Vector3 direction;
    float length;
    int mask;
    bool hitTriggers;
    const char* tag;
    Vector3 point;
  };
  // The engine is declared before the scene because the scene's constructor already creates
  // objects. As a local it is also destroyed after everything declared below it.
  Engine engine;
  Street street;
  const int all = Physics::kAllLayers;
  // Inverting the mask keeps every layer bit except Building's. The name must already be
  // registered, which the Street constructor has done through NameLayers.
  const int noBuildings = ~LayerMask::GetMask({"Building"});
  // A ray reports only faces it enters from outside, so one started inside a box passes out of it
  // unseen. From inside the ground upwards it still hits the building, whose bottom face lies at y
  // = 0 too. Slanting rays: from (4, 10) with slope -0.5 the ray drops 4 over 8 m of x and meets
  // the roof at (12, 6); from (4, 4) with slope -0.1 it reaches the side x = 8 at y = 3.6. The
  // short ray ends at x = -1, half a metre before the wall.
  const Case cases[] = {
      {"wall stops the ray", {-5, 1, 5}, {1, 0, 0}, 100, all, false, "Building", {-0.5f, 1, 5}},
      {"mask without the wall lets it through", {-5, 1, 5}, {1, 0, 0}, 100, noBuildings, false, "Enemy", {5.5f, 1, 5}},
      {"ray over the wall top", {-5, 1.8f, 5}, {1, 0, 0}, 100, all, false, "Enemy", {5.5f, 1.8f, 5}},
      {"too short to arrive", {-5, 1, 5}, {1, 0, 0}, 4, all, false, "none", {}},
      {"started inside the building", {10, 1, 0}, {1, 0, 0}, 100, all, false, "none", {}},
      // The ground is cut into tiles; their inner faces are no surface.
      {"along the inside of the ground", {-50, -0.5f, 3}, {1, 0, 0}, 100, all, false, "none", {}},
      {"trigger skipped", {-20, 1, 0}, {1, 0, 0}, 15, all, false, "none", {}},
      {"trigger when asked", {-20, 1, 0}, {1, 0, 0}, 15, all, true, "Item", {-13, 1, 0}},
      {"down onto the building roof", {10, 200, 0}, {0, -1, 0}, 2000, all, false, "Building", {10, 6, 0}},
      {"down beside the building", {13, 200, 0}, {0, -1, 0}, 2000, all, false, "Ground", {13, 0, 0}},
      {"down with buildings masked out", {10, 200, 0}, {0, -1, 0}, 2000, noBuildings, false, "Ground", {10, 0, 0}},
      {"up from inside the building", {10, 3, 0}, {0, 1, 0}, 100, all, false, "none", {}},
      {"up from inside the ground", {10, -0.5f, 0}, {0, 1, 0}, 100, all, false, "Building", {10, 0, 0}},
      {"slanting down onto the roof", {4, 10, 0}, {1, -0.5f, 0}, 100, all, false, "Building", {12, 6, 0}},
      {"slanting into the building's side", {4, 4, 0}, {1, -0.1f, 0}, 100, all, false, "Building", {8, 3.6f, 0}},
      {"unlimited length",
       {-100, 1, 5},
       {1, 0, 0},
       std::numeric_limits<float>::infinity(),
       all,
       false,
       "Building",
       {-0.5f, 1, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    bool found = Physics::Raycast(c.origin, c.direction, c.length, hit, c.mask, c.hitTriggers);
    EXPECT_EQ(TagOf(hit), c.tag);
    // The returned bool and the collider in `hit` have to tell the same story; callers may rely on
    // either.
    EXPECT_EQ(found, std::string(c.tag) != "none");
    if (!found) continue;
    EXPECT_NEAR(hit.point.x, c.point.x, 1e-3f);
    EXPECT_NEAR(hit.point.y, c.point.y, 1e-3f);
    EXPECT_NEAR(hit.point.z, c.point.z, 1e-3f);
    // The distance is in metres even when the direction is not of unit length. For the ray from
    // (4, 10) to (12, 6) it is √80 ≈ 8.94, not the 8 multiples of (1, -0.5, 0) that lie between
    // the points.
    EXPECT_NEAR(hit.distance, Vector3::Distance(c.origin, hit.point), 1e-3f);
    EXPECT_NEAR(hit.normal.magnitude(), 1.0f, 1e-4f);
    // The normal points back against the ray, which holds only for a face entered from its front.
    EXPECT_LT(Vector3::Dot(hit.normal, c.direction), 0.0f);
  }
}

TEST(PhysicsRaycast, TurnedBoxIsHitOnItsTurnedFace) {
  Engine engine;
  NameLayers();
  BoxCollider* crate = Block("crate", {0, 0, 0}, {2, 2, 2}, kBuilding);
  // The box is turned after its collider was added and no step runs before the cast, so the first
  // query has to pick up the rotation by itself.
  crate->transform()->SetEulerAngles({0, 45, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({-5, 1, 0}, {1, 0, 0}, 10, hit));
  // The corner of a square of half size 1 turned by 45° points at the ray.
  EXPECT_NEAR(hit.point.x, -std::sqrt(2.0f), 1e-3f);
  // Two faces meet at the corner that is hit and either may be reported. Their normals differ in z
  // but both have |x| = cos 45° ≈ 0.707, so only the size of x is compared.
  EXPECT_NEAR(std::fabs(hit.normal.x), std::sqrt(0.5f), 1e-3f);
}

// Goes from a world point to a pixel and back through a ray, so an error in either projection or
// in the raycast shows as a shifted ground point.
TEST(PhysicsRaycast, CameraRaysThroughTheScreenFindTheGroundUnderThePixel) {
  Engine engine;
  NameLayers();
  Block("ground", {0, -1, 0}, {400, 1, 400}, kGround, "Ground");
  Block("building", {3, 0, 12}, {4, 8, 4}, kBuilding, "Building");
  // Looking 42° down from 14.31 m, the centre ray meets the ground about 14.31 / tan 42° ≈ 15.9 m
  // ahead, close to the world origin.
  GameObject* eye = Object("camera", {0, 14.31f, -15.83f});
  eye->transform()->SetEulerAngles({42, 0, 0});
  Camera* camera = eye->AddComponent<Camera>();
  const int groundOnly = LayerMask::GetMask({"Ground"});
  // The last point lies beneath the building, which covers x 1 to 5 and z 10 to 14. It can be
  // reached only because the mask leaves the Building layer out.
  const Vector3 groundPoints[] = {{0, 0, 0}, {4, 0, 3}, {-6, 0, -2}, {3, 0, 12}};
  for (Vector3 p : groundPoints) {
    Vector3 screen = camera->WorldToScreenPoint(p);
    // Depth is dropped here: a pixel alone defines the ray, and the raycast has to recover how far
    // along it the ground lies.
    Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, 100, hit, groundOnly));
    EXPECT_EQ(hit.collider->gameObject()->name(), "ground");
    EXPECT_NEAR((hit.point - p).magnitude(), 0.0f, 1e-2f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
  }
  // With every layer the building in front of the last point takes the ray.
  Vector3 behind = camera->WorldToScreenPoint({3, 0, 12});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(camera->ScreenPointToRay({behind.x, behind.y}), 100, hit));
  EXPECT_EQ(hit.collider->gameObject()->name(), "building");
}

TEST(PhysicsRaycast, MovedCollidersAreFoundWhereTheLastStepPutThem) {
  Engine engine;
  NameLayers();
  GameObject* zombie = Object("zombie", {0, 0, 5}, kEnemy, "Enemy");
  zombie->AddComponent<CapsuleCollider>()->SetCenter({0, 1, 0});
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 10, hit));
  // Moving the transform alone does not move the collider for queries. The next cast still hits at
  // the old place, and only the frame after it carries the change over.
  zombie->transform()->SetPosition({5, 0, 5});
  EXPECT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 10, hit));
  engine.Frame(kFrame);
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 10, hit));
  zombie->transform()->SetPosition({0, 0, 5});
  // Does for queries what a frame did above, without advancing the simulation. Code that moves an
  // object and casts in the same frame needs this call in between.
  Physics::SyncTransforms();
  EXPECT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 10, hit));
  // Disabling, unlike moving, takes effect at once: neither a frame nor a sync stands between this
  // line and the miss.
  zombie->GetComponent<Collider>()->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 10, hit));
}

// No collider is ever added here, so the queries run before there is anything to search. They must
// answer false and 0 rather than fail.
TEST(PhysicsRaycast, NothingToHitWithoutAWorld) {
  Engine engine;
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, -1, 0}, 10, hit));
  std::array<Collider*, 4> found{};
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 5, found), 0);
}

// Along the x axis at height 1: a pickup trigger, a zombie, a unit and a wall, each on its own layer.
struct Lineup {
  Lineup() {
    NameLayers();
    Block("ground", {0, -1, 0}, {200, 1, 200}, kGround, "Ground");
    auto* pickup = Object("pickup", {2, 0, 0}, kItem)->AddComponent<SphereCollider>();
    // Raised to the height of the rays, which run at y = 1, so that they pass through the sphere's
    // centre.
    pickup->SetCenter({0, 1, 0});
    pickup->SetIsTrigger(true);
    Object("zombie", {4, 0, 0}, kEnemy)->AddComponent<CapsuleCollider>()->SetCenter({0, 1, 0});
    Object("unit", {7, 0, 0}, kPlayer)->AddComponent<CapsuleCollider>()->SetCenter({0, 1, 0});
    Block("wall", {10, 0, 0}, {1, 3, 6}, kBuilding, "Building");
  }
};

// In Lineup the pickup, the zombie and the unit keep the default tag, so only their names tell
// them apart.
std::string NameOf(const RaycastHit& hit) { return hit.collider ? hit.collider->gameObject()->name() : "none"; }

TEST(PhysicsRaycast, MasksOfSeveralLayersFindTheNearestOfThoseLayers) {
  struct Case {
    const char* name;
    float fromX;
    float towardX;
    int mask;
    bool hitTriggers;
    const char* nearest;
  };
  Engine engine;
  Lineup lineup;
  const int enemy = LayerMask::MaskOf(kEnemy);
  const int player = LayerMask::MaskOf(kPlayer);
  const int building = LayerMask::MaskOf(kBuilding);
  const int item = LayerMask::MaskOf(kItem);
  // The nearest hit has to be compared across layers, whatever order they are searched in: Enemy
  // (11) is the highest of the three solid layers in the first case, yet the zombie at x = 4 beats
  // the unit at 7 and the wall at 9.5. The casts back from x = 9 start between unit and wall, so
  // the wall lies behind them and cannot be hit although its layer is in the last mask.
  const Case cases[] = {
      {"zombie before unit and wall", 0, 1, enemy | player | building, false, "zombie"},
      {"zombies left out", 0, 1, player | building, false, "unit"},
      {"wall alone", 0, 1, building, false, "wall"},
      {"trigger asked for", 0, 1, item | enemy | building, true, "pickup"},
      {"trigger layer without triggers", 0, 1, item | building, false, "wall"},
      {"ground alone, above it", 0, 1, LayerMask::MaskOf(kGround), false, "none"},
      {"default mask", 0, 1, Physics::kDefaultRaycastLayers, false, "zombie"},
      // Back from beyond the wall: the wall's layer comes first in the walk and is also nearest.
      {"back: wall first", 14, -1, enemy | player | building, false, "wall"},
      {"back: unit before zombie", 9, -1, enemy | player, false, "unit"},
      {"back: zombie behind the unit left out", 9, -1, enemy | building, false, "zombie"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    bool found = Physics::Raycast({c.fromX, 1, 0}, {c.towardX, 0, 0}, 30, hit, c.mask, c.hitTriggers);
    EXPECT_EQ(NameOf(hit), c.nearest);
    EXPECT_EQ(found, std::string(c.nearest) != "none");
  }
}

TEST(PhysicsRaycast, CollidersAreFoundOnTheLayerAndAsTheKindTheyNowHave) {
  struct Case {
    const char* name;
    std::function<void(GameObject* zombie)> change;
    // Takes no pointer because the zombie may be destroyed by then; cases that still need it look
    // it up by name.
    std::function<void()> then;  // a step later
    const char* asEnemy;         // found with the Enemy layer
    const char* asPlayer;        // with the Player layer
    const char* asTrigger;       // with every layer, triggers included
  };
  // An empty `then` means the case ends after the first change. A trigger is missing from both
  // layer casts, which ask for solid colliders, and shows up only in the last one.
  const Case cases[] = {
      {"unchanged", [](GameObject*) {}, {}, "zombie", "none", "zombie"},
      {"moved to the Player layer", [](GameObject* z) { z->SetLayer(kPlayer); }, {}, "none", "zombie", "zombie"},
      {"made a trigger",
       [](GameObject* z) { z->GetComponent<Collider>()->SetIsTrigger(true); },
       {},
       "none",
       "none",
       "zombie"},
      {"made a trigger and solid again", [](GameObject* z) { z->GetComponent<Collider>()->SetIsTrigger(true); },
       [] { GameObject::Find("zombie")->GetComponent<Collider>()->SetIsTrigger(false); }, "zombie", "none", "zombie"},
      {"disabled", [](GameObject* z) { z->GetComponent<Collider>()->SetEnabled(false); }, {}, "none", "none", "none"},
      {"disabled, then enabled", [](GameObject* z) { z->GetComponent<Collider>()->SetEnabled(false); },
       [] { GameObject::Find("zombie")->GetComponent<Collider>()->SetEnabled(true); }, "zombie", "none", "zombie"},
      {"deactivated", [](GameObject* z) { z->SetActive(false); }, {}, "none", "none", "none"},
      // The unit takes the place the zombie's collider left.
      {"destroyed, then a unit made", [](GameObject* z) { GameObject::Destroy(z); },
       [] {
         // Stands at z = 6, still within the 10 m of the ray, on a different layer from the zombie
         // it replaces. A stale entry would show as "zombie" or under the Enemy mask.
         Object("unit", {0, 0, 6}, kPlayer)->AddComponent<CapsuleCollider>()->SetCenter({0, 1, 0});
       },
       "none", "unit", "unit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own engine, so the lookup by name finds this case's zombie and not one
    // left from the case before.
    Engine engine;
    NameLayers();
    Block("ground", {0, -1, 0}, {200, 1, 200}, kGround, "Ground");
    GameObject* zombie = Object("zombie", {0, 0, 5}, kEnemy);
    zombie->AddComponent<CapsuleCollider>()->SetCenter({0, 1, 0});
    // This step runs with the zombie in its first state, so the change below has to update a
    // collider already known to physics instead of being read when it is first added.
    engine.Frame(kFrame);
    c.change(zombie);
    engine.Frame(kFrame);
    if (c.then) {
      c.then();
      engine.Frame(kFrame);
    }
    // The return value can be ignored because NameOf gives "none" for a hit that was never filled
    // in.
    auto cast = [](int mask, bool triggers) {
      RaycastHit hit;
      Physics::Raycast({0, 1, 0}, {0, 0, 1}, 10, hit, mask, triggers);
      return NameOf(hit);
    };
    EXPECT_EQ(cast(LayerMask::MaskOf(kEnemy), false), c.asEnemy);
    EXPECT_EQ(cast(LayerMask::MaskOf(kPlayer), false), c.asPlayer);
    EXPECT_EQ(cast(Physics::kAllLayers, true), c.asTrigger);
  }
}

TEST(PhysicsRaycast, RigidBodiesAreFoundWhereTheStepLeftThem) {
  Engine engine;
  NameLayers();
  GameObject* crate = Object("crate", {0, 0.5f, 0}, kItem);
  crate->AddComponent<BoxCollider>();
  auto* body = crate->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetVelocity({5, 0, 0});
  // Twenty frames are 0.4 s, about 2 m at 5 m/s. Being past 1.5 puts the crate, half a metre to
  // each side, well clear of the downward ray at x = 0.
  for (int i = 0; i < 20; ++i) engine.Frame(kFrame);
  const float x = crate->transform()->position().x;
  ASSERT_GT(x, 1.5f);
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::down(), 10, hit));
  // No sync is called: the step itself must leave the collider where it put the transform.
  ASSERT_TRUE(Physics::Raycast({x, 5, 0}, Vector3::down(), 10, hit));
  EXPECT_EQ(hit.collider->gameObject()->name(), "crate");
  ASSERT_TRUE(Physics::Raycast({-5, 0.5f, 0}, {1, 0, 0}, 20, hit));
  EXPECT_NEAR(hit.point.x, x - 0.5f, 1e-3f);
}

// The capsule lies along x and reaches from -2 to 2. The centre of "near" is √(2.5² + 2²) ≈ 3.2 m
// away, outside the query radius of 3, so it counts only because the sphere's own radius is added.
// "above" is 5.5 m up and "far" 8 m off, both out of reach.
TEST(PhysicsOverlapSphere, ReportsEachTouchingColliderOnce) {
  Engine engine;
  NameLayers();
  GameObject* lying = Object("lying", {0, 0.5f, 0}, kEnemy);
  auto* capsule = lying->AddComponent<CapsuleCollider>();
  capsule->SetDirection(CapsuleCollider::Direction::X);
  capsule->SetHeight(4);
  Object("near", {2.5f, 0.5f, 2}, kEnemy)->AddComponent<SphereCollider>();
  Object("far", {8, 0.5f, 0}, kEnemy)->AddComponent<SphereCollider>();
  Object("above", {0, 6, 0}, kEnemy)->AddComponent<SphereCollider>();
  Object("item", {-1, 0.5f, 1}, kItem)->AddComponent<SphereCollider>();

  // Only the first `count` entries belong to the latest query, the rest of the buffer may be left
  // from an earlier one. Sorting makes the check independent of the order in which colliders are
  // found.
  auto names = [](std::span<Collider*> found, int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(found[static_cast<std::size_t>(i)]->gameObject()->name());
    std::sort(out.begin(), out.end());
    return out;
  };
  std::array<Collider*, 8> found{};
  int count = Physics::OverlapSphere({0, 0.5f, 0}, 3, found, LayerMask::GetMask({"Enemy"}));
  EXPECT_EQ(names(found, count), (std::vector<std::string>{"lying", "near"}));
  count = Physics::OverlapSphere({0, 0.5f, 0}, 3, found);
  EXPECT_EQ(names(found, count), (std::vector<std::string>{"item", "lying", "near"}));
  // A full buffer stops the query.
  EXPECT_EQ(Physics::OverlapSphere({0, 0.5f, 0}, 3, std::span(found).first(2)), 2);
}

TEST(PhysicsOverlapSphere, TakesTheLayersOfTheMaskAndTriggersWhenAsked) {
  struct Case {
    const char* name;
    int mask;
    bool hitTriggers;
    std::vector<std::string> found;
  };
  Engine engine;
  Lineup lineup;
  // A trigger on the Building layer, so that layer and trigger state are tested separately: the
  // same mask finds it or finds nothing depending on `hitTriggers`.
  Object("zone", {5, 0, 1}, kBuilding)->AddComponent<SphereCollider>()->SetIsTrigger(true);
  const int enemy = LayerMask::MaskOf(kEnemy);
  const int player = LayerMask::MaskOf(kPlayer);
  const int building = LayerMask::MaskOf(kBuilding);
  const int item = LayerMask::MaskOf(kItem);
  // The sphere around (4.5, 1, 0) with radius 3 reaches x 1.5 to 7.5 and down to y = -2. That
  // takes in the ground and everything in the row but the wall, whose near face is at 9.5.
  // Expected names are in alphabetical order to match the sorted result.
  const Case cases[] = {
      {"every layer", Physics::kAllLayers, false, {"ground", "unit", "zombie"}},
      {"every layer and triggers", Physics::kAllLayers, true, {"ground", "pickup", "unit", "zombie", "zone"}},
      {"zombies and units", enemy | player, false, {"unit", "zombie"}},
      {"buildings and items, triggers", building | item, true, {"pickup", "zone"}},
      {"buildings and items", building | item, false, {}},
      {"nothing", 0, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::array<Collider*, 8> found{};
    const int count = Physics::OverlapSphere({4.5f, 1, 0}, 3, found, c.mask, c.hitTriggers);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(found[static_cast<std::size_t>(i)]->gameObject()->name());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, c.found);
  }
}

}  // namespace
