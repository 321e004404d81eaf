/*
 * Lets rigid bodies fall, fly, get blown away and run into obstacles, then checks where they end
 * up. Most tests drop half-metre cubes from Piece into a scene, give them a velocity or a force
 * and run whole frames. Forces are handed over between frames and show in the motion only after
 * the next one, so a frame follows before results are read.
 */
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsTestScene.h"
#include "platform/object/Engine.h"
#include "platform/physics/Rigidbody.h"

namespace {

using namespace PhysicsTestScene;

struct Debris {
  GameObject* object;
  Rigidbody* body;
};

// A half-metre cube with a rigid body, its centre at `position`.
Debris Piece(const char* name, Vector3 position) {
  // Unlike Block, the box stays centred on the object, so a cube at rest on y = 0 has its position
  // at 0.25.
  GameObject* go = Object(name, position, kItem);
  go->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
  return {go, go->AddComponent<Rigidbody>()};
}

// Adds up float steps, so rounding may cost or save a frame at the end. Callers therefore allow
// slack in time and do not count on an exact number of frames.
void RunFor(Engine& engine, float seconds) {
  for (float t = 0; t < seconds; t += kFrame) engine.Frame(kFrame);
}

TEST(Rigidbody, FallsOntoTheHighestTopUnderIt) {
  struct Case {
    const char* name;
    Vector3 start;
    float restingY;  // of the cube's centre
  };
  // Resting height is the top below plus half the cube: 6 + 0.25 on the roof. At x = 12.5 the cube
  // begins at 12.25, clear of the building's side at 12. At x = 150 it is beyond the ground slab,
  // which ends at 100, and y = 0 still holds it up.
  const Case cases[] = {
      {"onto the ground", {20, 5, 0}, 0.25f},
      {"onto a roof", {10, 15, 0}, 6.25f},
      {"beside the building, not onto it", {12.5f, 3, 0}, 0.25f},
      {"no ground collider: y = 0", {150, 5, 0}, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    NameLayers();
    Block("ground", {0, -1, 0}, {200, 1, 200}, kGround);
    Block("building", {10, 0, 0}, {4, 6, 4}, kBuilding);
    Debris piece = Piece("piece", c.start);
    RunFor(engine, 3);
    EXPECT_NEAR(piece.object->transform()->position().y, c.restingY, 1e-3f);
    EXPECT_TRUE(piece.body->isGrounded());
    EXPECT_NEAR(piece.body->velocity().y, 0.0f, 1e-4f);
  }
}

TEST(Rigidbody, ExplosionPushesBodiesAwayWithinItsRadius) {
  Engine engine;
  NameLayers();
  Block("ground", {0, -1, 0}, {200, 1, 200}, kGround);
  const Vector3 centre{0, 0, 0};
  // Horizontal distances from the centre are 2, 1.5, about 1.41 and about 8.49 m. The last lies
  // outside the explosion radius of 5 and serves as the control.
  const Vector3 starts[] = {{2, 0.25f, 0}, {0, 0.25f, -1.5f}, {-1, 0.25f, 1}, {6, 0.25f, 6}};
  std::vector<Debris> pieces;
  for (Vector3 p : starts) pieces.push_back(Piece("piece", p));
  engine.Frame(kFrame);
  for (Debris& d : pieces) d.body->AddExplosionForce(600, centre, 5, 1);
  engine.Frame(kFrame);
  // The peak height has to be gathered on the way, because by the end the cubes are back on the
  // ground.
  float highest[4] = {};
  for (int frame = 0; frame < 100; ++frame) {
    for (std::size_t i = 0; i < pieces.size(); ++i)
      highest[i] = std::max(highest[i], pieces[i].object->transform()->position().y);
    engine.Frame(kFrame);
  }
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    Vector3 from = starts[i] - centre;
    Vector3 to = pieces[i].object->transform()->position() - centre;
    Vector2 outward{from.x, from.z};
    Vector2 moved{to.x - from.x, to.z - from.z};
    // The dot product is the movement along `outward` times the length of `outward`, so comparing
    // with that length asks for 1 m without normalizing.
    EXPECT_GT(moved.x * outward.x + moved.y * outward.y, 1.0f * outward.magnitude());  // at least 1 m outward
    EXPECT_GT(highest[i], 0.5f);                                                       // lifted
    EXPECT_NEAR(to.y, 0.25f, 1e-3f);                                                   // and landed again
  }
  // Nearer bodies fly further.
  EXPECT_GT((pieces[2].object->transform()->position() - starts[2]).magnitude(),
            (pieces[0].object->transform()->position() - starts[0]).magnitude());
  // Compared exactly: a body outside the radius must not be moved at all, not even by rounding.
  EXPECT_EQ(pieces[3].object->transform()->position(), starts[3]);
}

TEST(Rigidbody, KinematicFollowsItsTransformUntilReleased) {
  Engine engine;
  NameLayers();
  Block("ground", {0, -1, 0}, {200, 1, 200}, kGround);
  GameObject* block = Object("block", {0, 1, 0});
  Debris piece = Piece("piece", {0, 1, 0});
  // Block and piece share a position, so the piece has no offset from its parent and must end
  // exactly where the block is moved.
  piece.object->transform()->SetParent(block->transform());
  piece.body->SetIsKinematic(true);
  piece.body->SetUseGravity(false);
  engine.Frame(kFrame);
  // The piece is within the radius, yet a kinematic body must ignore the push. The half second
  // that follows would show any drift.
  piece.body->AddExplosionForce(600, {0, 0, 0}, 5);
  block->transform()->SetPosition({3, 1, 0});
  RunFor(engine, 0.5f);
  EXPECT_EQ(piece.object->transform()->position(), (Vector3{3, 1, 0}));
  // Released as a destructible block bursts: dynamic, with gravity, detached, then pushed.
  piece.body->SetIsKinematic(false);
  piece.body->SetUseGravity(true);
  piece.object->transform()->SetParent(nullptr);
  // The blast is 1 m to the left of the piece at x = 3, so it drives it towards +x, past 4.
  piece.body->AddExplosionForce(600, {2, 0, 0}, 5);
  RunFor(engine, 2);
  Vector3 p = piece.object->transform()->position();
  EXPECT_GT(p.x, 4.0f);
  EXPECT_NEAR(p.y, 0.25f, 1e-3f);
}

TEST(Rigidbody, WallsStopItUnlessItFliesOver) {
  struct Case {
    const char* name;
    float height;
    bool passes;
  };
  // The wall fills x 2.5 to 3.5 up to y = 2. At height 3 the cube's bottom is at 2.75 and clears
  // it. With gravity off the height stays as set.
  const Case cases[] = {{"into the wall", 0.25f, false}, {"over the wall", 3.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    NameLayers();
    Block("wall", {3, 0, 0}, {1, 2, 10}, kBuilding);
    Debris piece = Piece("piece", {0, c.height, 0});
    piece.body->SetUseGravity(false);
    piece.body->SetVelocity({8, 0, 0});
    RunFor(engine, 1);
    // Unhindered, 8 m/s for one second would carry the cube to about x = 8, so being beyond the
    // far face at 3.5 separates passing from stopping.
    EXPECT_EQ(piece.object->transform()->position().x > 3.5f, c.passes);
  }
}

// Obstacles that follow their transforms and have stood alone long before the body arrives.
TEST(Rigidbody, StopsAtCollidersThatFollowTheirTransforms) {
  struct Case {
    const char* name;
    std::function<void(GameObject*)> addCollider;
  };
  const Case cases[] = {
      {"a wall",
       [](GameObject* go) {
         go->AddComponent<BoxCollider>()->SetSize({1, 2, 10});
       }},
      {"a zombie", [](GameObject* go) { go->AddComponent<CapsuleCollider>()->SetRadius(0.4f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    NameLayers();
    GameObject* obstacle = Object("obstacle", {3, 1, 0}, kEnemy);
    c.addCollider(obstacle);
    Debris piece = Piece("piece", {-15, 0.25f, 0});
    piece.body->SetUseGravity(false);
    // The body waits a second, 18 m from the obstacle, before it is sent off. The 4 s of flight
    // would take it 32 m, far past x = 3, if nothing stopped it.
    RunFor(engine, 1);
    piece.body->SetVelocity({8, 0, 0});
    RunFor(engine, 4);
    EXPECT_LT(piece.object->transform()->position().x, 3.0f);
    // The obstacle has no rigid body, so the impact must not shift it.
    EXPECT_EQ(obstacle->transform()->position(), (Vector3{3, 1, 0}));
  }
}

TEST(Rigidbody, ForcesSpinAndSlideAsTheirModesSay) {
  Engine engine;
  NameLayers();
  Debris piece = Piece("piece", {0, 0.25f, 0});
  piece.body->SetUseGravity(false);
  piece.body->SetMass(2);
  engine.Frame(kFrame);
  piece.body->AddForce({4, 0, 0}, ForceMode::Impulse);         // +2 m/s
  piece.body->AddForce({0, 0, 1}, ForceMode::VelocityChange);  // +1 m/s
  piece.body->AddForce({100, 0, 0}, ForceMode::Force);         // +100 / 2 × 0.02 = +1 m/s
  // The three forces add up in this one step: 2 + 1 along x and 1 along z. Only the impulse and
  // the force are divided by the mass of 2.
  engine.Frame(kFrame);
  EXPECT_NEAR(piece.body->velocity().x, 3.0f, 1e-3f);
  EXPECT_NEAR(piece.body->velocity().z, 1.0f, 1e-3f);
  piece.body->AddTorque(90, ForceMode::VelocityChange);
  Vector3 before = piece.object->transform()->eulerAngles();
  engine.Frame(kFrame);
  EXPECT_NEAR(piece.body->angularVelocity(), 90.0f, 0.5f);
  // 90° per second over one 0.02 s frame is 1.8°. DeltaAngle keeps the difference right if the
  // angle wraps at 360°.
  EXPECT_NEAR(Mathf::DeltaAngle(before.y, piece.object->transform()->eulerAngles().y), 90.0f * kFrame, 0.05f);
}

}  // namespace
