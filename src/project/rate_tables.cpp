#include "project/rate_tables.h"

#include <cmath>
#include <optional>

#include "base/ascii.h"
#include "base/run_error.h"
#include "base/text_items.h"
#include "platform/file_system.h"

namespace vexo {

bool IsTypedFileName(std::string_view name) {
  if (name.empty() || name.size() > 8) return false;
  for (char c : name)
    if (!(IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_' || c == '-')) return false;
  return true;
}

DeprTableRead ReadDepreciationTableText(std::string_view text) {
  DeprTableRead table;
  ItemReader in("", text);
  int count = 0;
  try {
    const double n = in.Number("number of depreciation factors");
    if (!(n >= kMinDeprFactors - 0.5 && n < kMaxDeprTableFactors + 0.5)) {
      table.problem = DeprTableProblem::CountOutOfRange;
      return table;
    }
    count = Cint(n);
  } catch (const RunError&) {
    table.problem = DeprTableProblem::NoCount;
    return table;
  }
  try {
    for (int k = 1; k <= count; ++k) table.factors.push_back(in.SingleValue("depreciation factor"));
  } catch (const RunError&) {
    table.factors.clear();
    table.problem = DeprTableProblem::FactorsMissing;
  }
  return table;
}

DeprTableRead ReadDepreciationTable(FileSystem& fs, const std::string& name) {
  const auto none = [] { return DeprTableRead{{}, DeprTableProblem::NoCount}; };
  if (!IsTypedFileName(name)) return none();
  std::optional<std::string> text;
  try {
    text = fs.ReadFile(name + ".DEP");
  } catch (const RunError&) {
    return none();  // a folder or an unreadable file: no table
  }
  if (!text) return none();
  return ReadDepreciationTableText(*text);
}

DiscountRateFile ReadDiscountRateText(const std::string& fileName, std::string_view text) {
  ItemReader in(fileName, text);
  DiscountRateFile f;
  // A title is a quoted text; the older layout's first item is a number.
  const size_t first = text.find_first_not_of(' ');
  if (first != std::string_view::npos && text[first] == '"') f.title = in.Text("title");
  f.fempRate = in.SingleValue("FEMP discount rate");
  f.ombRate1 = in.SingleValue("OMB discount rate 1");
  const int n = in.Integer("number of OMB rate 2 pairs", 1, 100);
  for (int i = 0; i < n; ++i) {
    DiscountRateFile::Pair p;
    p.years = in.Integer("years of an OMB rate 2 pair", 1, 999);
    const ItemReader::ItemPlace yearsAt = in.LastItemPlace();
    p.rate = in.SingleValue("OMB discount rate 2");
    if (!f.ombRate2.empty() && p.years <= f.ombRate2.back().years)
      in.FailAtItem(yearsAt, "the study periods of the OMB rate 2 pairs must increase, got " +
              std::to_string(p.years) + " after " + std::to_string(f.ombRate2.back().years));
    f.ombRate2.push_back(p);
  }
  return f;
}

std::string WriteDiscountRateText(const DiscountRateFile& rates) {
  LineWriter w;
  if (!rates.title.empty()) w.Quoted(rates.title).EndLine();
  w.Number(rates.fempRate).EndLine();
  w.Number(rates.ombRate1).EndLine();
  w.Integer(static_cast<long>(rates.ombRate2.size())).EndLine();
  for (const DiscountRateFile::Pair& p : rates.ombRate2)
    w.Integer(p.years).Text(",").Number(p.rate).EndLine();
  return w.Take();
}

Single OmbRateFor(const DiscountRateFile& rates, OmbRateKind ombRateKind,
                  double studyPeriodYears) {
  double rate = rates.ombRate1;
  if (ombRateKind == OmbRateKind::CostEffectiveness && !rates.ombRate2.empty()) {
    const auto& pairs = rates.ombRate2;
    size_t j = 0;
    while (j < pairs.size() && !(pairs[j].years > studyPeriodYears)) ++j;
    if (j == pairs.size()) {
      rate = pairs.back().rate;
    } else if (j == 0) {
      rate = pairs[0].rate;
    } else {
      const auto& a = pairs[j - 1];
      const auto& b = pairs[j];
      rate = a.rate + (static_cast<double>(b.rate) - a.rate) * (studyPeriodYears - a.years) /
                          (b.years - a.years);
    }
  }
  return ToSingle(std::floor(rate * 10000 + 0.1) / 10000);
}

FederalDiscountRates ReadDiscountRates(FileSystem& fs, const std::string& fileName,
                                       OmbRateKind ombRateKind, double studyPeriodYears) {
  FederalDiscountRates out;
  try {
    std::optional<std::string> text = fs.ReadFile(fileName);
    if (!text) {
      out.problem = fileName + ": the discount rate file cannot be found";
    } else {
      const DiscountRateFile f = ReadDiscountRateText(fileName, *text);
      out.FempDiscountRate = f.fempRate;
      out.OmbDiscountRate = OmbRateFor(f, ombRateKind, studyPeriodYears);
      out.title = f.title;
    }
  } catch (const RunError& e) {
    out = FederalDiscountRates{};
    out.problem = e.Message();
  }
  if (!out.problem.empty()) out.problem += "; the discount rates are taken as 4 %";
  return out;
}

}  // namespace vexo
