/*
 * Compares the calling thread with one recorded id and aborts on a mismatch, unless a pose is
 * being written inside a pose pass.
 */
#include "platform/core/MainThread.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

std::atomic<std::thread::id> s_main{};
// Pose passes the calling thread is inside of.
thread_local int t_posePasses = 0;

}  // namespace

void MainThread::Record() { s_main.store(std::this_thread::get_id(), std::memory_order_relaxed); }

bool MainThread::IsMainThread() {
  const std::thread::id main = s_main.load(std::memory_order_relaxed);
  // A default id belongs to no running thread, so it marks that none is recorded yet.
  return main == std::thread::id{} || main == std::this_thread::get_id();
}

void MainThread::Check(bool posing) {
  if (IsMainThread() || (posing && t_posePasses > 0)) return;
  std::fputs(posing ? "a pose was written off the main thread outside a pose pass\n"
                    : "the world was changed off the main thread\n",
             stderr);
  std::abort();
}

// Counting rather than flagging lets passes nest.
void MainThread::Enter() { ++t_posePasses; }

void MainThread::Leave() { --t_posePasses; }
