#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/Callback.h"

// A few threads that wait for work for as long as the pool lives. Run hands one part of a job
// to each of them and another to the calling thread, and returns once every part is done.
// Threads start at construction and are joined at destruction.
class WorkerPool {
 public:
  using Job = Callback<void(int part)>;

  // Starts up to `threads` threads: fewer when the system refuses more.
  explicit WorkerPool(int threads);
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;
  ~WorkerPool();

  // The parts a job is split into: one per thread plus the caller's.
  int partCount() const { return static_cast<int>(_threads.size()) + 1; }
  // Calls job(part) for every part, part 0 on the calling thread, the others at the same time
  // on the pool's threads.
  void Run(const Job& job);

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
};
