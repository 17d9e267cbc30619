// Stand-ins for the platform services a test must not use for real: a
// printer that keeps what it is sent, a clock that reads a fixed time, a
// pause that only records, and a hand-over that ends the run instead of
// replacing the process. Each can be set up before a run and inspected
// after it. They live here, not in src/platform, so the program holds no
// test double.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/hand_over.h"
#include "platform/pause.h"
#include "platform/printer.h"

namespace vexo::testing {

/// A printer that collects what is printed; can be made absent, given a
/// status byte, or made to fail the n-th write.
class MemoryPrinter : public Printer {
 public:
  void SetAvailable(bool available) { available_ = available; }
  void SetStatus(int status) { status_ = status; }
  /// The n-th Write() from now (1 = the next) fails as a printer going away.
  void FailWrite(int n) { failWrite_ = n; }
  /// Every report closed so far, in order, as written.
  const std::vector<std::string>& Printed() const { return printed_; }
  int Opens() const { return opens_; }

  int Status(int) override { return status_; }
  bool Available(std::string& why) override;
  std::unique_ptr<OutputStream> Open(std::string& why) override;

 private:
  friend class MemoryPrinterStream;
  bool available_ = true;
  int status_ = kNoPrinterPort;
  int failWrite_ = 0;
  int opens_ = 0;
  std::vector<std::string> printed_;
};

/// A clock that always reads `Set()`'s value.
class FixedClock : public Clock {
 public:
  explicit FixedClock(DateTime t = {}) : t_(t) {}
  void Set(DateTime t) { t_ = t; }
  DateTime Now() override { return t_; }

 private:
  DateTime t_;
};

/// Returns at once; Pauses() lists every request in order.
class RecordingPauser : public Pauser {
 public:
  void Pause(int milliseconds) override { pauses_.push_back(milliseconds); }
  const std::vector<int>& Pauses() const { return pauses_; }

 private:
  std::vector<int> pauses_;
};

/// Thrown by FakeHandOver::Start: the process would now be another program.
/// Like the real hand-over it ends the run from inside the main menu, so it
/// is deliberately no std::exception: the main loop takes only those (and
/// RunError) as the program's own failures and lets this one through.
class HandedOver {
 public:
  explicit HandedOver(std::string path) : path_(std::move(path)) {}
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

/// Find() answers from a list of known programs; Start() throws HandedOver,
/// or returns a reason set with FailStart().
class FakeHandOver : public HandOver {
 public:
  /// Makes Find(program) answer `path` (matched without regard to case).
  void Install(const std::string& program, const std::string& path);
  /// Makes Start() return `reason` instead of throwing HandedOver.
  void FailStart(std::string reason) { failReason_ = std::move(reason); }
  /// Paths passed to Start(), in order.
  const std::vector<std::string>& Started() const { return started_; }

  std::string Find(const std::string& program) override;
  std::string Start(const std::string& path, Console& console) override;

 private:
  std::map<std::string, std::string> installed_;  // key in capitals
  std::string failReason_;
  std::vector<std::string> started_;
};

}  // namespace vexo::testing
