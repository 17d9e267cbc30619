#include "cli/edition_csv.h"

#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <type_traits>
#include <vector>

#include "base/ascii.h"
#include "base/run_error.h"
#include "compute/rate_files.h"
#include "reports/csv.h"

namespace vexo {

namespace {

constexpr int kMaxDiscountPairs = 100;
constexpr int kMaxPairYears = 999;

// Reads the rows of one CSV in order, each fault at its line.
class Rows {
 public:
  Rows(const std::string& fileName, std::string_view text)
      : file_(fileName), rows_(CsvRecords(fileName, text)) {}

  bool AtEnd() const { return next_ >= rows_.size(); }
  /// The next row; a RunError naming `what` when the file has ended.
  const CsvRecord& Next(std::string_view what) {
    if (AtEnd()) throw RunError(file_, LastLine(), 0, "the file ends where " + std::string(what) + " belongs");
    return rows_[next_++];
  }
  int LastLine() const { return rows_.empty() ? 1 : rows_.back().line; }
  [[noreturn]] void Fail(const CsvRecord& row, const std::string& what) const {
    throw RunError(file_, row.line, 0, what);
  }

  /// The next row, "NAME,VALUE" with `name` first (`fields` in all).
  const CsvRecord& Named(std::string_view name, std::string_view what, size_t fields = 2) {
    const CsvRecord& row = Next(what);
    if (!EqualIgnoringAsciiCase(row.fields[0], name))
      Fail(row, "expected the row \"" + std::string(name) + ",...\" (" + std::string(what) +
                    "), got \"" + Joined(row) + "\"");
    if (row.fields.size() != fields)
      Fail(row, "the row \"" + std::string(name) + "\" needs " + std::to_string(fields - 1) +
                    (fields == 2 ? " value" : " values") + ", got " +
                    std::to_string(row.fields.size() - 1));
    return row;
  }

  /// The next row, exactly the heading `names` (without regard to case).
  const CsvRecord& Heading(const std::vector<std::string>& names) {
    std::string want;
    for (const std::string& n : names) want += (want.empty() ? "" : ",") + n;
    const CsvRecord& row = Next("the heading row \"" + want + "\"");
    bool same = row.fields.size() == names.size();
    for (size_t i = 0; same && i < names.size(); ++i)
      same = EqualIgnoringAsciiCase(row.fields[i], names[i]);
    if (!same) Fail(row, "expected the heading row \"" + want + "\"");
    return row;
  }

  /// A whole number in lo..hi.
  int Integer(const CsvRecord& row, const std::string& text, std::string_view what, int lo,
              int hi) const {
    int v = 0;
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || p != end)
      Fail(row, "expected a whole number for " + std::string(what) + ", got \"" + text + "\"");
    if (v < lo || v > hi)
      Fail(row, std::string(what) + " must be " + std::to_string(lo) + " to " + std::to_string(hi) +
                    ", got " + text);
    return v;
  }

  /// A decimal number that a single holds, not negative.
  float Amount(const CsvRecord& row, const std::string& text, const std::string& what) const {
    const float v = Number(row, text, what);
    if (v < 0) Fail(row, what + " must not be negative, got " + text);
    return v;
  }

  /// A decimal number that a single holds.
  float Number(const CsvRecord& row, const std::string& text, std::string_view what) const {
    float v = 0;
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, v);
    if (ec == std::errc::result_out_of_range)
      Fail(row, std::string(what) + " " + text + " lies beyond the range of the files' numbers");
    if (text.empty() || ec != std::errc() || p != end || !std::isfinite(v))
      Fail(row, "expected a number for " + std::string(what) + ", got \"" + text + "\"");
    return v;
  }

  /// The edition's title: one line, no double quote (the files quote it).
  std::string Title(std::string_view name = "title", bool mayBeEmpty = false) {
    const CsvRecord& row = Named(name, "the " + std::string(name) + " row");
    const std::string& title = row.fields[1];
    if (!mayBeEmpty && title.find_first_not_of(' ') == std::string::npos)
      Fail(row, "the title is empty");
    for (char c : title)
      if (c == '"' || static_cast<unsigned char>(c) < 0x20)
        Fail(row, "the title must be one line without a double quote");
    return title;
  }

