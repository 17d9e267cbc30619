#include "reports/input_listing.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "base/number_text.h"
#include "base/numbers.h"
#include "base/run_error.h"
#include "base/version.h"
#include "project/titles_file.h"
#include "reports/label_file.h"
#include "reports/report_channel.h"
#include "reports/report_text.h"

namespace vexo {

std::string InputListingBanner() {
  // Padded to the 75 columns of the rules, whatever the release's length.
  std::string text =
      "*          O R B A  V E X O " + ReleaseNumber() + "  I N P U T  D A T A  L I S T I N G";
  text.resize(74, ' ');
  return text + '*';
}

namespace {

constexpr int kLabelSections = 7;
// The money cells hold $1,000,000,000 (13 characters) after a blank, so the
// tables of amounts are printed in blocks that fit 80 columns.
constexpr int kComponentsPerBlock = 3;    // caption + 3 cells of 16 = 79 columns
constexpr int kReplacementsPerBlock = 3;  // caption + 3 cells of 16 = 79
constexpr int kOmrPerBlock = 3;           // caption of 26 + 3 cells of 14 = 68
constexpr int kNonAnnualPerBlock = 3;     // 3 cells of 22 = 66
constexpr int kDeprPerBlock = 4;          // depreciation tables, 18 each
constexpr int kOmrIndent = 26;            // blanks before the component numbers of the OM&R rows
constexpr int kEnergyIndent = 23;         // blanks before the energy numbers: the caption's width
constexpr int kScheduleIndent = 19;       // blanks before a schedule row's year
constexpr const char* kScheduleCell = "        ###.##";  // under the energy cells of 14

// Section 6: the cells and separators, by role.
namespace cell {
constexpr int Caption = 1;           // a row caption, one text field
constexpr int Number = 2;            // component number cell
constexpr int Percent = 4;           // component percentage cell
constexpr int Text = 5;              // component text cell
constexpr int Separator = 6;         // after every component/financing cell
constexpr int HeaderSeparator = 7;   // around the names of the header row
constexpr int PhasingYear = 8;       // prefix of a planning/construction year row
constexpr int ReplNumber = 9;        // replacement and financing number cell
constexpr int ReplPercent = 10;      // replacement and financing percentage cell
constexpr int DeprFactor = 11;       // depreciation factor cell
constexpr int NonAnnualHeader = 12;  // header piece of the non-annual table
constexpr int NonAnnual = 13;        // years, months and amount
constexpr int EnergyDemand = 16;
constexpr int EnergyText = 17;
constexpr int EnergyConsumption = 18;
constexpr int ReplYearsMonths = 19;
constexpr int YearsMonths = 21;  // component years-and-months cell
constexpr int OmrCost = 22;
constexpr int OmrPercent = 23;
constexpr int EnergyPrice = 24;
}  // namespace cell

// Holds references into the caller's vector, so it must not outlive that vector. The members share
// one type and are filled by position in WriteInputListing: two of them swapped would still
// compile and print the wrong captions.
struct Labels {
  const LabelTable& componentRows;    // section 1
  const LabelTable& replacementRows;  // section 2
  const LabelTable& deprMethods;      // section 3, by method code
  const LabelTable& unitNames;        // section 4, by unit code
  const LabelTable& escalationKinds;  // section 5, by kind code
  const LabelTable& cells;            // section 6
  const LabelTable& text;             // section 7
};

// Takes a braced list of values written at the call. FormatValues is the counterpart for values
// collected in a vector at run time.
std::string Format(std::string_view tmpl, std::initializer_list<TemplateValue> values) {
  return FormatTemplate(tmpl, values);
}

std::string Blanks(size_t n) {
  return std::string(n, ' ');
}
std::string Dashes(size_t n) {
  return std::string(n, '-');
}

// A years-and-months value for a template with a number and a text field:
// the whole years, then the months as digits without a leading blank.
std::vector<TemplateValue> YearsMonthsValues(double years) {
  const YearsMonths ym = SplitYearsMonths(years);
  return {ym.years, std::to_string(ym.months)};
}

// The span only views the vector, which therefore has to live until the call returns; a temporary
// passed as the argument does.
std::string FormatValues(std::string_view tmpl, const std::vector<TemplateValue>& values) {
  return FormatTemplate(tmpl, std::span<const TemplateValue>(values.data(), values.size()));
}

// Counts and codes are stored in the record as Single. They pass through here before they are
// compared or used as loop bounds.
int Count(Single v) {
  return Cint(v);
}

// The component records the tables have columns for.
std::vector<int> Columns(const Project& p) {
  // The range includes both ends and is empty when the last record lies before the first. Record 0
  // can be among them, which is why ReplacementDepreciationTables tests for r > 0 before it prints
  // a name.
  std::vector<int> records;
  for (int r = p.FirstRecord(); r <= p.LastRecord(); ++r) records.push_back(r);
  return records;
}

// Cuts a list into runs of perBlock items, the last one possibly shorter: 7 items by 3 give runs
// of 3, 3 and 1. An empty list gives no block, so callers that loop over the result print nothing.
// perBlock must not be 0, or the loop would never advance.
std::vector<std::vector<int>> Blocks(const std::vector<int>& items, size_t perBlock) {
  std::vector<std::vector<int>> blocks;
  for (size_t i = 0; i < items.size(); i += perBlock)
    blocks.emplace_back(items.begin() + static_cast<long>(i),
                        items.begin() + static_cast<long>(std::min(items.size(), i + perBlock)));
  return blocks;
}

class Listing {
 public:
  Listing(ReportChannel& out, const Labels& l, const TitleLists& titles, const Project& p)
      : out_(out), l_(l), titles_(titles), p_(p), columns_(Columns(p)) {}

