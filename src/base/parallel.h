// The one worker pool of the program: the batch's files, the sweep's grid
// and the uncertainty draws all run through ParallelFor. It hands out
// indexes, nothing else: each piece of work writes its result into its own
// slot, so what a run produces is the same for every number of workers, and
// it never shares mutable state between the pieces. Threads live for one
// call; a pool kept between calls would save some tens of microseconds per
// call, which nothing here does often enough to notice.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>

namespace vexo {

/// The number of workers a run uses when the user names none: the cores the
/// process may use (at least 1).
unsigned DefaultJobs();

/// Runs work(i) for every i in [0, count) on up to `jobs` threads (0 means
/// DefaultJobs()); returns when all are done.
/// Indexes are handed out in increasing order; results must be written by
/// index, so they are the same for every job count.
/// If work throws, the remaining indexes are not started and the exception of
/// the lowest failing index is rethrown here.
/// \note jobs == 1 (or count <= 1) runs inline on the calling thread; with
/// more, the calling thread is one of the workers. When the system refuses a
/// thread, the work goes on with the threads it has.
void ParallelFor(std::size_t count, unsigned jobs, const std::function<void(std::size_t)>& work);

/// The threads ParallelFor and ParallelForInOrder start for `count` indexes
/// and `jobs` (0 = DefaultJobs()): at least 1, at most `count`.
unsigned WorkerCount(std::size_t count, unsigned jobs);

/// ParallelFor for work whose results must come out in order and are too
/// many to keep: work(i, worker) on up to `jobs` threads, `worker` in
/// [0, WorkerCount(count, jobs)) naming the thread, so each can keep scratch
/// of its own without locks; then deliver(i) for every i in increasing
/// order, one at a time, as soon as work(0..i) are done. No index more than
/// `window` past the lowest undelivered one is started, so at most `window`
/// results wait at once, whatever `count` is.
/// \note deliver runs on any of the threads, never two at once; while it
/// runs no index is handed out. A throw from work or deliver stops the run as
/// ParallelFor's does (the lowest failing index's exception is rethrown);
/// what was not delivered by then never is. jobs == 1 runs work(i, 0),
/// deliver(i) in turn on the calling thread.
void ParallelForInOrder(std::size_t count, unsigned jobs, std::size_t window,
                        const std::function<void(std::size_t, unsigned)>& work,
                        const std::function<void(std::size_t)>& deliver);

/// A mutex for sections of well under a microsecond that many workers
/// take: a thread that finds it held tries again for a moment before it
/// sleeps, since going to sleep and being woken cost far more than such a
/// wait. For std::lock_guard like any mutex.
class BriefMutex {
 public:
  void lock() {
    for (int spin = 0; spin < kSpins; ++spin) {
      if (mutex_.try_lock()) return;
#if defined(__x86_64__) || defined(__i386__)
      __builtin_ia32_pause();
#elif defined(__aarch64__)
      asm volatile("yield");
#endif
    }
    mutex_.lock();
  }
  bool try_lock() { return mutex_.try_lock(); }
  void unlock() { mutex_.unlock(); }

 private:
  static constexpr int kSpins = 64;
  std::mutex mutex_;
};

}  // namespace vexo
