#include "forms/screen_kinds.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "base/number_scan.h"
#include "base/number_text.h"
#include "base/numbers.h"
#include "forms/screen_fields.h"
#include "forms/screen_values.h"
#include "forms/years_months.h"
#include "project/project.h"
#include "toolkit/edit_form.h"
#include "toolkit/screen.h"

namespace vexo {

namespace {

constexpr int kMessageRow = 24;

bool Constant(const Project& p) { return p.DollarBasis == DollarBasis::Constant; }

const char* InflationWord(const Project& p) { return Constant(p) ? "exclude" : "include"; }

void PrintAt(Screen& scr, int row, int col, std::string_view text) {
  scr.mem.Locate(row, col);
  scr.mem.Print(text);
}

// A line in reverse colours (NormalBg on NormalFg) from `col`.
void Reverse(Screen& scr, int row, int col, std::string_view text) {
  WriteText(scr, text, 0, row, col, MakeAttr(scr.roles.NormalBg, scr.roles.NormalFg));
}

// A line on the highlight background from `col`.
void OnHighlight(Screen& scr, int row, int col, std::string_view text) {
  WriteText(scr, text, 0, row, col, MakeAttr(scr.roles.NormalFg, scr.roles.HighlightBg));
}

Refusal At(int row, std::string text, int field) { return Refusal{{{row, std::move(text)}}, field}; }

// A duration the user typed, refused when it is zero: " Years/Months
// cannot be set to 0/0. " or " Years cannot be set to 0. ". A placeholder
// left as shown is no entry.
std::optional<std::string> ZeroDuration(const std::string& text) {
  if (IsEmptyEntry(text)) return std::nullopt;
  if (text.find('/') != std::string::npos) {
    if (ParseYearsMonths(text) == 0) return " Years/Months cannot be set to 0/0. ";
  } else if (TextValue(text) == 0) {
    return " Years cannot be set to 0. ";
  }
  return std::nullopt;
}

// --- The pair tables of kinds 4, 7 and 9: (duration, value) pairs, the
// duration of pair i being the table's field 2i - 1. Every pair takes part
// in the checks and the compaction, the last one too.

int Pairs(const KindView& v) { return (v.screen.H() - v.screen.singles) / 2; }
int DurationField(const KindView& v, int pair) { return v.screen.singles + 2 * pair - 1; }

std::optional<Refusal> CheckPairDurations(KindView& v) {
  for (int i = 1; i <= Pairs(v); ++i) {
    const int f = DurationField(v, i);
    if (std::optional<std::string> why = ZeroDuration(v.work[static_cast<size_t>(f)]))
      return At(kMessageRow, *why, f);
  }
  return std::nullopt;
}

// Runs of pairs with an empty duration before a pair with one are taken out,
// the later pairs moving up (duration and value together); empty pairs at
// the end stay as they are.
void CompactPairs(KindView& v) {
  const int n = Pairs(v);
  std::vector<std::pair<std::string, std::string>> kept;
  int lastUsed = 0;
  for (int i = 1; i <= n; ++i) {
    std::string d = v.work[static_cast<size_t>(DurationField(v, i))];
    d.erase(d.find_last_not_of(' ') + 1);
    if (!d.empty()) lastUsed = i;
  }
  std::vector<int> origin;  // what the caller's tableOrigin says of each kept pair
  std::vector<int>& tableOrigin = v.ctx.editor.tableOrigin;
  for (int i = 1; i <= n; ++i) {
    std::string d = v.work[static_cast<size_t>(DurationField(v, i))];
    d.erase(d.find_last_not_of(' ') + 1);
    const std::string& value = v.work[static_cast<size_t>(DurationField(v, i) + 1)];
    if (!d.empty() || i > lastUsed) {
      kept.emplace_back(d.empty() ? v.work[static_cast<size_t>(DurationField(v, i))] : d, value);
      origin.push_back(
          static_cast<size_t>(i) < tableOrigin.size() ? tableOrigin[static_cast<size_t>(i)] : 0);
    }
  }
  kept.resize(static_cast<size_t>(n));
  origin.resize(static_cast<size_t>(n));
  for (int i = 1; i <= n; ++i) {
    v.work[static_cast<size_t>(DurationField(v, i))] = kept[static_cast<size_t>(i - 1)].first;
    v.work[static_cast<size_t>(DurationField(v, i) + 1)] = kept[static_cast<size_t>(i - 1)].second;
    if (static_cast<size_t>(i) < tableOrigin.size())
      tableOrigin[static_cast<size_t>(i)] = origin[static_cast<size_t>(i - 1)];
  }
}

// The years of all pairs, the running sum rounded to whole years after
// each addition.
std::optional<Refusal> CheckTotalYears(KindView& v, int required) {
  double total = v.req.yearsBeyondScreen;
  for (int i = 1; i <= Pairs(v); ++i) total = Cint(total + v.Value(DurationField(v, i)));
  if (total >= required) return std::nullopt;
  return Refusal{{{kMessageRow, " Total number of years is less than " + std::to_string(required) +
                                    ".  Add more years. "},
                  {kScreenRows, " Then press <PgDn>. "}},
                 1};
}

// The pair headings of the schedules (rows 7 to 10) and the note of row 24
// (the field help takes that row where the help file is there).
void PairHeadings(KindView& v, const std::string& what, int pairsAllowed, int yearsRequired,
                  std::string_view valueHeading, std::string_view beyondNote) {
  Screen& scr = v.ctx.scr;
  ShowCentered(scr, "Enter in pairs: Number of YEARS (duration) and corresponding " + what + ".", 0, 7);
  ShowCentered(scr,
               "(Enter up to " + std::to_string(pairsAllowed) + " pairs; total years must add to at least " +
                   std::to_string(yearsRequired) + ")",
               0, 8);
  ShowCentered(scr, beyondNote, 1, kMessageRow);
  // Five pairs of columns, 15 apart, as the fields lie: columns 5-75.
  std::string heading, rule;
  for (int c = 0; c < 5; ++c) {
    heading += std::string(valueHeading);
    rule += "---  ------    ";
  }
  heading.erase(heading.find_last_not_of(' ') + 2);
  rule.erase(rule.find_last_not_of(' ') + 1);
  PrintAt(scr, 9, 5, heading);
  PrintAt(scr, 10, 5, rule);
}

// ---------------------------------------------------------------------------
// Kind 1: general project data.

// The years a date may take, as the tax analyses' year fields check them.
constexpr int kFirstYear = 1950, kLastYear = 2099;

std::string Trimmed(std::string_view t) {
  const size_t a = t.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  return std::string(t.substr(a, t.find_last_not_of(' ') - a + 1));
}

bool AllDigits(std::string_view t) {
  return !t.empty() && t.find_first_not_of("0123456789") == std::string_view::npos;
}

class GeneralDataRules : public ScreenKindRules {
 public:
  std::string LabelSuffix(const KindView& v, int field) const override {
    if (field != ValueOf(GeneralDataFields::Field::DiscountRate)) return {};
    return Constant(v.ctx.project) ? " (real, excluding inflation)" : " (nominal, including inflation)";
  }