 private:
  static std::string Joined(const CsvRecord& row) {
    std::string s;
    for (size_t i = 0; i < row.fields.size(); ++i) s += (i ? "," : "") + row.fields[i];
    return s.substr(0, 40);
  }

  std::string file_;
  std::vector<CsvRecord> rows_;
  size_t next_ = 0;
};

constexpr int kMaxBlockKwh = 999999999;  // the block rate reader's bound

// The facility's own use of each month, kWh or kW.
template <class Table>
auto& BaseOf(Table& t) {
  if constexpr (requires { t.baseUse; })
    return t.baseUse;
  else
    return t.baseDemand;
}

// The titles, the months' rows and the heading of a tariff CSV; the
// schedules' rows follow, and each month's schedule is checked against
// their number once they are read (Finish).
template <class Table>
class TariffRows {
 public:
  TariffRows(Rows& in, Table& t, const char* baseName, std::vector<std::string> heading)
      : in_(in), t_(t), heading_(std::move(heading)) {
    t.title = in.Title();
    t.secondTitle = in.Title("second_title", true);
    if constexpr (requires { t.ratchetCode; }) {
      const CsvRecord& r = in.Named("ratchet", "the ratchet code: 1 annual ratchet, 0 none");
      t.ratchetCode = in.Integer(r, r.fields[1], "the ratchet code", 0, 1);
    }
    const CsvRecord& month = in.Next("the row \"month,1,2,...,12\"");
    bool months = month.fields.size() == 13 && EqualIgnoringAsciiCase(month.fields[0], "month");
    for (size_t m = 1; months && m <= 12; ++m) months = month.fields[m] == std::to_string(m);
    if (!months) in.Fail(month, "expected the row \"month,1,2,...,12\" (January to December)");
    schedules_ = &in.Named("schedule", "the rate schedule of each month", 13);
    for (size_t m = 1; m <= 12; ++m)
      t.monthSchedule[m] =
          in.Integer(*schedules_, schedules_->fields[m],
                     "the schedule of month " + std::to_string(m), 1, kMaxRateSchedules);
    const CsvRecord& base = in.Named(baseName, "the facility's own use of each month", 13);
    for (size_t m = 1; m <= 12; ++m)
      BaseOf(t)[m] =
          in.Amount(base, base.fields[m], std::string(baseName) + " of month " + std::to_string(m));
    head_ = &in.Heading(heading_);
  }

  /// The next schedule's row, its number checked; nullptr after the last.
  const CsvRecord* NextSchedule() {
    if (in_.AtEnd()) return nullptr;
    const CsvRecord& row = in_.Next("a schedule");
    if (row.fields.size() != heading_.size())
      in_.Fail(row, "expected a schedule's " + std::to_string(heading_.size()) + " fields (" +
                        heading_.front() + "," + heading_[1] + ",...," + heading_.back() +
                        "), got " + std::to_string(row.fields.size()));
    if (t_.numSchedules == kMaxRateSchedules)
      in_.Fail(row, "more than " + std::to_string(kMaxRateSchedules) + " schedules");
    const int n = in_.Integer(row, row.fields[0], "the schedule number", 1, kMaxRateSchedules);
    if (n != t_.numSchedules + 1)
      in_.Fail(row, "the schedules are numbered 1, 2, ... in order: " +
                        std::to_string(t_.numSchedules + 1) + " belongs here, got " +
                        row.fields[0]);
    ++t_.numSchedules;
    return &row;
  }

  /// A cell of a schedule's row: empty is 0 (a block not used).
  static std::string Cell(const CsvRecord& row, size_t i) {
    return row.fields[i].empty() ? "0" : row.fields[i];
  }

  void Finish() {
    if (t_.numSchedules == 0) in_.Fail(*head_, "no schedule follows the heading row");
    for (size_t m = 1; m <= 12; ++m)
      if (t_.monthSchedule[m] > t_.numSchedules)
        in_.Fail(*schedules_, "month " + std::to_string(m) + " names schedule " +
                                  std::to_string(t_.monthSchedule[m]) + ", but there are " +
                                  std::to_string(t_.numSchedules));
  }

 private:
  Rows& in_;
  Table& t_;
  std::vector<std::string> heading_;
  const CsvRecord* schedules_ = nullptr;
  const CsvRecord* head_ = nullptr;
};

