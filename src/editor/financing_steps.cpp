#include "editor/financing_steps.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/number_scan.h"
#include "forms/screen_values.h"
#include "forms/years_months.h"
#include "project/project.h"
#include "toolkit/edit_field.h"
#include "toolkit/screen.h"

namespace vexo {

QuestionStep FinancingQuestionStep(EditorRun& run) {
  Screen& scr = run.services.screen;
  Project& p = run.project;
  scr.mem.Color(scr.roles.NormalFg, scr.roles.NormalBg);
  scr.mem.Cls();
  const Answer a = AskYesNo(scr, "Do you want to include financing in this LCC analysis (Y/N)? ",
                            p.NumLoans > 0 || p.TempLoanShare() != 0, 4);
  if (a == Answer::Back) return {StepResult::Back};
  const bool wantsFinancing = a == Answer::Yes;
  if (!wantsFinancing) {
    p.TempLoanShare() = 0;
    p.NumLoans = 0;
  }
  return {StepResult::Next, wantsFinancing};
}

QuestionStep TemporaryFinancingQuestionStep(EditorRun& run) {
  Screen& scr = run.services.screen;
  const Answer a = AskYesNo(scr, "Include temporary financing during planning/construction period (Y/N)? ",
                            false, 6);
  if (a == Answer::Back) return {StepResult::Back};
  return {StepResult::Next, a == Answer::Yes};
}

StepResult TemporaryFinancingStep(EditorRun& run) {
  Project& p = run.project;
  using F = TemporaryFinancingFields::Field;
  FormValues<TemporaryFinancingFields> v;
  const bool given = p.TempLoanShare() != 0;
  v[F::Share] = given ? PercentText(p.TempLoanShare(), 3, 1) : Placeholder(5);
  v[F::InterestHandling] = given ? PlainText(p.TempLoanInterestMode()) : Placeholder(1);
  v[F::Rate] = given ? PercentText(p.TempLoanRate(), 2, 2) : Placeholder(5);
  v[F::PaymentsPerYear] = given ? PlainText(p.TempLoanPaymentsPerYear()) : Placeholder(2);
  v[F::LoanFee] = given ? PercentText(p.TempLoanFeeRate(), 2, 1) : Placeholder(4);
  const ScreenOutcome o = run.RunScreen("mort.scr", 1, ScreenKind::Financing, v);
  if (o == ScreenOutcome::StartOver) return StepResult::StartOver;
  p.TempLoanShare() = EntryFraction(v[F::Share]);
  p.TempLoanInterestMode() = EntryValue(v[F::InterestHandling]);
  p.TempLoanRate() = EntryFraction(v[F::Rate]);
  p.TempLoanPaymentsPerYear() = EntryValue(v[F::PaymentsPerYear]);
  p.TempLoanFeeRate() = EntryFraction(v[F::LoanFee]);
  if (o == ScreenOutcome::BackedUp) run.services.screen.mem.Cls();
  return ResultOf(o);
}

StepResult LoansStep(EditorRun& run) {
  Project& p = run.project;
  using E = LoanFields::Entry;
  FormValues<LoanFields> v;
  for (int f = 1; f <= std::clamp(p.NumLoans, 0, kMaxLoans); ++f) {
    v.At(f, E::Share) = PercentText(p.LoanData(f, Ld::Share), 3, 1);
    v.At(f, E::LoanKind) = PlainText(p.LoanData(f, Ld::Kind));
    v.At(f, E::Rate) = PercentText(p.LoanData(f, Ld::Rate), 2, 2);
    v.At(f, E::PaymentsPerYear) = PlainText(p.LoanData(f, Ld::PaymentsPerYear));
    v.At(f, E::LoanFee) = PercentText(p.LoanData(f, Ld::FeeRate), 2, 1);
    v.At(f, E::Term) = PlainText(p.LoanData(f, Ld::Term));
  }
  if (p.NumLoans == 0) {
    const std::pair<E, int> cells[] = {{E::Share, 5},   {E::LoanKind, 1}, {E::Rate, 5},
                                       {E::PaymentsPerYear, 2}, {E::LoanFee, 4}, {E::Term, 2}};
    for (const auto& [field, width] : cells) v.At(1, field) = Placeholder(width);
  }
  const ScreenOutcome o = run.RunScreen("mort.scr", 2, ScreenKind::Financing, v);
  if (o == ScreenOutcome::StartOver) return StepResult::StartOver;
  // A column with a term is a loan (the screen refuses a share without one).
  p.NumLoans = 0;
  for (int col = 1; col <= kMaxLoans; ++col) {
    if (EntryValue(v.At(col, E::Term)) <= 0) continue;
    const int f = ++p.NumLoans;
    p.LoanData(f, Ld::Share) = EntryFraction(v.At(col, E::Share));
    p.LoanData(f, Ld::Kind) = EntryValue(v.At(col, E::LoanKind));
    p.LoanData(f, Ld::Rate) = EntryFraction(v.At(col, E::Rate));
    p.LoanData(f, Ld::PaymentsPerYear) = EntryValue(v.At(col, E::PaymentsPerYear));
    p.LoanData(f, Ld::FeeRate) = EntryFraction(v.At(col, E::LoanFee));
    p.LoanData(f, Ld::Term) = EntryValue(v.At(col, E::Term));
  }
  if (o == ScreenOutcome::BackedUp) run.services.screen.mem.Cls();
  return ResultOf(o);
}

StepResult ConstructionMidpointStep(EditorRun& run) {
  Screen& scr = run.services.screen;
  Project& p = run.project;
  const ColorRoles& r = scr.roles;
  const Single before = p.MilconMidpointDate;
  const long baseMonths = WholeMonths(p.BaseDate), serviceMonths = WholeMonths(p.ServiceDate);
  // Half way, in whole months: the integer division drops an odd half month
  // on purpose, so the midpoint falls on the first of a month.
  const long halfWayMonths = (baseMonths + serviceMonths) / 2;
  if (p.MilconMidpointDate == 0)
    p.MilconMidpointDate = ToSingle(static_cast<double>(halfWayMonths) / 12);
  scr.mem.Color(r.NormalFg, r.NormalBg);
  scr.mem.Cls();
  ShowCentered(scr, "MILCON economic analyses generally assume that initial costs are", 0, 5);
  ShowCentered(scr, "incurred at the midpoint of the construction/procurement process.", 0, 6);
  ShowCentered(scr, "Note:  All initial costs will be discounted from this date to the", 0, 15);
  ShowCentered(scr, "date of study (DOS)", 0, 16);
  const std::string prompt = "Enter Month and Year when initial costs are to be incurred (M/Y): ";
  scr.mem.Locate(8, 4);
  scr.mem.Print(prompt);
  const int col = 4 + static_cast<int>(prompt.size());
  std::string text = MonthYearText(p.MilconMidpointDate);
  for (;;) {
    const Key exitKey = EditOneField(scr, 8, col, text, "DDDDDDD");
    if (exitKey == Key(1, kEsc)) {
      p.MilconMidpointDate = before;  // Esc leaves the date as it was
      return StepResult::Back;
    }
    long months = 0;
    const size_t slash = text.find('/');
    if (slash == std::string::npos) {
      months = std::lround(TextValue(text)) * 12;
    } else {
      const long month = std::lround(TextValue(text.substr(0, slash)));
      if (month < 1 || month > 12) {
        ShowCentered(scr, "The month must be from 1 to 12.", 1, 24);
        continue;
      }
      months = std::lround(TextValue(text.substr(slash + 1))) * 12 + month - 1;
    }
    if (months < baseMonths || months > serviceMonths) {
      ShowCentered(scr, "Midpoint must lie between Date of Study and Beneficial Occupancy Date.", 1, 24);
      continue;
    }
    p.MilconMidpointDate = ToSingle(static_cast<double>(months) / 12);
    return exitKey == ExtendedKey(Scan::PgUp) ? StepResult::Back : StepResult::Next;
  }
}

}  // namespace vexo