  void Footers(KindView& v) override {
    const AnalysisType t = v.ctx.project.AnalysisType;
    if (t != AnalysisType::FederalEnergy && !IsMilitary(t)) return;
    ShowCentered(v.ctx.scr, " Note: For Federal energy conservation analyses, the  ", 2, 17);
    ShowCentered(v.ctx.scr, " base date must be set to the current year and month. ", 2, 18);
  }

  // The dates and periods are stored into the record before they are
  // checked, as the screen's later steps (phasing rows, schedules) need them.
  std::optional<Refusal> FinalChecks(KindView& v) override {
    Project& p = v.ctx.project;
    using F = GeneralDataFields::Field;
    const int baseField = v.ActiveOf(ValueOf(F::BaseDate)), serviceField = v.ActiveOf(ValueOf(F::ServiceDate)),
              studyField = v.ActiveOf(ValueOf(F::StudyPeriod));
    double base = 0, service = 0, study = 0, pc = 0;
    if (HasTaxes(p.AnalysisType)) {
      base = v.Value(baseField);
      service = v.Value(serviceField);
      study = v.Value(studyField);
      pc = std::floor(service - base);
    } else {
      for (int f : {baseField, serviceField}) {
        const std::string& text = v.work[static_cast<size_t>(f)];
        const size_t slash = text.find('/');
        if (slash == std::string::npos)
          return At(23, "Month and year must be separated by '/'", f);
        // Only a whole month and a whole year of the program's range make a
        // date: "1/2/2027", "6.5/2027" or "6/27" would be stored as another.
        const std::string monthText = Trimmed(text.substr(0, slash));
        const std::string yearText = Trimmed(text.substr(slash + 1));
        int month = monthText.empty() ? 1 : Cint(TextValue(monthText));
        if (month == 0) month = 1;  // "0/2027" and "/2027" are January
        if ((!monthText.empty() && !AllDigits(monthText)) || month < 1 || month > 12)
          return At(23, "The month must be from 1 to 12.", f);
        const int year = AllDigits(yearText) ? Cint(TextValue(yearText)) : 0;
        if (year < kFirstYear || year > kLastYear)
          return At(23, "The year must be from 1950 to 2099: month/year, as in 6/2027.", f);
        (f == baseField ? base : service) = year + (month - 1) / 12.0;
      }
      study = ParseYearsMonths(v.work[static_cast<size_t>(studyField)]);
      pc = service - base;
    }
    p.BaseDate = ToSingle(base);
    p.StudyPeriodYears = ToSingle(study);
    p.PCPeriodYears = ToSingle(pc);
    DerivePeriods(p);
    p.ServiceDate = ToSingle(service);
    // Periods compared in whole months, so a single's noise decides nothing.
    const long pcMonths = std::lround(pc * 12), studyMonths = std::lround(study * 12);
    if (service < base - kWholeYearTolerance)
      return At(23, "Service Date cannot begin before Date of Study.", serviceField);
    if (pcMonths > 9 * 12) return At(23, "Service Date must begin within 9 years of Date of Study.", serviceField);
    if (studyMonths < pcMonths + 12)
      return At(23, "Study period must extend at least one year beyond Service Date.", studyField);
    if (FollowsFempRules(p.AnalysisType) && studyMonths > pcMonths + 25 * 12)
      return At(23, "Study period must not extend more than 25 years beyond Service Date.", studyField);
    if (studyMonths > 99 * 12) return At(23, "Study period cannot exceed 99 years.", studyField);
    if (studyMonths < 2 * 12) return At(23, "Study period must be at least 2 years.", studyField);
    return std::nullopt;
  }
};

// Kind 0: tax data. Nothing of its own.
class TaxDataRules : public ScreenKindRules {};

// Kind 2: replacements, a column each.
class ReplacementRules : public ScreenKindRules {
 public:
  int Columns(const ScreenContext& ctx, int fileColumns) const override {
    return std::min(fileColumns, ctx.project.MaxReplacements);
  }