// number,<first>,<second>_1,price_1,...,<second>_5,price_5,price_beyond
std::vector<std::string> ScheduleHeading(std::vector<std::string> names, const char* size) {
  for (int b = 1; b <= 5; ++b) {
    names.push_back(std::string(size) + "_" + std::to_string(b));
    names.push_back("price_" + std::to_string(b));
  }
  names.push_back("price_beyond");
  return names;
}

// The rows of a tariff CSV down to the heading, as TariffRows reads them.
template <class Table>
void WriteTariffTop(CsvWriter& w, const Table& t, const char* baseName,
                    const std::vector<std::string>& heading) {
  w.Text("title").Text(t.title).EndRow();
  w.Text("second_title").Text(t.secondTitle).EndRow();
  // The program takes any code but 1 for no ratchet.
  if constexpr (requires { t.ratchetCode; })
    w.Text("ratchet").Integer(t.ratchetCode == 1 ? 1 : 0).EndRow();
  w.Text("month");
  for (int m = 1; m <= 12; ++m) w.Integer(m);
  w.EndRow().Text("schedule");
  for (size_t m = 1; m <= 12; ++m) w.Integer(t.monthSchedule[m]);
  w.EndRow().Text(baseName);
  for (size_t m = 1; m <= 12; ++m) w.Number(BaseOf(t)[m]);
  w.EndRow();
  for (const std::string& h : heading) w.Text(h);
  w.EndRow();
}

// A block's size and price, empty cells for a block not used (both 0).
template <class Size>
void BlockCells(CsvWriter& w, Size size, float price) {
  if (size == 0 && price == 0) {
    w.Empty().Empty();
    return;
  }
  if constexpr (std::is_integral_v<Size>)
    w.Integer(size);
  else
    w.Number(size);
  w.Number(price);
}

std::string SeriesName(const SeriesKey& k) {
  return "region " + std::to_string(k.region) + ", rate schedule " + std::to_string(k.schedule) +
         ", fuel " + std::to_string(k.fuel);
}

}  // namespace

PriceEdition ReadPriceEditionCsv(const std::string& fileName, std::string_view text) {
  Rows in(fileName, text);
  PriceEdition e;
  e.title = in.Title();
  const CsvRecord& head = in.Next("the heading row \"region,rate_schedule,fuel,YEAR,...\"");
  const char* kKeys[] = {"region", "rate_schedule", "fuel"};
  if (head.fields.size() < 4)
    in.Fail(head, "expected the heading row \"region,rate_schedule,fuel,YEAR,...\" with one year at least");
  for (int i = 0; i < 3; ++i)
    if (!EqualIgnoringAsciiCase(head.fields[static_cast<size_t>(i)], kKeys[i]))
      in.Fail(head, "column " + std::to_string(i + 1) + " of the heading row must be \"" + kKeys[i] +
                        "\", got \"" + head.fields[static_cast<size_t>(i)] + "\"");
  e.years = static_cast<int>(head.fields.size()) - 3;
  if (e.years > kMaxProjectionYears)
    in.Fail(head, std::to_string(e.years) + " years; the files hold at most " +
                      std::to_string(kMaxProjectionYears));
  e.firstYear = in.Integer(head, head.fields[3], "the first year", 1, 9999 - e.years + 1);
  for (int k = 1; k < e.years; ++k) {
    const int year = in.Integer(head, head.fields[static_cast<size_t>(3 + k)], "a year", 1, 9999);
    if (year != e.firstYear + k)
      in.Fail(head, "the years must follow each other: " + std::to_string(e.firstYear + k) +
                        " belongs after " + std::to_string(e.firstYear + k - 1) + ", got " +
                        std::to_string(year));
  }
  std::map<SeriesKey, int> lineOf;
  while (!in.AtEnd()) {
    const CsvRecord& row = in.Next("a series");
    if (row.fields.size() != static_cast<size_t>(3 + e.years))
      in.Fail(row, "expected region, rate schedule, fuel and " + std::to_string(e.years) +
                       " prices, got " + std::to_string(row.fields.size()) + " fields");
    SeriesKey key;
    key.region = in.Integer(row, row.fields[0], "the region", 1, kDoeRegions);
    key.schedule = in.Integer(row, row.fields[1], "the rate schedule", 1, kRateScheduleTypes);
    key.fuel = in.Integer(row, row.fields[2], "the fuel", 1, kDoeFuels);
    if (auto it = lineOf.find(key); it != lineOf.end())
      in.Fail(row, SeriesName(key) + " is given twice (first on line " + std::to_string(it->second) + ")");
    lineOf[key] = row.line;
    std::vector<float>& values = e.series[key];
    for (int k = 0; k < e.years; ++k) {
      const std::string what = "the price of " + std::to_string(e.firstYear + k);
      const float v = in.Number(row, row.fields[static_cast<size_t>(3 + k)], what);
      if (!(v > 0)) in.Fail(row, what + " must be positive, got " + row.fields[static_cast<size_t>(3 + k)]);
      values.push_back(v);
    }
  }
  // Every region holds the series of every other, and every schedule one.
  const int end = in.LastLine();
  auto fail = [&](int line, const std::string& what) { throw RunError(fileName, line, 0, what); };
  std::set<std::pair<int, int>> kinds;
  for (const auto& [key, values] : e.series) kinds.insert({key.schedule, key.fuel});
  for (int s = 1; s <= kRateScheduleTypes; ++s) {
    bool any = false;
    for (const auto& k : kinds) any = any || k.first == s;
    if (!any) fail(end, "rate schedule " + std::to_string(s) + " has no series; each needs one at least");
  }
  for (int r = 1; r <= kDoeRegions; ++r)
    for (const auto& [s, f] : kinds)
      if (!e.series.count({r, s, f})) {
        // Named at the line of the same series of another region.
        int line = end;
        for (int q = 1; q <= kDoeRegions; ++q)
          if (auto it = lineOf.find({q, s, f}); it != lineOf.end()) {
            line = it->second;
            break;
          }
        fail(line, SeriesName({r, s, f}) + " is missing; every region needs the series the others have");
      }
  return e;
}

