#include "platform/navigation/WorkerPool.h"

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
