#include "shell/compare_run.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/wrap_words.h"
#include "compare/comparative_measures.h"
#include "compare/consistency.h"
#include "compare/lowest_lcc.h"
#include "compare/measures_report.h"
#include "dialogs/file_dialogs.h"
#include "reports/label_file.h"
#include "reports/report_channel.h"
#include "shell/program_state.h"
#include "shell/report_device.h"
#include "toolkit/screen.h"

namespace vexo {

// The tag list offers as many files as a lowest-LCC list takes.
static_assert(kMaxLowestLccTags == kMaxLowestLccFiles);

namespace {

constexpr const char* kReadingTitle = "Reading and comparing designated LCC files";
constexpr int kReadingTitleRow = 2;
constexpr int kFirstMessageRow = 4;
constexpr int kLastMessageRow = 23;
constexpr int kContinueRow = 25;
constexpr size_t kContinuationIndent = 2;

// The messages of the checks, from row 4 down; a line that would pass row
// 23 goes on a fresh screen after a key.
class MessagePager {
 public:
  explicit MessagePager(Screen& scr) : scr_(scr) {}

  /// The messages of another file start at row 4 again, on rows cleared of
  /// an earlier file's.
  void StartFile() {
    if (used_) ClearMessageRows();
    row_ = kFirstMessageRow;
    used_ = false;
  }

  /// A line wider than the screen goes on at the next rows, indented,
  /// broken at blanks.
  void Line(const std::string& text) {
    const std::vector<std::string> parts =
        text.size() <= kScreenCols ? std::vector<std::string>{text}
                                   : WrapWords(text, kScreenCols - kContinuationIndent);
    for (size_t i = 0; i < parts.size(); ++i) {
      if (row_ > kLastMessageRow) Continue();
      const std::string shown = i == 0 ? parts[i] : std::string(kContinuationIndent, ' ') + parts[i];
      WriteText(scr_, shown, 0, row_++, 1, scr_.mem.CurrentAttr());
    }
    used_ = true;
  }

  /// Two empty rows, then "Press any key to continue..." and a key.
  void KeyWait() {
    const int row = std::min(row_ + 2, kContinueRow);
    WaitForKey(scr_, row);
    row_ = row + 1;
    used_ = true;
  }

  /// The closing lines of a file with a mismatch, kept together, and a key.
  void Closing() {
    if (row_ + 3 > kLastMessageRow) Continue();
    row_ += 2;
    ShowCentered(scr_, kMismatchClosing1, 0, row_);
    ShowCentered(scr_, kMismatchClosing2, 0, row_ + 1);
    WaitForKey(scr_, row_ + 3);
  }

 private:
  void Continue() {
    WaitForKey(scr_, kContinueRow);
    scr_.mem.Cls();
    ShowCentered(scr_, kReadingTitle, 0, kReadingTitleRow);
    row_ = kFirstMessageRow;
  }

  void ClearMessageRows() {
    for (int r = kFirstMessageRow; r <= kScreenRows; ++r)
      WriteText(scr_, std::string(kScreenCols, ' '), 0, r, 1, scr_.mem.CurrentAttr());
  }

