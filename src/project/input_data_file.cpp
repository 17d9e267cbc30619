#include "project/input_data_file.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "base/number_scan.h"
#include "base/number_text.h"
#include "base/run_error.h"
#include "base/text_items.h"
#include "platform/file_system.h"

namespace vexo {

namespace {

constexpr int kMaxPCYears = kMaxPhasingElements - 1;  // PCYears + 1 phasing lines
constexpr int kTempRowsWhileCreating = 10;

// Dates are shown and entered with four-digit years.
constexpr double kYearLimit = 10000;

// Why these periods and dates cannot be stored, or "" when they can. The
// periods size the phasing lines and every table of the computation, and
// the date arithmetic needs years it can count in; checked before anything
// is derived from them.
std::string PeriodProblem(Single base, Single pc, Single study) {
  // Written as a negated range so that a NaN, which fails these comparisons, is refused too. The
  // coarse bound comes first and keeps CeilYears() from seeing a huge value; CeilYears() then
  // makes the exact check on whole years.
  if (!(pc >= 0 && pc <= kMaxPCYears + 0.5) || CeilYears(pc) > kMaxPCYears)
    return "the planning/construction period must be 0 to " + std::to_string(kMaxPCYears) +
           " years, got " + NumberText(pc);
  // Strictly longer: a study period equal to the planning/construction period is refused, 0 and 0
  // included.
  if (!(study > pc && study <= kMaxStudyYears + 0.5) || CeilYears(study) > kMaxStudyYears)
    return "the study period must be longer than the planning/construction period (" +
           NumberText(pc) + ") and at most " + std::to_string(kMaxStudyYears) + " years, got " +
           NumberText(study);
  if (!(base >= 0 && base < kYearLimit))
    return "the base date must lie in the years 0 to 9999, got " + NumberText(base);
  return {};
}

// The Reader passes 0 for analysis types that have no midpoint line, and 0 is accepted.
std::string MidpointProblem(Single midpoint) {
  if (!(midpoint >= 0 && midpoint < kYearLimit))
    return "the MILCON midpoint date must lie in the years 0 to 9999, got " + NumberText(midpoint);
  return {};
}

// Record 0 stands for the project as a whole, the others for its components.
std::string RecordName(int r) {
  return r == 0 ? std::string("the project") : "component " + std::to_string(r);
}

// The value the file gives back for `v`. Whole numbers below 10^7 are their
// own text, which covers every count and code without a round trip.
Single AsWritten(Single v) {
  // 3 comes back as it is, while 0.5 goes through NumberText() and back. A NaN fails this test and
  // is returned by the next line.
  if (std::fabs(v) < 1e7f && v == std::trunc(v)) return v;
  if (!std::isfinite(v)) return v;  // refused where it is written
  std::string text = NumberText(v);
  double d = 0;
  ParseNumberText(text, d);
  return ToSingle(d);
}

// The layout follows a depreciation method code exactly as written: depreciation
// data for any code but 0, a factor table for 4 itself.
bool HasFactorTable(Single writtenMethod) {
  return writtenMethod == static_cast<Single>(CodeOf(DeprMethod::FactorTable));
}

// --- Reading --------------------------------------------------------------

class Reader {
 public:
  Reader(const std::string& fileName, std::string_view text) : file_(fileName), in_(fileName, text) {}

  // The calls follow the file's line order and must stay in it, since nothing in the file labels
  // an item.
  void Read(Project& q, bool creatingNewFile) {
    const std::string magic = in_.Text("first line");
    // An older file passes HasMagic() but differs here, and v4_ then leaves out the items that
    // only the current layout has.
    v4_ = magic == kInputDataMagic;
    in_.Text("stamp of the previous save");
    // Only the second stamp is kept. A file with stamps A and B gives DateSaved B, and saving that
    // project with stamp C writes B and C.
    q.DateSaved = in_.Text("stamp of the last save");
    // Held aside until ReadGeneral() has called ClearProject() on q.
    std::string name = in_.Text("alternative name");
    ReadGeneral(q, creatingNewFile);  // sizes the tables afresh
    q.AlternativeName = std::move(name);
    ReadTaxData(q);
    q.NumComponents = in_.Integer("number of components", 0, kMaxComponents);
    for (int r = q.FirstRecord(); r <= q.LastRecord(); ++r) ReadComponent(q, r);
    ReadFinancing(q);
    ReadEnergy(q);
    // Line Z is reserved; requiring it (and nothing after it) is what makes
    // a file cut short anywhere a refused file. Older versions may lack it.
    if (v4_ || !in_.AtEnd()) {
      // The Writer puts two zeros on this line; whatever they are, the values are read and
      // dropped.
      in_.Integer("reserved value of the last line");
      in_.Integer("reserved value of the last line");
    }
    if (!in_.AtEnd()) in_.Fail("expected the end of the file after the last line, got more");
  }