  // The tax section depends on the analysis type. Financing is printed for a permanent loan or for
  // a temporary loan share other than 0, so a project with a temporary loan alone still gets it.
  // The other printers are called every time and decide for themselves what to leave out.
  void Write(std::string_view inputFileName) {
    Banner(inputFileName);
    Analysis();
    if (HasTaxes(p_.AnalysisType)) Taxes();
    Components();
    Replacements();
    InitialDepreciationTables();
    ReplacementDepreciationTables();
    Omr();
    Energy();
    if (p_.NumLoans > 0 || p_.TempLoanShare() != 0) Financing();
  }

 private:
  const std::string& Text(int k) const { return l_.text(k); }
  const std::string& Cell(int k) const { return l_.cells(k); }
  std::string Caption(std::string_view caption) const {
    return Format(Cell(cell::Caption), {caption});
  }
  const std::string& Name(int r) const { return p_.ComponentName(r); }
  const std::string& Month(int dateIndex) const {
    return MonthName(titles_, p_.DateMonth(dateIndex));
  }
  void MonthYear(int label, int dateIndex) {
    out_.WriteWithTemplate(Text(label), {Month(dateIndex), p_.DateYear(dateIndex)});
  }
  void CaptionAndNumber(int label, const TemplateValue& v) {
    out_.WriteText(Text(label));
    if (v.IsNumber())
      out_.WriteNumber(ToSingle(v.Number()));
    else
      out_.WriteText(v.Text());
    out_.EndPartialLine();
  }
  bool Military() const { return IsMilitary(p_.AnalysisType); }

  // 1, 2: banner, file and project.
  void Banner(std::string_view inputFileName) {
    const std::string stars(75, '*');
    out_.WriteLine(stars);
    out_.WriteLine(InputListingBanner());
    out_.WriteLine(stars);
    out_.WriteLine();
    out_.WriteLine(Text(2) + std::string(inputFileName));
    out_.WriteLine(Text(3) + p_.DateSaved);
    out_.WriteLine(Text(4) + p_.AlternativeName);
    out_.WriteLine(Text(5) + (p_.Comment.empty() ? std::string("(NONE)") : p_.Comment));
    out_.WriteLine();
    out_.WriteLine(Text(6));
    out_.WriteLine(Dashes(13));
  }

  // 3: type, dates, periods, dollars, discount rate.
  void Analysis() {
    // The period's presence decides three things together: the flag handed over with the study
    // period, the phrase written after it and the line with the period's own length. They have to
    // keep using the same test.
    const bool pc = p_.PCPeriodYears != 0;
    out_.WriteLine(Text(7) + TitleFor(titles_.AnalysisTypeNames, CodeOf(p_.AnalysisType)));
    // A military analysis has its own wording for the base date and the service date, labels 79
    // and 78 in place of 8 and 11. The dates themselves are read in the same way.
    MonthYear(Military() ? 79 : 8, Dt::BaseDate);
    out_.WriteWithTemplate(Text(9), YearsMonthsValues(p_.StudyPeriodYears), pc);
    if (pc) {
      out_.WriteLine("  INCLUDING PLANNING/CONSTRUCTION PERIOD");
      out_.WriteWithTemplate(Text(10), YearsMonthsValues(p_.PCPeriodYears));
      if (Military()) MonthYear(34, Dt::MilconMidpoint);
    }
    MonthYear(Military() ? 78 : 11, Dt::ServiceDate);
    out_.WriteLine(Text(12) + TitleFor(titles_.DollarBasisNames, CodeOf(p_.DollarBasis)));
    // Rates and shares are held as fractions and multiplied by 100 on the way out: 0.07 is printed
    // as 7.
    out_.WriteWithTemplate(Text(13), {p_.DiscountRate * 100.0});
  }

