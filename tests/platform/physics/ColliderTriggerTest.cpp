/*
 * Checks when trigger colliders report enters and exits, by running engine frames and comparing
 * the resulting event log. TriggerLog behaviours write lines such as "zone enter unit" into a
 * shared Log, so an expected log fixes which objects hear an event, how often and in what order.
 * Many tests build a VolumeScene, walk its mover to or through the volume one frame per position,
 * then change something and check what is added. The last tests cover the lifetime of the
 * PhysicsWorld itself and the rules that decide whether two spheres pair.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "PhysicsTestScene.h"
#include "platform/object/Engine.h"
#include "platform/object/Ref.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/PhysicsWorld.h"

namespace {

using namespace PhysicsTestScene;

// A still trigger volume at the origin (4 × 2 × 4, resting on the ground) and a mover to the left.
struct VolumeScene {
  // Needs a running Engine to hold the objects. The mover gets no collider here, so it sets
  // nothing off until a test adds one.
  explicit VolumeScene(Log* log) {
    NameLayers();
    volume = Block("zone", {0, 0, 0}, {4, 2, 4}, kItem);
    volume->SetIsTrigger(true);
    volume->gameObject()->AddComponent<TriggerLog>(log);
    mover = Object("unit", {-6, 0, 0}, kPlayer);
    mover->AddComponent<TriggerLog>(log);
  }
  void Walk(Engine& engine, float from, float to, float speed = 5.0f) {
    // Moves by setting the transform, one frame per position, so the world has to notice the
    // change by itself. The height is kept, which lets a case lift the mover first, while z
    // returns to 0. The last position can fall short of the target by less than one step.
    for (float x = from; x <= to; x += speed * kFrame) {
      mover->transform()->SetPosition({x, mover->transform()->position().y, 0});
      engine.Frame(kFrame);
    }
  }
  BoxCollider* volume;
  GameObject* mover;
};

TEST(ColliderTrigger, CrossingAVolumeEntersAndExitsOnceForEveryShape) {
  struct Case {
    const char* name;
    std::function<void(GameObject*)> addCollider;
  };
  const Case cases[] = {
      {"sphere",
       [](GameObject* go) {
         go->AddComponent<SphereCollider>()->SetCenter({0, 0.5f, 0});
       }},
      {"upright capsule",
       [](GameObject* go) {
         auto* c = go->AddComponent<CapsuleCollider>();
         c->SetCenter({0, 1, 0});
       }},
      // Lying along x it is three pieces on the plane, all inside the volume at once.
      {"lying capsule",
       [](GameObject* go) {
         auto* c = go->AddComponent<CapsuleCollider>();
         c->SetDirection(CapsuleCollider::Direction::X);
         c->SetHeight(3);
         c->SetCenter({0, 0.5f, 0});
       }},
      {"turned box",
       [](GameObject* go) {
         go->transform()->SetEulerAngles({0, 30, 0});
         auto* b = go->AddComponent<BoxCollider>();
         b->SetCenter({0, 0.5f, 0});
       }},
      // Long enough to be cut into two tiles, which meet inside the volume.
      {"long box",
       [](GameObject* go) {
         auto* b = go->AddComponent<BoxCollider>();
         b->SetSize({1, 1, 32});
         b->SetCenter({0, 0.5f, 0});
       }},
      {"kinematic rigid body",
       [](GameObject* go) {
         go->AddComponent<SphereCollider>()->SetCenter({0, 0.5f, 0});
         go->AddComponent<Rigidbody>()->SetIsKinematic(true);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the engine so that it is destroyed after it: behaviours that still hold the
    // pointer during teardown never see a dead log.
    Log log;
    Engine engine;
    VolumeScene scene(&log);
    c.addCollider(scene.mover);
    scene.Walk(engine, -6, 6);
    // One enter and one exit per side, even for the lying capsule and the long box that touch the
    // volume with several pieces. If single pieces were reported, extra lines would appear as each
    // came and went.
    EXPECT_EQ(log, (Log{"zone enter unit", "unit enter zone", "zone exit unit", "unit exit zone"}));
  }
}

TEST(ColliderTrigger, PairsThatNeverTouch) {
  struct Case {
    const char* name;
    std::function<void(VolumeScene&)> arrange;
  };
  // In the first case the sphere's centre travels at height 3 while the volume ends at 2, so the
  // two overlap on the ground plane but not in height. In the last case the mover has no collider;
  // only the volume's own sphere and its child's sphere could pair with it.
  const Case cases[] = {
      {"passing over the volume",
       [](VolumeScene& s) {
         s.mover->transform()->SetPosition({-6, 2.5f, 0});
         s.mover->AddComponent<SphereCollider>()->SetCenter({0, 0.5f, 0});
       }},
      {"layers that ignore each other",
       [](VolumeScene& s) {
         Physics::IgnoreLayerCollision(kPlayer, kItem);
         s.mover->AddComponent<SphereCollider>();
       }},
      {"two solid colliders without rigid bodies",
       [](VolumeScene& s) {
         s.volume->SetIsTrigger(false);
         s.mover->AddComponent<SphereCollider>();
       }},
      {"the volume's own solid collider and child",
       [](VolumeScene& s) {
         s.mover->transform()->SetPosition({0, 0, 0});
         s.volume->gameObject()->AddComponent<SphereCollider>();
         GameObject* child = Object("child", {0, 0, 0}, kPlayer);
         child->transform()->SetParent(s.volume->transform());
         child->AddComponent<SphereCollider>();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Log log;
    Engine engine;
    VolumeScene scene(&log);
    c.arrange(scene);
    scene.Walk(engine, -6, 6);
    EXPECT_EQ(log, Log{});
  }
  // The layer matrix is static, so the ignored pair would otherwise carry over into later tests.
  Physics::ResetLayerCollisions();
}

TEST(ColliderTrigger, LeavingByDisableDeactivateOrDestroyExitsOnce) {
  struct Case {
    const char* name;
    std::function<void(GameObject* unit, Collider* collider)> leave;
    Log expected;
  };
  const Case cases[] = {
      {"collider disabled",
       [](GameObject*, Collider* c) { c->SetEnabled(false); },
       {"zone exit unit", "unit exit zone"}},
      // An inactive object's behaviours hear nothing; the volume still hears the exit.
      {"object deactivated", [](GameObject* go, Collider*) { go->SetActive(false); }, {"zone exit unit"}},
      {"object destroyed", [](GameObject* go, Collider*) { GameObject::Destroy(go); }, {"zone exit unit"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Log log;
    Engine engine;
    VolumeScene scene(&log);
    auto* collider = scene.mover->AddComponent<SphereCollider>();
    scene.Walk(engine, -6, 0);
    ASSERT_EQ(log, (Log{"zone enter unit", "unit enter zone"}));
    log.clear();
    // The Ref turns false once the object is destroyed, which keeps the re-entry check below away
    // from the raw mover and collider pointers.
    Ref<GameObject> unit = scene.mover;
    c.leave(scene.mover, collider);
    for (int i = 0; i < 5; ++i) engine.Frame(kFrame);
    EXPECT_EQ(log, c.expected);
    // The pair has to be forgotten as well, not just silenced, or the return below would not count
    // as a fresh enter.
    EXPECT_EQ(PhysicsWorld::Current()->triggerPairCount(), 0);
    if (unit) {
      // Back inside: a fresh enter.
      log.clear();
      // Both switches are turned on because the case may have used either one; the other is
      // already on.
      collider->SetEnabled(true);
      scene.mover->SetActive(true);
      engine.Frame(kFrame);
      EXPECT_EQ(log, (Log{"zone enter unit", "unit enter zone"}));
    }
  }
}

TEST(ColliderTrigger, ColliderSwitchedOffAndOnInsideExitsAtOnceAndEntersAgain) {
  Log log;
  Engine engine;
  VolumeScene scene(&log);
  auto* collider = scene.mover->AddComponent<SphereCollider>();
  scene.Walk(engine, -6, 0);
  log.clear();
  collider->SetEnabled(false);
  collider->SetEnabled(true);
  // No frame has run since the collider was switched off, so the exit was delivered within the
  // SetEnabled calls. Had it waited for the next step, the collider would be on again and inside,
  // and the interruption could go unnoticed. The new enter does wait for a step.
  EXPECT_EQ(log, (Log{"zone exit unit", "unit exit zone"}));
  log.clear();
  for (int i = 0; i < 5; ++i) engine.Frame(kFrame);
  EXPECT_EQ(log, (Log{"zone enter unit", "unit enter zone"}));
  EXPECT_EQ(PhysicsWorld::Current()->triggerPairCount(), 1);
}

// Turns its own collider off when something enters, as a rescue zone does when it completes.
class DisableOnEnter : public Behaviour {
 public:
  // Disables the collider on its own object; the one passed in belongs to whatever entered.
  void OnTriggerEnter(Collider*) override { GetComponent<Collider>()->SetEnabled(false); }
};

TEST(ColliderTrigger, VolumeDisabledByItsOwnEnterHandlerStillPairsEveryEnterWithAnExit) {
  Log log;
  Engine engine;
  VolumeScene scene(&log);
  scene.volume->gameObject()->AddComponent<DisableOnEnter>();
  scene.mover->AddComponent<SphereCollider>();
  GameObject* second = Object("second", {-6, 0, 1}, kPlayer);
  second->AddComponent<SphereCollider>();
  second->AddComponent<TriggerLog>(&log);
  // Both arrive in the same step; the first enter closes the volume.
  scene.mover->transform()->SetPosition({0, 0, 0});
  second->transform()->SetPosition({0, 0, 1});
  for (int i = 0; i < 5; ++i) engine.Frame(kFrame);
  // Whichever arrival is delivered first closes the volume: both sides hear its enter, then its
  // exit; the other arrival is never entered.
  ASSERT_EQ(log.size(), 4u);
  // Takes the word after the last space, so "zone enter unit" gives "unit". The test accepts
  // either arrival as the first.
  const std::string first = log[0].substr(log[0].rfind(' ') + 1);
  // The volume closes inside its own enter handler, yet the arrival still hears its enter before
  // either side hears an exit. An exit caused during a delivery therefore has to wait until that
  // enter has reached both sides.
  EXPECT_EQ(log, (Log{"zone enter " + first, first + " enter zone", "zone exit " + first, first + " exit zone"}));
  EXPECT_EQ(PhysicsWorld::Current()->triggerPairCount(), 0);
}

// Runs a change once, in the physics phase, between the step and the delivery of its triggers.
class FixedUpdateOnce : public Behaviour {
 public:
  explicit FixedUpdateOnce(std::function<void()> change) : _change(std::move(change)) {}
  void FixedUpdate() override {
    // The function is moved out before it is called, so later fixed steps find it empty and do
    // nothing.
    if (_change) std::exchange(_change, nullptr)();
  }

 private:
  std::function<void()> _change;
};

TEST(ColliderTrigger, ChangesThatKeepTheOverlapAddNoEvents) {
  struct Case {
    const char* name;
    std::function<void(VolumeScene&, GameObject* unit)> change;
  };
  // If a change dropped the pair and found it again, the log would show an exit and an enter.
  // Gravity is off on the added body so the unit is not pulled out of the volume during the frames
  // that follow. The trigger case turns the unit into a trigger before the volume stops being one,
  // so the pair has at least one trigger throughout.
  const Case cases[] = {
      {"rigid body added",
       [](VolumeScene&, GameObject* unit) { unit->AddComponent<Rigidbody>()->SetUseGravity(false); }},
      {"volume resized",
       [](VolumeScene& s, GameObject*) {
         s.volume->SetSize({5, 2, 5});
       }},
      {"unit collider reshaped",
       [](VolumeScene&, GameObject* unit) { unit->GetComponent<SphereCollider>()->SetRadius(0.8f); }},
      {"volume scaled",
       [](VolumeScene& s, GameObject*) {
         s.volume->transform()->SetLocalScale({1.5f, 1, 1.5f});
       }},
      {"trigger passed from the volume to the unit",
       [](VolumeScene& s, GameObject* unit) {
         unit->GetComponent<SphereCollider>()->SetIsTrigger(true);
         s.volume->SetIsTrigger(false);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Log log;
    Engine engine;
    VolumeScene scene(&log);
    scene.mover->AddComponent<SphereCollider>();
    scene.Walk(engine, -6, 0);
    log.clear();
    // The changer stands far away and has no collider, so it adds no events of its own.
    Object("changer", {50, 0, 50})->AddComponent<FixedUpdateOnce>([&] { c.change(scene, scene.mover); });
    for (int i = 0; i < 5; ++i) engine.Frame(kFrame);
    EXPECT_EQ(log, Log{});
  }
}

TEST(ColliderTrigger, GrowingVolumeTakesInAStandingUnit) {
  Log log;
  Engine engine;
  VolumeScene scene(&log);
  scene.mover->transform()->SetPosition({4, 0, 0});
  scene.mover->AddComponent<SphereCollider>();
  engine.Frame(kFrame);
  EXPECT_EQ(log, Log{});
  // The volume is 4 wide and ends at x = 2, short of the unit at 4. Scaled by 4 it is 16 wide and
  // reaches x = 8, taking in a unit that has not moved.
  scene.volume->transform()->SetLocalScale({4, 1, 4});
  engine.Frame(kFrame);
  EXPECT_EQ(log, (Log{"zone enter unit", "unit enter zone"}));
}

// Colliders that follow their transforms and stand far from any trigger for a long time, until
// something arrives.
TEST(ColliderTrigger, CollidersLongAloneEnterAndExitWhenSomethingPasses) {
  struct Case {
    const char* name;
    bool moverIsTrigger;  // else the one standing is
    bool standingIsStatic;
  };
  const Case cases[] = {
      {"trigger passes a standing unit", true, false},
      {"unit walks through a standing trigger that follows its transform", false, false},
      {"trigger passes a static block", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Log log;
    Engine engine;
    NameLayers();
    BoxCollider* standing = Block("standing", {0, 0, 0}, {2, 2, 2}, kPlayer, "Untagged", c.standingIsStatic);
    // Exactly one of the two is a trigger in each case; two solid colliders without rigid bodies
    // would report nothing.
    standing->SetIsTrigger(!c.moverIsTrigger);
    standing->gameObject()->AddComponent<TriggerLog>(&log);
    GameObject* mover = Object("mover", {-40, 0, 0}, kItem);
    auto* sphere = mover->AddComponent<SphereCollider>();
    sphere->SetCenter({0, 0.5f, 0});
    sphere->SetIsTrigger(c.moverIsTrigger);
    mover->AddComponent<TriggerLog>(&log);
    for (int i = 0; i < 150; ++i) engine.Frame(kFrame);
    for (float x = -40; x <= 40; x += 5.0f * kFrame) {
      mover->transform()->SetPosition({x, 0, 0});
      engine.Frame(kFrame);
      // Here the sphere's centre is inside the block, which reaches from -1 to 1, so the log holds
      // the two enters and no exit yet.
      if (x > -1.0f && x < 1.0f) {
        EXPECT_EQ(log.size(), 2u);
      }
    }
    // The standing object is logged first even when the mover is the trigger, so the order does
    // not depend on which side is the trigger.
    EXPECT_EQ(log, (Log{"standing enter mover", "mover enter standing", "standing exit mover", "mover exit standing"}));
  }
}

TEST(ColliderTrigger, LayerThatStopsCollidingWhileInsideExitsAndEntersWhenItCollidesAgain) {
  Log log;
  Engine engine;
  VolumeScene scene(&log);
  scene.mover->AddComponent<SphereCollider>();
  // Set up in advance; the mover starts on kPlayer, which still collides with the volume, and so
  // enters normally.
  Physics::IgnoreLayerCollision(kEnemy, kItem);
  scene.Walk(engine, -6, 0);
  ASSERT_EQ(log, (Log{"zone enter unit", "unit enter zone"}));
  scene.mover->SetLayer(kEnemy);
  engine.Frame(kFrame);
  EXPECT_EQ(log, (Log{"zone enter unit", "unit enter zone", "zone exit unit", "unit exit zone"}));
  log.clear();
  for (int i = 0; i < 50; ++i) engine.Frame(kFrame);
  // Neither object is touched here. The world has to pick up the changed matrix for two colliders
  // that have stood still for fifty frames, and the log cleared before those frames shows that
  // they added nothing.
  Physics::IgnoreLayerCollision(kEnemy, kItem, false);
  engine.Frame(kFrame);
  EXPECT_EQ(log, (Log{"zone enter unit", "unit enter zone"}));
  Physics::ResetLayerCollisions();
}

TEST(ColliderTrigger, HierarchyChangedWhileInsideExitsOnlyWhenOneTakesInTheOther) {
  struct Case {
    const char* name;
    std::function<void(VolumeScene&, Transform* holder)> join;
    Log joined;
  };
  // A pair is broken when one object becomes the ancestor of the other, whichever way round.
  // Sharing a parent is no such relation, so the last case expects silence.
  const Case cases[] = {
      {"unit under the volume",
       [](VolumeScene& s, Transform*) { s.mover->transform()->SetParent(s.volume->transform()); },
       {"zone exit unit", "unit exit zone"}},
      {"volume under the unit",
       [](VolumeScene& s, Transform*) { s.volume->transform()->SetParent(s.mover->transform()); },
       {"zone exit unit", "unit exit zone"}},
      {"both under one holder",
       [](VolumeScene& s, Transform* holder) {
         s.mover->transform()->SetParent(holder);
         s.volume->transform()->SetParent(holder);
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Log log;
    Engine engine;
    VolumeScene scene(&log);
    scene.mover->AddComponent<SphereCollider>();
    Transform* holder = Object("holder", {0, 0, 0})->transform();
    scene.Walk(engine, -6, 0);
    ASSERT_EQ(log, (Log{"zone enter unit", "unit enter zone"}));
    log.clear();
    c.join(scene, holder);
    engine.Frame(kFrame);
    EXPECT_EQ(log, c.joined);
    log.clear();
    scene.mover->transform()->SetParent(nullptr);
    scene.volume->transform()->SetParent(nullptr);
    engine.Frame(kFrame);
    // Once parted, the pairs that exited enter again, while the pair under the holder never ended
    // and so has nothing to report.
    EXPECT_EQ(log, c.joined.empty() ? Log{} : (Log{"zone enter unit", "unit enter zone"}));
  }
}

TEST(ColliderTrigger, ChildColliderOfARigidBodyAlsoReportsToTheBodysObject) {
  Log log;
  Engine engine;
  VolumeScene scene(&log);
  GameObject* vehicle = scene.mover;
  vehicle->AddComponent<Rigidbody>()->SetIsKinematic(true);
  GameObject* front = Object("front", {-6, 0, 0}, kPlayer);
  // The vehicle has the body but no collider, and the child has the collider but no body.
  // Parenting joins them: the child's collider attaches to the vehicle's body and travels with it.
  front->transform()->SetParent(vehicle->transform());
  front->AddComponent<BoxCollider>()->SetIsTrigger(true);
  front->AddComponent<TriggerLog>(&log);
  const Collider* frontCollider = front->GetComponent<Collider>();
  ASSERT_NE(frontCollider, nullptr);
  ASSERT_EQ(frontCollider->attachedRigidbody(), vehicle->GetComponent<Rigidbody>());
  scene.volume->SetIsTrigger(false);
  scene.Walk(engine, -6, 0);
  // The volume hears one enter, naming the child that owns the collider. On the other side both
  // the child and the object holding the rigid body are told, the child first.
  EXPECT_EQ(log, (Log{"zone enter front", "front enter zone", "unit enter zone"}));
}

TEST(ColliderTrigger, WorldLivesWhileCollidersExist) {
  {
    Engine engine;
    EXPECT_EQ(PhysicsWorld::Current(), nullptr);
    GameObject* go = GameObject::Create("a");
    go->AddComponent<SphereCollider>();
    ASSERT_NE(PhysicsWorld::Current(), nullptr);
    EXPECT_EQ(PhysicsWorld::Current()->bodyCount(), 1);
    GameObject::Destroy(go);
    // By the end of this frame the last collider is gone, and the world with it.
    engine.Frame(kFrame);
    EXPECT_EQ(PhysicsWorld::Current(), nullptr);
    // A later collider brings up a new world in the same engine. It is left in place so that the
    // engine's destruction has to remove it, as checked after the block.
    GameObject::Create("b")->AddComponent<SphereCollider>();
    EXPECT_NE(PhysicsWorld::Current(), nullptr);
  }
  EXPECT_EQ(PhysicsWorld::Current(), nullptr);
  // A new engine gets a world that steps with it.
  Log log;
  Engine engine;
  VolumeScene scene(&log);
  scene.mover->AddComponent<SphereCollider>();
  scene.Walk(engine, -6, 0);
  EXPECT_EQ(log, (Log{"zone enter unit", "unit enter zone"}));
}

// A test engine made while another runs (a nested engine) steps a world of its own: the outer
// engine's colliders neither take part in it nor lose anything, and step again once it is gone.
TEST(ColliderTrigger, AnEngineMadeWhileAnotherRunsHasAWorldOfItsOwn) {
  Log outerLog;
  Engine outer;
  VolumeScene outerScene(&outerLog);
  outerScene.mover->AddComponent<SphereCollider>();
  // Stops at -4, short of the volume's edge at -2, so the outer log is still empty when the inner
  // engine starts.
  outerScene.Walk(outer, -6, -4);
  PhysicsWorld* outerWorld = PhysicsWorld::Current();
  ASSERT_NE(outerWorld, nullptr);
  const int outerBodies = outerWorld->bodyCount();
  {
    Log innerLog;
    Engine inner;
    // The inner engine hides the outer world at once, although it has none of its own until its
    // first collider.
    EXPECT_EQ(PhysicsWorld::Current(), nullptr);
    VolumeScene innerScene(&innerLog);
    innerScene.mover->AddComponent<SphereCollider>();
    ASSERT_NE(PhysicsWorld::Current(), nullptr);
    EXPECT_NE(PhysicsWorld::Current(), outerWorld);
    // Both scenes are built alike, so equal counts show that neither world took in the other's
    // bodies.
    EXPECT_EQ(PhysicsWorld::Current()->bodyCount(), outerBodies);
    EXPECT_EQ(outerWorld->bodyCount(), outerBodies);
    innerScene.Walk(inner, -6, 0);
    EXPECT_EQ(innerLog, (Log{"zone enter unit", "unit enter zone"}));
    EXPECT_TRUE(outerLog.empty());
  }
  // Destroying the inner engine makes the outer world current again, with its bodies intact; the
  // walk below resumes where it stopped.
  EXPECT_EQ(PhysicsWorld::Current(), outerWorld);
  EXPECT_EQ(outerWorld->bodyCount(), outerBodies);
  outerScene.Walk(outer, -4, 0);
  EXPECT_EQ(outerLog, (Log{"zone enter unit", "unit enter zone"}));
}

// Two spheres, the trigger's and a unit's, in each relation that decides whether they pair.
TEST(ColliderTrigger, SpheresPairByHeightsBodiesHierarchyAndDistance) {
  struct Case {
    const char* name;
    Vector3 at;  // the unit's sphere (radius 1) against the trigger's (radius 1) at the origin
    enum class Tie { None, ChildOfTrigger, SiblingUnderOneRoot, SameBody, OtherBody } tie;
    bool pairs;
  };
  using Tie = Case::Tie;
  // With radii of 1 the spheres meet at a distance of 2, hence 1.99 and 2.01. At height 2.5 the
  // unit spans 1.5 to 3.5 while the trigger ends at 1, so they stay apart despite being only 0.5
  // apart sideways.
  const Case cases[] = {
      {"touching", {1.99f, 0, 0}, Tie::None, true},
      {"just apart", {2.01f, 0, 0}, Tie::None, false},
      {"above its top", {0.5f, 2.5f, 0}, Tie::None, false},
      {"its own child", {0.5f, 0, 0}, Tie::ChildOfTrigger, false},
      {"a sibling under one root", {0.5f, 0, 0}, Tie::SiblingUnderOneRoot, true},
      {"on the same rigid body", {0.5f, 0, 0}, Tie::SameBody, false},
      {"on another rigid body", {0.5f, 0, 0}, Tie::OtherBody, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Log log;
    Engine engine;
    NameLayers();
    GameObject* root = Object("root", {0, 0, 0}, kItem);
    GameObject* zone = Object("zone", {0, 0, 0}, kItem);
    GameObject* unit = Object("unit", c.at, kPlayer);
    // The parents stand at the origin, so the unit's position is the same before and after it is
    // attached.
    if (c.tie == Tie::ChildOfTrigger) unit->transform()->SetParent(zone->transform());
    if (c.tie == Tie::SiblingUnderOneRoot || c.tie == Tie::SameBody) {
      zone->transform()->SetParent(root->transform());
      unit->transform()->SetParent(root->transform());
    }
    // This body is all that separates the case from the siblings: both colliders then belong to
    // one rigid body and no longer pair.
    if (c.tie == Tie::SameBody) root->AddComponent<Rigidbody>()->SetIsKinematic(true);
    if (c.tie == Tie::OtherBody) unit->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* trigger = zone->AddComponent<SphereCollider>();
    trigger->SetRadius(1.0f);
    trigger->SetIsTrigger(true);
    zone->AddComponent<TriggerLog>(&log);
    unit->AddComponent<SphereCollider>()->SetRadius(1.0f);
    engine.Frame(kFrame);
    EXPECT_EQ(!log.empty(), c.pairs);
  }
}

}  // namespace
