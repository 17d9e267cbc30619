// The rule for names of files that a file or a user supplies: a bare name
// in the folder the program chooses, never a way out of it.
#include "platform/bare_file_name.h"

#include <gtest/gtest.h>

#include <string>

#include "base/run_error.h"

namespace vexo {
namespace {

TEST(BareFileName, OnlyANameOfItsLengthPasses) {
  struct Case {
    std::string name;
    size_t maxLength;
    const char* problem;  // "" = a bare name
  };
  const Case cases[] = {
      {"SEASONAL.DMD", kMaxBareFileName, ""},
      {"gslarge.blk", kMaxBareFileName, ""},
      {"ENCOST93", kMaxBareBaseName, ""},
      {"a b.dat", kMaxBareFileName, ""},  // a blank is no way out
      {"/etc/shadow", kMaxBareFileName, "holds a folder separator"},
      {"../../etc/passwd", 100, "holds a folder separator"},
      {"..\\RATES.BLK", kMaxBareFileName, "holds a folder separator"},
      {"sub/X.BLK", kMaxBareFileName, "holds a folder separator"},
      {"D:X.BLK", kMaxBareFileName, "names a drive"},
      {"X.BLK:stream", 100, "names a drive"},
      {"..", kMaxBareFileName, "is \"..\""},
      {".", kMaxBareFileName, "is \".\""},
      {"", kMaxBareFileName, "is empty"},
      {std::string("A\0B.BLK", 7), kMaxBareFileName, "holds a control character"},
      {"A\x1b[2J", kMaxBareFileName, "holds a control character"},
      {"SEASONAL1.DMD", kMaxBareFileName, "is longer than 12 characters"},
      {"ENCOST930", kMaxBareBaseName, "is longer than 8 characters"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BareFileNameProblem(c.name, c.maxLength), c.problem);
  }
}

TEST(BareFileName, ARefusalNamesTheNameAndWhoseItIs) {
  EXPECT_NO_THROW(RequireBareFileName("GSLARGE.BLK", "the block rate file name", 12));
  try {
    RequireBareFileName("../x.blk", "the block rate file name", 12);
    FAIL() << "accepted";
  } catch (const RunError& e) {
    EXPECT_EQ(e.file(), "../x.blk");
    EXPECT_EQ(e.Message(),
              "../x.blk: the block rate file name must be a bare file name: this one holds a "
              "folder separator; nothing was opened");
  }
}

}  // namespace
}  // namespace vexo