  void Footers(KindView& v) override {
    ShowCentered(v.ctx.scr, "Entries in years beyond the end of study period will be saved but not used.", 2,
                 kMessageRow);
  }

  // Every row of the table reads alike whether typed or given: right-aligned
  // in its field, durations in the analysis type's one form ("12/0" or "12").
  void Limits(KindView& v) override {
    using Values = FormValues<ReplacementFields>;
    using E = ReplacementFields::Entry;
    const AnalysisType type = v.ctx.project.AnalysisType;
    for (int c = 1; c <= v.screen.columns; ++c)
      for (E k : {E::Years, E::Cost, E::Life}) {
        const int h = v.ActiveOf(Values::ValueOf(c, k));
        if (h == 0) continue;
        FormField& f = v.screen.active[h].form;
        const size_t width = f.Picture.size();
        const bool duration = k != E::Cost;
        f.Tidy = [width, duration, type](const std::string& text) {
          return RightAligned(duration ? DurationText(text, type) : text, width);
        };
      }
  }

  std::optional<Refusal> FinalChecks(KindView& v) override {
    using Values = FormValues<ReplacementFields>;
    using E = ReplacementFields::Entry;
    for (int c = 1; c <= v.screen.columns; ++c)
      for (E k : {E::Years, E::Life}) {
        const int f = v.ActiveOf(Values::ValueOf(c, k));
        if (f == 0) continue;
        if (std::optional<std::string> why = ZeroDuration(v.work[static_cast<size_t>(f)]))
          return At(kMessageRow, *why, f);
      }
    return std::nullopt;
  }

