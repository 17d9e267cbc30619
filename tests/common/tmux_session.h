// A real terminal for tests: a private tmux server (a socket of its own, no
// configuration file, a UTF-8 locale) with one session "t" of a chosen size
// running one shell command. Keys go in with send-keys, the screen comes
// back with capture-pane, and the destructor kills the server with whatever
// still runs in it.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>

namespace vexo::testing {

class TmuxSession {
 public:
  /// Whether tmux can be run here at all.
  static bool Available();

  /// A server whose socket is named after `tag`, this process and a count,
  /// so parallel tests never share one. Nothing runs until Start.
  explicit TmuxSession(std::string_view tag);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  /// Starts session "t" of `width` x `height` cells running `command` (one
  /// shell command line; quote what it holds with ShellQuote).
  void Start(int width, int height, const std::string& command);
  /// Ends the server and everything running in it.
  void Kill();

  /// tmux on this server with `args` (shell words, already quoted); its
  /// output, error messages included.
  std::string Tmux(const std::string& args);
  /// The pane's text, each row ended by "\n"; with `escapes`, with the
  /// escape sequences of its colours and attributes.
  std::string Screen(bool escapes = false);
  /// send-keys to the session: tmux key names ("Escape C-c F10") or
  /// "-l 'text'" for literal text.
  void Keys(const std::string& keys);

  /// Success as soon as the screen shows `text`, looking every 20 ms for up
  /// to `limit`; the failure message holds the last screen.
  ::testing::AssertionResult WaitFor(const std::string& text,
                                     std::chrono::milliseconds limit = std::chrono::seconds(5));
  /// Success as soon as the screen no longer shows `text`.
  ::testing::AssertionResult WaitUntilGone(
      const std::string& text, std::chrono::milliseconds limit = std::chrono::seconds(5));

 private:
  ::testing::AssertionResult Wait(const std::string& text, bool shown,
                                  std::chrono::milliseconds limit);

  std::string socket_;
  bool started_ = false;
};

}  // namespace vexo::testing
