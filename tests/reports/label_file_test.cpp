// Report label files: the slots of each section, the overwrite and gap
// rules, and the failures that must name the file and the line.
#include "reports/label_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/run_error.h"
#include "common/memory_file_system.h"

namespace vexo {
namespace {

TEST(LabelFile, RecordsFillTheSlotsOfTheirOwnNumbers) {
  // Out of order, a gap (3), a repeat of 2 that overwrites, label 0 used.
  const std::string file =
      "5\r\n"
      "2,Second\r\n"
      "1,  First plain\r\n"
      "0,\"  Zero, quoted\"\r\n"
      "2,\"  Second again  \"\r\n"
      "4,\r\n";
  std::vector<LabelTable> t = ReadLabelFile("T.FLD", file, kCashFlowLabelCapacities);
  ASSERT_EQ(t.size(), 1u);
  const LabelTable& l = t[0];
  EXPECT_EQ(l.Capacity(), 72);
  EXPECT_EQ(l(0), "  Zero, quoted");       // quoted: blanks and comma kept
  EXPECT_EQ(l(1), "First plain");          // plain: the leading blanks are lost
  EXPECT_EQ(l(2), "  Second again  ");     // the later record wins
  EXPECT_EQ(l(3), "");                     // a gap stays empty
  EXPECT_EQ(l(4), "");                     // an empty text
  EXPECT_EQ(l(72), "");
  EXPECT_THROW(l(73), RunError);
  EXPECT_THROW(l(-1), RunError);
}

TEST(LabelFile, StrictReadingRefusesRepeatsAndTrailingText) {
  // The program's reading lets a repeated number overwrite; the strict one
  // the shipped files are checked with refuses it, and text after the end.
  const std::string repeated = "2\r\n1,A\r\n1,B\r\n";
  const int caps[] = {kCapacityIsCount};
  std::vector<LabelTable> t = ReadLabelFile("T.FLD", repeated, caps);
  EXPECT_EQ(t[0](1), "B");
  EXPECT_TRUE(t[0].Given(1));
  EXPECT_FALSE(t[0].Given(0));
  EXPECT_FALSE(t[0].Given(3));
  try {
    ReadLabelFile("T.FLD", repeated, caps, LabelFileReading::Strict);
    ADD_FAILURE() << "a repeated label passed";
  } catch (const RunError& e) {
    EXPECT_EQ(e.line(), 3);
    EXPECT_EQ(e.reason(), "label 1 given twice in section 1");
  }
  EXPECT_THROW(ReadLabelFile("T.FLD", "1\r\n0,A\r\nmore\r\n", caps, LabelFileReading::Strict),
               RunError);
  EXPECT_NO_THROW(ReadLabelFile("T.FLD", "1\r\n0,A\r\n\r\n", caps, LabelFileReading::Strict));
}

TEST(LabelFile, SectionsReadInTurnAndNothingAfterTheLastAskedFor) {
  // Two sections sized by their own counts, then text that is never read.
  const std::string file =
      "2\r\n1,A\r\n2,B\r\n"
      "1\r\n0,Zero\r\n"
      "this line is not a count and is never read\r\n";
  const int caps[] = {kCapacityIsCount, kCapacityIsCount};
  std::vector<LabelTable> t = ReadLabelFile("PRNTDAT4.FLD", file, caps);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].Capacity(), 2);
  EXPECT_EQ(t[0](2), "B");
  EXPECT_EQ(t[1].Capacity(), 1);
  EXPECT_EQ(t[1](0), "Zero");

  // The lowest-LCC list reads only the first section of the comparison
  // file: a broken second section does not matter to it.
  const std::string compare = "1\r\n14,Last of the first\r\nbroken\r\n";
  std::vector<LabelTable> first =
      ReadLabelFile("COMPARE4.FLD", compare, std::span<const int>(kComparisonLabelCapacities, 1));
  EXPECT_EQ(first.at(0)(14), "Last of the first");
  EXPECT_THROW(ReadLabelFile("COMPARE4.FLD", compare, kComparisonLabelCapacities), RunError);
}

TEST(LabelFile, FailuresNameTheFileAndTheLine) {
  struct Bad {
    const char* why;
    std::string file;
    const char* message;  // the start of RunError::Message()
  };
  const std::vector<Bad> bad = {
      {"count not a number", "x\r\n", "CASHFLW4.FLD:1: expected a number"},
      {"label number not a number", "1\r\nten,Text\r\n", "CASHFLW4.FLD:2: expected a number"},
      {"label number above the capacity", "2\r\n72,Last\r\n73,Too far\r\n",
       "CASHFLW4.FLD:3: \"label number\" must be 0 to 72, got 73"},
      {"a negative label number", "1\r\n-1,Text\r\n", "CASHFLW4.FLD:2: \"label number\" must be 0"},
      {"the file ends before the announced records", "3\r\n1,One\r\n2,Two\r\n",
       "CASHFLW4.FLD:4: expected a number for \"label number\", got the end of the file"},
      {"a record without its text at the end", "1\r\n1", "CASHFLW4.FLD:"},
      {"an empty file", "", "CASHFLW4.FLD:1: expected a number"},
      {"a label number beyond the range of a single", "1\r\n1E+39,Text\r\n",
       "CASHFLW4.FLD:2: \"label number\" must be 0 to 72, got 1E+39"},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.why);
    try {
      ReadLabelFile("CASHFLW4.FLD", b.file, kCashFlowLabelCapacities);
      ADD_FAILURE() << "no RunError";
    } catch (const RunError& e) {
      EXPECT_EQ(e.Message().rfind(b.message, 0), 0u) << e.Message();
    }
  }
}

TEST(LabelFile, LoadsFromTheProgramFolderAndAMissingFileIsARunError) {
  testing::MemoryFileSystem fs;
  try {
    LoadLabelFile(fs, kDetailedReportLabels);
    ADD_FAILURE() << "no RunError for a missing file";
  } catch (const RunError& e) {
    EXPECT_EQ(e.Message().rfind("PRNTLCC4.FLD: ", 0), 0u) << e.Message();
  }
  // Names are matched without regard to case, as on the original platform.
  fs.WriteFileAtomic("prntlcc4.fld", "1\r\n133,\"  TOTAL\"\r\n");
  std::vector<LabelTable> t = LoadLabelFile(fs, kDetailedReportLabels);
  EXPECT_EQ(t.at(0)(133), "  TOTAL");
}

}  // namespace
}  // namespace vexo