  // A replacement's depreciation data (type 1) moves with its column.
  void MoveColumnData(ScreenContext& ctx, const ScreenRequest& req, int to, int from) override {
    Project& p = ctx.project;
    if (p.AnalysisType != AnalysisType::BusinessTax) return;
    const int r = req.component;
    for (int k = 1; k <= Rdd::kLast; ++k) p.ReplDeprData(r, to, k) = p.ReplDeprData(r, from, k);
    p.ReplDeprFile(r, to) = p.ReplDeprFile(r, from);
    for (int j = p.ReplDeprFactors.Lo(2); j <= p.ReplDeprFactors.Hi(2); ++j)
      p.ReplDeprFactors(r, to, j) = p.ReplDeprFactors(r, from, j);
  }

  void ClearColumnData(ScreenContext& ctx, const ScreenRequest& req, int c) override {
    Project& p = ctx.project;
    if (p.AnalysisType != AnalysisType::BusinessTax) return;
    const int r = req.component;
    for (int k = 1; k <= Rdd::kLast; ++k) p.ReplDeprData(r, c, k) = 0;
    p.ReplDeprFile(r, c).clear();
    for (int j = p.ReplDeprFactors.Lo(2); j <= p.ReplDeprFactors.Hi(2); ++j) p.ReplDeprFactors(r, c, j) = 0;
  }
};

// Kind 3: cost phasing, a row per planning/construction year and one for
// the service date, made from the file's one field.
class CostPhasingRules : public ScreenKindRules {
 public:
  int GeneratedRowCount(const ScreenContext& ctx) const override { return ctx.project.PCYears + 1; }

  void GeneratedRows(KindView& v) override {
    Screen& scr = v.ctx.scr;
    BuiltScreen& b = v.screen;
    const int rows = GeneratedRowCount(v.ctx);
    if (b.H() < 1) return;
    const ActiveField first = b.active[1];
    b.active.resize(2);
    for (int i = 2; i <= rows; ++i) {
      ActiveField a = first;
      a.form.Row = first.form.Row + i - 1;
      a.value = i;
      b.active.push_back(a);
    }
    for (int i = 1; i <= rows; ++i) {
      if (i < rows)
        PrintAt(scr, first.form.Row + i - 1, 35, std::to_string(i));
      else
        PrintAt(scr, first.form.Row + i - 1, 27, "At Service Date:");
    }
    const Project& p = v.ctx.project;
    const double whole = FloorYears(p.PCPeriodYears);
    const double fraction = p.PCPeriodYears - whole < kWholeYearTolerance ? 0 : p.PCPeriodYears - whole;
    const std::string note = "Note: Unallocated costs before service date will be added at service date.";
    Reverse(scr, 22, std::max(1, Cint((kScreenCols - static_cast<double>(note.size())) / 2.0)), note);
    if (fraction != 0) {
      const std::string part = " Planning/Construction Year " + std::to_string(p.PCYears) +
                               " is a part year (" + NumberText(ToSingle(fraction)) + " year). ";
      Reverse(scr, 23, std::max(1, Cint((kScreenCols - static_cast<double>(part.size())) / 2.0)), part);
    }
  }