 private:
  Single Num(std::string_view what) { return in_.SingleValue(what); }

  // A value that decides which lines follow, or that is checked, is kept as
  // a save writes it, so reading and writing decide alike even for a
  // hand-made file with more than 7 digits (a method of 3.9999998 is
  // written, and so read, as 4).
  Single Deciding(std::string_view what) { return AsWritten(in_.SingleValue(what)); }

  // A number whose size has a bound: the count of a loop the computation
  // runs, a time or a number of years it counts in, or a value cast to a
  // whole number. Beyond it (or not a number) the file is refused here,
  // with the bound.
  Single Bounded(std::string_view what, double bound) {
    const Single v = Num(what);
    if (!(std::fabs(v) <= bound))
      in_.Fail("the " + std::string(what) + " must be at most " +
               NumberText(static_cast<Single>(bound)) + " in size, got " + NumberText(v));
    return v;
  }

  // A count stored as a single: read, checked and kept as its CINT.
  Single Count(const std::string& what, int hi) {
    // Bounded by `hi` at the read, so a count that is too large is refused before any loop uses
    // it.
    return static_cast<Single>(in_.Integer(what, 0, hi));
  }

  [[noreturn]] void FailOnLine(int line, const std::string& what) const {
    throw RunError(file_, line, 0, what);
  }

  // Reads everything into locals and checks the periods before q is sized, because they set the
  // table sizes. Only then does q get the type, the cleared tables and the values, in that order.
  void ReadGeneral(Project& q, bool creatingNewFile) {
    // Taken before the reads move on, so that a refused period is reported where these values
    // begin.
    const int line5 = in_.LineNumber();
    const Single base = Deciding("base date");
    const Single study = Deciding("study period");
    const Single pc = Deciding("planning/construction period");
    const Single inflation = Num("general inflation rate");
    const Single discount = Num("discount rate");
    // Integer() has already refused codes outside 1 to 7, so the optional holds a value.
    const AnalysisType type = *AnalysisTypeFromCode(in_.Integer("analysis type", 1, 7));
    const DollarBasis basis = *DollarBasisFromCode(in_.Integer("dollar basis", 1, 2));
    if (v4_) in_.Integer("reserved value of the general data line");
    if (std::string why = PeriodProblem(base, pc, study); !why.empty()) FailOnLine(line5, why);
    const int line6 = in_.LineNumber();
    // Only military types have this line; for the others nothing is read and 0 passes the check.
    const Single midpoint = IsMilitary(type) ? Deciding("MILCON midpoint date") : 0;
    if (std::string why = MidpointProblem(midpoint); !why.empty()) FailOnLine(line6, why);
    std::string comment = in_.Text("comment");

    // The tables for this analysis type, all empty, then the values read.
    q.AnalysisType = type;
    // ClearProject() runs with the new type and replacement limit in place, and before the values
    // below are set, so that it cannot undo them.
    q.MaxReplacements = MaxReplacementsFor(type);
    ClearProject(q);
    q.DollarBasis = basis;
    q.BaseDate = base;
    q.StudyPeriodYears = study;
    q.PCPeriodYears = pc;
    q.GeneralInflationRate = inflation;
    q.DiscountRate = discount;
    q.MilconMidpointDate = midpoint;
    q.Comment = std::move(comment);
    // Has to run after the periods are set and before PCYears is used below.
    DerivePeriods(q);
    // With PCYears 3 a new file gets rows up to 10 and a loaded one up to 3; with PCYears 0 the
    // last rows are 10 and 1. Row 1 therefore exists in either case, and the Writer takes the
    // temporary loan's terms from it.
    const int rows = creatingNewFile ? std::max(kTempRowsWhileCreating, q.PCYears)
                                     : std::max(1, q.PCYears);
    q.TempFinancing.Resize(0, rows, 0, Tf::kLast);
  }

  void ReadTaxData(Project& q) {
    TaxParams& t = q.TaxParams;
    if (HasTaxes(q.AnalysisType)) {
      t.FederalIncomeTaxRate = Num("federal income tax rate");
      t.StateIncomeTaxRate = Num("state income tax rate");
      t.PropertyTaxRate = Num("property tax rate");
      t.CapitalGainsTaxableShare = Num("taxable share of capital gains");
      if (q.AnalysisType == AnalysisType::BusinessTax) {
        t.GainTaxTreatment = Num("tax treatment of gains");
        t.CreditBasisReduction = Num("basis reduction by the tax credit");
      }
      t.CombinedIncomeTaxRate = CombinedRate(t.FederalIncomeTaxRate, t.StateIncomeTaxRate);
    } else if (q.AnalysisType == AnalysisType::FederalNonEnergy && v4_) {
      q.OmbRateKind = OmbRateKindOf(in_.Text("OMB discount rate kind"));
    }
  }