  // 4: tax rates (types 1 and 2).
  void Taxes() {
    const TaxParams& t = p_.TaxParams;
    out_.WriteWithTemplate(Text(14), {t.FederalIncomeTaxRate * 100.0});
    out_.WriteWithTemplate(Text(15), {t.StateIncomeTaxRate * 100.0});
    out_.WriteWithTemplate(Text(16), {t.PropertyTaxRate * 100.0});
    out_.WriteWithTemplate(Text(17), {t.CapitalGainsTaxableShare * 100.0});
    if (p_.AnalysisType == AnalysisType::BusinessTax) {
      // The treatment is a code, so it is written as it stands, without the factor of 100 that the
      // rates around it get.
      CaptionAndNumber(18, t.GainTaxTreatment);
      out_.WriteWithTemplate(Text(19), {t.CreditBasisReduction * 100.0});
    }
  }

  // 5, 6: the component table, in blocks of three columns.
  void Components() {
    // The titles for escalation rates stand two codes after those of the dollar basis in the same
    // list: a basis with code 1 takes title 3 here.
    out_.WriteLine("Escalation rates " +
                   TitleFor(titles_.DollarBasisNames, CodeOf(p_.DollarBasis) + 2));
    out_.WriteLine();
    out_.WriteLine(Text(20));
    out_.WriteLine(Dashes(Text(20).size()));
    // With no components the count line is dropped, but the blocks below are still printed for the
    // records in columns_.
    if (p_.NumComponents > 0) {
      out_.WriteText(Text(21));
      out_.WriteInteger(p_.NumComponents);
      out_.EndPartialLine();
    }
    // Two blank lines separate the blocks, and none are written before the first.
    bool first = true;
    for (const std::vector<int>& block : Blocks(columns_, kComponentsPerBlock)) {
      if (!first) {
        out_.WriteLine();
        out_.WriteLine();
      }
      first = false;
      ComponentBlock(block);
    }
  }

  void ComponentBlock(const std::vector<int>& block) {
    const AnalysisType type = p_.AnalysisType;
    if (p_.NumComponents > 0) {
      std::string line = Caption(Text(62)) + Cell(cell::HeaderSeparator);
      for (int r : block) {
        const int lead = std::max(0, Cint((12.0 - static_cast<double>(Name(r).size())) / 2));
        line += Cell(cell::HeaderSeparator) +
                Format(Cell(cell::Text), {Blanks(static_cast<size_t>(lead)) + Name(r)}) +
                Cell(cell::HeaderSeparator);
      }
      out_.WriteLine(line);
    }
    auto row = [&](int caption, int cellLabel,
                   const std::function<std::vector<TemplateValue>(int)>& value) {
      std::string line = Caption(l_.componentRows(caption));
      for (int r : block) line += FormatValues(Cell(cellLabel), value(r)) + Cell(cell::Separator);
      out_.WriteLine(line);
    };
    auto element = [&](int k, double scale) {
      return [this, k, scale](int r) {
        return std::vector<TemplateValue>{p_.ComponentData(r, k) * scale};
      };
    };
    const bool fempRules = FollowsFempRules(type);
    row(1, cell::Number, element(Cd::InitialCost, 1));
    row(10, cell::YearsMonths,
        [this](int r) { return YearsMonthsValues(p_.ComponentData(r, Cd::UsefulLife)); });
    row(11, cell::Percent, element(Cd::RemainingValueShare, 100));
    if (!fempRules && p_.PCPeriodYears != 0)
      row(13, cell::Percent, element(Cd::PCEscalationRate, 100));
    if (!fempRules) row(Military() ? 14 : 7, cell::Percent, element(Cd::CapEscalationRate, 100));
    if (HasTaxes(type)) {
      row(8, cell::Percent, element(Cd::PropertyAssessedShare, 100));
      row(9, cell::Percent, element(Cd::TaxCreditRate, 100));
    }
    if (type == AnalysisType::BusinessTax) {
      row(3, cell::Text, [this](int r) {
        return std::vector<TemplateValue>{
            LabelForCode(l_.deprMethods, CodeOf(p_.ComponentDeprMethod(r)))};
      });
      row(2, cell::Number, element(Cd::DeprPeriod, 1));
      row(4, cell::Percent, element(Cd::DeprRateMultiplier, 100));
      row(5, cell::Percent, element(Cd::DeprSalvageShare, 100));
      row(6, cell::Percent, element(Cd::DeprFirstYearShare, 100));
    }
    row(12, cell::Number, element(Cd::NumReplacements, 1));

    if (Military() || p_.PCYears <= 0) return;
    out_.WriteLine();
    out_.WriteLine(Text(63));
    auto phasing = [&](std::string line, int t) {
      for (int r : block)
        line += Format(Cell(cell::Percent), {p_.CostPhasing(r, t) * 100.0}) + Cell(cell::Separator);
      out_.WriteLine(line);
    };
    for (int t = 1; t <= p_.PCYears; ++t)
      phasing(Cell(cell::PhasingYear) + Format(Cell(cell::Number), {t}), t);
    phasing(Text(64), p_.PCYears + 1);
    out_.WriteLine();
  }

