#include "project/rate_tables.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/ascii.h"
#include "base/item_faults.h"
#include "base/number_text.h"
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
  return ReadDepreciationTableText("", text, nullptr);
}

DeprTableRead ReadDepreciationTableText(const std::string& fileName, std::string_view text,
                                        std::vector<RunError>* faults) {
  DeprTableRead table;
  ItemReader reader(fileName, text);
  ItemFaults in(reader, faults);
  // The loader turns the first fault into the problem of the table.
  DeprTableProblem problem = DeprTableProblem::NoCount;
  try {
    const double n = in.Number("number of depreciation factors");
    if (!in.LastReadOk()) return {{}, problem};
    problem = DeprTableProblem::CountOutOfRange;
    if (!(n >= kMinDeprFactors - 0.5 && n < kMaxDeprTableFactors + 0.5)) {
      in.Checked([&] {
        reader.FailAtItem(reader.LastItemPlace(),
                          "the number of factors must be " + std::to_string(kMinDeprFactors) +
                              " to " + std::to_string(kMaxDeprTableFactors) + ", got " +
                              NumberText(ToSingle(std::clamp(n, -1e9, 1e9))));
      });
      return {{}, problem};
    }
    problem = DeprTableProblem::FactorsMissing;
    const int count = Cint(n);
    for (int k = 1; k <= count; ++k) {
      const Single f = in.SingleValue("depreciation factor " + std::to_string(k) + " of " +
                                      std::to_string(count));
      if (in.Stopped()) break;
      table.factors.push_back(f);
    }
    if (!in.Clean()) return {{}, problem};
  } catch (const RunError&) {
    return {{}, problem};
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

DiscountRateFile ReadDiscountRateText(const std::string& fileName, std::string_view text,
                                      std::vector<RunError>* faults) {
  ItemReader reader(fileName, text);
  ItemFaults in(reader, faults);
  DiscountRateFile f;
  // A title is a quoted text; the older layout's first item is a number.
  const size_t first = text.find_first_not_of(' ');
  if (first != std::string_view::npos && text[first] == '"') f.title = in.Text("title");
  f.fempRate = in.SingleValue("FEMP discount rate");
  f.ombRate1 = in.SingleValue("OMB discount rate 1");
  const int n = in.Integer("number of OMB rate 2 pairs", 1, 100);
  if (!in.LastReadOk()) return f;  // the pairs cannot be told apart without it
  for (int i = 0; i < n && !in.Stopped(); ++i) {
    DiscountRateFile::Pair p;
    p.years = in.Integer("years of an OMB rate 2 pair", 1, 999);
    const bool yearsRead = in.LastReadOk();
    const ItemReader::ItemPlace yearsAt = reader.LastItemPlace();
    p.rate = in.SingleValue("OMB discount rate 2");
    if (!yearsRead) continue;
    if (!f.ombRate2.empty() && p.years <= f.ombRate2.back().years)
      in.Checked([&] {
        reader.FailAtItem(yearsAt, "the study periods of the OMB rate 2 pairs must increase, got " +
                                       std::to_string(p.years) + " after " +
                                       std::to_string(f.ombRate2.back().years));
      });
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
