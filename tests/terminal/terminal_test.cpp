// The terminal console on a real terminal: terminal_probe runs in a private
// tmux server, keys go in with send-keys and the screen comes back with
// capture-pane. These prove what the headless tests cannot: the Unicode
// drawing, the colours, the key sequences of a real terminal, the notice of a
// small window, and that the terminal is given back however the program ends.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/host_helpers.h"
#include "common/temp_folder.h"
#include "common/tmux_session.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using vexo::testing::ReadHostFile;
using vexo::testing::ShellQuote;
using vexo::testing::TempFolder;
using vexo::testing::TmuxSession;

// The probe in a private tmux server, writing its key log into a folder of
// its own.
class ProbeSession : public TmuxSession {
 public:
  // `ignoreHangup`: the probe starts with SIGHUP ignored (as under nohup)
  // and nothing runs after it.
  ProbeSession(int width, int height, const std::string& term = "xterm-256color",
               bool ignoreHangup = false)
      : TmuxSession("vexo-term"), log_(dir_ / "keys.log") {
    // After the probe: its status and whether the terminal is back in its
    // ordinary modes (icanon and echo without a minus), then a long wait so
    // the pane stays to be read.
    // The shell traps SIGINT so a Ctrl-C ends only the probe.
    std::string script = "trap true INT; env TERM=" + term + " " +
                         ShellQuote(VEXO_TERMINAL_PROBE) + " " + ShellQuote(log_.string()) +
                         "; echo status=$?; stty -a | tr ' ;' '\\n\\n' | grep -x -E -e '-?icanon' -e "
                         "'-?echo' | tr '\\n' ' '; echo; sleep 120";
    if (ignoreHangup)
      script = "trap '' HUP; env TERM=" + term + " " + ShellQuote(VEXO_TERMINAL_PROBE) + " " +
               ShellQuote(log_.string());
    Start(width, height, script);
  }
  // The server goes before the folder the probe writes into.
  ~ProbeSession() { Kill(); }

  std::string Log() { return ReadHostFile(log_); }
  int Pid() { return std::atoi(ReadHostFile(log_.string() + ".pid").c_str()); }
  // Lines of the key log, once it has `count` of them.
  std::vector<std::string> LogLines(size_t count) {
    std::vector<std::string> lines;
    for (int i = 0; i < 250; ++i) {
      lines.clear();
      std::istringstream in(Log());
      for (std::string l; std::getline(in, l);) lines.push_back(l);
      if (lines.size() >= count) break;
      std::this_thread::sleep_for(20ms);
    }
    return lines;
  }

 private:
  TempFolder dir_{"vexo-term"};
  fs::path log_;
};

class TerminalConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  }
};

TEST_F(TerminalConsoleTest, DrawsCodePage437AsUnicodeInColour) {
  ProbeSession s(80, 25);
  ASSERT_TRUE(s.WaitFor("PROBE READY"));
  std::string screen = s.Screen();
  EXPECT_NE(screen.find("╔═══════════════════╗"), std::string::npos) << screen;
  EXPECT_NE(screen.find("║ PROBE READY       ║"), std::string::npos) << screen;
  EXPECT_NE(screen.find("╚═══════════════════╝"), std::string::npos) << screen;
  EXPECT_NE(screen.find("\n▒▒▒▒▒▒▒▒▒▒"), std::string::npos) << "fill character 177\n" << screen;
  EXPECT_NE(screen.find("Use ↑↓ café"), std::string::npos) << "arrows 24, 25 and 130\n" << screen;
  // Row 25 and its last column, written without scrolling the screen.
  std::istringstream rows(screen);
  std::vector<std::string> lines;
  for (std::string l; std::getline(rows, l);) lines.push_back(l);
  ASSERT_GE(lines.size(), 25u);
  EXPECT_EQ(lines[24].rfind("bottom row", 0), 0u) << lines[24];
  EXPECT_EQ(lines[24].back(), '*') << lines[24];
  EXPECT_EQ(lines[1].find("╔"), 9u) << "the box starts in column 10";
  // Attribute 1Fh: bright white (97) on blue (44); the frame 1Eh bright yellow (93).
  std::string colours = s.Screen(true);
  EXPECT_NE(colours.find("\x1b[44m"), std::string::npos);
  EXPECT_NE(colours.find("\x1b[97m"), std::string::npos);
  EXPECT_NE(colours.find("\x1b[93m"), std::string::npos);
  // The cursor is hidden until the program shows it.
  EXPECT_EQ(s.Tmux("display -p -t t '#{cursor_flag}'"), "0\n");
  s.Keys("c");
  ASSERT_TRUE(s.WaitFor("Last key: c"));
  EXPECT_EQ(s.Tmux("display -p -t t '#{cursor_flag} #{cursor_x} #{cursor_y}'"), "1 4 21\n");
  s.Keys("q");
  EXPECT_TRUE(s.WaitFor("status=0"));
}

