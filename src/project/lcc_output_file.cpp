#include "project/lcc_output_file.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "base/number_text.h"
#include "base/run_error.h"
#include "base/text_items.h"
#include "platform/bare_file_name.h"
#include "platform/file_system.h"
#include "project/input_data_file.h"

namespace vexo {

namespace {

// CostPhasing(r, 0..12) holds PCYears + 1 shares, so at most 11 years.
constexpr int kMaxPCYears = kMaxPhasingElements - 1;
constexpr int kMaxDOERegion = 5;
constexpr double kLastYear = 10000;  // dates are four-digit years

// A text for one line of the file: a line end or a ^Z inside would cut the
// file short when it is read back, so they become blanks.
std::string OneLine(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c == '\r' || c == '\n' || c == '\x1A') c = ' ';
  return r;
}

// Drops blanks and tabs at both ends. A text of nothing but blanks gives an empty one, because the
// second loop stops at b.
std::string Trimmed(std::string s) {
  size_t b = 0;
  while (b < s.size() && (s[b] == ' ' || s[b] == '\t')) ++b;
  size_t e = s.size();
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return s.substr(b, e - b);
}

// One field of a stamp "mm-dd-yyyy/hh:mm:ss" taken as a number the way a
// BASIC VAL would: leading blanks, a sign and digits; anything else is 0.
long StampField(std::string_view s, size_t from, size_t len) {
  // substr throws when its start lies beyond the end, so a stamp too short to reach this field is
  // answered with 0 first. A field that is merely cut short is read with the characters it has.
  if (from >= s.size()) return 0;
  std::string_view f = s.substr(from, len);
  size_t i = 0;
  while (i < f.size() && f[i] == ' ') ++i;
  bool negative = false;
  // The sign is stepped over in either case, but only '-' makes the value negative.
  if (i < f.size() && (f[i] == '-' || f[i] == '+')) negative = f[i++] == '-';
  long v = 0;
  // Reading stops at the first character that is not a digit, so "3x" gives 3. The callers ask for
  // at most four characters, which keeps v far from overflow.
  for (; i < f.size() && f[i] >= '0' && f[i] <= '9'; ++i) v = v * 10 + (f[i] - '0');
  return negative ? -v : v;
}

std::string Shown(Single v) { return NumberText(v); }

// Whether `text` ends with the line end of its last line, CR LF or LF (blanks
// after the last item and a ^Z mark after the line end aside): a file cut
// inside its last line, or between its CR and LF, does not.
bool EndsWithLineEnd(std::string_view text) {
  // Without a ^Z, find gives npos and substr keeps the whole text.
  text = text.substr(0, text.find('\x1A'));
  // For "12 \r\n" this finds the '2', which leaves the tail " \r\n"; with its blank dropped the
  // tail begins with CR LF and passes. Cut after the CR, the tail is "\r" and matches neither
  // form.
  const size_t last = text.find_last_not_of(" \t\r\n");
  std::string_view tail = last == std::string_view::npos ? text : text.substr(last + 1);
  // In a tail of blanks alone the search gives npos; min limits it to the size, since
  // remove_prefix must not go beyond the end.
  tail.remove_prefix(std::min(tail.find_first_not_of(" \t"), tail.size()));
  return tail.substr(0, 1) == "\n" || tail.substr(0, 2) == "\r\n";
}

}  // namespace

bool StampIsLater(std::string_view a, std::string_view b) {
  // (position, length) of year, month, day, hour, minute, second.
  static constexpr size_t kFields[6][2] = {{6, 4}, {0, 2}, {3, 2}, {11, 2}, {14, 2}, {17, 2}};
  // The first field that differs decides. "01-02-2020/00:00:00" is later than
  // "12-31-2019/23:59:59" because 2020 > 2019, and the months are not looked at.
  for (const auto& f : kFields) {
    long x = StampField(a, f[0], f[1]);
    long y = StampField(b, f[0], f[1]);
    if (x != y) return x > y;
  }
  // Equal stamps are not later, so an output file computed in the same second as the save still
  // loads.
  return false;
}

