// vexo_screens SUPPORT_DIR OUT_DIR: draws every screen the input data editor
// runs, for every analysis type that runs it, with typical values filled in,
// on the headless console, and writes each as an 80 x 25 text picture to
// OUT_DIR/<FILE>-s<screen>-type<t>-kind<k>.txt (and the DOE data screen,
// which the energy step draws itself, as DOE-data-type3.txt): the screen as it shows
// (UTF-8), then the colour role of every cell. It is how the screens are
// reviewed by eye; nothing is checked here.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/number_text.h"
#include "base/run_error.h"
#include "dialogs/file_dialogs.h"
#include "editor/editor_run.h"
#include "editor/energy_steps.h"
#include "forms/screen_catalog.h"
#include "forms/screen_form.h"
#include "platform/cp437.h"
#include "platform/file_system.h"
#include "platform/clock.h"
#include "platform/headless_console.h"
#include "platform/pause.h"
#include "project/project.h"
#include "project/titles_file.h"
#include "toolkit/edit_form.h"
#include "toolkit/screen.h"

namespace vexo {
namespace {

// How many table columns get values: three energy uses, three pairs (the
// pair tables fill their first column's rows), every other column.
int FilledColumns(ScreenKind kind, int columns) {
  switch (kind) {
    case ScreenKind::EnergyUses:
      return 3;
    case ScreenKind::NonAnnualOMR:
    case ScreenKind::UserEscalation:
    case ScreenKind::ModifiedDoeEscalation:
    case ScreenKind::UsageIndexes:
      // Only the first table column passes for these kinds, and TypicalValues trims pair tables
      // further by value index.
      return 1;
    default:
      return columns;
  }
}

// A typical entry for a field of `picture`, the `n`-th of its screen.
std::string TypicalValue(const std::string& picture, int n) {
  // The number of places before the point picks the value: 999.99 has three and gets 12.5, while
  // 99.99 has two and gets 3.25, which needs only one. The places after the point become the
  // decimals, here 6 - 3 - 1 = 2.
  const size_t point = picture.find('.');
  if (point != std::string::npos) {
    double v = point >= 3 ? 12.5 : 3.25;
    std::string text;
    int status = 0;
    FormatFixed(v, text, static_cast<int>(point), static_cast<int>(picture.size() - point - 1), status);
    return text;
  }
  if (picture.find_first_not_of("9#") == std::string::npos) {
    // Cycles through 2, 3, 1 for n = 1, 2, 3, so neighbouring one-digit fields differ and none
    // holds 0.
    if (picture.size() == 1) return std::to_string(1 + n % 3);
    return picture.size() >= 5 ? "25000" : "10";
  }
  // The long text is 18 characters, hence the limit of 20; narrower text fields get four
  // characters.
  return picture.size() >= 20 ? "Sample alternative" : "10/6";
}

// Builds the screen once with blank values just to learn its fields, then fills the entries those
// fields point to. The caller must build again to see them on screen.
std::vector<std::string> TypicalValues(ScreenContext& ctx, const ScreenRequest& req, int n) {
  // Values count from 1, so entry 0 stays empty and n values need n + 1 entries.
  std::vector<std::string> values(static_cast<size_t>(n) + 1);
  const BuiltScreen b = BuildScreen(ctx, req, values);
  const bool tax = HasTaxes(ctx.project.AnalysisType);
  if (req.kind == ScreenKind::GeneralData) {
    // Replaces the whole vector, whatever n was. The dates agree with the project set up in main:
    // 1995 + 2 years = 1997 for tax types, and 7/1995 + 2.5 years = 1/1998 for the others.
    values = {"", "Office lighting retrofit", tax ? "1995" : "7/1995", tax ? "1997" : "1/1998",
              tax ? "25" : "25/0", " 3.00", "Typical values for review"};
    return values;
  }
  const int filled = FilledColumns(req.kind, b.columns);
  const bool pairs = b.Table() == TableKind::PairRows;
  for (int h = 1; h <= b.H(); ++h) {
    const ActiveField& a = b.active[h];
    if (a.tableColumn > filled) continue;
    // With two single fields, for instance, values 3 to 8 are filled and 9 onwards stay blank.
    if (pairs && (a.value - b.def.singleFields) > 6) continue;  // three pairs
    // Stored under the field's own value index, which need not equal its position h on the screen.
    values[static_cast<size_t>(a.value)] = TypicalValue(a.form.Picture, h);
  }
  return values;
}

// The first match wins, so if two roles share an attribute the earlier letter is reported. A
// question mark shows a colour pair outside the known roles.
char RoleOf(uint8_t attr, const ColorRoles& r) {
  if (attr == MakeAttr(r.NormalFg, r.NormalBg)) return '.';
  if (attr == MakeAttr(r.NormalFg, r.HighlightBg)) return 'h';  // fields, highlighted notes
  if (attr == MakeAttr(r.HighlightFg, r.NormalBg)) return 'y';  // highlight foreground
  if (attr == MakeAttr(r.NormalBg, r.NormalFg)) return 'r';     // reverse
  if (attr == r.FrameAttr) return 'f';
  return '?';
}

// Each text line holds 80 characters but can be longer in bytes, because line-drawing characters
// take several bytes in UTF-8. The role grid below has one byte per cell.
std::string Picture(const DisplayMemory& mem, const ColorRoles& roles) {
  std::string out;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) out += Utf8(Cp437ToUnicode(mem.Char(0, row, col)));
    out += "\n";
  }
  out += "\ncolour roles: . normal, h highlight background, y highlight foreground, r reverse, f frame\n";
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) out += RoleOf(mem.Attr(0, row, col), roles);
    out += "\n";
  }
  return out;
}

