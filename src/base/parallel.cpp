// ParallelFor: a shared counter hands out the indexes; the first failure
// stops the handing out, and the lowest failing index is the one reported.
// Every index below a failing one was handed out before it, so the report
// does not depend on which thread got there first.
#include "base/parallel.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace vexo {

unsigned DefaultJobs() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
    const int n = CPU_COUNT(&allowed);
    if (n > 0) return static_cast<unsigned>(n);
  }
  return std::max(1u, std::thread::hardware_concurrency());
}

unsigned WorkerCount(std::size_t count, unsigned jobs) {
  if (jobs == 0) jobs = DefaultJobs();
  return static_cast<unsigned>(std::max<std::size_t>(1, std::min<std::size_t>(jobs, count)));
}

namespace {

// Starts `threads` - 1 helpers running worker(t) for t = 1.., runs worker(0)
// here, and joins them. A thread the system refuses is left out.
void RunOnThreads(unsigned threads, const std::function<void(unsigned)>& worker) {
  std::vector<std::thread> helpers;
  helpers.reserve(threads - 1);
  for (unsigned t = 1; t < threads; ++t) {
    try {
      helpers.emplace_back(worker, t);
    } catch (const std::system_error&) {
      break;  // no more threads to be had: the ones running do the rest
    }
  }
  worker(0);
  for (std::thread& helper : helpers) helper.join();
}

}  // namespace

void ParallelFor(std::size_t count, unsigned jobs, const std::function<void(std::size_t)>& work) {
  const unsigned threads = WorkerCount(count, jobs);
  if (threads == 1) {
    for (std::size_t i = 0; i < count; ++i) work(i);
    return;
  }

  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex failureLock;
  std::size_t failedIndex = count;
  std::exception_ptr failure;

  RunOnThreads(threads, [&](unsigned) {
    while (!failed.load(std::memory_order_relaxed)) {
      const std::size_t i = next.fetch_add(1, std::memory_order_relaxed);
      if (i >= count) return;
      try {
        work(i);
      } catch (...) {
        const std::lock_guard<std::mutex> hold(failureLock);
        if (i < failedIndex) {
          failedIndex = i;
          failure = std::current_exception();
        }
        failed.store(true, std::memory_order_relaxed);
      }
    }
  });
  if (failure) std::rethrow_exception(failure);
}

// The window is a ring of `window` done flags. A thread takes the next index
// once it lies within the window, works on it unlocked, marks it done, and
// delivers every done index from the lowest undelivered one on. Delivering
// under the lock keeps the deliveries in order and one at a time.
void ParallelForInOrder(std::size_t count, unsigned jobs, std::size_t window,
                        const std::function<void(std::size_t, unsigned)>& work,
                        const std::function<void(std::size_t)>& deliver) {
  const unsigned threads = WorkerCount(count, jobs);
  if (threads == 1) {
    for (std::size_t i = 0; i < count; ++i) {
      work(i, 0);
      deliver(i);
    }
    return;
  }
  window = std::max<std::size_t>(window, threads);

  std::mutex lock;
  std::condition_variable moved;  // the window moved on, or the run failed
  std::vector<char> done(window, 0);
  std::size_t next = 0, delivered = 0;
  unsigned waiting = 0;  // threads waiting for the window to move
  std::size_t failedIndex = count;
  std::exception_ptr failure;
  auto fail = [&](std::size_t i) {  // with `lock` held
    if (i < failedIndex) {
      failedIndex = i;
      failure = std::current_exception();
    }
  };

  RunOnThreads(threads, [&](unsigned worker) {
    std::unique_lock<std::mutex> held(lock);
    for (;;) {
      if (!failure && next < count && next >= delivered + window) {
        ++waiting;
        moved.wait(held, [&] { return failure || next >= count || next < delivered + window; });
        --waiting;
      }
      if (failure || next >= count) return;
      const std::size_t i = next++;
      held.unlock();
      try {
        work(i, worker);
      } catch (...) {
        held.lock();
        fail(i);
        moved.notify_all();
        return;
      }
      held.lock();
      done[i % window] = 1;
      const std::size_t before = delivered;
      while (!failure && delivered < count && done[delivered % window]) {
        done[delivered % window] = 0;
        try {
          deliver(delivered);
        } catch (...) {
          fail(delivered);
        }
        ++delivered;
      }
      // Only a thread waiting for the window needs waking, and only when it
      // moved (or the run failed).
      if (waiting > 0 && (delivered != before || failure)) moved.notify_all();
    }
  });
  if (failure) std::rethrow_exception(failure);
}

}  // namespace vexo