std::string WriteLccOutputText(const Project& p, const LccResults& r,
                               std::string_view inputFileName,
                               std::string_view computationStamp) {
  LineWriter w;
  w.Reserve(6 * 1024);  // a maximum-size file is under 5 KB
  w.Line(kLccOutputMagic);
  w.Line(OneLine(inputFileName));
  w.Line(OneLine(p.DateSaved));
  w.Quoted(OneLine(p.AlternativeName)).EndLine();
  w.Quoted(OneLine(p.Comment)).EndLine();
  w.Line(OneLine(computationStamp));

  const TaxParams& tax = p.TaxParams;
  w.Number(p.PCPeriodYears).Number(p.StudyPeriodYears).Number(p.BaseDate).Number(p.ServiceDate);
  w.Number(p.GeneralInflationRate).Integer(CodeOf(p.DollarBasis)).Zone().Number(p.DiscountRate);
  w.Number(tax.CombinedIncomeTaxRate).Number(tax.PropertyTaxRate);
  w.Number(tax.CapitalGainsTaxableShare).Integer(CodeOf(p.AnalysisType)).Number(tax.GainTaxTreatment);
  w.Number(tax.FederalIncomeTaxRate).Number(tax.StateIncomeTaxRate);
  w.Number(tax.CreditBasisReduction).Integer(p.NumLoans).Integer(p.DOERegion);
  w.Number(tax.RateScheduleType).EndLine();
  if (IsMilitary(p.AnalysisType)) w.Number(p.MilconMidpointDate).EndLine();
  w.Line(OneLine(p.EnergyPriceFile));
  w.Line(OneLine(p.EnergyPriceTitle));
  w.Line(OneLine(p.StateCode));

  const int pcYears = p.PCYears;
  w.Integer(p.NumComponents).EndLine();
  for (int c = p.FirstRecord(); c <= p.LastRecord(); ++c) {
    if (pcYears > 0)
      for (int t = 1; t <= pcYears + 1; ++t)
        w.Number(p.CostPhasing(c, t)).Number(r.ComponentPayment(c, t)).EndLine();
    w.Quoted(OneLine(p.ComponentName(c))).EndLine();
    w.Number(p.ComponentData(c, Cd::EscalatedInitialCost)).EndLine();
    if (p.NumComponents > 1) {
      w.Number(p.ComponentData(c, Cd::PropertyTaxPV)).Zone();
      w.Number(p.ComponentData(c, Cd::RemainingValuePV)).Zone();
      w.Number(p.ReplacementData(c, Rd::Totals, Rd::TotalPV)).Zone();
      w.Number(p.ReplacementData(c, Rd::Totals, Rd::TotalRemainingPV)).Zone();
      w.Number(p.OMRData(c, Omr::AnnualPV)).Zone();
      w.Number(p.OMRData(c, Omr::NonAnnualPV)).EndLine();
    }
  }
  if (pcYears > 0) {
    for (int t = 1; t <= pcYears; ++t) {
      w.Number(p.TempFinancing(t, Tf::TempLoanInterestMode));
      w.Number(p.TempFinancing(t, Tf::Draw)).Number(p.TempFinancing(t, Tf::Fee));
      w.Number(p.TempFinancing(t, Tf::InterestPaid))
          .Number(r.PCYearPayments(Pyp::Equity, t))
          .EndLine();
    }
    w.Number(p.TempLoanRate()).Number(p.TempLoanPaymentsPerYear());
    w.Number(p.TempLoanFeeRate()).EndLine();
  }
  for (int f = 1; f <= p.NumLoans; ++f) {
    w.Number(p.LoanData(f, Ld::Term)).Number(p.LoanData(f, Ld::Rate));
    w.Number(p.LoanData(f, Ld::PaymentsPerYear)).Number(p.LoanData(f, Ld::FeeRate));
    w.Number(p.LoanData(f, Ld::Kind)).Number(p.LoanData(f, Ld::Amount));
    w.Number(p.LoanData(f, Ld::FeeAmount)).EndLine();
  }
  w.Number(r.AnnualValueFactor).EndLine();
  for (int i = 1; i <= kLccRows; ++i) {
    for (int j = 1; j <= kLccColumns; ++j) w.Number(r.LccTable[{i, j}]);
    w.EndLine();
  }
  if (p.AnalysisType == AnalysisType::OwnerOccupiedHouse)
    w.Number(p.PropertyTaxDeductibleShare).Number(p.MortgageDeductibleShare).EndLine();
  w.Integer(p.NumEnergyUses).EndLine();
  for (int k = 1; k <= p.NumEnergyUses; ++k) {
    for (int j = Ed::EnergyTypeCode; j <= Ed::kLast; ++j) w.Number(p.EnergyData(k, j));
    w.EndLine();
  }
  w.Integer(pcYears + 1).EndLine();
  for (int t = 1; t <= pcYears; ++t) w.Number(r.PCNetCashFlow(t)).EndLine();
  w.Number(r.LccTable[lcc::ServiceDateCash]).EndLine();
  w.Integer(p.ServiceYears).EndLine();
  for (int v = 1; v <= p.ServiceYears; ++v) w.Number(r.ServiceNetCashFlow(v)).EndLine();
  return w.Take();
}

