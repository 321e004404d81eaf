#include "platform/core/WorkerPool.h"

#include <algorithm>
#include <memory>
#include <system_error>

WorkerPool::WorkerPool(int threads) {
  _threads.reserve(static_cast<std::size_t>(threads > 0 ? threads : 0));
  for (int i = 0; i < threads; ++i) {
    try {
      _threads.emplace_back([this, part = i + 1] { Serve(part); });
    } catch (const std::system_error&) {
      break;  // no more threads to be had: the ones started share the work
    }
  }
}

namespace {

constexpr int kMaxSharedThreads = 3;

}  // namespace

WorkerPool* WorkerPool::Shared() {
  static const std::unique_ptr<WorkerPool> pool = []() -> std::unique_ptr<WorkerPool> {
    const int threads = std::min(static_cast<int>(std::thread::hardware_concurrency()) - 1, kMaxSharedThreads);
    if (threads <= 0) return nullptr;
    auto started = std::make_unique<WorkerPool>(threads);
    if (started->partCount() < 2) return nullptr;
    return started;
  }();
  return pool.get();
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _stopping = true;
  }
  _wake.notify_all();
  for (std::thread& thread : _threads) thread.join();
}

void WorkerPool::Run(const Job& job) {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _job = &job;
    _busy = static_cast<int>(_threads.size());
    ++_round;
  }
  _wake.notify_all();
  job(0);
  std::unique_lock<std::mutex> lock(_mutex);
  _finished.wait(lock, [this] { return _busy == 0; });
  _job = nullptr;
}

void WorkerPool::RunInRuns(int count, int runSize, const RunJob& job) {
  _nextRun.store(0, std::memory_order_relaxed);
  Run([this, count, runSize, &job](int part) {
    for (int begin = _nextRun.fetch_add(runSize, std::memory_order_relaxed); begin < count;
         begin = _nextRun.fetch_add(runSize, std::memory_order_relaxed))
      job(begin, std::min(begin + runSize, count), part);
  });
}

void WorkerPool::Serve(int part) {
  uint64_t done = 0;  // the last round served; a thread starting late still serves the first
  std::unique_lock<std::mutex> lock(_mutex);
  for (;;) {
    _wake.wait(lock, [&] { return _stopping || _round != done; });
    if (_stopping) return;
    done = _round;
    const Job& job = *_job;
    lock.unlock();
    job(part);
    lock.lock();
    if (--_busy == 0) _finished.notify_one();
  }
}
