/*
 * Checks which changes to the object world may be made away from the main thread. The death tests
 * run one change per case on a second thread and expect the process to stop with a message; the
 * last test shows the permitted side, where transform poses are written from another thread inside
 * a pose pass. Both go through one helper that starts the thread, optionally opens the pass there,
 * and waits for it.
 */
#include "platform/core/MainThread.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/physics/SphereCollider.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Tweens.h"

namespace {

// Runs `change` on a thread of its own, inside a pose pass when asked.
template <class F>
void OnAnotherThread(bool inPosePass, F change) {
  // The PosePass is created on the new thread, around the change, and ends with its scope. Joining
  // before the return keeps the captured references valid and lets the caller read the results
  // without a race.
  std::thread thread([&] {
    if (inPosePass) {
      const MainThread::PosePass posing;
      change();
    } else {
      change();
    }
  });
  thread.join();
}

class MainThreadDeathTest : public testing::Test {
 protected:
  void SetUp() override {
#ifdef NDEBUG
    GTEST_SKIP() << "the checks are compiled out of builds without assertions";
#endif
    // The threadsafe style runs the test binary afresh for each death test instead of continuing
    // from a bare fork, which matters here because the statement starts threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
  }
};

TEST_F(MainThreadDeathTest, WorldChangesOffTheMainThreadStopTheProgram) {
  struct Case {
    const char* name;
    bool inPosePass;
    void (*change)(GameObject* object);
  };
  const Case cases[] = {
      {"create an object", false, [](GameObject*) { GameObject::Create("late"); }},
      {"create one in a pose pass", true, [](GameObject*) { GameObject::Create("late"); }},
      {"destroy", false, [](GameObject* o) { GameObject::Destroy(o); }},
      {"deactivate", false, [](GameObject* o) { o->SetActive(false); }},
      {"add a component", false, [](GameObject* o) { o->AddComponent<Behaviour>(); }},
      {"move outside a pose pass", false,
       [](GameObject* o) {
         o->transform()->SetPosition({1, 0, 0});
       }},
      {"re-parent in a pose pass", true, [](GameObject* o) { o->transform()->SetParent(nullptr); }},
      {"start a routine", false,
       [](GameObject* o) { o->GetComponent<Behaviour>()->StartRoutine([]() -> Routine { co_return; }()); }},
      {"add a collider", false, [](GameObject* o) { o->AddComponent<SphereCollider>(); }},
      {"start a tween", false,
       [](GameObject* o) {
         Tweens::DoMove(o->transform(), {1, 0, 0}, 1.0f);
       }},
      {"kill tweens", false, [](GameObject* o) { Tween::KillAll(o); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Engine and object are built inside the statement, so they live in the child process that
    // dies. The parent sees just its exit and its error output, which must contain the quoted
    // text.
    EXPECT_DEATH(
        {
          Engine engine;
          GameObject* object = GameObject::Create("target");
          object->AddComponent<Behaviour>();
          OnAnotherThread(c.inPosePass, [&] { c.change(object); });
        },
        "off the main thread");
  }
}

TEST(MainThread, PosesMayBeWrittenOnAnyThreadInsideAPosePassAndOnTheMainOne) {
  Engine engine;
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child");
  child->transform()->SetParent(parent->transform());
  OnAnotherThread(true, [&] {
    parent->transform()->SetPosition({1, 0, 0});
    child->transform()->SetLocalPosition({0, 2, 0});
    child->transform()->Rotate({0, 90, 0});
    child->transform()->SetLocalScale({2, 2, 2});
  });
  // Parent at (1, 0, 0) plus local (0, 2, 0) gives (1, 2, 0); the child's own rotation and scale
  // do not move it. The write after this needs no pose pass, being on the main thread.
  EXPECT_EQ(child->transform()->position(), Vector3(1, 2, 0));
  child->transform()->SetLocalPosition({0, 3, 0});
  EXPECT_EQ(child->transform()->position(), Vector3(1, 3, 0));
}

}  // namespace
