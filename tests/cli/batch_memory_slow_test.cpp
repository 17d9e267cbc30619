// A long batch's memory stays flat: the program computing 1,000 and then
// 20,000 inputs, each in a folder of its own with its rate files beside it
// (the shape that once kept every rate file text of the run), peaks within
// a few MB of each other. What does grow is the run's own bookkeeping: the
// arguments, the outputs claimed before any work starts (to refuse one over
// another or over an input), and the identity of every file the run reads
// (here three an input), so that no output replaces one: about 320 bytes an
// input.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/host_helpers.h"
#include "common/temp_folder.h"

namespace vexo {
namespace {

namespace fs = std::filesystem;

// The peak resident memory of `vexo compute` over `inputs`, in KB; its
// exit status in `status`.
long PeakKb(const fs::path& folder, const std::vector<std::string>& inputs, int& status) {
  pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(127);
    std::vector<char*> argv{const_cast<char*>(VEXO_PROGRAM), const_cast<char*>("compute")};
    for (const std::string& i : inputs) argv.push_back(const_cast<char*>(i.c_str()));
    argv.push_back(nullptr);
    ::execv(VEXO_PROGRAM, argv.data());
    ::_exit(127);
  }
  int raw = 0;
  struct rusage usage {};
  ::wait4(pid, &raw, 0, &usage);
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return usage.ru_maxrss;
}

TEST(BatchMemory, PeakIsFlatFromAThousandToTwentyThousandInputs) {
  testing::TempFolder dir("vexo-batch-memory");
  const fs::path source = VEXO_SOURCE_DIR;
  const std::string retail = testing::ReadHostFile(source / "examples/RETAIL.dat");
  const std::string blk = testing::ReadHostFile(source / "examples/GSLARGE.BLK");
  const std::string dmd = testing::ReadHostFile(source / "examples/GSLARGE.DMD");
  constexpr int kMany = 20000;
  std::vector<std::string> inputs;
  for (int i = 0; i < kMany; ++i) {
    const std::string folder = "d" + std::to_string(i);
    testing::WriteHostFile(dir / folder / "RETAIL.dat", retail);
    testing::WriteHostFile(dir / folder / "GSLARGE.BLK", blk);
    testing::WriteHostFile(dir / folder / "GSLARGE.DMD", dmd);
    inputs.push_back(folder + "/RETAIL.dat");
  }
  int status = -1;
  const long few = PeakKb(dir.Path(), {inputs.begin(), inputs.begin() + 1000}, status);
  ASSERT_EQ(status, 0);
  const long many = PeakKb(dir.Path(), inputs, status);
  ASSERT_EQ(status, 0);
  ASSERT_TRUE(fs::exists(dir / ("d" + std::to_string(kMany - 1)) / "RETAIL.LCC"));
  // 19,000 more inputs at about 320 bytes each are about 6 MB; every rate
  // file text kept would be some 200 MB.
  EXPECT_LT(many - few, 8 * 1024) << "1,000 inputs: " << few << " KB, 20,000: " << many << " KB";
}

}  // namespace
}  // namespace vexo
