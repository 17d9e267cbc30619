// Fuzz target of the energy price projection reader. An input is the index
// text, a zero byte, then the data file's bytes. Either the pair is refused
// with a RunError naming one of the two files (the index with its line), or
// every series of every rate schedule type, fuel and region reads whole
// from the data, and the rates derived from it for any base year are finite
// and fill the study: never a read outside the data, never a cut schedule;
// and the edition, written out by the writer of `vexo data prices` and read
// back, writes the same files again (a round trip through the title line
// and every record). The check that reads on past faults agrees with the
// loader (check_agrees.h).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/run_error.h"
#include "check_agrees.h"
#include "project/energy_prices.h"

namespace {

[[noreturn]] void Broken(const char* what, const std::string& detail) {
  std::fprintf(stderr, "energy_price_file_fuzz: %s\n%s\n", what, detail.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(bytes), size);
  const size_t split = input.find('\0');
  const std::string_view indexText = input.substr(0, split);
  const std::string_view data =
      split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
  vexo::EnergyPriceIndex index;
  std::vector<vexo::RunError> faults;
  vexo::ReadEnergyPriceIndex("FUZZ.SEQ", indexText, &faults);
  try {
    index = vexo::ReadEnergyPriceIndex("FUZZ.SEQ", indexText);
  } catch (const vexo::RunError& e) {
    vexo::fuzz::RequireCheckAgrees("energy_price_file_fuzz", e.Message(), faults, "FUZZ.SEQ");
    return 0;
  }
  vexo::fuzz::RequireCheckAgrees("energy_price_file_fuzz", "", faults, "FUZZ.SEQ");
  vexo::CheckEnergyPriceData(index, data, &faults);
  try {
    vexo::CheckEnergyPriceData(index, data);
  } catch (const vexo::RunError& e) {
    if (e.file() != index.dataFileName || e.file().empty())
      Broken("a data RunError not naming the file", e.Message());
    if (faults.empty() || faults[0].Message() != e.Message())
      Broken("the data check's first fault is not the loader's", e.Message());
    return 0;
  }
  if (!faults.empty())
    Broken("the data check finds a fault the loader does not", faults[0].Message());
  for (int s = 1; s <= vexo::kRateScheduleTypes; ++s)
    for (int f = 1; f <= vexo::kDoeFuels; ++f)
      for (int r = 1; r <= vexo::kDoeRegions; ++r) {
        const std::vector<float> series = vexo::PriceSeries(index, data, s, f, r);
        if (series.size() != (index.HasSeries(s, f) ? static_cast<size_t>(index.years) : 0u))
          Broken("a series of the wrong length", std::to_string(series.size()));
        if (series.empty()) continue;
        // July goes to the next year, so a mid-year base lies inside only
        // when the file has a next year.
        std::vector<double> bases = {double(index.firstYear), double(index.LastYear())};
        if (index.years > 1) bases.push_back(index.firstYear + 0.5);
        for (double base : bases) {
          const std::optional<int> shift = vexo::BaseYearShift(index, base);
          if (!shift || *shift < 0 || *shift >= index.years)
            Broken("a base year inside the file has no shift", "");
          const std::vector<vexo::Single> rates = vexo::DoeYearlyRates(series, *shift, 99, .04f);
          int years = 0;
          for (const vexo::EscalationPair& p : vexo::DoeSchedule(rates)) {
            if (!std::isfinite(p.rate) || p.years < 1) Broken("a rate that cannot be stored", "");
            years += p.years;
          }
          if (years != 99) Broken("a schedule that does not fill the study", std::to_string(years));
        }
      }
  // A title the writer can hold: one line, no end of file in it.
  if (index.edition.find_first_of("\r\n\x1a") != std::string::npos) return 0;
  const vexo::PriceEdition edition = vexo::ReadPriceEdition(index, data);
  const vexo::EnergyPriceFiles once = vexo::WriteEnergyPriceFiles(edition, "FUZZ");
  try {
    const vexo::EnergyPriceIndex again = vexo::ReadEnergyPriceIndex("FUZZ.SEQ", once.index);
    vexo::CheckEnergyPriceData(again, once.data);
    const vexo::EnergyPriceFiles twice =
        vexo::WriteEnergyPriceFiles(vexo::ReadPriceEdition(again, once.data), "FUZZ");
    if (twice.index != once.index || twice.data != once.data)
      Broken("an edition written and read back writes other files", once.index);
  } catch (const vexo::RunError& e) {
    Broken("the writer's files are refused by the reader", e.Message());
  }
  return 0;
}