  // The shares must add to 100: over, refused; under, the service date
  // takes the rest (when every share is a share, 0 to 100).
  std::optional<Refusal> FirstChecks(KindView& v) override {
    const int rows = v.screen.H();
    if (rows < 1) return std::nullopt;
    double sum = 0, others = 0;
    for (int h = 1; h <= rows; ++h) {
      const double share = v.Value(h);
      if (share < 0 || share > 100) return std::nullopt;  // the field's own check refuses it
      sum += share;
      if (h < rows) others += share;
    }
    if (sum > 100.001) return At(kMessageRow, "Cost phasing exceeds 100%", 1);
    if (sum >= 99.999) return std::nullopt;
    double rest = 100 - others;
    std::string text;
    int status = 0;
    FormatFixed(rest, text, 3, 2, status);
    v.work[static_cast<size_t>(rows)] = text;
    const ActiveField& last = v.screen.active[rows];
    OnHighlight(v.ctx.scr, last.form.Row, last.form.Col, text);
    Refusal note = At(kMessageRow, "Cost phasing at service date has been adjusted to make total = 100", rows);
    note.keepCursor = true;
    return note;
  }
};

// Kind 4: non-annually recurring costs, (years, amount) pairs.
class NonAnnualRules : public ScreenKindRules {
 public:
  void Footers(KindView& v) override {
    ShowCentered(v.ctx.scr, "Entries in years beyond the end of study period will be saved but not used.", 2,
                 kMessageRow);
  }
  std::optional<Refusal> FinalChecks(KindView& v) override {
    if (std::optional<Refusal> no = CheckPairDurations(v)) return no;
    CompactPairs(v);
    return std::nullopt;
  }
};

// Kind 5: capital cost data.
class CapitalCostRules : public ScreenKindRules {
 public:
  void Footers(KindView& v) override {
    const Project& p = v.ctx.project;
    if (FollowsFempRules(p.AnalysisType)) return;
    PrintAt(v.ctx.scr, 19, 5,
            std::string("*Price escalation rates should ") + InflationWord(p) + " general inflation.");
  }
};

// Kind -1: annually recurring OM&R.
class AnnualOMRRules : public ScreenKindRules {
 public:
  void Footers(KindView& v) override {
    const Project& p = v.ctx.project;
    if (FollowsFempRules(p.AnalysisType)) return;
    PrintAt(v.ctx.scr, 19, 5,
            std::string("*Annual rate of increase should ") + InflationWord(p) + " general inflation.");
  }
};

// Kind 6: the energy uses, a column each.
class EnergyUseRules : public ScreenKindRules {
  using Values = FormValues<EnergyUseFields>;
  using E = EnergyUseFields::Entry;

 public:
  void Footers(KindView& v) override {
    Screen& scr = v.ctx.scr;
    Reverse(scr, 20, 1, "  *Energy type Code:  1=Elec; 2=Dist Oil; 3=Resid Oil; 4=Nat Gas; 5=LPG; 6=Coal;");
    Reverse(scr, 21, 1, "                      7=Central Steam; 8=Chilled Water; 9=Other                 ");
    Reverse(scr, 22, 1, " **Units Code: 1=kWh; 2=Gallon; 3=Therm; 4=MBtu; 5=Pound; 6=MJ;7=GJ;8=Liter;9=kg");
    Reverse(scr, 23, 1, "***Escalation Type Code: 1=User Rates; 2=DOE Rates; 3=User Modifies DOE Rates   ");
    OnHighlight(scr, kMessageRow, 2, "Set electricity price and annual consumption to 0 for block rate calculations.");
    if (FollowsFempRules(v.ctx.project.AnalysisType)) {
      ShowCentered(scr, " Note: DOE's energy price escalation rates must be used with ", 2, 3);
      ShowCentered(scr, " Federal energy conservation projects when available. ", 2, 4);
    }
  }