  int Replacements(int r) const { return Count(p_.ComponentData(r, Cd::NumReplacements)); }
  DeprMethod ReplacementMethod(int r, int i) const { return p_.ReplacementDeprMethod(r, i); }

  // 7: the replacements of each component, in blocks of three.
  void Replacements() {
    bool any = false, depreciated = false;
    for (int r : columns_)
      for (int i = 1; i <= Replacements(r); ++i) {
        any = true;
        const DeprMethod m = ReplacementMethod(r, i);
        if (m != DeprMethod::None && m != DeprMethod::FactorTable) depreciated = true;
      }
    if (!any) {
      out_.WriteLine(Text(22));
      return;
    }
    out_.WriteLine(Text(23));
    out_.WriteLine(Dashes(Text(23).size()));
    const AnalysisType type = p_.AnalysisType;
    for (int r : columns_) {
      std::vector<int> numbers;
      for (int i = 1; i <= Replacements(r); ++i) numbers.push_back(i);
      for (const std::vector<int>& block : Blocks(numbers, kReplacementsPerBlock)) {
        if (p_.NumComponents > 0) out_.WriteWithTemplate(Text(24), {Name(r)});
        auto row = [&](const std::string& caption, int cellLabel,
                       const std::function<std::vector<TemplateValue>(int)>& value) {
          std::string line = Caption(caption);
          for (size_t n = 0; n < block.size(); ++n) {
            if (n > 0) line += Cell(cell::Separator);
            line += FormatValues(Cell(cellLabel), value(block[n]));
          }
          out_.WriteLine(line);
        };
        auto data = [&](int k, double scale) {
          return [this, r, k, scale](int i) {
            return std::vector<TemplateValue>{p_.ReplacementData(r, i, k) * scale};
          };
        };
        auto deprData = [&](int k, double scale) {
          return [this, r, k, scale](int i) {
            return std::vector<TemplateValue>{p_.ReplDeprData(r, i, k) * scale};
          };
        };
        auto yearsMonths = [&](int k) {
          return [this, r, k](int i) { return YearsMonthsValues(p_.ReplacementData(r, i, k)); };
        };
        const LabelTable& c = l_.replacementRows;
        row(Text(25), cell::ReplNumber, [](int i) { return std::vector<TemplateValue>{i}; });
        row(c(1), cell::ReplYearsMonths, yearsMonths(Rd::Time));
        row(c(2), cell::ReplNumber, data(Rd::Cost, 1));
        row(c(6), cell::ReplYearsMonths, yearsMonths(Rd::Life));
        row(c(7), cell::ReplPercent, data(Rd::RemainingValueShare, 100));
        if (HasTaxes(type)) row(c(8), cell::ReplPercent, data(Rd::PropertyAssessedShare, 100));
        if (type == AnalysisType::BusinessTax) row(c(3), cell::ReplNumber, data(Rd::DeprMethod, 1));
        if (depreciated) {
          row(c(4), cell::ReplNumber, deprData(Rdd::Period, 1));
          row(c(5), cell::ReplPercent, deprData(Rdd::SalvageShare, 100));
          row(c(9), cell::ReplPercent, deprData(Rdd::RateMultiplier, 100));
          row(c(10), cell::ReplPercent, deprData(Rdd::FirstYearShare, 100));
        }
        out_.WriteLine();
      }
    }
    out_.WriteLine();
  }

