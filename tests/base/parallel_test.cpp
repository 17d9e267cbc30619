// ParallelFor and DefaultJobs: every index once, whatever the number of
// workers; the calling thread alone for one job; the lowest failure
// reported and the handing out stopped after it.
#include "base/parallel.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/run_error.h"

namespace vexo {
namespace {

TEST(ParallelFor, RunsEveryIndexExactlyOnce) {
  struct Case {
    std::size_t count;
    unsigned jobs;
    const char* why;
  };
  const Case cases[] = {
      {0, 1, "nothing to do, inline"},
      {0, 4, "nothing to do, no thread started"},
      {1, 4, "one index runs inline"},
      {7, 1, "inline loop"},
      {5, 64, "more workers asked for than indexes"},
      {1000, 3, "a few workers share many indexes"},
      {1000, 0, "0 asks for the default"},
      {20000, 16, "many workers, many indexes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    std::vector<std::atomic<int>> runs(c.count);
    ParallelFor(c.count, c.jobs, [&](std::size_t i) { runs[i].fetch_add(1); });
    for (std::size_t i = 0; i < c.count; ++i) ASSERT_EQ(runs[i].load(), 1) << "index " << i;
  }
}

// Results written by index are the same for every job count: each slot gets
// i * i + 1 whoever computed it.
TEST(ParallelFor, ResultsByIndexDoNotDependOnTheJobCount) {
  for (unsigned jobs : {1u, 2u, 3u, 15u, 0u}) {
    SCOPED_TRACE(jobs);
    std::vector<long> slot(3001, -1);
    ParallelFor(slot.size(), jobs, [&](std::size_t i) { slot[i] = long(i) * long(i) + 1; });
    for (std::size_t i = 0; i < slot.size(); ++i) ASSERT_EQ(slot[i], long(i) * long(i) + 1);
  }
}

TEST(ParallelFor, OneJobRunsInOrderOnTheCallingThread) {
  const std::thread::id caller = std::this_thread::get_id();
  std::vector<std::size_t> order;
  ParallelFor(50, 1, [&](std::size_t i) {
    EXPECT_EQ(std::this_thread::get_id(), caller);
    order.push_back(i);
  });
  ASSERT_EQ(order.size(), 50u);
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], i);
}

TEST(ParallelFor, SeveralJobsUseMoreThanOneThread) {
  // Each index waits until a second thread has shown up (or a second has
  // passed), so one thread cannot take every index by being quick.
  std::atomic<int> threadsSeen{0};
  ParallelFor(64, 4, [&](std::size_t) {
    thread_local bool counted = false;
    if (!counted) {
      counted = true;
      threadsSeen.fetch_add(1);
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (threadsSeen.load() < 2 && std::chrono::steady_clock::now() < until) {
      std::this_thread::yield();
    }
  });
  EXPECT_GE(threadsSeen.load(), 2);
}

// Indexes 3 and 700 both fail: the report is always index 3's, since every
// index below a failing one was handed out before it, and its exception
// keeps its type and text across the thread.
TEST(ParallelFor, RethrowsTheLowestFailingIndex) {
  for (unsigned jobs : {1u, 2u, 8u}) {
    SCOPED_TRACE(jobs);
    try {
      ParallelFor(1000, jobs, [](std::size_t i) {
        if (i == 3 || i == 700) throw RunError("FILE" + std::to_string(i) + ".DAT", 1, 0, "bad");
      });
      ADD_FAILURE() << "no exception";
    } catch (const RunError& e) {
      EXPECT_EQ(e.file(), "FILE3.DAT");
    }
  }
}

TEST(ParallelFor, StopsHandingOutIndexesAfterAFailure) {
  // One job: nothing after the failing index starts.
  std::vector<std::size_t> started;
  EXPECT_THROW(ParallelFor(100, 1,
                           [&](std::size_t i) {
                             started.push_back(i);
                             if (i == 10) throw std::runtime_error("stop");
                           }),
               std::runtime_error);
  EXPECT_EQ(started.size(), 11u);

  // Four jobs: every index but the failing one takes a millisecond, so
  // running them all would take seconds; the failure at index 10 stops the
  // handing out long before.
  constexpr std::size_t kCount = 10000;
  std::atomic<std::size_t> begun{0};
  EXPECT_THROW(ParallelFor(kCount, 4,
                           [&](std::size_t i) {
                             begun.fetch_add(1);
                             if (i == 10) throw std::runtime_error("stop");
                             std::this_thread::sleep_for(std::chrono::milliseconds(1));
                           }),
               std::runtime_error);
  EXPECT_LT(begun.load(), kCount);
}

// Deliveries come in index order, one at a time, and never more than
// `window` indexes are between the lowest undelivered one and any started.
TEST(ParallelForInOrder, DeliversInOrderWithinTheWindow) {
  struct Case {
    std::size_t count, window;
    unsigned jobs;
  };
  const Case cases[] = {{0, 4, 4}, {1, 4, 4}, {100, 1, 1}, {2000, 8, 4}, {2000, 64, 16}, {500, 2, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " indexes, window " << c.window << ", "
                                    << c.jobs << " jobs");
    const unsigned workers = WorkerCount(c.count, c.jobs);
    const std::size_t window = std::max<std::size_t>(c.window, workers);
    std::vector<long> slot(c.count, -1);
    std::vector<std::size_t> order;
    std::atomic<std::size_t> deliveredSoFar{0};
    std::atomic<bool> overlap{false}, tooFar{false}, badWorker{false};
    std::atomic<int> delivering{0};
    ParallelForInOrder(
        c.count, c.jobs, c.window,
        [&](std::size_t i, unsigned worker) {
          if (worker >= workers) badWorker = true;
          if (i >= deliveredSoFar.load() + window) tooFar = true;
          slot[i] = long(i) * 3 + 1;
        },
        [&](std::size_t i) {
          if (delivering.fetch_add(1) != 0) overlap = true;
          EXPECT_EQ(slot[i], long(i) * 3 + 1) << "delivered before its work was done: " << i;
          order.push_back(i);
          deliveredSoFar = i + 1;
          delivering.fetch_sub(1);
        });
    EXPECT_FALSE(overlap);
    EXPECT_FALSE(tooFar);
    EXPECT_FALSE(badWorker);
    ASSERT_EQ(order.size(), c.count);
    for (std::size_t i = 0; i < order.size(); ++i) ASSERT_EQ(order[i], i);
  }
}

// A failure in work or in delivery: the lowest failing index's exception,
// and nothing delivered from the failure on.
TEST(ParallelForInOrder, StopsAtTheLowestFailure) {
  for (unsigned jobs : {1u, 4u}) {
    for (bool inDelivery : {false, true}) {
      SCOPED_TRACE(testing::Message() << jobs << " jobs, failing in "
                                      << (inDelivery ? "delivery" : "work"));
      std::vector<std::size_t> delivered;
      try {
        ParallelForInOrder(
            1000, jobs, 16,
            [&](std::size_t i, unsigned) {
              if (!inDelivery && (i == 40 || i == 90)) throw RunError("W" + std::to_string(i));
            },
            [&](std::size_t i) {
              if (inDelivery && i == 40) throw RunError("D40");
              delivered.push_back(i);
            });
        ADD_FAILURE() << "no exception";
      } catch (const RunError& e) {
        EXPECT_EQ(e.reason(), inDelivery ? "D40" : "W40");
      }
      EXPECT_LE(delivered.size(), 40u);
      for (std::size_t i = 0; i < delivered.size(); ++i) ASSERT_EQ(delivered[i], i);
      if (jobs == 1) {
        EXPECT_EQ(delivered.size(), 40u);
      }
    }
  }
}

TEST(DefaultJobs, CountsTheCoresTheProcessMayUse) {
  EXPECT_GE(DefaultJobs(), 1u);
  // Pinned to one core, the default is one worker; the pin is put back.
  cpu_set_t before;
  ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
  int first = 0;
  while (!CPU_ISSET(first, &before)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  const unsigned pinned = DefaultJobs();
  ASSERT_EQ(sched_setaffinity(0, sizeof before, &before), 0);
  EXPECT_EQ(pinned, 1u);
  EXPECT_EQ(DefaultJobs(), unsigned(CPU_COUNT(&before)));
}

}  // namespace
}  // namespace vexo
