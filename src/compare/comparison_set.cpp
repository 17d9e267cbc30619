#include "compare/comparison_set.h"

#include "base/number_text.h"
#include "base/run_error.h"

namespace vexo {

namespace {

// The copy loop below reads row 3 by column number alone, so the constants in Rk hold only while
// the summary cells stay in that row.
static_assert(lcc::RemainingValue.row == 3 && lcc::EnergyCosts.row == 3,
              "R(k) are the summary cells of row 3");

// The results whose sign the entry turns, so that they reduce the cost.
constexpr int kNegated[] = {Rk::RemainingValue, Rk::ConstructionInterestSaving, Rk::TaxSavings};

[[noreturn]] void Corrupted(const std::string& where, const std::string& what) {
  throw RunError(where, 0, 0, "not a sound LCC output file: " + what);
}

int EnergyCode(Single v, const std::string& where, int use, const char* what) {
  // Checked before the cast: a stored value may be any single (or nan).
  const int code = v >= 1 && v <= kEnergyCodes ? static_cast<int>(v) : 0;
  if (static_cast<Single>(code) != v || code < 1)
    Corrupted(where, "energy use " + std::to_string(use) + " has the " + what + " code " +
                         NumberText(v) + "; the codes are 1 to " + std::to_string(kEnergyCodes));
  return code;
}

}  // namespace

ComparisonEntry MakeComparisonEntry(const std::string& fileName, const Project& p,
                                    const LccResults& r, const std::string& where) {
  ComparisonEntry e;
  e.FileName = fileName;
  e.AlternativeName = p.AlternativeName;
  e.PCPeriodYears = p.PCPeriodYears;
  e.StudyPeriodYears = p.StudyPeriodYears;
  e.BaseDate = p.BaseDate;
  e.ServiceDate = p.ServiceDate;
  e.DollarBasis = p.DollarBasis;
  e.DiscountRate = p.DiscountRate;
  e.CombinedIncomeTaxRate = p.TaxParams.CombinedIncomeTaxRate;
  e.PropertyTaxRate = p.TaxParams.PropertyTaxRate;
  e.CapitalGainsTaxableShare = p.TaxParams.CapitalGainsTaxableShare;
  e.AnalysisType = p.AnalysisType;
  e.GainTaxTreatment = p.TaxParams.GainTaxTreatment;
  e.FederalIncomeTaxRate = p.TaxParams.FederalIncomeTaxRate;
  e.StateIncomeTaxRate = p.TaxParams.StateIncomeTaxRate;
  e.CreditBasisReduction = p.TaxParams.CreditBasisReduction;
  e.NumLoans = p.NumLoans;
  for (int d = Dt::BaseDate; d <= Dt::PCEnd; ++d) {
    e.DateYear[static_cast<size_t>(d)] = p.DateYear(d);
    e.DateMonth[static_cast<size_t>(d)] = p.DateMonth(d);
  }

  e.R.Resize(1, Rk::kLast);
  for (int k = 1; k <= Rk::kLastCopied; ++k) e.R(k) = r.LccTable[LccCell{3, k}];
  for (int k : kNegated) e.R(k) = -e.R(k);
  // Relies on the sign change just above, which makes this sum a subtraction: an initial cost of
  // 1000 and an interest saving of 40 give 1000 + (-40) = 960.
  e.R(Rk::InvestmentSubtotal) =
      ToSingle(static_cast<double>(e.R(Rk::InitialCost)) + e.R(Rk::ConstructionInterestSaving));

  e.Energy.Resize(1, p.NumEnergyUses);
  for (int u = 1; u <= p.NumEnergyUses; ++u) {
    EnergyRow& row = e.Energy(u);
    row.TypeCode = EnergyCode(p.EnergyData(u, Ed::EnergyTypeCode), where, u, "energy type");
    row.Quantity = p.EnergyData(u, Ed::AnnualConsumption);
    row.Price = p.EnergyData(u, Ed::PricePerUnit);
    row.UnitsCode = EnergyCode(p.EnergyData(u, Ed::EnergyUnitCode), where, u, "units");
    const auto c = static_cast<size_t>(row.TypeCode);
    // A later row of the same type overwrites the index while the quantities add up. Rows 1 and 2
    // of one type with 500 and 300 leave row 2 and a quantity of 800.
    e.EnergyRowOfType[c] = u;
    e.EnergyQuantityOfType[c] =
        ToSingle(static_cast<double>(e.EnergyQuantityOfType[c]) + row.Quantity);
  }

  // The lists as the loader sized them: PCYears + 1 and ServiceYears values.
  const int pcCount = r.PCNetCashFlow.Hi(0);
  const int serviceCount = r.ServiceNetCashFlow.Hi(0);
  // Both limits are checked before the lists are sized, so a list that is too long is refused
  // whole, not shortened.
  if (pcCount > kMaxKeptPCCashFlows)
    Corrupted(where, "it holds " + std::to_string(pcCount) +
                         " planning/construction cash flows; a comparison takes at most " +
                         std::to_string(kMaxKeptPCCashFlows) +
                         " (a planning/construction period of at most " +
                         std::to_string(kMaxKeptPCCashFlows - 1) + " years)");
  if (serviceCount > kMaxKeptServiceCashFlows)
    Corrupted(where, "it holds " + std::to_string(serviceCount) +
                         " service-year cash flows; a comparison takes at most " +
                         std::to_string(kMaxKeptServiceCashFlows));
  e.PCCashFlows.Resize(1, pcCount);
  for (int i = 1; i <= pcCount; ++i) e.PCCashFlows(i) = r.PCNetCashFlow(i);
  e.ServiceCashFlows.Resize(1, serviceCount);
  for (int y = 1; y <= serviceCount; ++y) e.ServiceCashFlows(y) = r.ServiceNetCashFlow(y);
  return e;
}

ComparisonLoad LoadComparisonEntry(FileSystem& fs, const std::string& dataDirectory,
                                   const std::string& name) {
  ComparisonLoad out;
  Project p;
  LccResults r;
  out.Load = LoadLccOutputFile(fs, dataDirectory, name, p, r);
  // When the loader refuses the file, Entry stays empty and Load carries the outcome. The name is
  // joined to the folder with nothing in between, so a non-empty dataDirectory must end with its
  // separator.
  if (out.Load.Loaded())
    out.Entry =
        MakeComparisonEntry(name, p, r, dataDirectory + name + std::string(kLccOutputExtension));
  return out;
}

}  // namespace vexo