  // 8: the user tables (method 4) of the initial costs, by calendar year.
  void InitialDepreciationTables() {
    std::vector<int> tabled;
    for (int r : columns_)
      if (p_.ComponentDeprMethod(r) == DeprMethod::FactorTable) tabled.push_back(r);
    if (tabled.empty()) return;
    out_.WriteLine(Text(26));
    out_.WriteLine(Dashes(Text(26).size()));
    out_.WriteLine();
    const std::string& factorCell = Cell(cell::DeprFactor);
    for (const std::vector<int>& block : Blocks(tabled, kDeprPerBlock)) {
      std::string head = Text(27);
      int years = 0;
      for (int r : block) {
        head += "  " + Format(Cell(cell::Text), {Name(r)});
        years = std::max(years, Count(p_.ComponentData(r, Cd::DeprPeriod)));
      }
      out_.WriteLine(head);
      for (int k = 1; k <= years; ++k) {
        std::string line = Format("####", {p_.DateYear(Dt::ServiceDate) + k - 1});
        for (int r : block) {
          line += "  ";
          // A shorter table has no factor for the later years.
          line += k <= Count(p_.ComponentData(r, Cd::DeprPeriod))
                      ? Format(factorCell, {p_.DeprFactors(r, k) * 100.0})
                      : Blanks(factorCell.size());
        }
        out_.WriteLine(line);
      }
      out_.WriteLine();
    }
  }

  // 9: the user tables of the replacements, by service year. Factor L of a
  // replacement at time T is booked where the engine books it: in service
  // year max(1, CINT(T)) - 1 + L, while T - 1 + L lies in the service years.
  void ReplacementDepreciationTables() {
    bool any = false;
    for (int r : columns_)
      for (int i = 1; i <= Replacements(r); ++i)
        if (ReplacementMethod(r, i) == DeprMethod::FactorTable) any = true;
    if (!any) return;
    out_.WriteLine(Text(28));
    out_.WriteLine(Dashes(64));
    const std::string& factorCell = Cell(cell::DeprFactor);
    const int serviceYears = p_.ServiceYears;
    for (int r : columns_) {
      std::vector<int> tabled;
      std::map<int, std::map<int, Single>> factors;  // replacement -> service year -> factor
      int lastYear = 0;
      for (int i = 1; i <= Replacements(r); ++i) {
        if (ReplacementMethod(r, i) != DeprMethod::FactorTable) continue;
        tabled.push_back(i);
        const double time = p_.ReplacementData(r, i, Rd::Time);
        const int first = std::max(1, Cint(time));
        const int last = std::min(Count(p_.ReplDeprData(r, i, Rdd::Period)),
                                  FloorYears(serviceYears + 1 - time));
        for (int L = 1; L <= last; ++L) {
          const int y = first - 1 + L;
          if (y > serviceYears) break;
          factors[i][y] = p_.ReplDeprFactors(r, i, L);
          lastYear = std::max(lastYear, y);
        }
      }
      if (lastYear <= 0) continue;
      if (r > 0) out_.WriteWithTemplate(Text(29), {r, Name(r)});
      std::string head = "  YEAR ";
      for (int i : tabled) head += Format(Text(31), {i});
      out_.WriteLine(head);
      for (int y = 1; y <= lastYear; ++y) {
        std::string line = Format("  #### ", {p_.DateYear(Dt::ServiceDate) + y - 1});
        for (int i : tabled) {
          auto it = factors[i].find(y);
          const Single f = it == factors[i].end() ? 0 : it->second;
          line += f != 0 ? Format(factorCell, {f * 100.0}) : Blanks(factorCell.size());
        }
        out_.WriteLine(line);
      }
      out_.WriteLine();
    }
  }