  // Factors 1..n of a depreciation table, all on one line.
  template <class Set>
  void ReadFactors(int n, Set set) {
    // Callers pass a count that Count() has already held to kMaxDeprFactors.
    for (int k = 1; k <= n; ++k) set(k, Num("depreciation factor"));
  }

  void ReadComponent(Project& q, int r) {
    q.ComponentName(r) = in_.Text("component name");
    q.ComponentData(r, Cd::InitialCost) = Num("initial cost");
    for (int t = 1; t <= q.PCYears + 1; ++t) q.CostPhasing(r, t) = Num("cost phasing share");

    const Single method = Deciding("depreciation method");
    q.ComponentData(r, Cd::DeprMethod) = method;
    if (HasDeprMethod(method)) {
      q.ComponentData(r, Cd::DeprPeriod) =
          HasFactorTable(method) ? Count("number of depreciation factors of " + RecordName(r), kMaxDeprFactors)
                      : Bounded("depreciation period", kMaxYearInAFile);
      q.ComponentData(r, Cd::DeprRateMultiplier) = Num("declining-balance rate multiplier");
      q.ComponentData(r, Cd::DeprSalvageShare) = Num("salvage share");
      q.ComponentData(r, Cd::DeprFirstYearShare) = Num("share expensed in the first year");
    }
    if (HasFactorTable(method)) {
      q.DeprFile(r) = in_.Text("depreciation table file");
      ReadFactors(Cint(q.ComponentData(r, Cd::DeprPeriod)),
                  [&](int k, Single v) { q.DeprFactors(r, k) = v; });
    }

    q.ComponentData(r, Cd::PCEscalationRate) = Num("escalation rate during planning/construction");
    q.ComponentData(r, Cd::CapEscalationRate) = Num("capital cost escalation rate");
    q.ComponentData(r, Cd::PropertyAssessedShare) = Num("assessed share for property tax");
    q.ComponentData(r, Cd::TaxCreditRate) = Num("tax credit rate");
    q.ComponentData(r, Cd::UsefulLife) = Bounded("useful life", kMaxYearInAFile);
    q.ComponentData(r, Cd::RemainingValueShare) = Num("remaining value share");
    const Single numRepl = Count("number of replacements of " + RecordName(r), q.MaxReplacements);
    q.ComponentData(r, Cd::NumReplacements) = numRepl;
    for (int i = 1; i <= Cint(numRepl); ++i) ReadReplacement(q, r, i);

    q.OMRData(r, Omr::AnnualOMRCost) = Num("annual OM&R cost");
    q.OMRData(r, Omr::OMREscalationRate) = Num("OM&R escalation rate");
    q.OMRData(r, Omr::AnnualPV) = Num("present value of annual OM&R");
    const Single numNa = Count("number of non-annual OM&R costs of " + RecordName(r), kMaxNonAnnual);
    q.OMRData(r, Omr::NumNonAnnual) = numNa;
    for (int s = 1; s <= Cint(numNa); ++s) {
      q.NonAnnualYear(r, s) = Bounded("year of a non-annual OM&R cost", kMaxYearInAFile);
      q.NonAnnualCost(r, s) = Num("non-annual OM&R cost");
    }
  }

  void ReadReplacement(Project& q, int r, int i) {
    static constexpr std::string_view kWhat[] = {
        "", "replacement time", "replacement cost", "replacement depreciation method",
        "reserved replacement value", "reserved replacement value", "replacement life",
        "replacement remaining value share", "replacement assessed share"};
    for (int k = Rd::Time; k <= Rd::PropertyAssessedShare; ++k)
      q.ReplacementData(r, i, k) = k == Rd::DeprMethod                  ? Deciding(kWhat[k])
                                   : k == Rd::Time || k == Rd::Life ? Bounded(kWhat[k], kMaxYearInAFile)
                                                                    : Num(kWhat[k]);
    const Single method = q.ReplacementData(r, i, Rd::DeprMethod);
    if (!HasDeprMethod(method)) return;
    q.ReplDeprData(r, i, Rdd::Period) =
        HasFactorTable(method) ? Count("number of depreciation factors of replacement " + std::to_string(i) +
                                " of " + RecordName(r),
                            kMaxDeprFactors)
                    : Bounded("replacement depreciation period", kMaxYearInAFile);
    q.ReplDeprData(r, i, Rdd::RateMultiplier) = Num("declining-balance rate multiplier");
    q.ReplDeprData(r, i, Rdd::SalvageShare) = Num("salvage share");
    q.ReplDeprData(r, i, Rdd::FirstYearShare) = Num("share expensed in the first year");
    if (HasFactorTable(method)) {
      q.ReplDeprFile(r, i) = in_.Text("depreciation table file");
      ReadFactors(Cint(q.ReplDeprData(r, i, Rdd::Period)),
                  [&](int k, Single v) { q.ReplDeprFactors(r, i, k) = v; });
    }
  }