  Screen& scr_;
  int row_ = kFirstMessageRow;
  bool used_ = false;
};

// The loader's own refusal: its lines centred on a cleared screen, a key.
void ShowLoadRefusal(Screen& scr, const LccLoadResult& load) {
  scr.mem.Cls();
  for (const CentredMessageLine& l : load.Message) ShowCentered(scr, l.Text, 0, l.Row);
  WaitForKey(scr, 14);
}

// The tag list of `mode`, then the tagged files loaded and checked; nothing
// when the run ends there (Esc, nothing to tag, a refused or inconsistent
// file).
std::optional<std::vector<ComparisonEntry>> TagAndLoad(ProgramState& st, ChooseMode mode) {
  DialogContext dialogs = DialogsOf(st);
  const std::optional<std::vector<std::string>> tagged = TagProjectFiles(dialogs, mode);
  if (!tagged || tagged->empty()) return std::nullopt;
  return LoadComparisonSet(st, *tagged);
}

// The device of the lowest-LCC list: the screen takes at most nine rows.
std::optional<ReportTarget> ChooseLowestLccDevice(ProgramState& st, size_t count) {
  Screen& scr = st.screen;
  for (;;) {
    std::optional<ReportTarget> target = SelectReportDevice(st, SaveMode::Lowest, "");
    if (!target || target->device != ReportDevice::Screen || count <= kMaxLowestLccOnScreen)
      return target;
    ShowCentered(scr, "Sorry.  Too many alternatives to display to screen.", 1, 15);
    ShowCentered(scr, "Choose either printer or disk file for report output.", 0, 16);
    WaitForKey(scr, 18);
  }
}

// The list on the screen itself, in a box, the lowest in reverse colours.
void DrawLowestLccList(Screen& scr, const std::vector<LowestLccLine>& lines, size_t count) {
  const ColorRoles& r = scr.roles;
  const uint8_t normal = MakeAttr(r.NormalFg, r.NormalBg);
  const uint8_t reverse = MakeAttr(r.NormalBg, r.NormalFg);
  scr.mem.Cls();
  DrawBox(scr, normal, 0, normal, 0, kLowestLccBoxTop, kLowestLccBoxLeft,
          static_cast<int>(count) + kLowestLccBoxTop + 4, kLowestLccBoxRight);
  for (const LowestLccLine& l : lines)
    WriteText(scr, l.Text, 0, l.Row, kLowestLccColumn, l.Lowest ? reverse : normal);
}

}  // namespace

std::optional<std::vector<ComparisonEntry>> LoadComparisonSet(
    ProgramState& st, const std::vector<std::string>& names) {
  Screen& scr = st.screen;
  std::vector<ComparisonEntry> set;
  scr.mem.Cls();
  ShowCentered(scr, kReadingTitle, 0, kReadingTitleRow);
  MessagePager pager(scr);
  // Every file is checked, so that one round of editing mends them all.
  bool consistent = true;
  for (size_t s = 0; s < names.size(); ++s) {
    ComparisonLoad load = LoadComparisonEntry(st.platform.files, st.DataDirectory, names[s]);
    if (!load.Entry) {
      ShowLoadRefusal(scr, load.Load);
      return std::nullopt;
    }
    set.push_back(std::move(*load.Entry));
    if (s == 0) continue;
    const ConsistencyCheck check = CheckConsistency(set.front(), set.back(), st.titles);
    pager.StartFile();
    for (const std::string& line : check.Mismatches) pager.Line(line);
    bool warned = false;
    for (const EnergyPairCheck& pair : check.EnergyPairs) {
      for (const std::string& line : pair.PriceWarning) pager.Line(line);
      for (const std::string& line : pair.UnitsMismatch) pager.Line(line);
      warned = warned || !pair.PriceWarning.empty();
      // A units mismatch has the closing lines' key instead.
      if (warned && pair.UnitsMismatch.empty()) pager.KeyWait();
    }
    if (!check.Consistent()) {
      consistent = false;
      // The next file's messages start on a cleared screen: a key first.
      if (s + 1 < names.size()) pager.KeyWait();
    }
  }
  if (!consistent) {
    pager.Closing();
    return std::nullopt;
  }
  return set;
}

void RunLowestLcc(ProgramState& st) {
  Screen& scr = st.screen;
  for (;;) {
    const std::optional<std::vector<ComparisonEntry>> loaded =
        TagAndLoad(st, ChooseMode::LowestLcc);
    if (!loaded) return;
    const std::vector<ComparisonEntry>& set = *loaded;
    const LowestLccRanking ranking = RankLowestLcc(set);

    // The labels first: they say how many rows a long file name takes.
    const LabelFileLayout firstSection{kComparisonLabels.fileName,
                                       std::span(kComparisonLabelCapacities).first(1)};
    const std::vector<LabelTable> labels = LoadLabelFile(st.supportFiles, firstSection);
    const size_t rows = LowestLccRowCount(labels[0], set);
    std::optional<ReportTarget> target = ChooseLowestLccDevice(st, rows);
    if (!target) continue;  // Esc: tag again
    ReportChannel& channel = *target->channel;
    const ReportDevice device = target->device;
    const std::string& name = target->name;

    int keyRow = 13;
    if (device == ReportDevice::Screen) {
      // Drawn on the screen, not through the scratch file and the viewer.
      DrawLowestLccList(scr, LowestLccLines(labels[0], set, ranking), rows);
      keyRow = static_cast<int>(rows) + 14;
    } else {
      WriteLowestLccReport(channel, labels[0], set, ranking);
      FinishReportOnDevice(st, channel, device);
      if (device == ReportDevice::Disk) {
        ShowReportSaved(scr, "Report saved to file", SavedReportFile(st, name, SaveMode::Lowest), 6,
                        keyRow);
        return;
      }
    }
    WaitForKey(scr, keyRow);
    return;
  }
}

void RunComparativeMeasures(ProgramState& st) {
  for (;;) {
    const std::optional<std::vector<ComparisonEntry>> loaded =
        TagAndLoad(st, ChooseMode::CompareTwo);
    if (!loaded) return;
    const std::vector<ComparisonEntry>& set = *loaded;
    const ComparativeMeasures measures = ComputeComparativeMeasures(set[0], set[1]);

    std::optional<ReportTarget> target = SelectReportDevice(st, SaveMode::Comparison, "");
    if (!target) continue;  // Esc: tag again
    ReportChannel& channel = *target->channel;
    const ReportDevice device = target->device;
    const std::string& name = target->name;

    const std::vector<LabelTable> labels = LoadLabelFile(st.supportFiles, kComparisonLabels);
    WriteComparativeMeasuresReport(channel, labels[1], st.titles, set[0], set[1], measures);
    FinishReportOnDevice(st, channel, device);
    if (device == ReportDevice::Disk)
      ShowReportSaved(st.screen, "Report saved to file",
                      SavedReportFile(st, name, SaveMode::Comparison), 6, 14);
    return;
  }
}

}  // namespace vexo
