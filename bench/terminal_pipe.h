// The measuring harness of the terminal console benchmarks: a terminal that
// is a pipe, 80 x 25, with TERM fixed to xterm-256color, whose bytes a
// thread drains and counts, so a benchmark can say what a frame sends as
// well as what it costs. Keys come from /dev/null; a benchmark that needs
// keys feeds them itself.
#pragma once

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/terminal/terminal_console.h"

namespace vexo::bench {

class PipeTerminal {
 public:
  PipeTerminal() {
    int out[2];
    if (::pipe(out) != 0) std::abort();
    readFd_ = out[0];
    outFile_ = ::fdopen(out[1], "w");
    inFile_ = std::fopen("/dev/null", "r");
    drain_ = std::thread([this] {
      char buf[65536];
      for (ssize_t n; (n = ::read(readFd_, buf, sizeof buf)) > 0;) bytes_ += static_cast<size_t>(n);
    });
    // A pipe has no size; curses takes it from these.
    ::setenv("LINES", "25", 1);
    ::setenv("COLUMNS", "80", 1);
    console_ = new TerminalConsole("xterm-256color", outFile_, inFile_);
  }
  ~PipeTerminal() {
    delete console_;
    std::fclose(outFile_);
    drain_.join();
    ::close(readFd_);
    std::fclose(inFile_);
  }
  PipeTerminal(const PipeTerminal&) = delete;
  PipeTerminal& operator=(const PipeTerminal&) = delete;

  TerminalConsole& Console() { return *console_; }

  /// Bytes so far, once what is written has been flushed and the pipe has
  /// gone quiet.
  size_t Bytes() {
    std::fflush(outFile_);
    size_t last;
    do {
      last = bytes_;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (last != bytes_);
    return last;
  }

 private:
  int readFd_ = -1;
  std::FILE* outFile_ = nullptr;
  std::FILE* inFile_ = nullptr;
  std::atomic<size_t> bytes_{0};
  std::thread drain_;
  TerminalConsole* console_ = nullptr;
};

}  // namespace vexo::bench
