#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// What the concurrent late updates of one frame did, in the order things happened.
struct Journal {
  std::atomic<int> clock{0};
  std::atomic<int> concurrentCalls{0};
  std::vector<int> handedBack;  // ids, main thread only
  int firstHandBack = -1;
  bool handBackOffMain = false;
  std::thread::id main = std::this_thread::get_id();
};

// Counts its concurrent late updates, noting when the last one ran, and asks for the main thread
// when told to.
class Poser : public Behaviour {
 public:
  Poser(Journal* journal, int id, bool handsBack) : _journal(journal), _id(id), _handsBack(handsBack) {}

  bool LateUpdateConcurrently() override {
    ++_concurrentRuns;
    _journal->concurrentCalls.fetch_add(1);
    _tick = _journal->clock.fetch_add(1);
    return !_handsBack;
  }
  void LateUpdate() override {
    if (_journal->firstHandBack < 0) _journal->firstHandBack = _journal->clock.fetch_add(1);
    if (std::this_thread::get_id() != _journal->main) _journal->handBackOffMain = true;
    _journal->handedBack.push_back(_id);
    if (_deactivateOnHandBack) _deactivateOnHandBack->SetActive(false);
  }

  int concurrentRuns() const { return _concurrentRuns; }
  int tick() const { return _tick; }
  void DeactivateOnHandBack(GameObject* object) { _deactivateOnHandBack = object; }

 private:
  Journal* _journal;
  int _id;
  bool _handsBack;
  int _concurrentRuns = 0;
  int _tick = -1;
  GameObject* _deactivateOnHandBack = nullptr;
};

// `count` posers, every seventh handing back; returns them in id order.
std::vector<Poser*> MakePosers(Journal& journal, int count) {
  std::vector<Poser*> posers;
  for (int id = 0; id < count; ++id)
    posers.push_back(GameObject::Create("poser")->AddComponent<Poser>(&journal, id, id % 7 == 3));
  return posers;
}

TEST(ConcurrentLateUpdate, RunsEachOnceAndHandsBackToTheMainThreadAfterAllInOrder) {
  // Few behaviours run on the calling thread, many on worker threads too: the same outcome.
  for (int count : {5, 300, 1000}) {
    SCOPED_TRACE(count);
    Journal journal;
    Engine engine;
    const std::vector<Poser*> posers = MakePosers(journal, count);
    engine.Frame(kFrame);
    EXPECT_EQ(journal.concurrentCalls.load(), count);
    int lastConcurrent = -1;
    for (const Poser* p : posers) {
      EXPECT_EQ(p->concurrentRuns(), 1);
      lastConcurrent = std::max(lastConcurrent, p->tick());
    }
    std::vector<int> expected;
    for (int id = 0; id < count; ++id)
      if (id % 7 == 3) expected.push_back(id);
    EXPECT_EQ(journal.handedBack, expected);
    EXPECT_FALSE(journal.handBackOffMain);
    EXPECT_GT(journal.firstHandBack, lastConcurrent);
  }
}

TEST(ConcurrentLateUpdate, SkipsDisabledInactiveAndDestroyedOnesAndWhatAHandBackDeactivates) {
  Journal journal;
  Engine engine;
  const std::vector<Poser*> posers = MakePosers(journal, 300);
  engine.Frame(kFrame);
  journal.concurrentCalls = 0;
  journal.handedBack.clear();
  posers[0]->SetEnabled(false);
  posers[1]->gameObject()->SetActive(false);
  posers[3]->DeactivateOnHandBack(posers[10]->gameObject());  // 3 and 10 both hand back
  GameObject::Destroy(posers[2]->gameObject());               // at the end of the frame
  engine.Frame(kFrame);
  EXPECT_EQ(journal.concurrentCalls.load(), 298);
  ASSERT_GE(journal.handedBack.size(), 2u);
  EXPECT_EQ(journal.handedBack[0], 3);
  EXPECT_EQ(journal.handedBack[1], 17);  // 10 was deactivated by 3
  journal.concurrentCalls = 0;
  engine.Frame(kFrame);  // 2 is gone, 10 inactive
  EXPECT_EQ(journal.concurrentCalls.load(), 296);
}

}  // namespace
