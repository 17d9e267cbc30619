// The escalation schedules step: per use, the DOE table of its DOE rates or
// the pairs screen of the user's (or the modified DOE) rates.
#include <algorithm>
#include <optional>
#include <string>

#include "base/number_text.h"
#include "editor/energy_step_support.h"
#include "editor/energy_steps.h"
#include "forms/screen_kinds.h"
#include "forms/screen_values.h"
#include "project/edition_title.h"
#include "project/energy_prices.h"
#include "project/project.h"
#include "toolkit/screen.h"

namespace vexo {

namespace {

const char* RateScheduleWord(int type) {
  switch (type) {
    case 1:
      return "Residential";
    case 2:
      return "Commercial";
    default:
      return "Industrial";
  }
}

// The rate of study year k (1-based) in use u's escalation schedule; nullopt
// beyond the years it covers.
std::optional<Single> RateOfYear(const Project& p, int u, int k) {
  int end = 0;
  for (int i = 1; i <= PairCount(p, u, Ed::NumEscalationPairs); ++i) {
    end += p.EscalationYear(u, i);
    if (k <= end) return p.EscalationRate(u, i);
  }
  return std::nullopt;
}

// Type 2 uses of the same DOE fuel show one table: use u is shown unless an
// earlier one of the same fuel with the same rates already is.
bool ShowsDoeTable(const Project& p, int u) {
  for (int v = 1; v < u; ++v) {
    if (p.EnergyEscalationType(v) != EscalationType::DoeRates || p.DOERateEnergyType(v) != p.DOERateEnergyType(u)) continue;
    const int n = PairCount(p, u, Ed::NumEscalationPairs);
    bool same = PairCount(p, v, Ed::NumEscalationPairs) == n;
    for (int i = 1; same && i <= n; ++i)
      same = p.EscalationYear(v, i) == p.EscalationYear(u, i) &&
             p.EscalationRate(v, i) == p.EscalationRate(u, i);
    if (same) return false;
  }
  return true;
}

// The DOE rates of use u, for inspection: PgDn on, Esc/PgUp back.
StepResult DoeTable(EditorRun& run, int u) {
  const Project& p = run.project;
  Screen& scr = run.services.screen;
  const ColorRoles& r = scr.roles;
  run.Header();
  CentredWithHighlight(scr, "DOE Projected Energy Price Escalation Rates for ",
                       EnergyTypeName(run, p.DOERateEnergyType(u)), 4);
  ShowCentered(scr,
               p.DollarBasis == DollarBasis::Constant
                   ? "(Net of general inflation)"
                   : "(Including general inflation at " +
                         NumberText(ToSingle(static_cast<double>(p.GeneralInflationRate) * 100)) +
                         "%)",
               0, 5);
  const std::string type = RateScheduleWord(Code(p.TaxParams.RateScheduleType));
  ShowCentered(scr,
               p.DOERegion == kDoeRegions
                   ? "Rate type = " + type +
                         "; DOE Region = U.S. Avg.; Projection File: " + p.EnergyPriceFile
                   : "Rate type = " + type + ";   DOE Region = " + std::to_string(p.DOERegion) +
                         ";   Projection File: " + p.EnergyPriceFile,
               0, 6);
  if (IsIllustrativeEdition(p.EnergyPriceTitle)) {
    scr.mem.Color(r.HighlightFg, r.NormalBg);
    ShowCentered(scr, kIllustrativeNote, 0, 3);
    scr.mem.Color(r.NormalFg, r.NormalBg);
  }
  DrawBox(scr, 0, 1, r.FrameAttr, 0, 7, 3, 20, 78);
  scr.mem.Color(r.NormalFg, r.NormalBg);
  PrintAt(scr, 8, 5, "Year   Rate     Year   Rate     Year   Rate    Year   Rate    Year   Rate");
  PrintAt(scr, 9, 5, "----  -----     ----  -----     ----  -----    ----  -----    ----  -----");
  constexpr int kYearCol[] = {5, 21, 37, 52, 67};
  constexpr int kRateCol[] = {10, 26, 42, 57, 72};
  const int baseYear = DoeBaseYear(p.BaseDate);  // the year of the first rate
  const int listed = std::min(p.StudyYears, kYearlyDoePairs);
  for (int k = 1; k <= listed; ++k) {
    const std::optional<Single> rate = RateOfYear(p, u, k);
    if (!rate) break;
    const int block = (k - 1) / 10, row = 10 + (k - 1) % 10;
    std::string year = std::to_string(baseYear + k - 1);
    PrintAt(scr, row, kYearCol[block],
            std::string(year.size() < 4 ? 4 - year.size() : 0, ' ') + year + " ");
    PrintAt(scr, row, kRateCol[block], PercentText(*rate, 3, 2));
  }
  if (p.StudyYears > kYearlyDoePairs) {
    // The note says the later rates are those of the last year shown only
    // when they are.
    const std::optional<Single> last = RateOfYear(p, u, kYearlyDoePairs);
    bool same = last.has_value();
    for (int k = kYearlyDoePairs + 1; same && k <= p.StudyYears; ++k)
      same = RateOfYear(p, u, k) == last;
    const std::string year = std::to_string(baseYear + kYearlyDoePairs - 1);
    scr.mem.Color(r.HighlightFg, r.NormalBg);
    ShowCentered(scr,
                 same ? "Rates beyond " + year + " are the same as for " + year
                      : "Rates beyond " + year + " are not shown here.",
                 1, 21);
    scr.mem.Color(r.NormalFg, r.NormalBg);
  }
  ShowCentered(scr, "These rates are shown for inspection only.  Press <PgDn> to continue. ", 0,
               22);
  ShowCentered(scr, "To modify these rates press <PgUp> to return to energy data screen and", 0,
               23);
  ShowCentered(scr, "change escalation type code to \"User modifies DOE rates\".", 0, 24);
  for (;;) {
    const Key k = GetKey(scr);
    if (k == ExtendedKey(Scan::PgDn)) return StepResult::Next;
    if (k == Key(1, kEsc) || k == ExtendedKey(Scan::PgUp)) return StepResult::Back;
    if (k == ExtendedKey(Scan::F10) && run.state.editingExisting) return StepResult::SkipToEnd;
  }
}

// Use u's escalation rates: the DOE table or the pairs screen.
StepResult EscalationOfUse(EditorRun& run, int u) {
  Project& p = run.project;
  const EscalationType type = p.EnergyEscalationType(u);
  if (type == EscalationType::DoeRates) return DoeTable(run, u);
  return PairsScreen(run, u,
                     type == EscalationType::UserModifiedDoe ? ScreenKind::ModifiedDoeEscalation : ScreenKind::UserEscalation,
                     Schedule{p.EscalationYear, p.EscalationRate, Ed::NumEscalationPairs}, 0);
}

}  // namespace

StepResult EscalationSchedulesStep(EditorRun& run, bool fromTheEnd) {
  const Project& p = run.project;
  const int n = p.NumEnergyUses;
  int u = fromTheEnd ? n : 1;
  int step = fromTheEnd ? -1 : 1;
  for (;;) {
    if (u < 1) return StepResult::Back;
    if (u > n) return StepResult::Next;
    if (p.EnergyEscalationType(u) == EscalationType::DoeRates && !ShowsDoeTable(p, u)) {
      u += step;
      continue;
    }
    const StepResult r = EscalationOfUse(run, u);
    if (r == StepResult::StartOver || r == StepResult::SkipToEnd) return r;
    step = r == StepResult::Back ? -1 : 1;
    u += step;
  }
}

}  // namespace vexo
