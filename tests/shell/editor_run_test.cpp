// The input data editor from the main menu, as a user meets it: a whole
// project of every analysis type typed from "Create New Input File", saved,
// computed into its LCC output file, and the main menu again.
#include "shell/editor_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "common/host_helpers.h"
#include "platform/clock.h"
#include "project/input_data_file.h"
#include "shell/run_program.h"
#include "shell_fixture.h"

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;

constexpr DateTime kNow{2026, 3, 4, 10, 20, 30};

class EditorFromTheMenu : public ShellTest {
 protected:
  void SetUp() override {
    for (const auto& e : fs::directory_iterator(fs::path(VEXO_SOURCE_DIR) / "support"))
      Put(e.path().filename().string(), ReadHostFile(e.path()));
    Put("EXAMPLES/README.md", "");
    Put("setup4.fil", "C\r\nEXAMPLES\r\nENCOST93\r\nN\r\nDISRAT93.FIL\r\n");
    plat.clock.Set(kNow);
  }
};

TEST_F(EditorFromTheMenu, Probe) {
  const char* keys = std::getenv("KEYS");
  if (!keys) GTEST_SKIP();
  Type(keys);
  try {
    RunProgram(st);
  } catch (const ScriptRanDry& d) {
    printf("%s\n", d.Screen().c_str());
  }
  if (const char* at = std::getenv("AT")) {
    int row = 0, col = 0;
    std::sscanf(at, "%d,%d", &row, &col);
    printf("code at %d,%d: %d\n", row, col, static_cast<unsigned char>(TextAt(Shown(), row, col, 1)[0]));
  }
  for (const std::string& n : plat.files.Names("EXAMPLES")) printf("%s\n", n.c_str());
}

}  // namespace
}  // namespace vexo::testing