  void ReadFinancing(Project& q) {
    if (q.PCPeriodYears > 0) {
      q.TempLoanShare() = Deciding("share financed by the temporary loan");
      if (q.TempLoanShare() != 0) {
        q.TempLoanRate() = Num("temporary loan interest rate");
        q.TempLoanPaymentsPerYear() =
            Bounded("temporary loan payments per year", kMaxPaymentsPerYear);
        q.TempLoanFeeRate() = Num("temporary loan fee rate");
        q.TempLoanInterestMode() = Num("temporary loan interest mode");
      }
    }
    q.NumLoans = in_.Integer("number of loans", 0, kMaxLoans);
    static constexpr std::string_view kWhat[] = {"", "loan share", "loan term", "loan interest rate",
                                                 "loan payments per year", "loan fee rate",
                                                 "loan kind"};
    for (int f = 1; f <= q.NumLoans; ++f)
      for (int k = Ld::Share; k <= Ld::Kind; ++k)
        q.LoanData(f, k) = k == Ld::PaymentsPerYear ? Bounded(kWhat[k], kMaxPaymentsPerYear)
                           : k == Ld::Term          ? Bounded(kWhat[k], kMaxLoanTermYears)
                                                    : Num(kWhat[k]);
  }

  void ReadEnergy(Project& q) {
    q.NumEnergyUses = in_.Integer("number of energy uses", 0, kMaxEnergyUses);
    if (q.NumEnergyUses == 0) return;
    q.EnergyPriceFile = in_.Text("energy price projection file");
    q.EnergyPriceTitle = in_.Text("energy price projection title");
    q.StateCode = in_.Text("state code");
    q.DOERegion = in_.Integer("DOE region");
    q.TaxParams.RateScheduleType = Num("rate schedule type");
    // The older layout has no rate file names; q then keeps those that ReadInputDataText() carried
    // over.
    if (v4_) {
      q.BlockRateFile = in_.Text("block rate file");
      q.DemandRateFile = in_.Text("demand rate file");
    }
    for (int e = 1; e <= q.NumEnergyUses; ++e) ReadEnergyUse(q, e);
  }

  void ReadEnergyUse(Project& q, int e) {
    const std::string use = "energy use " + std::to_string(e);
    q.EnergyData(e, Ed::EnergyTypeCode) = Deciding("energy type code");
    q.EnergyData(e, Ed::AnnualConsumption) = Num("annual consumption");
    q.EnergyData(e, Ed::PricePerUnit) = Num("price per unit");
    q.EnergyData(e, Ed::DemandCharge) = Num("annual demand charge");
    q.EnergyData(e, Ed::EscalationType) = Num("escalation type");
    q.EnergyData(e, Ed::EnergyUnitCode) = Num("energy unit code");
    q.EnergyData(e, Ed::NumEscalationPairs) =
        Count("number of escalation rates of " + use, kMaxSchedulePairs);
    q.EnergyData(e, Ed::NumUsagePairs) = Count("number of usage indexes of " + use, kMaxSchedulePairs);
    if (v4_) {
      q.DOERateEnergyType(e) = in_.Integer("DOE energy type");
      if (q.EnergyData(e, Ed::EnergyTypeCode) == 1) {
        if (Num("sum of the monthly kWh") != 0) {
          q.MonthlyUse.Clear();
          for (int m = 1; m <= 12; ++m) q.MonthlyUse(m) = Num("monthly kWh");
        }
        if (in_.Integer("monthly demand flag") != 0) {
          q.MonthlyDemand.Clear();
          for (int m = 1; m <= 12; ++m) q.MonthlyDemand(m) = Num("monthly maximum kW");
        }
      }
    }
    for (int s = 1; s <= Cint(q.EnergyData(e, Ed::NumEscalationPairs)); ++s) {
      q.EscalationYear(e, s) = in_.Integer("years of an escalation rate", 0, kMaxYearInAFile);
      q.EscalationRate(e, s) = Num("escalation rate");
    }
    for (int s = 1; s <= Cint(q.EnergyData(e, Ed::NumUsagePairs)); ++s) {
      q.UsageIndexYear(e, s) = in_.Integer("years of a usage index", 0, kMaxYearInAFile);
      q.UsageIndex(e, s) = Num("usage index");
    }
  }

