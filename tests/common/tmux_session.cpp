/*
 * Drives the terminal by building shell commands: starting, typing, capturing and killing all go
 * through Tmux, which adds the socket name and merges error output into the returned text. The
 * waits poll Screen until the text appears or goes. Start has to come before keys or captures,
 * since it creates the session "t" they address.
 */
#include "common/tmux_session.h"

#include <unistd.h>

#include <cstdlib>
#include <thread>

#include "common/host_helpers.h"

namespace vexo::testing {

bool TmuxSession::Available() {
  return std::system("tmux -V >/dev/null 2>&1") == 0;
}

TmuxSession::TmuxSession(std::string_view tag) {
  static int counter = 0;
  // The counter is shared by all tags, so the second session made by process 4711 with tag "menu"
  // is "menu-4711-2".
  socket_ = std::string(tag) + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

TmuxSession::~TmuxSession() {
  Kill();
}

void TmuxSession::Start(int width, int height, const std::string& command) {
  // Set before tmux runs, so the destructor still sends kill-server when new-session reports an
  // error.
  started_ = true;
  Tmux("new-session -d -s t -x " + std::to_string(width) + " -y " + std::to_string(height) + " " +
       ShellQuote(command));
}

void TmuxSession::Kill() {
  if (started_) Tmux("kill-server");
  started_ = false;
}

std::string TmuxSession::Tmux(const std::string& args) {
  return CommandOutput("LANG=C.UTF-8 tmux -L " + socket_ + " -f /dev/null " + args + " 2>&1");
}

std::string TmuxSession::Screen(bool escapes) {
  return Tmux(std::string("capture-pane -p ") + (escapes ? "-e " : "") + "-t t");
}

void TmuxSession::Keys(const std::string& keys) {
  Tmux("send-keys -t t " + keys);
}

::testing::AssertionResult TmuxSession::WaitFor(const std::string& text,
                                                std::chrono::milliseconds limit) {
  return Wait(text, true, limit);
}

::testing::AssertionResult TmuxSession::WaitUntilGone(const std::string& text,
                                                      std::chrono::milliseconds limit) {
  return Wait(text, false, limit);
}

::testing::AssertionResult TmuxSession::Wait(const std::string& text, bool shown,
                                             std::chrono::milliseconds limit) {
  // The deadline is tested only after a look at the screen, so a limit of 0 still gets one look.
  const auto end = std::chrono::steady_clock::now() + limit;
  std::string screen;
  for (;;) {
    screen = Screen();
    // One comparison serves both waits: with `shown` false, a text that is not found gives false
    // == false, which is success.
    if ((screen.find(text) != std::string::npos) == shown) return ::testing::AssertionSuccess();
    if (std::chrono::steady_clock::now() >= end) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return ::testing::AssertionFailure() << (shown ? "never showed \"" : "kept showing \"") << text
                                       << "\" in " << limit.count() << " ms; the screen:\n"
                                       << screen;
}

}  // namespace vexo::testing