  // 10: annual and non-annual OM&R, the annual rows in blocks of three
  // components.
  void Omr() {
    const int n = p_.NumComponents;
    if (n > 0) {
      const std::string head = Text(43) + Text(44);
      out_.WriteLine(head);
      out_.WriteLine(Dashes(head.size()));
    } else {
      out_.WriteLine(Text(43) + ":");
      out_.WriteLine(Dashes(Text(43).size() + 1));
    }
    bool firstBlock = true;
    for (const std::vector<int>& block : Blocks(columns_, kOmrPerBlock)) {
      if (!firstBlock) out_.WriteLine();
      firstBlock = false;
      if (n > 0) {
        std::vector<TemplateValue> numbers(block.begin(), block.end());
        out_.WriteText(Blanks(kOmrIndent));
        out_.WriteWithTemplate(Text(45), numbers);
      }
      auto row = [&](int caption, int cellLabel, int k, double scale) {
        std::string line = Text(caption);
        for (int r : block) line += Format(Cell(cellLabel), {p_.OMRData(r, k) * scale});
        out_.WriteLine(line);
      };
      row(46, cell::OmrCost, Omr::AnnualOMRCost, 1);
      if (!FollowsFempRules(p_.AnalysisType))
        row(47, cell::OmrPercent, Omr::OMREscalationRate, 100);
    }
    out_.WriteLine();

    auto costs = [this](int r) {
      return static_cast<int>(std::ceil(static_cast<double>(p_.OMRData(r, Omr::NumNonAnnual))));
    };
    int h = 0;
    for (int r : columns_) h = std::max(h, costs(r));
    if (h == 0) {
      out_.WriteLine("No non-annually-recurring OM&R costs reported.");
      out_.WriteLine();
      return;
    }
    out_.WriteLine(Text(Military() ? 80 : 48));
    const std::string& amountCell = Cell(cell::NonAnnual);
    bool first = true;
    for (const std::vector<int>& block : Blocks(columns_, kNonAnnualPerBlock)) {
      if (!first) out_.WriteLine();
      first = false;
      if (n > 0) {
        std::vector<TemplateValue> numbers(block.begin(), block.end());
        out_.WriteWithTemplate(Text(49), numbers);
      }
      std::string header, rule;
      int rows = 0;
      for (int r : block) {
        header += Cell(cell::NonAnnualHeader);
        rule += Text(50);
        rows = std::max(rows, costs(r));
      }
      out_.WriteLine(header);
      out_.WriteLine(rule);
      for (int m = 1; m <= rows; ++m) {
        std::string line;
        for (int r : block) {
          const Single year = p_.NonAnnualYear(r, m);
          if (year == 0) {
            line += Blanks(amountCell.size());
            continue;
          }
          std::vector<TemplateValue> v = YearsMonthsValues(year);
          v.emplace_back(p_.NonAnnualCost(r, m));
          line += FormatValues(amountCell, v);
        }
        out_.WriteLine(line);
      }
    }
    out_.WriteLine();
  }