// The DOE data screen, which the energy step draws itself: a general
// analysis in constant dollars with electricity on DOE rates, the form as
// it waits for the first key (the projection files' title under it).
std::string DoeDataPicture(FileSystem& files, const TitleLists& titles) {
  Project p;
  p.AnalysisType = AnalysisType::General;
  p.MaxReplacements = MaxReplacementsFor(p.AnalysisType);
  p.DollarBasis = DollarBasis::Constant;
  ClearProject(p);
  p.BaseDate = 1995.5f;
  p.StudyPeriodYears = 25;
  DerivePeriods(p);
  p.NumEnergyUses = 1;
  p.EnergyData(1, Ed::EnergyTypeCode) = 1;
  p.EnergyData(1, Ed::EnergyUnitCode) = 1;
  p.EnergyData(1, Ed::EscalationType) = 2;
  HeadlessConsole console;
  DisplayMemory mem;
  Screen scr(mem, console);
  scr.roles = kColorSet;
  SystemClock clock;
  SleepPauser pauser;
  int selection = 1;
  DialogContext dialogs{scr, files, "", "", selection};
  EditorServices services{scr, files, clock, pauser, titles, dialogs, "ENCOST93", "DISRAT93.FIL"};
  EditorRun run(services, p);
  try {
    DoeDataStep(run);
  } catch (const ScriptRanDry&) {
    // waiting for a key: the screen as the user sees it
  }
  return "VEXO screen: DOE data (energy step), analysis type 3\n\n" + Picture(mem, scr.roles);
}

// Cuts at the first dot and raises only a to z: "titles.fil" gives "TITLES". A name without a dot
// is kept whole.
std::string BaseName(const std::string& file) {
  std::string name = file.substr(0, file.find('.'));
  for (char& c : name) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return name;
}

}  // namespace
}  // namespace vexo

int main(int argc, char** argv) {
  using namespace vexo;
  if (argc != 3) {
    std::fprintf(stderr, "usage: vexo_screens SUPPORT_DIR OUT_DIR\n");
    return 2;
  }
  const std::filesystem::path out = argv[2];
  std::filesystem::create_directories(out);
  DiskFileSystem files(argv[1]);
  int written = 0;
  try {
    const TitleLists titles = ReadTitlesFile("titles.fil", files.ReadFile("titles.fil").value_or(""));
    for (int code = 1; code <= 7; ++code) {
      const AnalysisType type = AnalysisTypeFromCode(code).value();
      for (const ScreenUse& use : ScreensFor(type)) {
        Project p;
        p.AnalysisType = type;
        p.MaxReplacements = MaxReplacementsFor(type);
        p.DollarBasis = HasTaxes(type) ? DollarBasis::Current : DollarBasis::Constant;
        ClearProject(p);
        p.BaseDate = 1995.5f;
        p.StudyPeriodYears = 25;
        p.PCPeriodYears = HasTaxes(type) ? 2 : 2.5f;
        DerivePeriods(p);
        EditorState editor;
        HeadlessConsole console;
        DisplayMemory mem;
        Screen scr(mem, console);
        scr.roles = kColorSet;
        ScreenContext ctx{scr, files, p, editor, titles};
        ScreenRequest req;
        req.fileName = use.file;
        req.screenNumber = use.screen;
        req.kind = use.kind;
        req.replacement = use.kind == ScreenKind::ReplacementDepreciation ? 2 : 0;
        req.titleSuffix = "Electricity";
        req.dataFileName = "SAMPLE";
        req.fields = use.fields;
        const int n = use.Values() > 0 ? use.Values() : p.PCYears + 1;
        const std::vector<std::string> values = TypicalValues(ctx, req, n);
        BuildScreen(ctx, req, values);
        const std::string name = BaseName(use.file) + "-s" + std::to_string(use.screen) + "-type" +
                                 std::to_string(code) + "-kind" +
                                 std::to_string(static_cast<int>(use.kind) +
                                                (use.kind == ScreenKind::ReplacementDepreciation ? req.replacement - 1 : 0)) +
                                 ".txt";
        std::ofstream(out / name, std::ios::binary) << "VEXO screen: " << use.step << ", " << use.file
                                                     << " screen " << use.screen << ", analysis type " << code
                                                     << "\n\n"
                                                     << Picture(mem, scr.roles);
        ++written;
      }
    }
    std::ofstream(out / "DOE-data-type3.txt", std::ios::binary) << DoeDataPicture(files, titles);
    ++written;
  } catch (const RunError& e) {
    std::fprintf(stderr, "vexo_screens: %s\n", e.Message().c_str());
    return 1;
  }
  std::printf("vexo_screens: %d pictures in %s\n", written, out.string().c_str());
  return 0;
}