TEST_F(TerminalConsoleTest, MonochromeTerminalDrawsWithoutColours) {
  ProbeSession s(80, 25, "vt100");
  ASSERT_TRUE(s.WaitFor("PROBE READY"));
  std::string colours = s.Screen(true);
  EXPECT_EQ(colours.find("\x1b[44m"), std::string::npos);
  EXPECT_EQ(colours.find("\x1b[4"), std::string::npos) << "no background colour at all";
  s.Keys("q");
  EXPECT_TRUE(s.WaitFor("status=0"));
}

TEST_F(TerminalConsoleTest, KeysArriveAsKeyTexts) {
  ProbeSession s(80, 25);
  ASSERT_TRUE(s.WaitFor("PROBE READY"));
  // Esc alone must be taken as Esc, not as the start of the next key.
  s.Keys("Escape");
  ASSERT_TRUE(s.WaitFor("Last key: {Esc}", 1000ms));
  s.Keys("BSpace C-h BTab Tab Enter F1 F2 F5 F9 F10 Up Down Left Right Home End PPage NPage IC DC "
         "C-Left C-Right C-End a Z 7");
  s.Keys("-l 'é'");
  s.Keys("-l 'ü€'");  // € has no code page 437 character: a beep, no key
  s.Keys("q");
  const std::vector<std::string> want = {
      "{Esc}", "{BS}",  "{BS}",   "{ShiftTab}", "{Tab}", "{Enter}", "{F1}",     "{F2}",
      "{F5}",  "{F9}",  "{F10}",  "{Up}",       "{Down}", "{Left}", "{Right}",  "{Home}",
      "{End}", "{PgUp}", "{PgDn}", "{Ins}",     "{Del}", "{CtrlLeft}", "{CtrlRight}",
      "{CtrlEnd}", "a", "Z", "7", "{#130}", "{#129}", "q"};
  EXPECT_EQ(s.LogLines(want.size()), want);
  EXPECT_TRUE(s.WaitFor("status=0"));
}

TEST_F(TerminalConsoleTest, SmallTerminalShowsANoticeUntilEnlarged) {
  ProbeSession s(60, 20);
  ASSERT_TRUE(s.WaitFor("at least 80 x 25"));
  EXPECT_NE(s.Screen().find("This one is 60 x 20."), std::string::npos) << s.Screen();
  s.Keys("a");  // nobody can see what it would do: dropped
  std::this_thread::sleep_for(200ms);
  s.Tmux("resize-window -t t -x 80 -y 25");
  ASSERT_TRUE(s.WaitFor("PROBE READY"));
  EXPECT_EQ(s.Screen().find("at least 80 x 25"), std::string::npos);
  s.Tmux("resize-window -t t -x 70 -y 25");
  ASSERT_TRUE(s.WaitFor("This one is 70 x 25."));
  s.Tmux("resize-window -t t -x 100 -y 30");
  ASSERT_TRUE(s.WaitFor("PROBE READY"));
  s.Keys("q");
  EXPECT_TRUE(s.WaitFor("status=0"));
  EXPECT_EQ(s.Log(), "q\n");
}

