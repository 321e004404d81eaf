#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/Callback.h"

// A few threads that wait for work for as long as the pool lives. Run hands one part of a job
// to each of them and another to the calling thread, and returns once every part is done.
// Threads start at construction and are joined at destruction. A job must not start another:
// one job runs at a time, handed out from one thread.
class WorkerPool {
 public:
  using Job = Callback<void(int part)>;
  // Handles the items [begin, end) on the thread of the given part.
  using RunJob = Callback<void(int begin, int end, int part)>;

  // Starts up to `threads` threads: fewer when the system refuses more.
  explicit WorkerPool(int threads);
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;
  ~WorkerPool();

  // The pool the frame's systems share, started on first use with a thread for each core but
  // one, at most three; nullptr on a single core or where no thread can be started.
  static WorkerPool* Shared();

  // The parts a job is split into: one per thread plus the caller's.
  int partCount() const { return static_cast<int>(_threads.size()) + 1; }
  // Calls job(part) for every part, part 0 on the calling thread, the others at the same time
  // on the pool's threads.
  void Run(const Job& job);
  // Splits items [0, count) into runs of `runSize` that go to whichever thread asks next, so a
  // thread that wakes late or runs slower takes fewer of them.
  void RunInRuns(int count, int runSize, const RunJob& job);

 private:
  void Serve(int part);

  std::vector<std::thread> _threads;
  std::mutex _mutex;
  std::condition_variable _wake;
  std::condition_variable _finished;
  const Job* _job = nullptr;
  uint64_t _round = 0;  // counts the jobs handed out
  int _busy = 0;        // threads still working on this round's job
  bool _stopping = false;
  std::atomic<int> _nextRun{0};  // the first item of RunInRuns not yet taken
};