// The directory and the name are joined as they are, so the directory must already end with its
// separator.
void WriteLccOutputFile(FileSystem& fs, const std::string& dataDirectory,
                        const std::string& name, const Project& p, const LccResults& r,
                        std::string_view inputFileName, std::string_view computationStamp) {
  // The whole text is built before the file is touched; a value that cannot be written raises its
  // error here and leaves an existing output file as it was.
  std::string text = WriteLccOutputText(p, r, inputFileName, computationStamp);
  fs.WriteFileAtomic(dataDirectory + name + std::string(kLccOutputExtension), text);
}

// Does not judge what it reads: a wrong first line or an unusable file name is passed on, and the
// caller must test both before using the name.
LccOutputHeader ReadLccOutputHeader(const std::string& fileName, std::string_view text) {
  ItemReader in(fileName, text);
  LccOutputHeader h;
  // The pointers stand in the order of the lines in the file, so one loop fills the header and can
  // stop at the first line that is missing.
  std::string* lines[] = {&h.Magic, &h.InputFileName, &h.DateSaved};
  for (std::string* s : lines) {
    if (in.Exhausted()) break;
    *s = Trimmed(in.Line("header line"));
  }
  return h;
}

namespace {

// --- Reading --------------------------------------------------------------

// The loader: one method per part of the layout, in file order. Every count
// and period is checked against its bounds before anything is sized from
// it; the record and the results are built fresh and handed over only when
// the whole file has been read.
class Reader {
 public:
  // Keeps references to both strings and a view of the text rather than copies, so the caller's
  // arguments must outlive the reader.
  Reader(const std::string& name, const std::string& dataDirectory, std::string_view text)
      : name_(name),
        dataDirectory_(dataDirectory),
        lccPath_(dataDirectory + name + std::string(kLccOutputExtension)),
        text_(text),
        in_(lccPath_, text) {}

  LccLoadResult Read(std::optional<std::string_view> inputDataText, Project& p, LccResults& r) {
    LccLoadResult result;
    if (!ReadKind(result)) return result;
    if (!ReadIdentity(inputDataText, result)) return result;
    Project q = ReadGeneral();
    q.NumComponents = in_.Integer("number of components", 0, kMaxComponents);
    LccResults s;
    s.SizeFor(q, LccResults::Arrays::InLccOutputFile);
    for (int c = q.FirstRecord(); c <= q.LastRecord(); ++c) ReadComponent(q, s, c);
    if (q.PCYears > 0) ReadTemporaryFinancing(q, s);
    ReadLoans(q);
    ReadResultTable(q, s);
    ReadEnergy(q);
    ReadCashFlows(q, s);
    // The end as the writer makes it: the last line whole, then nothing, so
    // a file cut inside its last number ("-3059900" cut to "-30") is refused.
    if (!EndsWithLineEnd(text_))
      FailAtLine(in_.LastItemPlace().line,
                 "the file ends inside its last line (no line end after it): it is cut short");
    if (!in_.AtEnd()) in_.Fail("expected the end of the file after the last cash flow, got more");

    p = std::move(q);
    r = std::move(s);
    result.Status = LccLoadStatus::Loaded;
    return result;
  }