  // 11: energy uses, prices, schedules and monthly kWh.
  void Energy() {
    const int n = p_.NumEnergyUses;
    out_.WriteLine(Text(51));
    out_.WriteLine(Dashes(17));
    out_.WriteText(Text(52));
    out_.WriteInteger(n);
    out_.EndPartialLine();
    if (n <= 0) return;
    const bool block = !p_.BlockRateFile.empty();
    const bool demand = !p_.DemandRateFile.empty();
    if (block) {
      out_.WriteLine(Text(71) + p_.BlockRateFile);
      out_.WriteLine("(Monthly kWh consumption listed separately)");
    }
    if (demand) {
      out_.WriteLine(Text(72) + p_.DemandRateFile);
      out_.WriteLine("(Monthly maximum kW demand listed separately)");
    }
    std::vector<int> uses;
    for (int e = 1; e <= n; ++e) uses.push_back(e);
    auto kind = [this](int e) { return p_.EnergyEscalationType(e); };
    auto typeCode = [this](int e) { return Count(p_.EnergyData(e, Ed::EnergyTypeCode)); };
    bool doe = false, otherDoeType = false;
    for (int e : uses)
      if (UsesDoeRates(kind(e))) {
        doe = true;
        if (p_.DOERateEnergyType(e) != typeCode(e)) otherDoeType = true;
      }
    if (doe) {
      const std::string fileLabel = Text(65);
      WriteEditionLines(out_, fileLabel.substr(0, fileLabel.find('&')), p_.EnergyPriceFile,
                        p_.EnergyPriceTitle);
      if (p_.DOERegion != 0) out_.WriteWithTemplate(Text(67), {p_.DOERegion, p_.StateCode});
      out_.WriteWithTemplate(
          Text(68), {TitleFor(titles_.RateScheduleNames, Count(p_.TaxParams.RateScheduleType))});
      out_.WriteWithTemplate(Text(69), {p_.GeneralInflationRate * 100.0});
    }
    out_.WriteLine();
    {
      std::vector<TemplateValue> numbers(uses.begin(), uses.end());
      out_.WriteText(Blanks(kEnergyIndent));
      out_.WriteWithTemplate(Text(53), numbers);
    }
    auto row = [&](int caption, int cellLabel, const std::function<TemplateValue(int)>& value) {
      std::string line = Text(caption);
      for (int e : uses) line += Format(Cell(cellLabel), {value(e)});
      out_.WriteLine(line);
    };
    auto data = [this](int k) {
      return [this, k](int e) -> TemplateValue { return p_.EnergyData(e, k); };
    };
    auto typeNames = [&](int e) -> TemplateValue {
      return TitleFor(titles_.EnergyTypeNames, typeCode(e));
    };
    row(54, cell::EnergyText, typeNames);
    row(55, cell::EnergyConsumption, data(Ed::AnnualConsumption));
    row(56, cell::EnergyText, [this](int e) -> TemplateValue {
      return "      " + LabelForCode(l_.unitNames, Count(p_.EnergyData(e, Ed::EnergyUnitCode)));
    });
    row(57, cell::EnergyPrice, data(Ed::PricePerUnit));
    row(58, cell::EnergyDemand, data(Ed::DemandCharge));
    row(59, cell::EnergyText,
        [&](int e) -> TemplateValue { return LabelForCode(l_.escalationKinds, CodeOf(kind(e))); });
    if (otherDoeType)
      row(70, cell::EnergyText, [&](int e) -> TemplateValue {
        return UsesDoeRates(kind(e)) ? TitleFor(titles_.EnergyTypeNames, p_.DOERateEnergyType(e))
                                     : std::string();
      });
    out_.WriteLine();

    Schedule(uses, p_.StudyYears, p_.DateYear(Dt::BaseDate), Ed::NumEscalationPairs,
             p_.EscalationYear, p_.EscalationRate);
    bool usage = false;
    for (int e : uses)
      if (Count(p_.EnergyData(e, Ed::NumUsagePairs)) != 0) usage = true;
    if (usage) {
      row(54, cell::EnergyText, typeNames);
      out_.WriteLine(Text(61));
      Schedule(uses, p_.ServiceYears, p_.DateYear(Dt::ServiceDate), Ed::NumUsagePairs,
               p_.UsageIndexYear, p_.UsageIndex);
    }
    if (block) MonthlyUse(demand);
  }

  // One row per year of a schedule expanded by year: step G holds value G
  // for years(G) years; after the schedule's last pair the value is 0, as
  // the engine takes it. A use without a schedule has blank cells.
  void Schedule(const std::vector<int>& uses, int yearCount, int firstYear, int pairsElement,
                const Table<int, 2>& years, const Table<Single, 2>& values) {
    // One element more than there are years, so that year 1 is at index 1; index 0 is not used.
    std::vector<std::vector<double>> byYear(
        uses.size(), std::vector<double>(static_cast<size_t>(yearCount) + 1, 0));
    std::vector<bool> scheduled(uses.size(), false);
    for (size_t u = 0; u < uses.size(); ++u) {
      const int e = uses[u];
      const int pairs = Count(p_.EnergyData(e, pairsElement));
      scheduled[u] = pairs > 0;
      // The year runs on from step to step. Durations 2 and 3 with values 0.05 and 0.03 over 4
      // years fill years 1 and 2 with 0.05 and years 3 and 4 with 0.03. Both loops test the year,
      // so a schedule longer than the table is cut off instead of written past its end. A duration
      // of 0 adds nothing.
      int y = 1;
      for (int g = 1; g <= pairs && y <= yearCount; ++g)
        for (int k = years(e, g); k > 0 && y <= yearCount; --k)
          byYear[u][static_cast<size_t>(y++)] = values(e, g);
    }
    for (int y = 1; y <= yearCount; ++y) {
      std::string line = Blanks(kScheduleIndent) + Format("####", {firstYear + y - 1});
      for (size_t u = 0; u < uses.size(); ++u)
        line += scheduled[u] ? Format(kScheduleCell, {byYear[u][static_cast<size_t>(y)] * 100.0})
                             : Blanks(std::string_view(kScheduleCell).size());
      out_.WriteLine(line);
    }
  }