  // A reference, so the caller's string must outlive the Reader.
  const std::string& file_;
  ItemReader in_;
  bool v4_ = false;
};

// True when the first line begins with "LCCDATA" (blanks and an opening
// quote before it are what the item rules skip or remove).
bool HasMagic(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < text.size() && text[i] == '"') ++i;
  // `i` is at most the text's size, so substr() cannot throw, and an empty text simply compares
  // unequal. What follows the seven letters is left to Reader::Read().
  return text.substr(i, 7) == "LCCDATA";
}

// --- Writing --------------------------------------------------------------

class Writer {
 public:
  explicit Writer(const Project& p) : p_(p) {}

  std::string Write(std::string_view stamp) {
    const Project& p = p_;
    type_ = p.AnalysisType;
    if (!AnalysisTypeFromCode(CodeOf(type_)))
      Refuse("the analysis type must be 1 to 7, not " + std::to_string(CodeOf(type_)));
    if (!DollarBasisFromCode(CodeOf(p.DollarBasis)))
      Refuse("the dollar basis must be 1 or 2, not " + std::to_string(CodeOf(p.DollarBasis)));
    w_.Reserve(4096);

    w_.Line(kInputDataMagic);
    Plain(p.DateSaved);
    Plain(stamp);
    Quoted(p.AlternativeName);
    Num(p.BaseDate, "base date");
    Num(p.StudyPeriodYears, "study period");
    Num(p.PCPeriodYears, "planning/construction period");
    Num(p.GeneralInflationRate, "general inflation rate");
    Num(p.DiscountRate, "discount rate");
    w_.Integer(CodeOf(type_)).Integer(CodeOf(p.DollarBasis)).Integer(0).EndLine();
    CheckPeriods();
    if (IsMilitary(type_)) Num(p.MilconMidpointDate, "MILCON midpoint date").EndLine();
    Quoted(p.Comment);

    const TaxParams& t = p.TaxParams;
    if (HasTaxes(type_)) {
      Num(t.FederalIncomeTaxRate, "federal income tax rate");
      Num(t.StateIncomeTaxRate, "state income tax rate");
      Num(t.PropertyTaxRate, "property tax rate");
      Num(t.CapitalGainsTaxableShare, "taxable share of capital gains");
      if (type_ == AnalysisType::BusinessTax) {
        Num(t.GainTaxTreatment, "tax treatment of gains");
        Num(t.CreditBasisReduction, "basis reduction by the tax credit");
      }
      w_.EndLine();
    } else if (type_ == AnalysisType::FederalNonEnergy) {
      Plain(OmbRateKindText(p.OmbRateKind));
    }

    if (p.NumComponents < 0 || p.NumComponents > kMaxComponents)
      Refuse("the number of components must be 0 to 6, not " + std::to_string(p.NumComponents));
    w_.Integer(p.NumComponents).EndLine();
    for (int r = p.FirstRecord(); r <= p.LastRecord(); ++r) WriteComponent(r);
    WriteFinancing();
    WriteEnergy();
    w_.Integer(0).Integer(0).EndLine();
    return w_.Take();
  }

 private:
  [[noreturn]] static void Refuse(const std::string& why) { throw RunError(why); }

  // Returns the LineWriter so that calls can be chained with EndLine(). The negated comparison
  // refuses a NaN as well as an infinity.
  LineWriter& Num(Single v, std::string_view what) {
    // The largest single's 7-digit text rounds up past the range of a single.
    if (!(std::fabs(v) < std::numeric_limits<Single>::max()))
      Refuse("the " + std::string(what) + " is beyond the range of a stored number");
    return w_.Number(v);
  }
  void Int16(long v, std::string_view what) {
    // Both ends are allowed. The parameter is a long so that a larger value is refused here and
    // not cut down on the way in.
    if (v < -32768 || v > 32767)
      Refuse("the " + std::string(what) + " must be a 16-bit integer, not " + std::to_string(v));
    w_.Integer(v);
  }

  // Counts kept as singles are written as stored and used rounded.
  int Count(Single v, int hi, const std::string& what) {
    if (!std::isfinite(v)) Refuse("the " + what + " is not a number");
    // A stored 2.6 stays 2.6 in the file, while the caller writes Cint(2.6) = 3 items, the number
    // the Reader takes from the same text. The bounds are tested first so that Cint() only sees a
    // value near the range.
    Single back = AsWritten(v);
    if (!(back > -0.5f && back < hi + 0.5f) || Cint(back) < 0 || Cint(back) > hi)
      Refuse("the " + what + " must be 0 to " + std::to_string(hi) + ", not " + NumberText(v));
    return Cint(back);
  }