  std::optional<Refusal> FirstChecks(KindView& v) override {
    Screen& scr = v.ctx.scr;
    auto field = [&v](int c, E k) { return v.ActiveOf(Values::ValueOf(c, k)); };
    std::map<int, double> firstUnits;  // energy type -> units code of its first column
    int electricity = 0;               // the column of electricity
    for (int c = 1; c <= v.screen.columns; ++c) {
      const int typeField = field(c, E::EnergyType);
      if (typeField == 0) continue;
      const int code = Cint(v.Value(typeField));
      if (code == 0) {
        for (int k = 2; k <= v.screen.perColumn; ++k) {
          const int f = v.ColumnField(c, k);
          v.work[static_cast<size_t>(f)].clear();
          const FormField& ff = v.screen.active[f].form;
          OnHighlight(scr, ff.Row, ff.Col, std::string(ff.Picture.size(), ' '));
        }
        continue;
      }
      if (code == 1) {
        if (electricity != 0)
          return At(kMessageRow, "Sorry.  Electricity as energy type can only be declared once.", typeField);
        electricity = c;
      }
      if (v.Value(field(c, E::Price)) == 0 && v.Value(field(c, E::Consumption)) > 0)
        return At(kMessageRow, "Sorry.  Price cannot be set to 0 when annual consumption is non-zero.",
                  field(c, E::Price));
      const double units = v.Value(field(c, E::Units));
      auto [it, first] = firstUnits.emplace(code, units);
      if (!first && it->second != units)
        return At(kMessageRow, "Sorry.  Unit type must be the same for all energy use of same type.",
                  field(c, E::Units));
    }
    Project& p = v.ctx.project;
    EditorState& e = v.ctx.editor;
    if (electricity == 0) {
      // No electricity: no rate file may price a later computation.
      e.blockRateMode = BlockRateMode::None;
      p.BlockRateFile.clear();
      p.DemandRateFile.clear();
    } else if (v.Value(field(electricity, E::Consumption)) != 0 || v.Value(field(electricity, E::Price)) != 0) {
      e.blockRateMode = BlockRateMode::None;
    } else if (v.Value(field(electricity, E::DemandCharge)) != 0) {
      e.blockRateMode = BlockRateMode::BlockRates;
      p.DemandRateFile.clear();  // the entered demand charge is used
    } else {
      e.blockRateMode = BlockRateMode::BlockAndDemandRates;
    }
    return std::nullopt;
  }

  // Every value of a use kept off the screen moves with its column: the
  // escalation and usage-index schedules with their counts, the DOE fuel of
  // its rates and the flag that asks for them again.
  void MoveColumnData(ScreenContext& ctx, const ScreenRequest&, int to, int from) override {
    Project& p = ctx.project;
    for (int i = p.EscalationYear.Lo(1); i <= p.EscalationYear.Hi(1); ++i) {
      p.EscalationYear(to, i) = p.EscalationYear(from, i);
      p.EscalationRate(to, i) = p.EscalationRate(from, i);
      p.UsageIndexYear(to, i) = p.UsageIndexYear(from, i);
      p.UsageIndex(to, i) = p.UsageIndex(from, i);
    }
    for (int k : {Ed::NumEscalationPairs, Ed::NumUsagePairs, Ed::PresentValue})
      p.EnergyData(to, k) = p.EnergyData(from, k);
    p.DOERateEnergyType(to) = p.DOERateEnergyType(from);
    ctx.editor.refreshDoeRates[static_cast<size_t>(to)] = ctx.editor.refreshDoeRates[static_cast<size_t>(from)];
  }

  void ClearColumnData(ScreenContext& ctx, const ScreenRequest&, int c) override {
    Project& p = ctx.project;
    for (int i = p.EscalationYear.Lo(1); i <= p.EscalationYear.Hi(1); ++i) {
      p.EscalationYear(c, i) = 0;
      p.EscalationRate(c, i) = 0;
      p.UsageIndexYear(c, i) = 0;
      p.UsageIndex(c, i) = 0;
    }
    for (int k : {Ed::NumEscalationPairs, Ed::NumUsagePairs, Ed::PresentValue}) p.EnergyData(c, k) = 0;
    p.DOERateEnergyType(c) = 0;
    ctx.editor.refreshDoeRates[static_cast<size_t>(c)] = false;
  }
};

// Kinds 7 and 107: the escalation rates of one energy use, user's or the
// user's changes to the DOE rates.
class EscalationRules : public ScreenKindRules {
 public:
  explicit EscalationRules(bool modifiedDoe) : modifiedDoe_(modifiedDoe) {}

