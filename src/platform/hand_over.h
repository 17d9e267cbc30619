// HandOver: starting the quick input program "QI" in place of this one. The
// program is looked for without regard to case in the current directory and
// then in each folder of PATH; it must be an executable file. Start()
// gives the terminal back (Console::Release) and replaces this process, so it
// returns only when that failed. Tests put one in its place that ends the
// run without replacing the process.
#pragma once

#include <string>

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

}  // namespace vexo
