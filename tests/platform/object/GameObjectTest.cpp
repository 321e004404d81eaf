/*
 * Fixes the rules of game objects: when callbacks run, how activity passes down the hierarchy,
 * when destruction takes effect and what survives a scene load. A recording behaviour writes its
 * callbacks to a log, which tests compare as a whole so that extra or misplaced calls show up too.
 * Time moves only through Engine::Frame, which runs pending Start calls, then the updates, and
 * removes destroyed objects at the end. Each test therefore creates its Engine first, except for
 * logs, which must outlive it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Records every callback it receives into a shared log.
class Recorder : public Behaviour {
 public:
  // The log is borrowed and has to outlive the behaviour, since OnDisable and OnDestroy still
  // write to it.
  Recorder(std::vector<std::string>* log, std::string tag) : _log(log), _tag(std::move(tag)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  // Entries read "tag:callback", so several recorders can share one log and their relative order
  // stays visible.
  void Note(const char* what) { _log->push_back(_tag + ":" + what); }
  std::vector<std::string>* _log;
  std::string _tag;
};

using Log = std::vector<std::string>;

TEST(GameObject, LifecycleCallbacksRunInEngineOrder) {
  Log log;  // outlives the engine, whose teardown still logs
  Engine engine;
  GameObject* go = GameObject::Create("a");
  // Awake and OnEnable run inside AddComponent because the object is active; Start waits for the
  // next frame.
  go->AddComponent<Recorder>(&log, "a");
  EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable"}));
  engine.Frame(kFrame);
  EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable", "a:Start", "a:Update"}));
  log.clear();
  go->SetActive(false);
  // A frame spent inactive adds nothing to the log: the check below finds no Update between
  // OnDisable and OnEnable.
  engine.Frame(kFrame);
  go->SetActive(true);
  EXPECT_EQ(log, (Log{"a:OnDisable", "a:OnEnable"}));  // no second Awake or Start
  log.clear();
  GameObject::Destroy(go);
  EXPECT_TRUE(log.empty());  // deferred to the end of the frame
  // The object still gets its Update in this frame; OnDisable and OnDestroy follow when the frame
  // ends.
  engine.Frame(kFrame);
  EXPECT_EQ(log, (Log{"a:Update", "a:OnDisable", "a:OnDestroy"}));
}

TEST(GameObject, InactiveObjectWakesOnFirstActivation) {
  Log log;  // outlives the engine, whose teardown still logs
  Engine engine;
  GameObject* go = GameObject::Create("pooled", false);
  // Adding a component to an inactive object runs no callback. Awake is put off until the object
  // is first activated.
  go->AddComponent<Recorder>(&log, "p");
  engine.Frame(kFrame);
  EXPECT_TRUE(log.empty());
  go->SetActive(true);
  EXPECT_EQ(log, (Log{"p:Awake", "p:OnEnable"}));
  GameObject::Destroy(go);
  engine.Frame(kFrame);
  // Destroyed in the frame its Start would have run: OnDestroy still follows Awake.
  EXPECT_EQ(log.back(), "p:OnDestroy");
}

TEST(GameObject, StartWaitsForAFrameSpentActiveAndFollowsCreationOrder) {
  Log log;  // outlives the engine, whose teardown still logs
  Engine engine;
  GameObject* first = GameObject::Create("first", false);
  GameObject* second = GameObject::Create("second", false);
  first->AddComponent<Recorder>(&log, "1");
  second->AddComponent<Recorder>(&log, "2");
  // Taken from a pool and put back before any frame: no Start yet.
  first->SetActive(true);
  first->SetActive(false);
  engine.Frame(kFrame);
  EXPECT_EQ(log, (Log{"1:Awake", "1:OnEnable", "1:OnDisable"}));
  log.clear();
  // Enabled in the other order, started in the order they were made.
  second->SetActive(true);
  // The first object woke during its earlier activation, so it gets only OnEnable here, while the
  // second one gets Awake as well.
  first->SetActive(true);
  engine.Frame(kFrame);
  EXPECT_EQ(log, (Log{"2:Awake", "2:OnEnable", "1:OnEnable", "1:Start", "2:Start", "1:Update", "2:Update"}));
}

TEST(GameObject, ActivationCascadesToChildren) {
  Log log;  // outlives the engine, whose teardown still logs
  Engine engine;
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child");
  child->transform()->SetParent(parent->transform());
  child->AddComponent<Recorder>(&log, "c");
  // Drops the Awake and OnEnable logged while the child was set up, leaving only what the activity
  // changes cause.
  log.clear();

  parent->SetActive(false);
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_EQ(log, (Log{"c:OnDisable"}));

  // The child is already inactive through its parent, so clearing its own flag runs no second
  // OnDisable. The same holds in reverse: activating the parent alone enables nothing, and the log
  // ends with one OnDisable and one OnEnable.
  child->SetActive(false);
  parent->SetActive(true);
  EXPECT_FALSE(child->activeInHierarchy());  // its own flag still holds it back
  child->SetActive(true);
  EXPECT_TRUE(child->activeInHierarchy());
  EXPECT_EQ(log, (Log{"c:OnDisable", "c:OnEnable"}));
}

TEST(GameObject, StaleHandleReadsEmptyEvenWhenTheSlotIsReused) {
  Log log;  // outlives the engine, whose teardown still logs
  Engine engine;
  GameObject* go = GameObject::Create("first");
  Recorder* rec = go->AddComponent<Recorder>(&log, "r");
  Ref<GameObject> objectRef = go;
  Ref<Recorder> behaviourRef = rec;
  Ref<Transform> transformRef = go->transform();
  EXPECT_TRUE(objectRef && behaviourRef && transformRef);

  // Read now because the object cannot be asked once it is destroyed.
  const uint32_t oldIndex = go->handle().index;
  GameObject::Destroy(go);
  EXPECT_TRUE(objectRef);  // alive until the end of the frame
  engine.Frame(kFrame);
  // The new object takes over the freed slot, so the index alone would make the old references
  // look alive. The changed generation is what tells them apart.
  GameObject* reuse = GameObject::Create("second");
  EXPECT_EQ(reuse->handle().index, oldIndex);  // the freed slot, a new generation
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(behaviourRef);
  EXPECT_FALSE(transformRef);
  EXPECT_EQ(behaviourRef.get(), nullptr);
}

TEST(GameObject, DestroyTakesChildrenAndWorldPoseSurvivesReparenting) {
  Engine engine;
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->SetPosition({10, 0, 0});
  parent->transform()->SetEulerAngles({0, 90, 0});
  GameObject* child = GameObject::Create("child");
  child->transform()->SetPosition({10, 0, 5});
  // Reparenting keeps the world position and works out a new local one. The parent stands at (10,
  // 0, 0) with a yaw of 90, so the world offset (0, 0, 5) becomes about (-5, 0, 0) in its space,
  // and reading the position back must still give (10, 0, 5).
  child->transform()->SetParent(parent->transform());
  Vector3 p = child->transform()->position();
  EXPECT_NEAR(p.x, 10, 1e-4);
  EXPECT_NEAR(p.z, 5, 1e-4);
  Ref<GameObject> childRef = child;
  GameObject::Destroy(parent);
  engine.Frame(kFrame);
  EXPECT_FALSE(childRef);
}

TEST(GameObject, SiblingMovesKeepTheOtherChildrenInOrder) {
  Engine engine;
  struct Case {
    int moved;
    bool toFront;
    const char* order;
  };
  // The children start as "abc" and the first number picks the one to move. Moving 1 to the front
  // gives "bac", so a and c keep their order; a plain swap of 0 and 2 would give "cba" where "cab"
  // is expected. Moving a child to where it already stands changes nothing.
  const Case cases[] = {{2, true, "cab"},  {1, true, "bac"},  {0, true, "abc"},
                        {0, false, "bca"}, {1, false, "acb"}, {2, false, "abc"}};
  for (const Case& c : cases) {
    GameObject* parent = GameObject::Create("parent");
    Transform* children[3];
    for (int i = 0; i < 3; ++i) {
      GameObject* child = GameObject::Create(std::string(1, static_cast<char>('a' + i)));
      child->transform()->SetParent(parent->transform());
      children[i] = child->transform();
    }
    Transform* moved = children[c.moved];
    if (c.toFront) {
      moved->SetAsFirstSibling();
    } else {
      moved->SetAsLastSibling();
    }
    std::string order;
    // Joins the names in child-list order, so the whole order is compared as one string.
    for (const Transform* t : parent->transform()->children()) order += t->gameObject()->name();
    EXPECT_EQ(order, c.order) << c.moved << (c.toFront ? " to the front" : " to the back");
    EXPECT_EQ(moved->GetSiblingIndex(), c.toFront ? 0 : 2);
    GameObject::Destroy(parent);
    engine.Frame(kFrame);
  }
}

TEST(SceneManager, LoadDestroysSceneObjectsAndKeepsPersistentOnes) {
  Engine engine;
  int builds = 0;
  // The builder captures the counter by reference, so the count has to stay in scope while the
  // scene can still be loaded.
  engine.scenes().RegisterBuilder(1, [&builds] {
    ++builds;
    GameObject::Create("lobby-thing");
  });
  GameObject* keeper = GameObject::Create("keeper");
  GameObject::DontDestroyOnLoad(keeper);
  GameObject* parked = GameObject::Create("parked");
  GameObject* scratch = GameObject::Create("scratch");
  parked->transform()->SetParent(keeper->transform());
  parked->transform()->SetParent(nullptr);  // detached, it stays in the persistent scene
  Ref<GameObject> keeperRef = keeper, parkedRef = parked, scratchRef = scratch;

  AsyncOperation* op = engine.scenes().LoadSceneAsync(1);
  ASSERT_NE(op, nullptr);
  // Lets the load get ready but keeps it from switching scenes. Ten frames later it still waits at
  // 0.9 and the old scene's objects are untouched.
  op->allowSceneActivation = false;
  for (int i = 0; i < 10; ++i) engine.Frame(kFrame);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);  // held back
  EXPECT_FALSE(op->isDone);
  EXPECT_TRUE(scratchRef);
  op->allowSceneActivation = true;
  // One frame after the release is enough to switch scenes, run the builder once and destroy the
  // objects of the old scene.
  engine.Frame(kFrame);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(engine.scenes().activeSceneBuildIndex(), 1);
  EXPECT_TRUE(keeperRef);
  EXPECT_TRUE(parkedRef);
  EXPECT_FALSE(scratchRef);
  EXPECT_NE(GameObject::Find("lobby-thing"), nullptr);
  // An index without a registered builder gives null instead of an operation, so callers have to
  // check before using the result.
  EXPECT_EQ(engine.scenes().LoadSceneAsync(7), nullptr);  // no such scene
}

}  // namespace

namespace {

// Update is overridden in a base class only; LateUpdate only in the leaf.
class Counter : public Behaviour {
 public:
  int updates = 0;
  void Update() override { ++updates; }
};
class LateCounter : public Counter {
 public:
  int lates = 0;
  void LateUpdate() override { ++lates; }
};
class Spawner : public Behaviour {
 public:
  Counter* spawned = nullptr;
  // Creates an object in the middle of the Update pass, which adds to the behaviours while they
  // are being run. The null check limits this to one object.
  void Update() override {
    if (!spawned) spawned = GameObject::Create("late")->AddComponent<Counter>();
  }
};

TEST(GameObject, PassesReachOverridesThroughBaseClassesAndSurviveDestruction) {
  Engine engine;
  std::vector<LateCounter*> counters;
  std::vector<GameObject*> objects;
  for (int i = 0; i < 50; ++i) {
    objects.push_back(GameObject::Create("c"));
    counters.push_back(objects.back()->AddComponent<LateCounter>());
  }
  auto* spawner = GameObject::Create("spawner")->AddComponent<Spawner>();
  engine.Frame(1.0f / 60.0f);
  EXPECT_EQ(counters[0]->updates, 1);
  EXPECT_EQ(counters[0]->lates, 1);
  ASSERT_NE(spawner->spawned, nullptr);
  EXPECT_EQ(spawner->spawned->updates, 0);  // made during the pass: its first Update is next frame
  // Destroys the objects with even numbers, so from the next frame on only counters with odd
  // numbers may be read.
  for (int i = 0; i < 50; i += 2) GameObject::Destroy(objects[static_cast<std::size_t>(i)]);
  engine.Frame(1.0f / 60.0f);
  engine.Frame(1.0f / 60.0f);
  // One update before the destruction and two after it. The spawned counter missed the pass it was
  // made in and so stands at 2.
  EXPECT_EQ(counters[1]->updates, 3);
  EXPECT_EQ(counters[49]->lates, 3);
  EXPECT_EQ(spawner->spawned->updates, 2);
  objects[1]->SetActive(false);
  engine.Frame(1.0f / 60.0f);
  EXPECT_EQ(counters[1]->updates, 3);
}

}  // namespace
