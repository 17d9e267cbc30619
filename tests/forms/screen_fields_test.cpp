// The names of the screens' fields against the screen files: every screen
// the editor runs fits the shipped file it reads, and a shipped file with
// its fields reordered, of another picture or of another layout is refused
// as the screen is read, naming the screen and the field, before a value
// could land in the wrong place.
#include "forms/screen_fields.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/run_error.h"
#include "common/host_helpers.h"
#include "common/memory_file_system.h"
#include "common/screen_test_helpers.h"
#include "forms/screen_catalog.h"
#include "forms/screen_form.h"
#include "project/project.h"
#include "project/titles_file.h"
#include "toolkit/screen.h"

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;

std::string Shipped(const std::string& name) {
  return ReadHostFile(fs::path(VEXO_SOURCE_DIR) / "support" / name);
}

// The shipped file's name as the support folder spells it.
std::string SupportName(std::string file) {
  for (char& c : file) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return file;
}

TEST(ScreenFields, EveryScreenTheEditorRunsFitsItsShippedFile) {
  for (int code = 1; code <= 7; ++code) {
    for (const ScreenUse& use : ScreensFor(AnalysisTypeFromCode(code).value())) {
      SCOPED_TRACE(use.file + " screen " + std::to_string(use.screen) + ", type " + std::to_string(code));
      ASSERT_NE(use.fields, nullptr);
      const std::string name = SupportName(use.file);
      const ScreenDefinition d = ReadScreen(name, Shipped(name), use.screen, ScreenFileReading::Strict);
      EXPECT_NO_THROW(CheckFields(name, d, *use.fields));
      if (!use.fields->generatedRows) {
        EXPECT_EQ(use.Values(), d.ValueCount());
      }
    }
  }
}

// `text` with the first `from` replaced by `to`.
std::string Edited(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Lines `a` and `b` of `text` (whole lines, without their ends) trade places.
std::string Swapped(const std::string& text, const std::string& a, const std::string& b) {
  return Edited(Edited(Edited(text, a, "\x01"), b, a), "\x01", b);
}

TEST(ScreenFields, AFileThatDisagreesWithTheNamesIsRefusedNamingScreenAndField) {
  const std::string genproj = Shipped("GENPROJ.SCR");
  const std::string energy = Shipped("ENERGY.SCR");
  const std::string enesc = Shipped("ENESC.SCR");
  const std::string mort = Shipped("MORT.SCR");
  struct Case {
    const char* why;
    const char* file;
    std::string text;
    int screen;
    const ScreenFields& fields;
    const char* says;
  };
  const Case cases[] = {
      {"base and service date trade places: the dates would be swapped", "GENPROJ.SCR",
       Swapped(genproj, "8,5,1,1,\"Base Date (Date of Study), month/year:\"",
               "9,5,1,1,\"Service Date (start of operation), month/year:\""),
       1, GeneralDataFields::kFields,
       "screen 1 (general project data): field 2, BaseDate, is labelled \"Service Date (start of "
       "operation), month/year:\", the editor expects \"Base Date\""},
      {"the discount rate takes text", "GENPROJ.SCR", Edited(genproj, "11,58,\"##.##\"", "11,58,\"?????\""), 1,
       GeneralDataFields::kFields, "field 5, DiscountRate, has the picture \"?????\", the editor expects a number"},
      {"consumption and price trade places in an energy use's column", "ENERGY.SCR",
       Swapped(energy, "10,4,1,1,\"Annual Consumption (units):\"", "11,4,1,1,\"Price per Unit ($):\""), 1,
       EnergyUseFields::kFields, "field 3, Consumption, is labelled \"Price per Unit ($):\""},
      {"a schedule's years and rate trade pictures", "ENESC.SCR",
       Edited(Edited(enesc, "11,5,\"999\"", "11,5,\"###.##\""), "11,10,\"###.##\"", "11,10,\"999\""), 1,
       ScheduleFields::kFields, "screen 1 (escalation rates): field 1, Years, has the picture"},
      {"three loans where the editor names two", "MORT.SCR", Edited(mort, "2,0,6,14,2", "3,0,6,14,2"), 2,
       LoanFields::kFields,
       "the file lays out 0 single fields and 3 table columns of 6, the editor names 0 and 2 of 6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // The screen read as the editor reads it, through the form interpreter.
    ScreenRig rig;
    Screen scr{rig.mem, rig.console};
    scr.roles = kColorSet;
    MemoryFileSystem files;
    files.AddFile(c.file, c.text);
    Project p;
    p.AnalysisType = AnalysisType::General;
    p.MaxReplacements = MaxReplacementsFor(p.AnalysisType);
    ClearProject(p);
    EditorState editor;
    const TitleLists titles = ReadTitlesFile("TITLES.FIL", Shipped("TITLES.FIL"));
    ScreenContext ctx{scr, files, p, editor, titles};
    ScreenRequest req;
    req.fileName = c.file;
    req.screenNumber = c.screen;
    req.kind = ScreenKind::TaxData;
    req.fields = &c.fields;
    std::vector<std::string> values(static_cast<size_t>(c.fields.ValueCount()) + 1);
    try {
      RunScreenForm(ctx, req, values);
      ADD_FAILURE() << "the screen ran";
    } catch (const RunError& e) {
      EXPECT_EQ(e.file(), c.file);
      EXPECT_NE(e.reason().find(c.says), std::string::npos) << e.Message();
    }
  }
}

}  // namespace
}  // namespace vexo::testing