 private:
  // --- Items.
  Single Value(std::string_view what) {
    const int line = in_.LineNumber();
    double v = in_.Number(what);
    if (!(std::fabs(v) <= FLT_MAX)) TooLargeForASingle(line, what);
    return ToSingle(v);
  }
  [[noreturn]] void TooLargeForASingle(int line, std::string_view what) const {
    FailAtLine(line, "the number for \"" + std::string(what) + "\" is too large for a single");
  }
  std::string PlainLine(std::string_view what) { return Trimmed(in_.Line(what)); }

  /// A count that must equal `expected`.
  int Count(std::string_view what, int expected, std::string_view why) {
    // As in Value, the line is noted before the read.
    const int line = in_.LineNumber();
    const int n = in_.Integer(what, 0, 32767);
    if (n != expected)
      throw RunError(in_.FileName(), line, 0,
                     "expected " + std::to_string(expected) + " for \"" + std::string(what) +
                         "\" (" + std::string(why) + "), got " + std::to_string(n));
    return n;
  }

  // For rules tested after the reader has moved past the line at fault; the caller notes the line
  // number beforehand.
  [[noreturn]] void FailAtLine(int line, const std::string& what) const {
    throw RunError(in_.FileName(), line, 0, what);
  }

  // --- Lines 1 to 3: what kind of file this is. False when it is refused.
  bool ReadKind(LccLoadResult& result) {
    // Line 1 may be missing in a file that is not an LCC output file.
    const std::string magic = in_.AtEnd() ? std::string() : PlainLine("first line");
    if (magic.compare(0, 8, kLccOutputMagic.substr(0, 8)) != 0) {
      result.Status = LccLoadStatus::NotLccOutputFile;
      result.Message = {{12, name_ + " is not a valid LCC output file."}};
      return false;
    }
    const int line2 = in_.LineNumber();
    result.InputFileName = PlainLine("input data file name");
    dateSaved_ = PlainLine("date the input data file was saved");
    datPath_ = dataDirectory_ + result.InputFileName + ".DAT";
    if (magic.compare(0, kLccOutputMagic.size(), kLccOutputMagic) != 0) {
      result.Status = LccLoadStatus::EarlierVersion;
      result.Message = {
          {8, lccPath_ + " is not an LCC output file of VEXO version 4."},
          {10, "You must open the corresponding input file" + datPath_ + " in the file edit mode"},
          {11, "and resave it to recalculate the LCC generate the LCC output file."}};
      return false;
    }
    // It names the file of the staleness check, in the data directory, which
    // it may not leave.
    if (std::string problem = BareFileNameProblem(result.InputFileName, kMaxHostBaseName);
        !problem.empty())
      FailAtLine(line2, "the input data file name must be a bare file name: this one " + problem);
    return true;
  }

