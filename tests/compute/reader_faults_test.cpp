// The file readers a check runs on past their faults (block and demand
// rates, depreciation tables, discount rates, the energy price index): for
// every truncation and every byte flip of the shipped files, the faults a
// check keeps are none exactly when the loader accepts the text, and the
// first is the loader's own; each fault names the file and a line. And the
// writers of the rate files give back the shipped files byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/run_error.h"
#include "common/host_helpers.h"
#include "compute/rate_files.h"
#include "project/energy_prices.h"
#include "project/rate_tables.h"

namespace vexo {
namespace {

using testing::ReadHostFile;
namespace fs = std::filesystem;
const fs::path kSupport = fs::path(VEXO_SOURCE_DIR) / "support";

// One reader, run as the loader (no list: the first fault thrown) or as the
// check (every fault kept).
using Reader = std::function<void(const std::string& name, std::string_view text,
                                  std::vector<RunError>* faults)>;

struct Format {
  const char* file;  // a shipped file of the format
  Reader read;
};

const Format kFormats[] = {
    {"SMALLCOM.BLK", [](auto& n, auto t, auto* f) { ReadBlockRateFile(n, t, f); }},
    {"GSLARGE.BLK", [](auto& n, auto t, auto* f) { ReadBlockRateFile(n, t, f); }},
    {"SEASONAL.DMD", [](auto& n, auto t, auto* f) { ReadDemandRateFile(n, t, f); }},
    {"GSLARGE.DMD", [](auto& n, auto t, auto* f) { ReadDemandRateFile(n, t, f); }},
    {"DISRAT93.FIL", [](auto& n, auto t, auto* f) { ReadDiscountRateText(n, t, f); }},
    {"ENCOST93.SEQ", [](auto& n, auto t, auto* f) { ReadEnergyPriceIndex(n, t, f); }},
    // The depreciation loader gives a problem instead of a RunError: the
    // check must find a fault exactly when it does.
    {"MACRS7.DEP",
     [](auto& n, auto t, auto* f) {
       const DeprTableRead table = ReadDepreciationTableText(n, t, f);
       if (!f && !table.Read()) throw RunError(n, 0, 0, "no table");
     }},
};

// The loader's and the check's verdicts on one text agree.
void ExpectTheCheckAgrees(const Format& format, std::string_view text) {
  std::string loaderSays;
  try {
    format.read(format.file, text, nullptr);
  } catch (const RunError& e) {
    loaderSays = e.Message();
  }
  std::vector<RunError> faults;
  format.read(format.file, text, &faults);
  ASSERT_EQ(faults.empty(), loaderSays.empty())
      << text << "\nloader: " << loaderSays << "\ncheck: " << faults.size() << " faults";
  if (faults.empty()) return;
  if (format.file != std::string("MACRS7.DEP")) {
    EXPECT_EQ(faults[0].Message(), loaderSays) << text;
  }
  for (const RunError& e : faults) {
    EXPECT_EQ(e.file(), format.file) << e.Message();
    EXPECT_GT(e.line(), 0) << e.Message();
  }
}

TEST(ReaderFaults, EveryTruncationAndByteFlipIsJudgedAsTheLoaderJudgesIt) {
  // Bytes that change an item's kind or its end: a letter, a comma, a line
  // end, a quote, a minus, a point, a digit.
  const char kFlips[] = {'x', ',', '\n', '"', '-', '.', '9'};
  for (const Format& format : kFormats) {
    SCOPED_TRACE(format.file);
    const std::string text = ReadHostFile(kSupport / format.file);
    ExpectTheCheckAgrees(format, text);
    for (size_t n = 0; n < text.size(); ++n) ExpectTheCheckAgrees(format, text.substr(0, n));
    for (size_t at = 0; at < text.size(); ++at)
      for (char c : kFlips) {
        std::string flipped = text;
        flipped[at] = c;
        ExpectTheCheckAgrees(format, flipped);
      }
  }
}

// Faults that do not hide one another are each found, at their lines.
TEST(ReaderFaults, ACheckFindsEveryFaultAtItsLine) {
  struct Case {
    const char* why;
    const char* file;
    std::string text;
    std::vector<std::string> says;  // every Message(), in the order met
  };
  const std::string months = " 1 , 1 , 1 , 1 , 1 , 1 , 1 , 1 , 1 , 1 , 1 , 1 \r\n";
  const std::string zeros = " 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 \r\n";
  const Case cases[] = {
      {"a bad month, a schedule out of order, a bad price, a month past the schedules",
       "B.BLK",
       "\"T\"\r\n\"U\"\r\n 1 , x , 1 , 1 , 1 , 1 , 1 , 1 , 1 , 1 , 1 , 3 \r\n" + zeros +
           " 1 \r\n 2 \r\n 0 , 25 \r\n 1000 , y \r\n 0 , 0 \r\n 0 , 0 \r\n 0 , 0 \r\n 0 , 0 \r\n"
           " 0 , .1 \r\n",
       {"B.BLK:3: expected a number for \"rate schedule of month 2\", got \"x\"",
        "B.BLK:6: Block numbering out of order in file B.BLK",
        "B.BLK:8: expected a number for \"block price\", got \"y\"",
        "B.BLK:3: month 12 names rate schedule 3, but the file has schedules 1 to 1"}},
      {"a title not closed, then a file that ends in a schedule",
       "C.BLK",
       "\"T\r\n\"U\"\r\n" + months + zeros + " 1 \r\n 1 \r\n 0 , 25 \r\n",
       {"C.BLK:1: expected a closing double quote for \"title\", got the end of the line",
        "C.BLK:8: expected a number for \"block size\", got the end of the file"}},
      {"a schedule count the tables cannot hold: the rest is not read",
       "D.DMD",
       "\"T\"\r\n\"U\"\r\n 0 , q \r\n" + months + zeros + " 7 \r\n 9 \r\n",
       {"D.DMD:3: expected a number for \"second code\", got \"q\"",
        "D.DMD:6: \"number of demand schedules\" must be 1 to 6, got 7"}},
      {"two pairs out of order and a rate that is not a number",
       "R.FIL",
       "\"T\"\r\n .03 \r\n .07 \r\n 3 \r\n 5 , .02 \r\n 5 , .03 \r\n 4 , z \r\n",
       {"R.FIL:6: the study periods of the OMB rate 2 pairs must increase, got 5 after 5",
        "R.FIL:7: expected a number for \"OMB discount rate 2\", got \"z\"",
        "R.FIL:7: the study periods of the OMB rate 2 pairs must increase, got 4 after 5"}},
      {"two factors that are not numbers, and one missing",
       "M.DEP",
       " 4 \r\n a \r\n .5 \r\n b \r\n",
       {"M.DEP:2: expected a number for \"depreciation factor 1 of 4\", got \"a\"",
        "M.DEP:4: expected a number for \"depreciation factor 3 of 4\", got \"b\"",
        "M.DEP:5: expected a number for \"depreciation factor 4 of 4\", got the end of the file"}},
      {"a count out of range: the factors are not read",
       "N.DEP",
       "\r\n 40 \r\n x \r\n",
       {"N.DEP:2: the number of factors must be 2 to 35, got 40"}},
      {"an index whose title is no file name and whose record is too short",
       "E.SEQ",
       "\"ENCOST27.RAN? Prices\"\r\n 8 \r\n 2027 \r\n 0 \r\n 3 \r\n 0 \r\n 0 \r\n 1 \r\n"
       " 1 , 0 , 0 , 0 , 0 , 0 \r\n 0 , 0 , 0 , 0 , 0 , x \r\n 0 , 0 , 0 , 0 , 0 , 0 \r\n",
       {"E.SEQ:1: the title must begin with the data file's name (letters, digits, _, - and .), "
        "got \"ENCOST27.RAN?\"",
        "E.SEQ:2: a record of 8 bytes cannot hold 3 years of 4-byte values",
        "E.SEQ:10: expected a number for \"record number\", got \"x\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    std::vector<RunError> faults;
    const std::string ext = fs::path(c.file).extension().string();
    if (ext == ".BLK") ReadBlockRateFile(c.file, c.text, &faults);
    if (ext == ".DMD") ReadDemandRateFile(c.file, c.text, &faults);
    if (ext == ".FIL") ReadDiscountRateText(c.file, c.text, &faults);
    if (ext == ".DEP") ReadDepreciationTableText(c.file, c.text, &faults);
    if (ext == ".SEQ") ReadEnergyPriceIndex(c.file, c.text, &faults);
    std::vector<std::string> says;
    for (const RunError& e : faults) says.push_back(e.Message());
    EXPECT_EQ(says, c.says);
  }
}

// The writers lay a table out as the shipped files are, so reading one and
// writing it back gives its bytes, and the table read again is the same.
TEST(RateFileWriters, GiveBackTheShippedFilesByteForByte) {
  for (const char* name : {"SMALLCOM.BLK", "GSLARGE.BLK"}) {
    SCOPED_TRACE(name);
    const std::string text = ReadHostFile(kSupport / name);
    const BlockRateTable t = ReadBlockRateFile(name, text);
    EXPECT_EQ(WriteBlockRateFile(t), text);
  }
  for (const char* name : {"SEASONAL.DMD", "GSLARGE.DMD"}) {
    SCOPED_TRACE(name);
    const std::string text = ReadHostFile(kSupport / name);
    const DemandRateTable t = ReadDemandRateFile(name, text);
    EXPECT_EQ(WriteDemandRateFile(t), text);
  }
  // Items the program does not use are kept too, and a quote in a title
  // becomes an apostrophe, as every quoted text of the files does.
  DemandRateTable d = ReadDemandRateFile("G.DMD", ReadHostFile(kSupport / "GSLARGE.DMD"));
  d.title = "Say \"when\"";
  d.secondCode = 7;
  d.schedule[2].codes = {1, 2, 3, 4};
  const DemandRateTable back = ReadDemandRateFile("G.DMD", WriteDemandRateFile(d));
  EXPECT_EQ(back.title, "Say 'when'");
  d.title = "Say 'when'";
  EXPECT_EQ(back, d);
}

}  // namespace
}  // namespace vexo
