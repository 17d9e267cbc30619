#include "project/energy_prices.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "base/ascii.h"
#include "base/assert.h"
#include "base/item_faults.h"
#include "base/run_error.h"
#include "base/text_items.h"

namespace vexo {

namespace {

// The states of DOE regions 1..4, and region 5, the U.S. average.
constexpr std::string_view kRegionStates[kDoeRegions] = {
    "ME/NH/MA/VT/CT/RI/NY/NJ/PA",
    "MN/WI/MI/IL/IN/OH/KS/MO/IA/NE/ND/SD",
    "MD/WV/VA/DC/DE/KY/TN/NC/SC/MS/AL/GA/FL/TX/OK/AR/LA",
    "MT/WY/UT/CO/CA/NV/AZ/NM/WA/OR/ID/AK/HI",
    "US",
};

// A name of the current directory: letters, digits, '_', '-' and '.', not
// beginning with a point, so the title cannot lead elsewhere.
bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name.front() == '.') return false;
  for (char c : name)
    if (!(IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.'))
      return false;
  return true;
}

bool Usable(float v) {
  return std::isfinite(v) && v > 0;
}

}  // namespace

int EnergyPriceIndex::RecordOf(int schedule, int fuel, int region) const {
  if (schedule < 1 || schedule > kRateScheduleTypes || fuel < 1 || fuel > kDoeFuels || region < 1 ||
      region > kDoeRegions)
    return 0;
  const int first = records[static_cast<size_t>(schedule - 1)][static_cast<size_t>(fuel - 1)];
  return first == 0 ? 0 : first + (region - 1) * recordsPerRegion;
}

EnergyPriceIndex ReadEnergyPriceIndex(const std::string& fileName, std::string_view text,
                                      std::vector<RunError>* faults) {
  ItemReader reader(fileName, text);
  ItemFaults in(reader, faults);
  EnergyPriceIndex x;
  const std::string title = in.Text("title");
  const size_t blank = title.find(' ');
  x.dataFileName = title.substr(0, blank);
  if (blank != std::string::npos) x.edition = title.substr(blank + 1);
  if (in.LastReadOk() && !IsPlainFileName(x.dataFileName))
    in.Add(RunError(
        fileName, 1, 0,
        "the title must begin with the data file's name (letters, digits, _, - and .), got \"" +
            x.dataFileName + "\""));
  x.recordLength = in.Integer("record length", 1, 32767);
  const bool lengthRead = in.LastReadOk();
  const ItemReader::ItemPlace lengthAt = reader.LastItemPlace();
  x.firstYear = in.Integer("first year", 1, 9999);
  in.Integer("reserved item 4");
  x.years = in.Integer("number of years", 1, kMaxProjectionYears);
  if (lengthRead && in.LastReadOk() && x.recordLength < 4 * x.years)
    in.Checked([&] {
      reader.FailAtItem(lengthAt, "a record of " + std::to_string(x.recordLength) +
                                      " bytes cannot hold " + std::to_string(x.years) +
                                      " years of 4-byte values");
    });
  in.Number("reserved item 6");
  in.Integer("reserved item 7");
  x.recordsPerRegion = in.Integer("records per region", 1, 32767);
  for (auto& row : x.records)
    for (int& t : row) t = in.Integer("record number", 0, 32767);
  return x;
}

void CheckEnergyPriceData(const EnergyPriceIndex& index, std::string_view data,
                          std::vector<RunError>* faults) {
  const long records = static_cast<long>(data.size() / static_cast<size_t>(index.recordLength));
  for (int s = 1; s <= kRateScheduleTypes; ++s)
    for (int f = 1; f <= kDoeFuels; ++f) {
      if (!index.HasSeries(s, f)) continue;
      const int last = index.RecordOf(s, f, kDoeRegions);
      if (last <= records) continue;
      RunError fault(index.dataFileName, 0, 0,
                     "record " + std::to_string(last) + " (rate schedule type " +
                         std::to_string(s) + ", fuel " + std::to_string(f) + ", region " +
                         std::to_string(kDoeRegions) + ") lies beyond the file's " +
                         std::to_string(records) + " records of " +
                         std::to_string(index.recordLength) + " bytes");
      if (!faults) throw fault;
      faults->push_back(std::move(fault));
    }
}

std::vector<float> PriceSeries(const EnergyPriceIndex& index, std::string_view data, int schedule,
                               int fuel, int region) {
  const int record = index.RecordOf(schedule, fuel, region);
  if (record == 0) return {};
  const size_t start = static_cast<size_t>(record - 1) * static_cast<size_t>(index.recordLength);
  const size_t bytes = 4 * static_cast<size_t>(index.years);
  if (VEXO_NEVER(start + bytes > data.size())) return {};
  std::vector<float> values(static_cast<size_t>(index.years));
  for (size_t k = 0; k < values.size(); ++k) {
    uint32_t bits = 0;
    for (int b = 3; b >= 0; --b)
      bits = (bits << 8) | static_cast<unsigned char>(data[start + 4 * k + static_cast<size_t>(b)]);
    std::memcpy(&values[k], &bits, sizeof bits);
  }
  return values;
}

PriceEdition ReadPriceEdition(const EnergyPriceIndex& index, std::string_view data) {
  PriceEdition e;
  e.title = index.edition;
  e.firstYear = index.firstYear;
  e.years = index.years;
  for (int r = 1; r <= kDoeRegions; ++r)
    for (int s = 1; s <= kRateScheduleTypes; ++s)
      for (int f = 1; f <= kDoeFuels; ++f)
        if (index.HasSeries(s, f)) e.series[{r, s, f}] = PriceSeries(index, data, s, f, r);
  return e;
}

EnergyPriceFiles WriteEnergyPriceFiles(const PriceEdition& edition, const std::string& base) {
  // The table from region 1's series; the other regions have the same.
  EnergyPriceIndex index;
  int perRegion = 0;
  for (int s = 1; s <= kRateScheduleTypes; ++s)
    for (int f = 1; f <= kDoeFuels; ++f)
      if (edition.series.count({1, s, f}))
        index.records[static_cast<size_t>(s - 1)][static_cast<size_t>(f - 1)] = ++perRegion;
  const int recordLength = 4 * edition.years;
  LineWriter w;
  w.Quoted(base + ".RAN " + edition.title).EndLine();
  w.Integer(recordLength).EndLine();
  w.Integer(edition.firstYear).EndLine();
  w.Integer(0).EndLine();
  w.Integer(edition.years).EndLine();
  w.Integer(0).EndLine();
  w.Integer(0).EndLine();
  w.Integer(perRegion).EndLine();
  for (const auto& row : index.records) {
    for (size_t f = 0; f < row.size(); ++f) {
      if (f > 0) w.Text(",");
      w.Integer(row[f]);
    }
    w.EndLine();
  }
  EnergyPriceFiles out;
  out.index = w.Take();
  out.data.reserve(static_cast<size_t>(recordLength) * static_cast<size_t>(perRegion) * kDoeRegions);
  for (int r = 1; r <= kDoeRegions; ++r)
    for (int s = 1; s <= kRateScheduleTypes; ++s)
      for (int f = 1; f <= kDoeFuels; ++f) {
        auto it = edition.series.find({r, s, f});
        if (!index.HasSeries(s, f)) continue;
        if (VEXO_NEVER(it == edition.series.end() ||
                       it->second.size() != static_cast<size_t>(edition.years)))
          return {};
        for (const float v : it->second) {
          uint32_t bits = 0;
          std::memcpy(&bits, &v, sizeof bits);
          for (int b = 0; b < 4; ++b) out.data.push_back(static_cast<char>((bits >> (8 * b)) & 0xFF));
        }
      }
  return out;
}

int DoeRegionOf(std::string_view stateCode) {
  if (stateCode.size() != 2) return 0;
  for (int r = 1; r <= kDoeRegions; ++r) {
    std::string_view list = kRegionStates[r - 1];
    for (size_t at = 0; at < list.size(); at += 3)
      if (EqualIgnoringAsciiCase(list.substr(at, 2), stateCode)) return r;
  }
  return 0;
}

const std::string& DoeStateCodes() {
  static const std::string codes = [] {
    std::string all;
    for (std::string_view list : kRegionStates) all += (all.empty() ? "" : "/") + std::string(list);
    return all;
  }();
  return codes;
}

int DoeBaseYear(double baseDate) {
  return static_cast<int>(std::floor(baseDate + 0.5));
}

std::optional<int> BaseYearShift(const EnergyPriceIndex& index, double baseDate) {
  const int year = DoeBaseYear(baseDate);
  if (year < index.firstYear || year > index.LastYear()) return std::nullopt;
  return year - index.firstYear;
}

std::string EditionFitNotice(const EnergyPriceIndex& index, std::string_view name,
                             double baseDate) {
  const int year = DoeBaseYear(baseDate);
  const std::string edition(name), base = std::to_string(year);
  if (!BaseYearShift(index, baseDate))
    return "The base year " + base + " lies outside the years of " + edition + " (" +
           std::to_string(index.firstYear) + " to " + std::to_string(index.LastYear()) + ").";
  if (year - index.firstYear > kEditionFitYears)
    return "The base year " + base + " is " + std::to_string(year - index.firstYear) +
           " years after the first year of " + edition + " (" + std::to_string(index.firstYear) +
           ").";
  return "";
}

std::vector<Single> DoeYearlyRates(const std::vector<float>& series, int shift, int studyYears,
                                   Single inflation) {
  std::vector<Single> rates(static_cast<size_t>(std::max(0, studyYears)), inflation);
  const long n = static_cast<long>(series.size());
  for (long k = 1; k <= studyYears; ++k) {
    const long now = shift + k, next = now + 1;  // 1-based positions in the series
    if (now < 1 || next > n) continue;
    const float p0 = series[static_cast<size_t>(now - 1)],
                p1 = series[static_cast<size_t>(next - 1)];
    if (!Usable(p0) || !Usable(p1)) continue;
    const Single rate =
        ToSingle(static_cast<double>(p1) / p0 * (1 + static_cast<double>(inflation)) - 1);
    if (std::isfinite(rate))
      rates[static_cast<size_t>(k - 1)] = rate;  // else beyond a single: missing
  }
  return rates;
}

std::vector<EscalationPair> DoeSchedule(const std::vector<Single>& yearly) {
  std::vector<EscalationPair> pairs;
  const bool merge = yearly.size() > static_cast<size_t>(kYearlyDoePairs);
  for (Single rate : yearly) {
    if (merge && !pairs.empty() && pairs.back().rate == rate)
      ++pairs.back().years;
    else
      pairs.push_back({1, rate});
  }
  return pairs;
}

}  // namespace vexo