  // --- Lines 4 to 6, and the staleness check against the input data file
  // (nullopt when it does not exist). False when the file is older.
  bool ReadIdentity(std::optional<std::string_view> inputDataText, LccLoadResult& result) {
    // Both texts wait in members, since the project is not yet at hand here and ReadGeneral clears
    // its texts before filling them in.
    alternativeName_ = in_.Text("alternative name");
    comment_ = in_.Text("comment");
    const std::string stamp = PlainLine("computation stamp");
    // Without an input data file there is nothing to compare with, and the output file is accepted
    // whatever its age.
    if (inputDataText) {
      ItemReader dat(datPath_, *inputDataText);
      dat.SkipLine("first line");
      dat.SkipLine("previous save stamp");
      const std::string saved = Trimmed(dat.Line("save stamp"));
      // A save at "03-05-2021/10:00:00" against a computation at "03-05-2021/09:59:59" differs
      // first in the hour, 10 > 9, so the file is refused.
      if (StampIsLater(saved, stamp)) {
        result.Status = LccLoadStatus::OlderThanInput;
        result.Message = {
            {10, "Error! The LCC output file (" + lccPath_ + ") is older than the input "},
            {11, "data file (" + datPath_ + ").  You must open the input data file"},
            {12, "in the file edit mode and resave it to update the LCC output file."}};
        return false;
      }
    }
    // Set once the file has passed, so a refused result has no computation stamp.
    result.ComputationStamp = stamp;
    return true;
  }

  // --- Lines 7 to 11: the periods, rates and codes, checked before the
  // record is made with its tables sized from them, then the derived periods.
  Project ReadGeneral() {
    const int line7 = in_.LineNumber();
    const Single pcPeriod = Value("planning/construction period");
    const Single studyPeriod = Value("study period");
    const Single baseDate = Value("base date");
    (void)Value("service date");  // derived again from the base date and the period
    const Single inflation = Value("general inflation rate");
    const DollarBasis dollarBasis = *DollarBasisFromCode(in_.Integer("dollar basis", 1, 2));
    const Single discountRate = Value("discount rate");
    TaxParams tax;
    tax.CombinedIncomeTaxRate = Value("combined income tax rate");
    tax.PropertyTaxRate = Value("property tax rate");
    tax.CapitalGainsTaxableShare = Value("capital gains taxable share");
    const AnalysisType analysisType = *AnalysisTypeFromCode(in_.Integer("analysis type", 1, 7));
    tax.GainTaxTreatment = Value("gain tax treatment");
    tax.FederalIncomeTaxRate = Value("federal income tax rate");
    tax.StateIncomeTaxRate = Value("state income tax rate");
    tax.CreditBasisReduction = Value("credit basis reduction");
    const int numLoans = in_.Integer("number of loans", 0, kMaxLoans);
    const int doeRegion = in_.Integer("DOE region", 0, kMaxDOERegion);
    tax.RateScheduleType = Value("rate schedule type");

    // Each range is checked on the value as read, before any conversion.
    if (!(pcPeriod >= 0 && pcPeriod <= kMaxPCYears + 1) || CeilYears(pcPeriod) > kMaxPCYears)
      FailAtLine(line7, "the planning/construction period must be 0 to " +
                            std::to_string(kMaxPCYears) + " years, got " + Shown(pcPeriod));
    if (!(studyPeriod > 0 && studyPeriod <= kMaxStudyYears + 1) ||
        CeilYears(studyPeriod) > kMaxStudyYears)
      FailAtLine(line7, "the study period must be above 0 and at most " +
                            std::to_string(kMaxStudyYears) + " years, got " + Shown(studyPeriod));
    if (studyPeriod < pcPeriod)
      FailAtLine(line7, "the study period (" + Shown(studyPeriod) +
                            ") is shorter than the planning/construction period (" +
                            Shown(pcPeriod) + ")");
    if (!(baseDate > 0 && baseDate < kLastYear))
      FailAtLine(line7, "the base date must be a year from 1 to 9999, got " + Shown(baseDate));
    Single milcon = 0;
    if (IsMilitary(analysisType)) {
      const int line8 = in_.LineNumber();
      milcon = Value("construction midpoint date");
      if (!(milcon >= 0 && milcon < kLastYear))
        FailAtLine(line8,
                   "the construction midpoint must be a year from 0 to 9999, got " + Shown(milcon));
    }

    Project q(analysisType, std::max(1, CeilYears(pcPeriod)));
    q.DateSaved = dateSaved_;
    q.AlternativeName = alternativeName_;
    q.Comment = comment_;
    q.PCPeriodYears = pcPeriod;
    q.StudyPeriodYears = studyPeriod;
    q.BaseDate = baseDate;
    q.GeneralInflationRate = inflation;
    q.DollarBasis = dollarBasis;
    q.DiscountRate = discountRate;
    q.TaxParams = tax;
    q.NumLoans = numLoans;
    q.DOERegion = doeRegion;
    q.MilconMidpointDate = milcon;
    DerivePeriods(q);

    q.EnergyPriceFile = PlainLine("energy price file");
    q.EnergyPriceTitle = PlainLine("energy price title");
    q.StateCode = PlainLine("state code");
    return q;
  }