  static std::string Clean(std::string_view s) {
    std::string r(s);
    // A line end would split the text over two lines, and 0x1A is the DOS end-of-file mark. Each
    // becomes one blank, so the length stays the same.
    for (char& c : r)
      if (c == '\r' || c == '\n' || c == '\x1A') c = ' ';
    return r;
  }
  void Quoted(std::string_view s) { w_.Quoted(Clean(s)).EndLine(); }
  // A plain text is read to the next comma with blanks at both ends dropped;
  // one that would not come back whole is written quoted instead.
  void Plain(std::string_view s) {
    std::string c = Clean(s);
    // CA goes out plain and an empty text as an empty line. A text like "A, B", one with a blank
    // at either end or one that starts with a quote goes out quoted.
    bool whole = c.find(',') == std::string::npos &&
                 (c.empty() || (c.front() != ' ' && c.front() != '\t' && c.front() != '"' &&
                                c.back() != ' ' && c.back() != '\t'));
    if (whole)
      w_.Line(c);
    else
      w_.Quoted(c).EndLine();
  }

  // Holds the periods to the Reader's limits, using the values the file will show, so that a save
  // is refused for periods that a load would refuse.
  void CheckPeriods() {
    const Single pc = AsWritten(p_.PCPeriodYears);
    if (std::string why = PeriodProblem(AsWritten(p_.BaseDate), pc, AsWritten(p_.StudyPeriodYears));
        !why.empty())
      Refuse(why);
    if (IsMilitary(type_))
      if (std::string why = MidpointProblem(AsWritten(p_.MilconMidpointDate)); !why.empty()) Refuse(why);
    // Taken from the written value, as in the Reader, so that both count the same phasing lines.
    pcYears_ = CeilYears(pc);
    pcPositive_ = pc > 0;
  }

  // `factor` maps 1..n to a value, which lets components and replacements share this loop.
  void Factors(int n, const auto& factor) {
    for (int k = 1; k <= n; ++k) Num(factor(k), "depreciation factor");
    w_.EndLine();  // an empty line when there are none
  }

  void WriteComponent(int r) {
    const Project& p = p_;
    const std::string rec = RecordName(r);
    Quoted(p.ComponentName(r));
    Num(p.ComponentData(r, Cd::InitialCost), "initial cost").EndLine();
    for (int t = 1; t <= pcYears_ + 1; ++t)
      Num(p.CostPhasing(r, t), "cost phasing share").EndLine();

    const Single method = AsWritten(p.ComponentData(r, Cd::DeprMethod));
    Num(p.ComponentData(r, Cd::DeprMethod), "depreciation method").EndLine();
    int factors = 0;
    if (HasFactorTable(method))
      factors = Count(p.ComponentData(r, Cd::DeprPeriod), kMaxDeprFactors,
                      "number of depreciation factors of " + rec);
    if (HasDeprMethod(method)) {
      Num(p.ComponentData(r, Cd::DeprPeriod), "depreciation period");
      Num(p.ComponentData(r, Cd::DeprRateMultiplier), "declining-balance rate multiplier");
      Num(p.ComponentData(r, Cd::DeprSalvageShare), "salvage share");
      Num(p.ComponentData(r, Cd::DeprFirstYearShare), "share expensed in the first year");
      w_.EndLine();
    }
    if (HasFactorTable(method)) {
      Quoted(p.DeprFile(r));
      Factors(factors, [&](int k) { return p.DeprFactors(r, k); });
    }

    const int maxRepl = MaxReplacementsFor(type_);
    const int numRepl = Count(p.ComponentData(r, Cd::NumReplacements), maxRepl,
                              "number of replacements of " + rec);
    Num(p.ComponentData(r, Cd::PCEscalationRate), "escalation rate during planning/construction");
    Num(p.ComponentData(r, Cd::CapEscalationRate), "capital cost escalation rate");
    Num(p.ComponentData(r, Cd::PropertyAssessedShare), "assessed share for property tax");
    Num(p.ComponentData(r, Cd::TaxCreditRate), "tax credit rate");
    Num(p.ComponentData(r, Cd::UsefulLife), "useful life");
    Num(p.ComponentData(r, Cd::RemainingValueShare), "remaining value share");
    Num(p.ComponentData(r, Cd::NumReplacements), "number of replacements");
    w_.EndLine();
    if (numRepl > p.ReplacementData.Hi(1))
      Refuse(rec + " has " + std::to_string(numRepl) + " replacements, more than its table holds");
    for (int i = 1; i <= numRepl; ++i) WriteReplacement(r, i);

    const int numNa = Count(p.OMRData(r, Omr::NumNonAnnual), kMaxNonAnnual,
                            "number of non-annual OM&R costs of " + rec);
    for (int k = Omr::AnnualOMRCost; k <= Omr::NumNonAnnual; ++k) Num(p.OMRData(r, k), "OM&R value");
    w_.EndLine();
    for (int s = 1; s <= numNa; ++s) {
      Num(p.NonAnnualYear(r, s), "year of a non-annual OM&R cost");
      Num(p.NonAnnualCost(r, s), "non-annual OM&R cost").EndLine();
    }
  }