  void Headings(KindView& v) override {
    Screen& scr = v.ctx.scr;
    const Project& p = v.ctx.project;
    CentredWithHighlight(scr,
                         modifiedDoe_ ? "User Modifies DOE's Energy Price Escalation Rates for "
                                      : "User's Projected Energy Price Escalation Rates for ",
                         v.req.titleSuffix, 3);
    ShowCentered(scr, "Starting with first year of study period (" + NumberText(p.BaseDate) + ")", 0, 4);
    ShowCentered(scr, std::string("(Rates should ") + InflationWord(p) + " general inflation.)", 0, 5);
    PairHeadings(v, "RATE (%)", std::min(50, Cint(p.StudyPeriodYears)), p.StudyYears,
                 "Yrs   Rate     ", "Rates in years beyond end of study period will be saved but not used.");
  }

  std::optional<Refusal> FinalChecks(KindView& v) override {
    if (modifiedDoe_) return std::nullopt;
    if (std::optional<Refusal> no = CheckPairDurations(v)) return no;
    CompactPairs(v);
    return CheckTotalYears(v, v.ctx.project.StudyYears);
  }

 private:
  bool modifiedDoe_;
};

// Kind 9: the usage indexes of one energy use, over the service period.
class UsageIndexRules : public ScreenKindRules {
 public:
  void Headings(KindView& v) override {
    Screen& scr = v.ctx.scr;
    const Project& p = v.ctx.project;
    CentredWithHighlight(scr, "Annual Energy Usage Indexes for ", v.req.titleSuffix, 4);
    ShowCentered(scr,
                 "Starting with first year of service period (" + std::to_string(p.DateYear(Dt::ServiceDate)) +
                     ")    100% = base index",
                 0, 5);
    PairHeadings(v, "INDEX", std::min(50, p.ServiceYears), p.ServiceYears, "Yrs  Index     ",
                 "Indexes in years beyond end of study period will be saved but not used.");
  }

  void Limits(KindView& v) override {
    for (int h = v.screen.singles + 2; h <= v.screen.H(); h += 2) {
      v.screen.active[h].form.Minimum = "0";
      v.screen.active[h].form.Maximum = "999";
    }
  }

  std::optional<Refusal> FinalChecks(KindView& v) override {
    if (std::optional<Refusal> no = CheckPairDurations(v)) return no;
    CompactPairs(v);
    // No pair at all is no usage index: the use's consumption every year,
    // so one use's indexes do not force a schedule on every other use.
    if (v.req.yearsBeyondScreen == 0 && v.Value(DurationField(v, 1)) == 0) return std::nullopt;
    return CheckTotalYears(v, v.ctx.project.ServiceYears);
  }
};

// Kind 8: temporary financing and the loans.
class FinancingRules : public ScreenKindRules {
 public:
  // The temporary loan's payments a year are those of interest paid
  // periodically (code 2); accruing interest compounds once a year.
  void Limits(KindView& v) override {
    if (v.screen.columns > 0) return;
    using F = TemporaryFinancingFields::Field;
    const int mode = v.ActiveOf(ValueOf(F::InterestHandling));
    const int payments = v.ActiveOf(ValueOf(F::PaymentsPerYear));
    if (mode == 0 || payments == 0) return;
    v.screen.active[payments].form.AppliesWhen = [mode](const std::vector<std::string>& values) {
      return static_cast<size_t>(mode) < values.size() && Cint(TextValue(values[static_cast<size_t>(mode)])) == 2;
    };
  }

  void Footers(KindView& v) override {
    PrintAt(v.ctx.scr, 23, 5,
            std::string("**Interest rates should ") + InflationWord(v.ctx.project) + " general inflation.");
  }