std::string WritePriceEditionCsv(const PriceEdition& edition) {
  CsvWriter w;
  w.Text("title").Text(edition.title).EndRow();
  w.Text("region").Text("rate_schedule").Text("fuel");
  for (int k = 0; k < edition.years; ++k) w.Integer(edition.firstYear + k);
  w.EndRow();
  for (const auto& [key, values] : edition.series) {
    w.Integer(key.region).Integer(key.schedule).Integer(key.fuel);
    for (float v : values) w.Number(v);
    w.EndRow();
  }
  return w.Take();
}

DiscountRateFile ReadDiscountRateCsv(const std::string& fileName, std::string_view text) {
  Rows in(fileName, text);
  DiscountRateFile f;
  f.title = in.Title();
  // A rate is a fraction; "3" for 3 % would pass every other check.
  auto rate = [&](const CsvRecord& row, const std::string& cell, std::string_view what) {
    const float v = in.Number(row, cell, what);
    if (!(v > -1 && v < 1))
      in.Fail(row, std::string(what) + " is a fraction (.03 is 3 %), got " + cell);
    return v;
  };
  const CsvRecord& femp = in.Named("femp_rate", "the FEMP discount rate");
  f.fempRate = rate(femp, femp.fields[1], "the FEMP rate");
  const CsvRecord& omb1 = in.Named("omb_rate_1", "the OMB rate 1");
  f.ombRate1 = rate(omb1, omb1.fields[1], "OMB rate 1");
  const CsvRecord& head = in.Next("the heading row \"study_years,omb_rate_2\"");
  if (head.fields.size() != 2 || !EqualIgnoringAsciiCase(head.fields[0], "study_years") ||
      !EqualIgnoringAsciiCase(head.fields[1], "omb_rate_2"))
    in.Fail(head, "expected the heading row \"study_years,omb_rate_2\"");
  while (!in.AtEnd()) {
    const CsvRecord& row = in.Next("a pair");
    if (row.fields.size() != 2)
      in.Fail(row, "expected study years and an OMB rate 2, got " + std::to_string(row.fields.size()) +
                       " fields");
    if (f.ombRate2.size() == static_cast<size_t>(kMaxDiscountPairs))
      in.Fail(row, "more than " + std::to_string(kMaxDiscountPairs) + " pairs");
    DiscountRateFile::Pair pair;
    pair.years = in.Integer(row, row.fields[0], "the study years", 1, kMaxPairYears);
    if (!f.ombRate2.empty() && pair.years <= f.ombRate2.back().years)
      in.Fail(row, "the study years must increase, got " + std::to_string(pair.years) + " after " +
                       std::to_string(f.ombRate2.back().years));
    pair.rate = rate(row, row.fields[1], "OMB rate 2");
    f.ombRate2.push_back(pair);
  }
  if (f.ombRate2.empty())
    throw RunError(fileName, head.line, 0, "no pair of study years and OMB rate 2 follows");
  return f;
}