// Ctrl-C typed is a key the program reads, not a signal that ends it.
TEST_F(TerminalConsoleTest, CtrlCIsAKey) {
  ProbeSession s(80, 25);
  ASSERT_TRUE(s.WaitFor("PROBE READY"));
  s.Keys("C-c");
  ASSERT_TRUE(s.WaitFor("Last key: {CtrlC}"));
  s.Keys("q");
  ASSERT_TRUE(s.WaitFor("status=0"));
  // Given back, the terminal's interrupt key is the shell's again.
  ASSERT_TRUE(s.WaitFor("icanon echo"));
}

// However the program ends, the terminal is back in its ordinary modes.
TEST_F(TerminalConsoleTest, TerminalIsRestoredOnEveryWayOut) {
  struct Case {
    const char* why;
    int signal;          // sent to the probe, or 0
    const char* key;     // typed instead
    const char* status;  // what the shell reports
  } cases[] = {
      {"normal end", 0, "q", "status=0"},
      {"a RunError unwinding to main", 0, "x", "status=1"},
      {"SIGTERM", SIGTERM, nullptr, "status=143"},  // 128 + 15
      {"SIGINT", SIGINT, nullptr, "status=130"},    // 128 + 2
      {"SIGHUP", SIGHUP, nullptr, "status=129"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    ProbeSession s(80, 25);
    ASSERT_TRUE(s.WaitFor("PROBE READY"));
    s.Keys("c");  // a visible cursor, so its restoration is tested too
    ASSERT_TRUE(s.WaitFor("Last key: c"));
    if (c.signal) ::kill(s.Pid(), c.signal);
    else s.Keys(c.key);
    ASSERT_TRUE(s.WaitFor(c.status));
    ASSERT_TRUE(s.WaitFor("icanon echo"));
    std::string screen = s.Screen();
    EXPECT_EQ(screen.find("PROBE READY"), std::string::npos) << "the program's screen is gone\n"
                                                             << screen;
    EXPECT_EQ(s.Tmux("display -p -t t '#{cursor_flag}'"), "1\n");
  }
}

TEST_F(TerminalConsoleTest, AnUnusableTerminalTypeIsAClearFailure) {
  struct Case {
    const char* term;
    const char* message;
  } cases[] = {
      {"no-such-terminal-type", "\"no-such-terminal-type\" is not known"},
      {"dumb", "\"dumb\" cannot place the cursor"},
  };
  for (const Case& c : cases) {
    ProbeSession s(80, 25, c.term);
    ASSERT_TRUE(s.WaitFor("status=1"));
    EXPECT_NE(s.Screen().find(c.message), std::string::npos) << s.Screen();
  }
}

// With SIGHUP ignored, a terminal that goes away leaves only failing reads;
// the program must end instead of spinning on them.
TEST_F(TerminalConsoleTest, ATerminalThatGoesAwayEndsTheProgram) {
  ProbeSession s(80, 25, "xterm-256color", true);
  ASSERT_TRUE(s.WaitFor("PROBE READY"));
  const pid_t pid = s.Pid();
  ASSERT_GT(pid, 0);
  s.Kill();  // the terminal goes away
  bool ended = false;
  for (int i = 0; i < 150 && !ended; ++i) {
    ended = ::kill(pid, 0) != 0;
    if (!ended) std::this_thread::sleep_for(20ms);
  }
  EXPECT_TRUE(ended);
  if (!ended) ::kill(pid, SIGKILL);
}

TEST(TerminalCheck, StandardInputNotATerminalEndsAtOnce) {
  TempFolder dir("vexo-notty");
  const fs::path err = dir / "stderr";
  std::string cmd = ShellQuote(VEXO_TERMINAL_PROBE) + " /dev/null </dev/null >/dev/null 2>" +
                    ShellQuote(err.string());
  int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(WEXITSTATUS(rc), 1);
  EXPECT_NE(ReadHostFile(err).find("needs a terminal"), std::string::npos) << ReadHostFile(err);
}

}  // namespace