  // --- The block of component record c (after line 12).
  void ReadComponent(Project& q, LccResults& s, int c) {
    // Repeats the writer's condition and its PCYears + 1 lines; c is 0 when the project has no
    // components.
    if (q.PCYears > 0)
      for (int t = 1; t <= q.PCYears + 1; ++t) {
        q.CostPhasing(c, t) = Value("cost phasing share");
        s.ComponentPayment(c, t) = Value("component payment");
      }
    q.ComponentName(c) = in_.Text("component name");
    q.ComponentData(c, Cd::EscalatedInitialCost) = Value("escalated initial cost");
    // The same test as in the writer. Reading these six values for a single component would
    // swallow the items of the next block.
    if (q.NumComponents > 1) {
      q.ComponentData(c, Cd::PropertyTaxPV) = Value("property taxes, present value");
      q.ComponentData(c, Cd::RemainingValuePV) = Value("remaining value, present value");
      q.ReplacementData(c, Rd::Totals, Rd::TotalPV) = Value("replacements, present value");
      q.ReplacementData(c, Rd::Totals, Rd::TotalRemainingPV) =
          Value("remaining value of replacements, present value");
      q.OMRData(c, Omr::AnnualPV) = Value("annual OM&R, present value");
      q.OMRData(c, Omr::NonAnnualPV) = Value("non-annual OM&R, present value");
    }
  }

  // --- Lines 13 and 14 (only with a planning/construction period).
  void ReadTemporaryFinancing(Project& q, LccResults& s) {
    for (int t = 1; t <= q.PCYears; ++t) {
      q.TempFinancing(t, Tf::TempLoanInterestMode) = Value("interest handling code");
      q.TempFinancing(t, Tf::Draw) = Value("temporary loan draw");
      q.TempFinancing(t, Tf::Fee) = Value("temporary loan fee");
      q.TempFinancing(t, Tf::InterestPaid) = Value("temporary loan interest paid");
      s.PCYearPayments(Pyp::Equity, t) = Value("equity payment");
    }
    q.TempLoanRate() = Value("temporary loan rate");
    q.TempLoanPaymentsPerYear() = Value("temporary loan payments per year");
    q.TempLoanFeeRate() = Value("temporary loan fee rate");
  }

  // --- Line 15, one line per loan.
  void ReadLoans(Project& q) {
    for (int f = 1; f <= q.NumLoans; ++f) {
      q.LoanData(f, Ld::Term) = Value("loan term");
      q.LoanData(f, Ld::Rate) = Value("loan interest rate");
      q.LoanData(f, Ld::PaymentsPerYear) = Value("loan payments per year");
      q.LoanData(f, Ld::FeeRate) = Value("loan fee rate");
      q.LoanData(f, Ld::Kind) = Value("loan kind");
      q.LoanData(f, Ld::Amount) = Value("loan amount");
      q.LoanData(f, Ld::FeeAmount) = Value("loan fee");
    }
  }

