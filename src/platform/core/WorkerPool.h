#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/Callback.h"

// A few threads that wait for work for as long as the pool lives. A job is split into runs of
// items that the calling thread and the pool's threads take as they come free; the call returns
// once every run is done. A thread that wakes after the caller ran out of runs takes none and
// is not waited for. Threads start at construction and are joined at destruction. A job must
// not start another: one job runs at a time, handed out from one thread.
class WorkerPool {
 public:
  // Handles the items [begin, end) on the thread of the given part.
  using RunJob = Callback<void(int begin, int end, int part)>;

  // Starts up to `threads` threads: fewer when the system refuses more.
  explicit WorkerPool(int threads);
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;
  ~WorkerPool();

  // The pool the frame's systems share, started on first use with SharedThreadCount threads
  // for the cores the process may use; nullptr on a single core or where no thread can be started.
  static WorkerPool* Shared();
  // A thread for each core but the caller's, at most three, for a process allowed to run on
  // `affinityCores` cores (its CPU affinity) with a CPU quota of `quotaCores` cores (0: none).
  static int SharedThreadCount(int affinityCores, int quotaCores);

  // The threads that may take part in a job: the pool's and the caller's (part 0). Parts are
  // numbered from 0 to partCount() - 1.
  int partCount() const { return static_cast<int>(_threads.size()) + 1; }
  // Splits items [0, count) into runs of `runSize` that go to whichever thread asks next, so a
  // thread that wakes late or runs slower takes fewer of them.
  void RunInRuns(int count, int runSize, const RunJob& job);

 private:
  void Serve(int part);
  // Takes runs of the current job until none is left.
  void TakeRuns(int part);

  std::vector<std::thread> _threads;
  std::mutex _mutex;
  std::condition_variable _wake;
  std::condition_variable _finished;
  const RunJob* _job = nullptr;
  int _count = 0;
  int _runSize = 1;
  std::atomic<int> _nextRun{0};  // the first item of the job not yet taken
  uint64_t _round = 0;           // counts the jobs handed out
  bool _open = false;            // the current job still takes threads
  // Pool threads working on the current job; changed under the lock, watched without it.
  std::atomic<int> _busy{0};
  bool _stopping = false;
};
