#include "platform/core/WorkerPool.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <system_error>

#include "platform/core/CpuAllowance.h"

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
// How long the caller of a job watches for the pool's threads to finish before it sleeps.
constexpr std::chrono::microseconds kFinishWatch{200};

}  // namespace

int WorkerPool::SharedThreadCount(int affinityCores, int quotaCores) {
  const int cores = quotaCores > 0 ? std::min(affinityCores, quotaCores) : affinityCores;
  return std::clamp(cores - 1, 0, kMaxSharedThreads);
}

WorkerPool* WorkerPool::Shared() {
  static const std::unique_ptr<WorkerPool> pool = []() -> std::unique_ptr<WorkerPool> {
    const int threads = SharedThreadCount(CpuAllowance::AffinityCores(), CpuAllowance::QuotaCores());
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

void WorkerPool::RunInRuns(int count, int runSize, const RunJob& job) {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _job = &job;
    _count = count;
    _runSize = runSize > 0 ? runSize : 1;
    _nextRun.store(0, std::memory_order_relaxed);
    _open = true;
    ++_round;
  }
  _wake.notify_all();
  TakeRuns(0);
  std::unique_lock<std::mutex> lock(_mutex);
  _open = false;  // threads that wake from now on find nothing left to take
  lock.unlock();
  // The threads still at work hold the last runs, which end within moments: watch for that
  // rather than sleep and wait to be woken, giving the core up between looks.
  const auto until = std::chrono::steady_clock::now() + kFinishWatch;
  while (_busy.load(std::memory_order_acquire) != 0 && std::chrono::steady_clock::now() < until)
    std::this_thread::yield();
  lock.lock();
  _finished.wait(lock, [this] { return _busy.load(std::memory_order_relaxed) == 0; });
  _job = nullptr;
}

void WorkerPool::TakeRuns(int part) {
  for (int begin = _nextRun.fetch_add(_runSize, std::memory_order_relaxed); begin < _count;
       begin = _nextRun.fetch_add(_runSize, std::memory_order_relaxed))
    (*_job)(begin, std::min(begin + _runSize, _count), part);
}

void WorkerPool::Serve(int part) {
  uint64_t seen = 0;  // the last round this thread woke for
  std::unique_lock<std::mutex> lock(_mutex);
  for (;;) {
    _wake.wait(lock, [&] { return _stopping || _round != seen; });
    if (_stopping) return;
    seen = _round;
    if (!_open) continue;
    ++_busy;
    lock.unlock();
    TakeRuns(part);
    lock.lock();
    if (--_busy == 0) _finished.notify_one();
  }
}
