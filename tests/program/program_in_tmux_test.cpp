// The real program in tmux: title screen, any key, the main menu, Set Up and
// Esc back, EXit; the process ends with status 0 and the screen-report
// scratch file is gone. The run folder is laid out as `make rundir` lays it
// out: the program with the support files beside it, the examples in
// examples/, and a first setup file pointing the data directory there.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string Shell(const std::string& command) {
  std::string out;
  if (std::FILE* p = ::popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    ::pclose(p);
  }
  return out;
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class ProgramInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("tmux -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    std::random_device rd;
    std::string tag = std::to_string(rd() % 1000000);
    dir_ = fs::temp_directory_path() / ("vexo-program-" + tag);
    server_ = "vexo-program-" + tag;
    LayOutRunFolder();
  }
  void TearDown() override {
    if (!server_.empty()) Shell("tmux -L " + server_ + " kill-server 2>/dev/null");
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }

  void LayOutRunFolder() {
    const fs::path source = VEXO_SOURCE_DIR;
    fs::create_directories(dir_ / "examples");
    fs::copy_file(VEXO_PROGRAM, dir_ / "vexo");
    for (const auto& e : fs::directory_iterator(source / "support"))
      if (e.is_regular_file()) fs::copy_file(e.path(), dir_ / e.path().filename());
    if (fs::exists(source / "examples"))
      for (const auto& e : fs::directory_iterator(source / "examples"))
        if (e.is_regular_file()) fs::copy_file(e.path(), dir_ / "examples" / e.path().filename());
    std::ofstream(dir_ / "setup4.fil", std::ios::binary)
        << "C\r\nEXAMPLES\r\nENCOST93\r\nN\r\nDISRAT93.FIL\r\n";
    // A scratch file left from an earlier run: EXit removes it.
    std::ofstream(dir_ / "temp.fil", std::ios::binary) << "old screen report\r\n";
  }

  void Start() {
    std::string inner = "cd " + Quote(dir_.string()) + " && ./vexo; echo $? > status";
    Shell("tmux -L " + server_ + " new-session -d -x 80 -y 25 -e TERM=xterm-256color " +
        Quote(inner));
  }
  std::string Screen() { return Shell("tmux -L " + server_ + " capture-pane -p"); }
  void Keys(const std::string& keys) { Shell("tmux -L " + server_ + " send-keys " + keys); }

  // Waits until the screen shows `text` (or stops showing it).
  ::testing::AssertionResult WaitFor(const std::string& text, bool shown = true) {
    std::string s;
    for (int i = 0; i < 100; ++i) {
      s = Screen();
      if ((s.find(text) != std::string::npos) == shown) return ::testing::AssertionSuccess();
      std::this_thread::sleep_for(50ms);
    }
    return ::testing::AssertionFailure()
           << (shown ? "never showed \"" : "kept showing \"") << text << "\"; the screen:\n" << s;
  }
  ::testing::AssertionResult WaitForExit(std::string& status) {
    for (int i = 0; i < 100; ++i) {
      status = ReadAll(dir_ / "status");
      if (!status.empty()) return ::testing::AssertionSuccess();
      std::this_thread::sleep_for(50ms);
    }
    return ::testing::AssertionFailure() << "the program did not end; the screen:\n" << Screen();
  }

  fs::path dir_;
  std::string server_;
};

TEST_F(ProgramInTmux, TitleMenuSetUpAndExit) {
  Start();
  ASSERT_TRUE(WaitFor("VEXO User's Guide is in file VEXO4.WP"));
  EXPECT_TRUE(WaitFor("Press any key to continue..."));
  // The box characters reach the terminal as Unicode.
  EXPECT_NE(Screen().find("\u2554"), std::string::npos);

  Keys("Space");
  ASSERT_TRUE(WaitFor("MAIN VEXO MENU"));
  EXPECT_NE(Screen().find("Use \u2191\u2193 to make selection, then press <Enter>."),
            std::string::npos);

  Keys("S");
  ASSERT_TRUE(WaitFor("VEXO SET UP VARIABLES"));
  EXPECT_TRUE(WaitFor("Directory to save files: EXAMPLES"));
  Keys("Escape");
  ASSERT_TRUE(WaitFor("VEXO SET UP VARIABLES", false));
  ASSERT_TRUE(WaitFor("MAIN VEXO MENU"));

  Keys("X");
  std::string status;
  ASSERT_TRUE(WaitForExit(status));
  EXPECT_EQ(status, "0\n");
  EXPECT_FALSE(fs::exists(dir_ / "temp.fil"));
  // Esc left the setup file as it was.
  EXPECT_EQ(ReadAll(dir_ / "setup4.fil"), "C\r\nEXAMPLES\r\nENCOST93\r\nN\r\nDISRAT93.FIL\r\n");
}

}  // namespace