  // --- Lines 16 to 20: the annual value factor, the result table and the
  // deductible shares of type 2.
  void ReadResultTable(Project& q, LccResults& s) {
    s.AnnualValueFactor = Value("annual value factor");
    for (int i = 1; i <= kLccRows; ++i)
      for (int j = 1; j <= kLccColumns; ++j) s.LccTable[{i, j}] = Value("LCC table cell");
    if (q.AnalysisType == AnalysisType::OwnerOccupiedHouse) {
      q.PropertyTaxDeductibleShare = Value("deductible share of property tax");
      q.MortgageDeductibleShare = Value("deductible share of mortgage interest");
    } else if (q.AnalysisType == AnalysisType::BusinessTax) {
      // The file has no shares for this type, so both are set to full deduction here. The
      // remaining types keep what a new project holds.
      q.PropertyTaxDeductibleShare = 1;
      q.MortgageDeductibleShare = 1;
    }
  }

  // --- Lines 21 and 22.
  void ReadEnergy(Project& q) {
    // The limit matches the rows of EnergyData as ClearProject sizes them.
    q.NumEnergyUses = in_.Integer("number of energy uses", 0, kMaxEnergyUses);
    for (int k = 1; k <= q.NumEnergyUses; ++k)
      for (int j = Ed::EnergyTypeCode; j <= Ed::kLast; ++j)
        q.EnergyData(k, j) = Value("energy data");
  }

  // --- Lines 23 to 27: the two net cash-flow lists, whose counts must agree
  // with the periods.
  void ReadCashFlows(const Project& q, LccResults& s) {
    Count("number of planning/construction cash flows", q.PCYears + 1,
          "the planning/construction years and the service date");
    // The last value, at PCYears + 1, is the service-date cash flow that the writer took from the
    // result table.
    for (int t = 1; t <= q.PCYears + 1; ++t)
      s.PCNetCashFlow(t) = Value("planning/construction cash flow");
    Count("number of service-year cash flows", q.ServiceYears, "the service years");
    for (int v = 1; v <= q.ServiceYears; ++v)
      s.ServiceNetCashFlow(v) = Value("service-year cash flow");
  }

  const std::string& name_;
  const std::string& dataDirectory_;
  const std::string lccPath_;
  const std::string_view text_;
  // Must stay declared after lccPath_: members are initialised in the order of declaration, and
  // the reader is built from that path.
  ItemReader in_;
  std::string datPath_;
  std::string dateSaved_;
  std::string alternativeName_;
  std::string comment_;
};

}  // namespace

LccLoadResult LoadLccOutputText(const std::string& name, const std::string& dataDirectory,
                                std::string_view text,
                                std::optional<std::string_view> inputDataText, Project& p,
                                LccResults& r) {
  // The temporary reader lives until Read has returned, so the references and views it holds stay
  // valid throughout.
  return Reader(name, dataDirectory, text).Read(inputDataText, p, r);
}

LccLoadResult LoadLccOutputFile(FileSystem& fs, const std::string& dataDirectory,
                                const std::string& name, Project& p, LccResults& r) {
  const std::string lccPath = dataDirectory + name + std::string(kLccOutputExtension);
  // The size limit is passed with the read, so it applies before any of the text is examined.
  std::optional<std::string> text = fs.ReadFile(lccPath, kMaxLccOutputFileBytes);
  if (!text) throw RunError(lccPath, 0, 0, "the LCC output file does not exist");
  LccOutputHeader h = ReadLccOutputHeader(lccPath, *text);
  std::optional<std::string> dat;
  // The input data file is opened only when the first line has the expected mark and the name is a
  // bare file name. In the other cases dat stays empty and the loader reaches its own refusal from
  // the same lines.
  if (h.Magic.compare(0, kLccOutputMagic.size(), kLccOutputMagic) == 0 &&
      BareFileNameProblem(h.InputFileName, kMaxHostBaseName).empty())
    dat = fs.ReadFile(dataDirectory + h.InputFileName + ".DAT", kMaxInputDataFileBytes);
  std::optional<std::string_view> datView;
  // The view points into dat, which must stay alive and unchanged until the loader returns.
  if (dat) datView = *dat;
  return LoadLccOutputText(name, dataDirectory, *text, datView, p, r);
}

}  // namespace vexo