  std::optional<Refusal> FinalChecks(KindView& v) override {
    if (v.screen.columns < 2) return std::nullopt;
    // A loan needs its term; a share without one would be dropped unseen.
    using Values = FormValues<LoanFields>;
    using E = LoanFields::Entry;
    auto field = [&v](int c, E k) { return v.ActiveOf(Values::ValueOf(c, k)); };
    for (int c = 1; c <= v.screen.columns; ++c) {
      const int share = field(c, E::Share), term = field(c, E::Term);
      if (share != 0 && term != 0 && v.Value(share) > 0 && v.Value(term) <= 0)
        return At(kMessageRow, " Loan term required ", term);
    }
    double shares = 0;
    for (int c = 1; c <= v.screen.columns; ++c) shares += v.Value(field(c, E::Share));
    if (shares > 100) return At(kMessageRow, " Sum of loan percentages cannot exceed 100% ", field(1, E::Share));
    return std::nullopt;
  }
};

// Kinds 10 and 11-19: depreciation data of the initial investment or of a
// replacement.
class DepreciationRules : public ScreenKindRules {
 public:
  // The declining-balance rate is only for that method.
  void Limits(KindView& v) override {
    const Project& p = v.ctx.project;
    const DeprMethod method = v.req.kind == ScreenKind::InitialDepreciation
                                  ? p.ComponentDeprMethod(v.req.component)
                                  : p.ReplacementDeprMethod(v.req.component, v.req.replacement);
    if (method == DeprMethod::DecliningBalance) return;
    if (const int h = v.ActiveOf(ValueOf(DepreciationFields::Field::DecliningRate)))
      v.screen.active[h].form.Applies = false;
  }

  void Headings(KindView& v) override {
    if (v.req.kind == ScreenKind::InitialDepreciation) {
      ShowCentered(v.ctx.scr, "Depreciation Data for Initial Investment", 0, 6);
      return;
    }
    CentredWithHighlight(v.ctx.scr, "Depreciation Data for ",
                         "Replacement #" + std::to_string(v.req.replacement), 6);
  }
};

}  // namespace

void CentredWithHighlight(Screen& scr, std::string_view plain, std::string_view highlighted,
                          int row) {
  const std::string all = std::string(plain) + std::string(highlighted);
  ShowCentered(scr, all, 0, row);
  const int start = std::max(1, Cint((kScreenCols - static_cast<double>(all.size())) / 2.0));
  SetAttributes(scr, 0, row, start + static_cast<int>(plain.size()),
                MakeAttr(scr.roles.HighlightFg, scr.roles.NormalBg),
                static_cast<int>(highlighted.size()));
}

std::unique_ptr<ScreenKindRules> RulesFor(ScreenKind kind) {
  switch (kind) {
    case ScreenKind::GeneralData:
      return std::make_unique<GeneralDataRules>();
    case ScreenKind::TaxData:
      return std::make_unique<TaxDataRules>();
    case ScreenKind::Replacements:
      return std::make_unique<ReplacementRules>();
    case ScreenKind::CostPhasing:
      return std::make_unique<CostPhasingRules>();
    case ScreenKind::NonAnnualOMR:
      return std::make_unique<NonAnnualRules>();
    case ScreenKind::CapitalCost:
      return std::make_unique<CapitalCostRules>();
    case ScreenKind::AnnualOMR:
      return std::make_unique<AnnualOMRRules>();
    case ScreenKind::EnergyUses:
      return std::make_unique<EnergyUseRules>();
    case ScreenKind::UserEscalation:
      return std::make_unique<EscalationRules>(false);
    case ScreenKind::ModifiedDoeEscalation:
      return std::make_unique<EscalationRules>(true);
    case ScreenKind::UsageIndexes:
      return std::make_unique<UsageIndexRules>();
    case ScreenKind::Financing:
      return std::make_unique<FinancingRules>();
    case ScreenKind::InitialDepreciation:
    case ScreenKind::ReplacementDepreciation:
      return std::make_unique<DepreciationRules>();
  }
  return std::make_unique<TaxDataRules>();
}

}  // namespace vexo
