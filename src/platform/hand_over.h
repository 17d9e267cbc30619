// HandOver: starting the quick input program "QI" in place of this one. The
// program is looked for without regard to case in the current directory and
// then in each folder of PATH; it must be an executable file. Start()
// gives the terminal back (Console::Release) and replaces this process, so it
// returns only when that failed.
//
// Tests use FakeHandOver: Find() answers from a list of known programs and
// Start() throws HandedOver, which is not a RunError, so it passes the main
// loop's failure handling and ends the run the way the real hand-over does.
#pragma once

#include <exception>
#include <map>
#include <string>
#include <vector>

namespace vexo {

class Console;

class HandOver {
 public:
  virtual ~HandOver() = default;
  /// The path to start for `program`, or empty when there is none.
  virtual std::string Find(const std::string& program) = 0;
  /// Replaces this process with `path`, found by Find(). Returns only on
  /// failure, with a one-line reason; the console draws again on its next
  /// use.
  virtual std::string Start(const std::string& path, Console& console) = 0;
};

/// The executable file named `program` (any case) in `currentDir`, else in
/// the folders of `searchPath` (":"-separated, an empty entry meaning the
/// current directory); empty when none. The name found keeps its real case.
std::string FindProgram(const std::string& program, const std::string& currentDir,
                        const std::string& searchPath);

/// The real hand-over (execv).
class ExecHandOver : public HandOver {
 public:
  std::string Find(const std::string& program) override;
  std::string Start(const std::string& path, Console& console) override;
};

/// Thrown by FakeHandOver::Start: the process would now be another program.
class HandedOver : public std::exception {
 public:
  explicit HandedOver(std::string path) : path_(std::move(path)) {}
  const char* what() const noexcept override { return "handed over to another program"; }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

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

}  // namespace vexo