std::string WriteDiscountRateCsv(const DiscountRateFile& rates) {
  CsvWriter w;
  w.Text("title").Text(rates.title).EndRow();
  w.Text("femp_rate").Number(rates.fempRate).EndRow();
  w.Text("omb_rate_1").Number(rates.ombRate1).EndRow();
  w.Text("study_years").Text("omb_rate_2").EndRow();
  for (const DiscountRateFile::Pair& p : rates.ombRate2) w.Integer(p.years).Number(p.rate).EndRow();
  return w.Take();
}

BlockRateTable ReadBlockRateCsv(const std::string& fileName, std::string_view text) {
  Rows in(fileName, text);
  BlockRateTable t;
  TariffRows rows(in, t, "base_kwh", ScheduleHeading({"number", "fixed_charge"}, "kwh"));
  while (const CsvRecord* row = rows.NextSchedule()) {
    BlockSchedule& b = t.schedule[static_cast<size_t>(t.numSchedules)];
    b.price[0] = in.Amount(*row, rows.Cell(*row, 1), "the fixed charge");
    for (size_t k = 1; k <= 5; ++k) {
      const std::string n = std::to_string(k);
      b.size[k] =
          in.Integer(*row, rows.Cell(*row, 2 * k), "the kWh of block " + n, 0, kMaxBlockKwh);
      b.price[k] = in.Amount(*row, rows.Cell(*row, 2 * k + 1), "the price of block " + n);
    }
    b.price[6] = in.Amount(*row, rows.Cell(*row, 12), "the price beyond block 5");
  }
  rows.Finish();
  return t;
}

std::string WriteBlockRateCsv(const BlockRateTable& t) {
  CsvWriter w;
  WriteTariffTop(w, t, "base_kwh", ScheduleHeading({"number", "fixed_charge"}, "kwh"));
  for (int s = 1; s <= t.numSchedules; ++s) {
    const BlockSchedule& b = t.schedule[static_cast<size_t>(s)];
    w.Integer(s).Number(b.price[0]);
    for (size_t k = 1; k <= 5; ++k) BlockCells(w, b.size[k], b.price[k]);
    w.Number(b.price[6]).EndRow();
  }
  return w.Take();
}

std::string WriteDemandRateCsv(const DemandRateTable& t) {
  CsvWriter w;
  WriteTariffTop(w, t, "base_kw", ScheduleHeading({"number"}, "kw"));
  for (int s = 1; s <= t.numSchedules; ++s) {
    const DemandSchedule& d = t.schedule[static_cast<size_t>(s)];
    w.Integer(s);
    for (size_t k = 1; k <= 5; ++k) BlockCells(w, d.size[k], d.price[k]);
    w.Number(d.price[6]).EndRow();
  }
  return w.Take();
}

DemandRateTable ReadDemandRateCsv(const std::string& fileName, std::string_view text) {
  Rows in(fileName, text);
  DemandRateTable t;
  TariffRows rows(in, t, "base_kw", ScheduleHeading({"number"}, "kw"));
  while (const CsvRecord* row = rows.NextSchedule()) {
    DemandSchedule& d = t.schedule[static_cast<size_t>(t.numSchedules)];
    for (size_t k = 1; k <= 5; ++k) {
      const std::string n = std::to_string(k);
      d.size[k] = in.Amount(*row, rows.Cell(*row, 2 * k - 1), "the kW of block " + n);
      d.price[k] = in.Amount(*row, rows.Cell(*row, 2 * k), "the price of block " + n);
    }
    d.price[6] = in.Amount(*row, rows.Cell(*row, 11), "the price beyond block 5");
  }
  rows.Finish();
  return t;
}

}  // namespace vexo