  // With demand, the two heading lines are lengthened by labels 75 and 76 and the month rows get a
  // third value. The same row template, label 77, serves both forms and the total.
  void MonthlyUse(bool demand) {
    out_.WriteLine(Text(73) + (demand ? Text(75) : std::string()));
    out_.WriteLine(Text(74) + (demand ? Text(76) : std::string()));
    // Every month's consumption has to pass through Row: what it returns is printed, and the same
    // object supplies the total at the end. The monthly demands are maxima and get no total.
    PrintedColumns total(1);
    for (int m = 1; m <= 12; ++m) {
      const std::vector<double> use = total.Row({p_.MonthlyUse(m)});
      if (demand)
        out_.WriteWithTemplate(Text(77), {MonthName(titles_, m), use[0], p_.MonthlyDemand(m)});
      else
        out_.WriteWithTemplate(Text(77), {MonthName(titles_, m), use[0]});
    }
    out_.WriteWithTemplate(Text(77), {"Total", total.Sum(0)});
    out_.WriteLine();
  }

  // 12: the temporary loan and the permanent loans.
  void Financing() {
    const std::string& separator = Cell(cell::Separator);
    out_.WriteLine();
    out_.WriteLine(Caption(Text(32)) + Text(33));
    out_.WriteLine(Dashes(21) + separator + Text(35));
    std::string head = Text(36);
    for (int k = 1; k <= p_.NumLoans; ++k) head += separator + Format(Cell(cell::ReplNumber), {k});
    out_.WriteLine(head);
    // The temporary loan's cell arrives already formatted, since its values come from separate
    // accessors and its term is a text. One cell per permanent loan follows, so without such loans
    // the row ends after the temporary one.
    auto row = [&](int caption, int cellLabel, const std::string& temporary, int loanElement,
                   double scale) {
      std::string line = Caption(Text(caption)) + temporary + separator;
      for (int k = 1; k <= p_.NumLoans; ++k)
        line += Format(Cell(cellLabel), {p_.LoanData(k, loanElement) * scale}) + separator;
      out_.WriteLine(line);
    };
    auto cellOf = [&](int cellLabel, double v) { return Format(Cell(cellLabel), {v}); };
    row(37, cell::ReplPercent, cellOf(cell::ReplPercent, p_.TempLoanShare() * 100.0), Ld::Share,
        100);
    row(38, cell::ReplNumber,
        cellOf(cell::ReplNumber, p_.TempFinancing(Tf::TermsRow, Tf::TempLoanInterestMode)),
        Ld::Kind, 1);
    row(39, cell::ReplPercent, cellOf(cell::ReplPercent, p_.TempLoanRate() * 100.0), Ld::Rate, 100);
    row(41, cell::ReplNumber, cellOf(cell::ReplNumber, p_.TempLoanPaymentsPerYear()),
        Ld::PaymentsPerYear, 1);
    row(42, cell::ReplPercent, cellOf(cell::ReplPercent, p_.TempLoanFeeRate() * 100.0), Ld::FeeRate,
        100);
    // The temporary loan has no term: the text stands in its number cell.
    const std::string na = "   NA   ";
    // Right-aligns the 8 characters of the text: a cell 11 wide gets 3 blanks in front. The
    // comparison guards the unsigned subtraction, which would wrap around for a narrower cell.
    const size_t width = Cell(cell::ReplNumber).size();
    row(40, cell::ReplNumber, Blanks(width > na.size() ? width - na.size() : 0) + na, Ld::Term, 1);
  }

  ReportChannel& out_;
  const Labels& l_;
  const TitleLists& titles_;
  const Project& p_;
  // Built once from the project. Its order is the column order of the component and OM&R tables
  // and the order in which the replacements are listed.
  const std::vector<int> columns_;
};

}  // namespace

void WriteInputListing(ReportChannel& out, const std::vector<LabelTable>& labels,
                       const TitleLists& titles, const Project& p, std::string_view inputFileName) {
  // Comes before the first write and before the indexing below, so a wrong set of tables leaves
  // the channel untouched.
  if (labels.size() != kLabelSections)
    throw RunError("PRNTDAT4.FLD", 0, 0,
                   "the input data listing needs the seven sections of its label file");
  // The order of the sections in the label file has to match the order of the members of Labels.
  const Labels l{labels[0], labels[1], labels[2], labels[3], labels[4], labels[5], labels[6]};
  Listing(out, l, titles, p).Write(inputFileName);
}

}  // namespace vexo
