// The screen definition files in support/: read by the program's own reader
// (strictly: no item left over on a line), and checked against what the editor
// steps rely on: the number and order of the values of every screen, which
// analysis types see each value, the form each value is shown in (fixed-point
// widths, placeholder widths), sensible check limits, and a layout that keeps
// every field inside its frame, clear of the other fields and of the rows the
// program writes itself (header, component line, the kind's headings and
// footers, message rows).
//
// The table kScreens below is the model of the editor steps: one row per
// screen, one entry per field of the file (table column 1 for tables).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/number_scan.h"
#include "base/run_error.h"
#include "forms/screen_file.h"
#include "support/support_files.h"

namespace vexo::support_test {
namespace {

// ---------------------------------------------------------------------------
// The model of the editor steps.

using Types = unsigned;  // bit t set: analysis type t (1..7) sees it
// Sets bit t for type t itself, so bit 0 stays unused: Ty({1, 2}) is 2 + 4 = 6. The tests
// elsewhere with 1u << type depend on this numbering from 1.
constexpr Types Ty(std::initializer_list<int> ts) {
  Types m = 0;
  for (int t : ts) m |= 1u << t;
  return m;
}
constexpr Types kAllTypes = Ty({1, 2, 3, 4, 5, 6, 7});
constexpr Types kTax = Ty({1, 2});
constexpr Types kBusiness = Ty({1});
// The types 4 and 6 are left out, the two for which no escalation rate is expected on the capital
// and OM&R screens.
constexpr Types kNot46 = Ty({1, 2, 3, 5, 7});

/// Analysis types whose visibility class admits the field (class 8 also
/// needs a planning/construction period, see AdmitsPC).
Types ClassTypes(int cls) {
  // A class outside the known ones gives an empty mask, so its label or field counts as shown to
  // nobody. Classes 4 and 8 give the same mask; only Admits and the class 8 check in Visibility
  // tell them apart.
  switch (cls) {
    case 1: return kAllTypes;
    case 2: return kTax;
    case 3: return kBusiness;
    case 4:
    case 8: return kNot46;
    default: return 0;
  }
}
// The type must pass first, so a planning/construction period never brings class 8 to types 4 or
// 6. For type 1, class 8 is admitted with the period and refused without it.
bool Admits(int cls, int type, bool pcPeriod) {
  if (!(ClassTypes(cls) & (1u << type))) return false;
  return cls != 8 || pcPeriod;
}

enum class Form {
  Text,         // free text, any character
  Plain,        // a number without leading blank
  Code,         // a one-digit code
  Percent,      // fixed point, p integer positions and d decimals
  YearsMonths,  // "10/6", or plain years in the tax analyses
  Date,         // "7/1995", or a plain year in the tax analyses
};

// The expectations for one field. The defaults switch checks off: placeholder 0 accepts a picture
// of any width, and a null min or max leaves that limit uncompared. The members are filled by
// position in Pct and Val, so their order must not change without those two.
struct ValueModel {
  const char* name;
  Types shownFor;  // within the screen's analysis types
  Form form;
  int p = 0, d = 0;             // Percent
  int placeholder = 0;          // width of the caller's shaded placeholder
  // Compared with the text in the file, not as a number, so a limit written as 0.0 does not match
  // an expected 0.
  const char* min = nullptr;    // expected check limits, where they matter
  const char* max = nullptr;
  bool needsPC = false;         // shown only with a planning/construction period
};

// One expected screen. For a table, fields lists the first column only, while values counts every
// column: the first ENERGY.SCR screen has 6 entries in fields but 4 columns of 6, hence 24 values.
struct ScreenModel {
  const char* file;
  int screen;
  int kind;         // the kind the step runs it with (7 also stands for 107, 9)
  Types usedBy;     // analysis types whose steps run this screen
  // Number of table columns, fields in one column, and the table kind. All three are 0 for a
  // screen without a table, and Structure brings the file's values to the same form before
  // comparing.
  int m, D, tableKind;
  int values;       // what the step passes (kind 3: one value per phasing row)
  std::vector<ValueModel> fields;  // single fields, then table column 1
};

// Percent p.d, shown when `types`.
ValueModel Pct(const char* name, Types types, int p, int d, int ph = 0, const char* mn = nullptr,
              const char* mx = nullptr) {
  // Leaves needsPC at false; the one field that needs it sets it afterwards in CapitalCost.
  return {name, types, Form::Percent, p, d, ph, mn, mx};
}
ValueModel Val(const char* name, Types types, Form form, int ph = 0, const char* mn = nullptr,
              const char* mx = nullptr) {
  // The two zeros fill p and d, which only the Percent form reads; without them the placeholder
  // width would land in p.
  return {name, types, form, 0, 0, ph, mn, mx};
}

std::vector<ValueModel> GeneralData() {
  // The placeholder also tells the two text fields apart: Pictures demands a required-entry check
  // for text with placeholder 0, which is this name, and leaves the comment with its 49 columns
  // free of that demand.
  return {Val("alternative name", kAllTypes, Form::Text),
          Val("base date", kAllTypes, Form::Date),
          Val("service date", kAllTypes, Form::Date),
          Val("study period", kAllTypes, Form::YearsMonths, 0, "2", "99"),
          Pct("discount rate", kAllTypes, 2, 2),
          Val("comment", kAllTypes, Form::Text, 49)};
}

std::vector<ValueModel> CapitalCost() {
  // Classes 4 and 8 reach the same types, so the flag is what forces this field, and no other in
  // the model, to be class 8.
  ValueModel pcEsc = Pct("escalation during planning/construction", kNot46, 2, 1);
  pcEsc.needsPC = true;
  // The general and military files use this same list although none of their types sees the tax
  // entries. Those fields still count among the 8 values, and Visibility then expects them at row
  // 0, column 0.
  return {Val("initial cost", kAllTypes, Form::Plain),
          Val("useful life", kAllTypes, Form::YearsMonths),
          Pct("remaining value share", kAllTypes, 3, 1, 0, "0", "100"),
          pcEsc,
          Pct("capital escalation rate", kNot46, 2, 1),
          Pct("tax credit rate", kTax, 2, 1),
          Pct("property assessed share", kTax, 3, 1, 0, "0", "100"),
          Val("depreciation method", kBusiness, Form::Code, 0, "0", "4")};
}

std::vector<ValueModel> TaxData() {
  // A placeholder as wide as the full picture counts the decimal point too: 2.2 needs 2 + 1 + 2 =
  // 5 columns, 3.2 needs 6.
  return {Pct("federal income tax rate", kTax, 2, 2, 5),
          Pct("state income tax rate", kTax, 2, 2, 5),
          Pct("property tax rate", kTax, 2, 2, 5),
          Pct("capital gains taxable share", kTax, 3, 2, 6, "0", "100"),
          Val("gain tax treatment", kBusiness, Form::Code, 1, "0", "3"),
          Pct("credit basis reduction", kBusiness, 2, 2, 5)};
}

std::vector<ValueModel> AnnualOMR() {
  return {Val("annual OM&R cost", kAllTypes, Form::Plain),
          Pct("OM&R escalation rate", kNot46, 2, 2)};
}

// Builds one table column in which odd field numbers are durations and even ones the second value,
// so 10 pairs give the 20 fields per column that the table rows state. The p and d arguments
// matter only when the second form is Percent.
std::vector<ValueModel> Pairs(int pairs, Form first, const char* second, Form secondForm, int p = 0,
                             int d = 0, int amountPlaceholder = 0) {
  std::vector<ValueModel> v;
  for (int i = 0; i < pairs; ++i) {
    v.push_back(Val("pair duration", kAllTypes, first));
    ValueModel s = secondForm == Form::Percent ? Pct(second, kAllTypes, p, d)
                                              : Val(second, kAllTypes, secondForm);
    // Only the amount of the first pair must leave room for the placeholder; later amounts may be
    // narrower.
    if (i == 0) s.placeholder = amountPlaceholder;
    v.push_back(s);
  }
  return v;
}

std::vector<ValueModel> Replacement() {
  return {Val("replacement time", kAllTypes, Form::YearsMonths, 2),
          Val("replacement cost", kAllTypes, Form::Plain, 7),
          Val("replacement life", kAllTypes, Form::YearsMonths, 2),
          Pct("replacement remaining value share", kAllTypes, 3, 1, 5, "0", "100"),
          Pct("replacement property assessed share", kTax, 3, 1, 4, "0", "100"),
          Val("replacement depreciation method", kBusiness, Form::Code, 1, "0", "4")};
}

std::vector<ValueModel> Depreciation() {
  return {Val("depreciation period", kBusiness, Form::Plain, 2, "1", "99"),
          Val("declining-balance multiplier", kBusiness, Form::Plain, 3),
          Pct("salvage share", kBusiness, 2, 1, 4),
          Pct("first-year expensed share", kBusiness, 2, 1, 4)};
}

std::vector<ValueModel> EnergyUse() {
  return {Val("energy type code", kAllTypes, Form::Code, 1, "0", "9"),
          Val("units code", kAllTypes, Form::Code, 1, "1", "9"),
          Val("annual consumption", kAllTypes, Form::Plain, 8),
          Pct("price per unit", kAllTypes, 2, 3, 5),
          Val("annual demand charge", kAllTypes, Form::Plain, 7),
          Val("escalation type code", kAllTypes, Form::Code, 1, "1", "3")};
}

std::vector<ValueModel> Monthly(int count, const char* what) {
  // All entries share one name, so a failure message is told apart by the field number that
  // Field() puts before it.
  return std::vector<ValueModel>(count, Val(what, kAllTypes, Form::Plain));
}

std::vector<ValueModel> TempFinancing() {
  return {Pct("temporary loan share", kAllTypes, 3, 1, 5, "0", "100"),
          Val("interest mode", kAllTypes, Form::Code, 1, "1", "2"),
          Pct("temporary loan rate", kAllTypes, 2, 2, 5),
          Val("payments per year", kAllTypes, Form::Plain, 2),
          Pct("temporary loan fee", kAllTypes, 2, 1, 4)};
}

std::vector<ValueModel> Loan() {
  return {Pct("loan share", kAllTypes, 3, 1, 5, "0", "100"),
          Val("loan kind", kAllTypes, Form::Code, 1, "1", "3"),
          Pct("loan interest rate", kAllTypes, 2, 2, 5),
          Val("payments per year", kAllTypes, Form::Plain, 2),
          Pct("points", kAllTypes, 2, 1, 4),
          Val("loan term", kAllTypes, Form::Plain, 2)};
}

// The first list is taken by value and extended, so neither argument of the caller changes. Order
// counts: on the 24-value energy screen, fields 1 to 12 are kWh and 13 to 24 are kW.
std::vector<ValueModel> Concat(std::vector<ValueModel> a, const std::vector<ValueModel>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

constexpr Types kGen = Ty({3, 4, 5});
constexpr Types kMil = Ty({6, 7});
// Wider than the general types, because the phasing screen in GENPROJ.SCR is also run by types 1
// and 2. It is therefore laid out for those types as well, yet IsTaxFile is false for it.
constexpr Types kPhasing = Ty({1, 2, 3, 4, 5});
constexpr Types kGenRep = Ty({2, 3, 4, 5});
constexpr Types kFinancing = Ty({1, 2, 3});

// Built once and kept for the whole run, so ScreenCheck can hold references to its rows. Screens
// of a file are numbered from 1 without gaps, since the first test takes the highest number as the
// expected count of screens.
const std::vector<ScreenModel>& Screens() {
  static const std::vector<ScreenModel> screens = {
      // file           scr kind usedBy   m  D  l  values fields
      {"TAXPROJ.SCR", 1, 1, kTax, 0, 0, 0, 6, GeneralData()},
      {"TAXPROJ.SCR", 2, 5, kTax, 0, 0, 0, 8, CapitalCost()},
      {"TAXPROJ.SCR", 3, 0, kTax, 0, 0, 0, 6, TaxData()},
      {"GENPROJ.SCR", 1, 1, kGen, 0, 0, 0, 6, GeneralData()},
      {"GENPROJ.SCR", 2, 5, kGen, 0, 0, 0, 8, CapitalCost()},
      {"GENPROJ.SCR", 3, 3, kPhasing, 0, 0, 0, 1, {Pct("cost phasing share", kAllTypes, 3, 2, 0, "0", "100")}},
      {"MILPROJ.SCR", 1, 1, kMil, 0, 0, 0, 6, GeneralData()},
      {"MILPROJ.SCR", 2, 5, kMil, 0, 0, 0, 8, CapitalCost()},
      {"TAXARC.SCR", 1, -1, kTax, 0, 0, 0, 2, AnnualOMR()},
      {"TAXARC.SCR", 2, 4, kTax, 5, 20, 1, 100,
       Pairs(10, Form::YearsMonths, "non-annual amount", Form::Plain, 0, 0, 6)},
      {"GENARC.SCR", 1, -1, kGen, 0, 0, 0, 2, AnnualOMR()},
      {"GENARC.SCR", 2, 4, kGen, 5, 20, 1, 100,
       Pairs(10, Form::YearsMonths, "non-annual amount", Form::Plain, 0, 0, 6)},
      {"MILARC.SCR", 1, -1, kMil, 0, 0, 0, 2, AnnualOMR()},
      {"MILARC.SCR", 2, 4, kMil, 5, 20, 1, 100,
       Pairs(10, Form::YearsMonths, "non-annual amount", Form::Plain, 0, 0, 6)},
      {"TAXREP.SCR", 1, 10, kBusiness, 0, 0, 0, 4, Depreciation()},
      {"TAXREP.SCR", 2, 2, kBusiness, 8, 6, 2, 48, Replacement()},
      {"GENREP.SCR", 1, 2, kGenRep, 8, 6, 2, 48, Replacement()},
      {"MILREP.SCR", 1, 2, kMil, 8, 6, 2, 48, Replacement()},
      {"ENERGY.SCR", 1, 6, kAllTypes, 4, 6, 2, 24, EnergyUse()},
      {"ENERGY.SCR", 2, 0, kAllTypes, 0, 0, 0, 12, Monthly(12, "monthly kWh")},
      {"ENERGY.SCR", 3, 0, kAllTypes, 0, 0, 0, 24,
       Concat(Monthly(12, "monthly kWh"), Monthly(12, "monthly kW"))},
      {"ENESC.SCR", 1, 7, kAllTypes, 5, 20, 1, 100,
       Pairs(10, Form::Plain, "escalation rate or usage index", Form::Percent, 3, 2)},
      {"MORT.SCR", 1, 8, kFinancing, 0, 0, 0, 5, TempFinancing()},
      {"MORT.SCR", 2, 8, kFinancing, 2, 6, 2, 12, Loan()},
  };
  return screens;
}

// LoadAll reads just these files, so a file named in the table above must also stand here;
// otherwise its screens are reported as not present. The order has no effect because the results
// are stored by name.
const std::vector<std::string>& ScreenFileNames() {
  static const std::vector<std::string> names = {
      "ENERGY.SCR",  "TAXARC.SCR",  "ENESC.SCR",  "TAXREP.SCR", "MORT.SCR",   "TAXPROJ.SCR",
      "GENPROJ.SCR", "MILPROJ.SCR", "GENARC.SCR", "MILARC.SCR", "GENREP.SCR", "MILREP.SCR"};
  return names;
}

// ---------------------------------------------------------------------------
// Geometry.

int PictureWidth(const std::string& pic) { return static_cast<int>(pic.size()); }

/// A picture with a decimal point is numeric: i positions before it, d after.
bool NumericPicture(const std::string& pic, int& i, int& d) {
  // The split is at the first point: 999.9 gives i = 3 and d = 1. Without a point both outputs
  // keep the caller's values, which is why Pictures sets them to 0 beforehand.
  size_t dot = pic.find('.');
  if (dot == std::string::npos) return false;
  i = static_cast<int>(dot);
  d = static_cast<int>(pic.size() - dot - 1);
  return true;
}

/// The column where a label starts; centred labels use the system's centring.
int LabelColumn(const ScreenLabel& lb) {
  // Column -1 is the mark for a centred label; any other value is used as it stands, including the
  // 0 of a label that is never shown.
  if (lb.column != -1) return lb.column;
  // A 20-character text gives 30 and starts at column 31. Odd lengths end in a half, which
  // nearbyint takes to the even neighbour in the default rounding mode: 21 characters give 29.5,
  // then 30, column 31; 23 give 28.5, then 28, column 29. Plain rounding up would shift some
  // labels by one.
  double c = (80.0 - static_cast<double>(lb.text.size())) / 2.0;
  return static_cast<int>(std::nearbyint(c)) + 1;
}

// A strip one row high, used for fields and labels alike so that Overlap can compare any two of
// them. The table column serves only the exception for row 18.
struct Placed {
  int row, col, width;
  std::string what;
  int tableColumn;  // 0 for single fields
};

bool Overlap(const Placed& a, const Placed& b) {
  // Touching is allowed: a strip at column 10 with width 5 ends at 14 and does not meet one at 15.
  // A strip of width 0 inside another would count as an overlap, so the callers leave empty labels
  // out.
  return a.row == b.row && a.col < b.col + b.width && b.col < a.col + a.width;
}

/// Rows the program itself writes on a screen of this kind, for the given
/// analysis types (the frame's footer rows come on top).
std::set<int> ReservedRows(const ScreenModel& model) {
  // These four rows are barred on every kind. The further rows follow from all types that use the
  // screen together, so a row taken for one type is barred for the others too: type 4 bars rows 17
  // and 18 on the first GENPROJ.SCR screen for types 3 and 5 as well.
  std::set<int> rows = {1, 2, 24, 25};
  switch (model.kind) {
    case 1:
      rows.insert(23);
      if (model.usedBy & Ty({4, 6, 7})) rows.insert({17, 18});
      break;
    case 5:
    case -1:
      rows.insert(4);
      if (model.usedBy & kNot46) rows.insert(19);
      break;
    case 3: rows.insert({4, 22, 23}); break;
    case 2:
    case 4: rows.insert(4); break;
    case 6:
      rows.insert({20, 21, 22, 23});
      if (model.usedBy & Ty({4, 6})) rows.insert({3, 4});
      break;
    case 7: rows.insert({3, 4, 5, 7, 8, 9, 10}); break;
    case 8: rows.insert(23); break;
    case 10: rows.insert({4, 6}); break;
    default: break;
  }
  return rows;
}

// ---------------------------------------------------------------------------
// The checks of one screen.

class ScreenCheck {
 public:
  // Keeps references only, so the model row and the screen definition must outlive the check. The
  // tests use the object as a temporary within one statement.
  ScreenCheck(const ScreenModel& model, const ScreenDefinition& s) : model_(model), s_(s) {}

  void Run() {
    // Must come first: it fills flags_, and the later steps index the fields, the flags and the
    // model with one common number, which would run out of range if the counts differed.
    if (!Structure()) return;
    Frame();
    Visibility();
    Pictures();
    for (int type = 1; type <= 7; ++type) {
      if (!(model_.usedBy & (1u << type))) continue;
      // Both cases are laid out because class 8 fields and labels appear only in the first, and
      // the positions in a second table band depend on which fields are visible.
      Layout(type, true);
      Layout(type, false);
    }
    if (model_.kind == 3) PhasingRows();
  }

 private:
  std::string Where() const {
    return std::string(model_.file) + " screen " + std::to_string(model_.screen);
  }
  std::string Field(int k) const {
    // Field numbers start at 1, so entry k - 1 is read; a number outside the model is named with a
    // question mark instead of being looked up.
    std::string n = k >= 1 && k <= static_cast<int>(model_.fields.size()) ? model_.fields[k - 1].name : "?";
    return Where() + " field " + std::to_string(k) + " (" + n + ")";
  }

  // Reports every mismatch but returns false only when fields, flagged labels and model entries
  // cannot be paired one to one. A wrong table kind or value count alone does not stop the
  // remaining checks.
  bool Structure() {
    int flagged = 0;
    for (const ScreenLabel& lb : s_.labels) flagged += lb.forField ? 1 : 0;
    // A table of one column or none is treated as no table, so its fields per column count as 0
    // here and in the comparisons below.
    int D = s_.tableColumns > 1 ? s_.fieldsPerColumn : 0;
    EXPECT_EQ(flagged, s_.singleFields + D) << Where() << ": labels with field flag 1 must equal single fields + fields of one table column";
    EXPECT_EQ(static_cast<int>(s_.fields.size()), flagged) << Where() << ": field count must equal the flagged labels";
    EXPECT_EQ(std::max(s_.tableColumns, 1) > 1 ? s_.tableColumns : 0, model_.m) << Where() << ": table columns";
    EXPECT_EQ(D, model_.D) << Where() << ": fields per table column";
    EXPECT_EQ(s_.tableColumns > 1 ? static_cast<int>(s_.tableKind) : 0, model_.tableKind) << Where() << ": table kind";
    // For the second MORT.SCR screen this is 0 + 2 * 6 = 12, and for ENESC.SCR 0 + 5 * 20 = 100. A
    // screen without a table has just its single fields, set on the next line.
    int values = model_.kind == 3 ? static_cast<int>(s_.fields.size()) : s_.singleFields + std::max(s_.tableColumns, 1) * D;
    if (s_.tableColumns <= 1) values = s_.singleFields;
    EXPECT_EQ(values, model_.values) << Where() << ": values";
    EXPECT_EQ(s_.fields.size(), model_.fields.size()) << Where() << ": fields in the file";
    // The n-th flagged label belongs to the n-th field, so file order is what links them. The
    // pointers lead into the labels of the screen definition, which is not changed during the
    // check.
    flags_.clear();
    for (const ScreenLabel& lb : s_.labels)
      if (lb.forField) flags_.push_back(&lb);
    return s_.fields.size() == model_.fields.size() && flags_.size() == s_.fields.size();
  }

  void Frame() {
    EXPECT_TRUE(s_.frameTop >= 1 && s_.frameBottom <= 25 && s_.frameTop < s_.frameBottom && s_.frameLeft >= 1 && s_.frameRight <= 80 &&
                s_.frameLeft < s_.frameRight)
        << Where() << ": frame " << s_.frameTop << "," << s_.frameLeft << "," << s_.frameBottom << "," << s_.frameRight
        << " is not a box on the 80 x 25 screen";
    std::set<int> reserved = ReservedRows(model_);
    int bottom = s_.frameBottom;
    if (model_.kind == 3) bottom = s_.frameTop + 10 + 4;  // the most phasing rows: 9 years + service date
    for (int r : {s_.frameTop, bottom})
      EXPECT_FALSE(reserved.count(r)) << Where() << ": frame line on row " << r << ", which the program writes";
    // The footer takes the two rows below the frame. On the first ENERGY.SCR screen rows 20 to 23
    // are reserved and row 18 is barred because it is a table, so its frame must end by row 15:
    // ending at 16 would put a footer row on 18.
    for (int r : {bottom + 1, bottom + 2})
      EXPECT_TRUE(r <= 23 && !reserved.count(r) && !(model_.m > 1 && r == 18))
          << Where() << ": footer row " << r << " collides with a row the program writes";
    // Kinds 0, 1 and 6 upwards may start at row 3, the others at row 5. The reserved rows can push
    // this further down, as for kind 7, where rows 3, 4 and 5 are taken.
    EXPECT_GT(s_.frameTop, model_.kind == 0 || model_.kind == 1 || model_.kind >= 6 ? 2 : 4)
        << Where() << ": frame over the header or the component line";
    for (const ScreenLabel& lb : s_.labels) {
      // A label that no type of this screen sees may stand at 0, 0, which would fail the position
      // checks below.
      if (!VisibleSomewhere(lb.visibilityClass)) continue;
      int c = LabelColumn(lb);
      int w = static_cast<int>(lb.text.size());
      EXPECT_TRUE(lb.row >= 1 && lb.row <= 25 && c >= 1 && c + w - 1 <= 80)
          << Where() << ": label \"" << lb.text << "\" off the screen";
      EXPECT_NE(lb.row, s_.frameTop) << Where() << ": label \"" << lb.text << "\" on the frame line";
      EXPECT_NE(lb.row, s_.frameBottom) << Where() << ": label \"" << lb.text << "\" on the frame line";
      // Only labels between the two frame lines must keep inside its sides; those above or below
      // may be wider than the frame. An empty text covers no column and has nothing to cross.
      if (lb.row > s_.frameTop && lb.row < s_.frameBottom && w > 0) {
        EXPECT_TRUE(c > s_.frameLeft && c + w - 1 < s_.frameRight)
            << Where() << ": label \"" << lb.text << "\" crosses the frame";
      }
      if (reserved.count(lb.row))
        ADD_FAILURE() << Where() << ": label \"" << lb.text << "\" on row " << lb.row
                      << ", which the program writes";
      if (model_.m > 1 && lb.row == 18 && !Row18Allowed(lb.visibilityClass))
        ADD_FAILURE() << Where() << ": label \"" << lb.text << "\" on the message row 18 of a table screen";
    }
  }

  bool VisibleSomewhere(int cls) const { return (ClassTypes(cls) & model_.usedBy) != 0; }

  // The pair tables of ENESC.SCR must start under the fixed headings of rows
  // 9-10, so their ten rows cover the message row 18. On the replacement
  // screens, row 18 holds only band-2 rows (replacements 5-8) that the tax
  // analyses show, where those columns lie beyond their four replacements.
  bool Row18Allowed(int cls) const {
    if (model_.kind == 7) return true;
    // True when only tax types see the label. On GENREP.SCR class 2 reaches type 2 alone and
    // passes, while class 1 also reaches types 3, 4 and 5 and fails.
    if (model_.kind == 2) return (ClassTypes(cls) & model_.usedBy & ~kTax) == 0;
    return false;
  }

  void Visibility() {
    for (size_t k = 0; k < s_.fields.size(); ++k) {
      const ValueModel& v = model_.fields[k];
      int cls = flags_[k]->visibilityClass;
      // Only types that run this screen count, so different classes can be equally right: on a
      // military screen class 4 comes down to type 7, and a tax-only class to nothing.
      Types seen = ClassTypes(cls) & model_.usedBy;
      EXPECT_EQ(seen, v.shownFor & model_.usedBy)
          << Field(static_cast<int>(k) + 1) << ": visibility class " << cls << " shows it for the wrong analysis types";
      if (seen) {
        // The mask comparison above cannot tell class 8 from class 4, so the period condition is
        // compared on its own, in both directions.
        EXPECT_EQ(cls == 8, v.needsPC) << Field(static_cast<int>(k) + 1)
                                       << ": shown only with a planning/construction period is class 8";
      }
      const ScreenField& f = s_.fields[k];
      if (!seen) {
        // A field no analysis type of this file shows is not on the screen.
        EXPECT_TRUE(f.row == 0 && f.column == 0) << Field(static_cast<int>(k) + 1)
                                              << ": never shown here, expected at row 0, column 0";
        EXPECT_TRUE(flags_[k]->row == 0 && flags_[k]->column == 0)
            << Field(static_cast<int>(k) + 1) << ": label of a field never shown here, expected at 0, 0";
      }
      if (flags_[k]->text.empty() && seen) {
        EXPECT_TRUE(flags_[k]->row == f.row && flags_[k]->column == f.column)
            << Field(static_cast<int>(k) + 1) << ": an empty field label sits on its field";
      }
    }
  }

  void Pictures() {
    for (size_t k = 0; k < s_.fields.size(); ++k) {
      const ValueModel& v = model_.fields[k];
      const ScreenField& f = s_.fields[k];
      std::string where = Field(static_cast<int>(k) + 1);
      EXPECT_FALSE(f.picture.empty()) << where << ": empty picture";
      int i = 0, d = 0;
      bool numeric = NumericPicture(f.picture, i, d);
      if (v.form == Form::Percent) {
        EXPECT_TRUE(numeric && i == v.p && d == v.d)
            << where << ": picture \"" << f.picture << "\" must be fixed point " << v.p << "." << v.d
            << ", the form the step shows it in";
      } else {
        EXPECT_FALSE(numeric) << where << ": picture \"" << f.picture << "\" is numeric, the value is not fixed point";
      }
      EXPECT_GE(PictureWidth(f.picture), v.placeholder) << where << ": narrower than the step's placeholder";
      switch (v.form) {
        case Form::Code:
          EXPECT_EQ(f.picture, "9") << where << ": a code is one digit";
          break;
        case Form::Plain:
          EXPECT_TRUE(f.picture.find_first_not_of("#9") == std::string::npos)
              << where << ": a number field takes digits, sign and point";
          break;
        case Form::YearsMonths:
        case Form::Date:
          EXPECT_TRUE(f.picture.find_first_not_of('D') == std::string::npos || IsTaxYear(v, f))
              << where << ": a years/months or date field takes digits, '/' and '.', no letter";
          break;
        case Form::Text:
          EXPECT_TRUE(f.picture.find_first_not_of('?') == std::string::npos)
              << where << ": a text field takes any printable character";
          break;
        case Form::Percent: break;
      }
      if (v.form == Form::Date) {
        int want = IsTaxFile() ? 3 : 1;
        EXPECT_EQ(CodeOf(f.check), want) << where << ": dates are required (month/year) or a year range (tax types)";
      }
      if (v.form == Form::Text && v.placeholder == 0) {
        EXPECT_EQ(CodeOf(f.check), 1) << where << ": the name is required";
      }
      if (CodeOf(f.check) == 0 || CodeOf(f.check) == 3) {
        double lo = 0, hi = 0;
        bool ok = ParseNumberText(f.minimum, lo) && ParseNumberText(f.maximum, hi);
        EXPECT_TRUE(ok && lo <= hi) << where << ": numeric check needs limits, got \"" << f.minimum << "\" .. \""
                                    << f.maximum << "\"";
        if (ok && numeric) {
          double top = std::pow(10.0, i) - std::pow(10.0, -d);
          double bottom = -(std::pow(10.0, i - 1) - std::pow(10.0, -d));
          EXPECT_LE(hi, top + 1e-9) << where << ": maximum " << f.maximum << " does not fit the picture";
          EXPECT_GE(lo, bottom - 1e-9) << where << ": minimum " << f.minimum << " does not fit the picture";
        }
        if (ok && !numeric && v.form == Form::Plain) {
          double top = std::pow(10.0, PictureWidth(f.picture)) - 1;
          EXPECT_LE(hi, top) << where << ": maximum " << f.maximum << " does not fit the picture";
        }
      }
      if (v.min) {
        EXPECT_EQ(f.minimum, v.min) << where << ": minimum";
      }
      if (v.max) {
        EXPECT_EQ(f.maximum, v.max) << where << ": maximum";
      }
    }
  }

  // True when no type beyond 1 and 2 runs the screen. It is decided per screen from the model, not
  // from the file name.
  bool IsTaxFile() const { return (model_.usedBy & ~kTax) == 0; }
  static bool IsTaxYear(const ValueModel& v, const ScreenField& f) {
    return v.form == Form::Date && f.picture.find_first_not_of('#') == std::string::npos;
  }

  // Lays out the active fields for one analysis type the interpreter's way
  // (table columns side by side, columns 5.. in a second band when there are
  // more than five) and checks them against the frame, each other, the
  // visible labels and the reserved rows.
  void Layout(int type, bool pc) {
    std::string who = Where() + ", analysis type " + std::to_string(type) + (pc ? " with" : " without") +
                      " planning/construction period";
    // Hidden fields are dropped before anything is placed, so two fields may share a position if
    // no type ever shows them together.
    std::vector<int> active;  // field numbers 1..E+D
    for (size_t k = 0; k < flags_.size(); ++k)
      if (Admits(flags_[k]->visibilityClass, type, pc)) active.push_back(static_cast<int>(k) + 1);
    std::vector<Placed> placed;
    int m = s_.tableColumns > 1 ? s_.tableColumns : 1;
    std::vector<int> column1;
    for (int f : active)
      if (f > s_.singleFields) column1.push_back(f);
    // Holds every placed table field, because each column's position is derived from an earlier
    // column, which must be entered first. Single fields are entered under column 1 as well but
    // are never repeated.
    std::map<std::pair<int, int>, std::pair<int, int>> at;  // (column, field) -> (row, col)
    for (int f : active) {
      const ScreenField& fl = s_.fields[f - 1];
      at[{1, f}] = {fl.row, fl.column};
      placed.push_back({fl.row, fl.column, PictureWidth(fl.picture), Field(f), f > s_.singleFields ? 1 : 0});
    }
    for (int c = 2; c <= m; ++c) {
      int q = 0;
      for (int f : column1) {
        // Counts visible fields only, so a hidden field leaves no empty row in the second band.
        ++q;
        std::pair<int, int> p;
        if (m > 5 && c == 5) {
          // Column 5 goes back to the left edge, below the first band. With 8 columns of 6 fields
          // and the first visible field on row 7, its fields start on row 7 + 6 + 1 = 14, in the
          // screen columns of table column 1. Table columns 6 to 8 then step right from there. A
          // table of exactly five columns stays in one band.
          p = {at[{1, column1.front()}].first + s_.fieldsPerColumn + q, at[{1, f}].second};
        } else {
          p = at[{c - 1, f}];
          p.second += s_.columnStep;
        }
        at[{c, f}] = p;
        placed.push_back({p.first, p.second, PictureWidth(s_.fields[f - 1].picture),
                          Field(f) + " in table column " + std::to_string(c), c});
      }
    }
    std::set<int> reserved = ReservedRows(model_);
    // The tax types have four replacements, the others eight. For the tax types, table columns 5
    // to 8 may therefore lie on row 18, while the same position is a failure for the others.
    int maxRepl = type <= 2 ? 4 : 8;
    for (size_t a = 0; a < placed.size(); ++a) {
      const Placed& p = placed[a];
      EXPECT_TRUE(p.row > s_.frameTop && p.row < s_.frameBottom && p.col > s_.frameLeft && p.col + p.width - 1 < s_.frameRight)
          << who << ": " << p.what << " at row " << p.row << ", column " << p.col << " is outside the frame";
      if (reserved.count(p.row))
        ADD_FAILURE() << who << ": " << p.what << " on row " << p.row << ", which the program writes";
      if (model_.m > 1 && p.row == 18 && model_.kind != 7 && !(model_.kind == 2 && p.tableColumn > maxRepl))
        ADD_FAILURE() << who << ": " << p.what << " on the message row 18 of a table screen";
      // Starting at a + 1 compares each pair once and never a field with itself.
      for (size_t b = a + 1; b < placed.size(); ++b)
        if (Overlap(p, placed[b])) ADD_FAILURE() << who << ": " << p.what << " overlaps " << placed[b].what;
      for (const ScreenLabel& lb : s_.labels) {
        // Labels hidden in this case cannot collide with anything, and empty ones usually sit on
        // their own field, which would count as an overlap.
        if (!Admits(lb.visibilityClass, type, pc) || lb.text.empty()) continue;
        Placed l{lb.row, LabelColumn(lb), static_cast<int>(lb.text.size()), "", 0};
        if (Overlap(p, l)) ADD_FAILURE() << who << ": " << p.what << " overlaps label \"" << lb.text << "\"";
      }
    }
    // Visible labels must not overlap each other either.
    for (size_t a = 0; a < s_.labels.size(); ++a)
      for (size_t b = a + 1; b < s_.labels.size(); ++b) {
        const ScreenLabel& x = s_.labels[a];
        const ScreenLabel& y = s_.labels[b];
        // Both labels must be visible in the same case, so alternative labels for different types
        // may occupy the same place.
        if (!Admits(x.visibilityClass, type, pc) || !Admits(y.visibilityClass, type, pc) || x.text.empty() || y.text.empty()) continue;
        Placed px{x.row, LabelColumn(x), static_cast<int>(x.text.size()), "", 0};
        Placed py{y.row, LabelColumn(y), static_cast<int>(y.text.size()), "", 0};
        if (Overlap(px, py)) ADD_FAILURE() << who << ": labels \"" << x.text << "\" and \"" << y.text << "\" overlap";
      }
  }

  // Cost phasing: the frame grows to top + R + 4 and rows 2..R repeat field
  // 1 one row lower each, with the year number at column 35 and
  // "At Service Date:" at column 27 on the last row.
  void PhasingRows() {
    const ScreenField& f = s_.fields[0];
    int w = PictureWidth(f.picture);
    // One to nine years plus the service date make up to 10 rows. Since the last row and the frame
    // both move down by one per step, the first check means the same for every R: the field must
    // be at most four rows below the frame top.
    for (int R = 1; R <= 10; ++R) {
      int bottom = s_.frameTop + R + 4;
      int lastRow = f.row + R - 1;
      EXPECT_LT(lastRow, bottom) << Where() << ": " << R << " phasing rows run past the frame";
      // Decided by R = 10: top + 14 + 2 <= 21 allows a frame top of at most 5, and Frame demands
      // more than 4 for this kind, so the frame has to start on row 5.
      EXPECT_LE(bottom + 2, 21) << Where() << ": with " << R << " phasing rows the footer reaches the notes";
      // The service date text has 16 characters and starts at column 27, so it ends at column 42
      // and the field can begin at 43.
      EXPECT_GT(f.column, 42) << Where() << ": the phasing field overlaps the row labels";
      EXPECT_LT(f.column + w - 1, s_.frameRight) << Where() << ": the phasing field crosses the frame";
      EXPECT_LT(s_.frameLeft, 27) << Where() << ": \"At Service Date:\" crosses the frame";
      // Applies to every label whatever its visibility class. With R = 10 it covers ten rows from
      // the field's own row downwards.
      for (const ScreenLabel& lb : s_.labels)
        if (lb.row >= f.row && lb.row <= lastRow)
          ADD_FAILURE() << Where() << ": label \"" << lb.text << "\" on a generated phasing row";
    }
  }

  const ScreenModel& model_;
  const ScreenDefinition& s_;
  // Entry k is the flagged label of field k + 1. Empty until Structure has run; Visibility and
  // Layout rely on it.
  std::vector<const ScreenLabel*> flags_;
};

// ---------------------------------------------------------------------------

std::map<std::string, std::vector<ScreenDefinition>> LoadAll() {
  std::map<std::string, std::vector<ScreenDefinition>> all;
  for (const std::string& name : ScreenFileNames()) {
    std::string text = ReadSupportFile(name);
    // A file the reader rejects becomes a test failure and the loop goes on, so the other files
    // are still checked. The rejected one later appears as a file with no screens.
    try {
      all[name] = ReadScreenFile(name, text, ScreenFileReading::Strict);
    } catch (const RunError& e) {
      ADD_FAILURE() << e.Message() << "\n" << e.Detail();
    }
  }
  return all;
}

TEST(ScreenFiles, EveryScreenOfTheTableIsPresentAndNoOther) {
  auto all = LoadAll();
  std::map<std::string, int> expected;
  // The first access creates the entry with 0, and the maximum then leaves the highest screen
  // number of each file.
  for (const ScreenModel& s : Screens()) expected[s.file] = std::max(expected[s.file], s.screen);
  for (const std::string& name : ScreenFileNames()) {
    // Stops the test here because the lookup below would otherwise create an entry of 0 for an
    // unlisted file and compare against that.
    ASSERT_TRUE(expected.count(name)) << name;
    EXPECT_EQ(static_cast<int>(all[name].size()), expected[name]) << name << ": number of screens";
    // Checked on the raw text, read again, since the parsed screens no longer tell how the lines
    // ended.
    EXPECT_TRUE(AllLinesEndInCrLf(ReadSupportFile(name))) << name << ": lines must end in CR LF";
  }
}

TEST(ScreenFiles, EachScreenMatchesItsEditorStep) {
  auto all = LoadAll();
  for (const ScreenModel& model : Screens()) {
    // For a file that could not be read this yields an empty list, so each of its screens is
    // reported by the test below instead of being indexed.
    const auto& screens = all[model.file];
    if (model.screen > static_cast<int>(screens.size())) {
      ADD_FAILURE() << model.file << " screen " << model.screen << ": missing";
      continue;
    }
    SCOPED_TRACE(std::string(model.file) + " screen " + std::to_string(model.screen));
    // Screen numbers start at 1 and the list at 0; the size test above keeps this index in range.
    ScreenCheck(model, screens[model.screen - 1]).Run();
  }
}

}  // namespace
}  // namespace vexo::support_test