  void WriteReplacement(int r, int i) {
    const Project& p = p_;
    for (int k = Rd::Time; k <= Rd::PropertyAssessedShare; ++k)
      Num(p.ReplacementData(r, i, k), "replacement value");
    w_.EndLine();
    const Single method = AsWritten(p.ReplacementData(r, i, Rd::DeprMethod));
    if (!HasDeprMethod(method)) return;
    int factors = 0;
    if (HasFactorTable(method))
      factors = Count(p.ReplDeprData(r, i, Rdd::Period), kMaxDeprFactors,
                      "number of depreciation factors of replacement " + std::to_string(i) + " of " +
                          RecordName(r));
    for (int k = Rdd::Period; k <= Rdd::FirstYearShare; ++k)
      Num(p.ReplDeprData(r, i, k), "replacement depreciation value");
    w_.EndLine();
    if (HasFactorTable(method)) {
      Quoted(p.ReplDeprFile(r, i));
      Factors(factors, [&](int k) { return p.ReplDeprFactors(r, i, k); });
    }
  }

  void WriteFinancing() {
    const Project& p = p_;
    // CheckPeriods() set this from the written period, so the line appears exactly when the Reader
    // looks for it.
    if (pcPositive_) {
      Num(p.TempLoanShare(), "share financed by the temporary loan");
      // Tested as written, the way the Reader's Deciding() sees the share. The loan terms come
      // from row 1 of TempFinancing.
      if (AsWritten(p.TempLoanShare()) != 0) {
        const auto& tf = p.TempFinancing;
        Num(tf(1, Tf::TempLoanRate), "temporary loan interest rate");
        Num(tf(1, Tf::TempLoanPaymentsPerYear), "temporary loan payments per year");
        Num(tf(1, Tf::TempLoanFeeRate), "temporary loan fee rate");
        Num(tf(1, Tf::TempLoanInterestMode), "temporary loan interest mode");
      }
      w_.EndLine();
    }
    if (p.NumLoans < 0 || p.NumLoans > kMaxLoans)
      Refuse("the number of loans must be 0 to 2, not " + std::to_string(p.NumLoans));
    w_.Integer(p.NumLoans).EndLine();
    for (int f = 1; f <= p.NumLoans; ++f) {
      for (int k = Ld::Share; k <= Ld::Kind; ++k) Num(p.LoanData(f, k), "loan value");
      w_.EndLine();
    }
  }

  void WriteEnergy() {
    const Project& p = p_;
    if (p.NumEnergyUses < 0 || p.NumEnergyUses > kMaxEnergyUses)
      Refuse("the number of energy uses must be 0 to 4, not " + std::to_string(p.NumEnergyUses));
    w_.Integer(p.NumEnergyUses).EndLine();
    // The Reader stops at a count of 0 as well, so nothing more of this section may be written.
    if (p.NumEnergyUses == 0) return;
    Plain(p.EnergyPriceFile);
    Plain(p.EnergyPriceTitle);
    Plain(p.StateCode);
    Int16(p.DOERegion, "DOE region");
    Num(p.TaxParams.RateScheduleType, "rate schedule type").EndLine();
    Plain(p.BlockRateFile);
    Plain(p.DemandRateFile);

    // Line N3 only tells the reader whether N4 follows. Adding magnitudes
    // (the plain sum for the kWh the editor allows) keeps it 0 exactly when
    // every month is 0, the cap keeps it writable, and summing the values as
    // written makes a second save of a loaded file give the same sum.
    double monthlySum = 0;
    bool anyDemand = false;
    for (int m = 1; m <= 12; ++m) {
      // Months of 5 and -5 add up to 10 here, not 0, so they are still written.
      monthlySum += std::fabs(static_cast<double>(AsWritten(p.MonthlyUse(m))));
      // A negative demand counts as present too; the flag stays 0 only when all twelve months are
      // 0.
      anyDemand = anyDemand || p.MonthlyDemand(m) != 0;
    }
    // 3.4e38 lies just below the largest single, so Num() accepts the sum. An infinite month is
    // capped here but refused when its own value is written.
    monthlySum = std::min(monthlySum, 3.4e38);
    for (int e = 1; e <= p.NumEnergyUses; ++e) {
      const std::string use = "energy use " + std::to_string(e);
      // Both counts are checked before the line that holds them, then reused as the limits of the
      // two loops at the end.
      const int esc = Count(p.EnergyData(e, Ed::NumEscalationPairs), kMaxSchedulePairs,
                            "number of escalation rates of " + use);
      const int usage = Count(p.EnergyData(e, Ed::NumUsagePairs), kMaxSchedulePairs,
                              "number of usage indexes of " + use);
      for (int k = Ed::EnergyTypeCode; k <= Ed::NumUsagePairs; ++k) Num(p.EnergyData(e, k), "energy value");
      w_.EndLine();
      Int16(p.DOERateEnergyType(e), "DOE energy type");
      w_.EndLine();
      // The project holds one set of monthly values, so the same twelve go out under each use with
      // code 1.
      if (AsWritten(p.EnergyData(e, Ed::EnergyTypeCode)) == 1) {
        const Single sum = ToSingle(monthlySum);
        Num(sum, "sum of the monthly kWh").EndLine();
        // The Reader decides on the printed sum, so the test uses that value: twelve months of
        // 1000 give 12000 and the months follow, while a sum of 0 leaves them out.
        if (AsWritten(sum) != 0) {
          for (int m = 1; m <= 12; ++m) Num(p.MonthlyUse(m), "monthly kWh");
          w_.EndLine();
        }
        w_.Integer(anyDemand ? 1 : 0).EndLine();
        if (anyDemand) {
          for (int m = 1; m <= 12; ++m) Num(p.MonthlyDemand(m), "monthly maximum kW");
          w_.EndLine();
        }
      }
      // Writes as many pairs as the rounded count says, one to a line; the usage indexes follow in
      // the same form.
      for (int s = 1; s <= esc; ++s) {
        Int16(p.EscalationYear(e, s), "years of an escalation rate");
        Num(p.EscalationRate(e, s), "escalation rate").EndLine();
      }
      for (int s = 1; s <= usage; ++s) {
        Int16(p.UsageIndexYear(e, s), "years of a usage index");
        Num(p.UsageIndex(e, s), "usage index").EndLine();
      }
    }
  }

