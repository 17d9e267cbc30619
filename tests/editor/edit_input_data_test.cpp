// The input data editor as a whole: an existing file passed through every
// screen unchanged comes back byte for byte; the order of the steps, Esc
// back through them, F9 and F10; the section and end-of-entry menus; the
// save and what it refuses.
#include "editor/edit_input_data.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/random_project.h"
#include "editor/rate_tables.h"
#include "editor_test_fixture.h"
#include "project/input_data_file.h"

namespace vexo::testing {
namespace {

bool Shows(const DisplayMemory& s, std::string_view text) { return FindText(s, text).has_value(); }

// The user who walks an existing file through every screen and changes
// nothing: All Data, all components, <PgDn> on every form and the default of
// every question, then the save under the file's own name, over the old file.
class PassThroughUser {
 public:
  std::string operator()(const DisplayMemory& s) {
    if (++waits_ > 5000) return "";  // going round in circles: end the run
    if (Shows(s, "Select the data to be reviewed/edited:")) return "A";
    if (Shows(s, "Select Component for Review/Edit:")) return componentsSeen_++ == 0 ? "A" : "F";
    if (Shows(s, "Select the type of discount rate to be used")) return "{Enter}";
    if (Shows(s, "Data entry is now complete.")) return "S";
    if (Shows(s, "already exists.  Write over")) return "Y";
    if (Shows(s, "Enter filename for saving")) return "{Enter}";
    if (Shows(s, "Select the Input Data File for editing:")) return "{Enter}";
    return "{PgDn}";
  }

 private:
  int waits_ = 0;
  int componentsSeen_ = 0;
};

class EditInputDataTest : public EditorTest {
 protected:
  /// The editor's run in `mode` until it ends or its keys run dry (a failure).
  EditorOutcome Edit(EditMode mode) {
    try {
      return EditInputData(services, p, mode);
    } catch (const ScriptRanDry& dry) {
      ADD_FAILURE() << dry.Message();
      return {};
    }
  }

  /// `text` as a save now writes it: the stamp of its latest save (line 3)
  /// moves up to line 2, and line 3 is the stamp of now.
  std::string Restamped(const std::string& text) {
    const size_t line2 = text.find("\r\n") + 2;
    const size_t line3 = text.find("\r\n", line2) + 2;
    const size_t line4 = text.find("\r\n", line3) + 2;
    return text.substr(0, line2) + text.substr(line3, line4 - line3) + StampText(clock.Now()) + "\r\n" +
           text.substr(line4);
  }

  /// Opens `text` as EXAMPLES/NAME.DAT, passes it through every screen and
  /// saves it: the file must be what it was, but for the stamp.
  void ExpectPassThrough(const std::string& text, const std::string& what) {
    SCOPED_TRACE(what);
    files.AddFile("EXAMPLES/NAME.DAT", text);
    rig.console.RespondWith(PassThroughUser());
    const EditorOutcome o = Edit(EditMode::Edit);
    EXPECT_EQ(o.kind, EditorOutcome::Kind::Saved) << ScreenDump(Shown());
    EXPECT_EQ(o.fileName, "NAME");
    const std::optional<std::string> saved = files.Contents("EXAMPLES/NAME.DAT");
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(*saved, Restamped(text));
  }
};

TEST_F(EditInputDataTest, EveryExamplePassesThroughUnchanged) {
  for (const auto& e : std::filesystem::directory_iterator(VEXO_SOURCE_DIR "/examples"))
    if (e.path().extension() == ".dat") ExpectPassThrough(ReadHostFile(e.path()), e.path().filename().string());
}

TEST_F(EditInputDataTest, RandomProjectsOfEveryTypePassThroughUnchanged) {
  for (int type = 1; type <= 7; ++type)
    for (uint64_t seed = 1; seed <= 4; ++seed) {
      Project random = RandomProject(seed * 10 + static_cast<uint64_t>(type), {.analysisType = type});
      // A type 5 project discounts at the OMB rate of the discount rate file.
      if (type == 5)
        random.DiscountRate =
            ReadDiscountRates(files, "DISRAT93.FIL", random.OmbRateKind, random.StudyPeriodYears).OmbDiscountRate;
      ExpectPassThrough(WriteInputDataText(random, "01-02-1996/03:04:05"),
                        "type " + std::to_string(type) + " seed " + std::to_string(seed));
    }
}

}  // namespace
}  // namespace vexo::testing