  // A reference: the project must outlive the Writer, which does not change it.
  const Project& p_;
  LineWriter w_;
  AnalysisType type_ = AnalysisType::General;
  // Set by CheckPeriods(), as is pcPositive_; neither describes the project before that call.
  int pcYears_ = 0;
  bool pcPositive_ = false;
};

}  // namespace

// No separator is added, so a directory that is not empty has to end with one.
std::string InputDataFilePath(const std::string& dataDirectory, const std::string& name) {
  return dataDirectory + name + std::string(kInputDataExtension);
}

std::string NotInputDataFileMessage(const std::string& name) {
  return name + " is not a valid project data file.";
}

InputDataLoadStatus ReadInputDataText(const std::string& fileName, std::string_view text,
                                      Project& p, bool creatingNewFile) {
  Project q;
  return ReadInputDataText(fileName, text, p, q, creatingNewFile);
}

InputDataLoadStatus ReadInputDataText(const std::string& fileName, std::string_view text,
                                      Project& p, Project& spare, bool creatingNewFile) {
  if (!HasMagic(text)) return InputDataLoadStatus::NotInputDataFile;
  // A new record, copied: a copy keeps the storage of the tables it replaces.
  static const Project kNewRecord;
  Project& q = spare;
  q = kNewRecord;
  // What the file may not hold keeps its value from before the load.
  q.OmbRateKind = p.OmbRateKind;
  q.BlockRateFile = p.BlockRateFile;
  q.DemandRateFile = p.DemandRateFile;
  q.SaveStampText = p.SaveStampText;
  Reader(fileName, text).Read(q, creatingNewFile);
  std::swap(p, q);
  return InputDataLoadStatus::Loaded;
}

InputDataLoadStatus ReadInputDataFile(FileSystem& fs, const std::string& dataDirectory,
                                      const std::string& name, Project& p, bool creatingNewFile) {
  const std::string path = InputDataFilePath(dataDirectory, name);
  std::optional<std::string> text = fs.ReadFile(path, kMaxInputDataFileBytes);
  if (!text) throw RunError(path, 0, 0, "the file does not exist");
  return ReadInputDataText(path, *text, p, creatingNewFile);
}

std::string WriteInputDataText(const Project& p, std::string_view saveStamp) {
  return Writer(p).Write(saveStamp);
}

void WriteInputDataFile(FileSystem& fs, const std::string& dataDirectory, const std::string& name,
                        Project& p, std::string_view saveStamp) {
  const std::string path = InputDataFilePath(dataDirectory, name);
  std::string text;
  // The text is complete before the file is touched, so a refused value leaves the old file alone.
  // The error is thrown again with the path, which the Writer does not know.
  try {
    text = WriteInputDataText(p, saveStamp);
  } catch (const RunError& e) {
    throw RunError(path, 0, 0,
                   "could not be saved (" + e.reason() + ")" +
                       (fs.Exists(path) ? "; the previous file is unchanged" : ""));
  }
  fs.WriteFileAtomic(path, text);
  // Reached only when the write did not throw, so a failed save leaves the project's stamp as it
  // was.
  p.SaveStampText = std::string(saveStamp);
}

}  // namespace vexo
