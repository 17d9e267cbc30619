#include "compute/rate_files.h"

#include <algorithm>
#include <initializer_list>

#include "base/item_faults.h"
#include "base/run_error.h"
#include "base/text_items.h"
#include "platform/bare_file_name.h"
#include "platform/file_system.h"

namespace vexo {

namespace {

// Block sizes are whole kWh; anything a facility could use fits well inside.
constexpr int kMaxBlockSize = 999999999;

// Item names for messages, "rate schedule of month 3": built once, since
// one is passed with every item read.
enum class MonthItem { Schedule, BaseUse, DemandSchedule, BaseDemand };

// The names are built on the first call and kept in a static, so the returned references stay
// valid for later messages. Rows follow the order of MonthItem, so a new enumerator needs its text
// at the same position; column 0 stays empty because months count from 1.
const std::string& MonthWhat(MonthItem item, int m) {
  static const auto names = [] {
    const char* what[] = {"rate schedule", "base consumption", "demand schedule", "base demand"};
    std::array<std::array<std::string, 13>, 4> n;
    for (size_t k = 0; k < 4; ++k)
      for (int month = 1; month <= 12; ++month)
        n[k][static_cast<size_t>(month)] =
            std::string(what[k]) + " of month " + std::to_string(month);
    return n;
  }();
  return names[static_cast<size_t>(item)][static_cast<size_t>(m)];
}

// Each month's schedule and where it stands in the file: they are read
// before the schedule count, so they are checked after it.
struct MonthSchedules {
  std::array<int, 13>& number;  // (1..12), the table's
  std::array<ItemReader::ItemPlace, 13> place{};
  std::array<bool, 13> read{};

  void Read(ItemFaults& in, MonthItem item) {
    for (int m = 1; m <= 12; ++m) {
      const auto mi = static_cast<size_t>(m);
      number[mi] = in.Integer(MonthWhat(item, m));
      place[mi] = in.reader().LastItemPlace();
      read[mi] = in.LastReadOk();
    }
  }
  void Check(ItemFaults& in, int numSchedules) const {
    for (int m = 1; m <= 12; ++m) {
      const auto mi = static_cast<size_t>(m);
      const int s = number[mi];
      if (read[mi] && (s < 1 || s > numSchedules))
        in.Checked([&] {
          in.reader().FailAtItem(place[mi], "month " + std::to_string(m) + " names rate schedule " +
                                                std::to_string(s) +
                                                ", but the file has schedules 1 to " +
                                                std::to_string(numSchedules));
        });
    }
  }
};

// The schedule number just read, with the system's own text for one out of
// order, at its line.
void CheckScheduleNumber(ItemFaults& in, int found, int expected) {
  if (in.LastReadOk() && found != expected)
    in.Checked([&] {
      in.reader().FailAtItem(in.reader().LastItemPlace(),
                             "Block numbering out of order in file " + in.reader().FileName());
    });
}

// The number of schedules; 0 when it cannot be read, and then the rest
// (schedules and the months' check) is not read either.
int ScheduleCount(ItemFaults& in, std::string_view what) {
  const int n = in.Integer(what, 1, kMaxRateSchedules);
  if (in.LastReadOk()) return n;
  in.Stop();
  return 0;
}

// " 1 , 2 , 3 ": items of one line, as the shipped files write them.
template <class T, class Put>
void ItemLine(LineWriter& w, const T* items, size_t n, Put put) {
  for (size_t i = 0; i < n; ++i) {
    if (i > 0) w.Text(",");
    put(items[i]);
  }
  w.EndLine();
}

void IntegerLine(LineWriter& w, std::initializer_list<long> items) {
  ItemLine(w, items.begin(), items.size(), [&](long v) { w.Integer(v); });
}

void MonthLines(LineWriter& w, const std::array<int, 13>& schedule,
                const std::array<Single, 13>& base) {
  ItemLine(w, schedule.data() + 1, 12, [&](int v) { w.Integer(v); });
  ItemLine(w, base.data() + 1, 12, [&](Single v) { w.Number(v); });
}

}  // namespace

BlockRateTable ReadBlockRateFile(const std::string& fileName, std::string_view text,
                                 std::vector<RunError>* faults) {
  ItemReader reader(fileName, text);
  ItemFaults in(reader, faults);
  BlockRateTable t;
  t.title = in.Text("title");
  t.secondTitle = in.Text("second title");
  MonthSchedules months{t.monthSchedule};
  months.Read(in, MonthItem::Schedule);
  for (int m = 1; m <= 12; ++m)
    t.baseUse[static_cast<size_t>(m)] = in.SingleValue(MonthWhat(MonthItem::BaseUse, m));
  t.numSchedules = ScheduleCount(in, "number of rate schedules");
  for (int s = 1; s <= t.numSchedules; ++s) {
    CheckScheduleNumber(in, in.Integer("rate schedule number"), s);
    BlockSchedule& b = t.schedule[static_cast<size_t>(s)];
    for (size_t i = 0; i <= 6; ++i) {
      b.size[i] = in.Integer("block size", -kMaxBlockSize, kMaxBlockSize);
      b.price[i] = in.SingleValue("block price");
    }
  }
  if (!in.Stopped()) months.Check(in, t.numSchedules);
  return t;
}

DemandRateTable ReadDemandRateFile(const std::string& fileName, std::string_view text,
                                   std::vector<RunError>* faults) {
  ItemReader reader(fileName, text);
  ItemFaults in(reader, faults);
  DemandRateTable t;
  t.title = in.Text("title");
  t.secondTitle = in.Text("second title");
  t.ratchetCode = in.Integer("ratchet code");
  t.secondCode = in.Integer("second code");
  MonthSchedules months{t.monthSchedule};
  months.Read(in, MonthItem::DemandSchedule);
  for (int m = 1; m <= 12; ++m)
    t.baseDemand[static_cast<size_t>(m)] = in.SingleValue(MonthWhat(MonthItem::BaseDemand, m));
  t.numSchedules = ScheduleCount(in, "number of demand schedules");
  for (int s = 1; s <= t.numSchedules; ++s) {
    CheckScheduleNumber(in, in.Integer("demand schedule number"), s);
    DemandSchedule& d = t.schedule[static_cast<size_t>(s)];
    for (int& code : d.codes) code = in.Integer("schedule code");
    for (size_t i = 1; i <= 6; ++i) {
      d.size[i] = in.SingleValue("demand block size");
      d.price[i] = in.SingleValue("demand block price");
    }
  }
  if (!in.Stopped()) months.Check(in, t.numSchedules);
  return t;
}

std::string WriteBlockRateFile(const BlockRateTable& t) {
  LineWriter w;
  w.Quoted(t.title).EndLine().Quoted(t.secondTitle).EndLine();
  MonthLines(w, t.monthSchedule, t.baseUse);
  w.Integer(t.numSchedules).EndLine();
  for (int s = 1; s <= t.numSchedules; ++s) {
    const BlockSchedule& b = t.schedule[static_cast<size_t>(s)];
    w.Integer(s).EndLine();
    for (size_t i = 0; i <= 6; ++i) w.Integer(b.size[i]).Text(",").Number(b.price[i]).EndLine();
  }
  return w.Take();
}

std::string WriteDemandRateFile(const DemandRateTable& t) {
  LineWriter w;
  w.Quoted(t.title).EndLine().Quoted(t.secondTitle).EndLine();
  IntegerLine(w, {t.ratchetCode, t.secondCode});
  MonthLines(w, t.monthSchedule, t.baseDemand);
  w.Integer(t.numSchedules).EndLine();
  for (int s = 1; s <= t.numSchedules; ++s) {
    const DemandSchedule& d = t.schedule[static_cast<size_t>(s)];
    w.Integer(s).EndLine();
    IntegerLine(w, {d.codes[0], d.codes[1], d.codes[2], d.codes[3]});
    for (size_t i = 1; i <= 6; ++i) w.Number(d.size[i]).Text(",").Number(d.price[i]).EndLine();
  }
  return w.Take();
}

double BlockBill(const BlockSchedule& s, double kWh) {
  // Whole kWh (CINT); the clamp only keeps a corrupt value from overflowing.
  double u = Cint(std::clamp(kWh, -2e9, 2e9));
  double cost = s.FixedCharge();
  // Charges each full block and takes its size off u until the rest fits. With blocks of 100 and
  // 200 and a use of 250.4 kWh, u is 250: 100 go at price 1 and the remaining 150 at price 2. A
  // rest equal to the block's size stays in that block.
  for (size_t h = 1; h <= 5; ++h) {
    double size = s.size[h];
    if (size >= u) return cost + u * s.price[h];
    cost += size * s.price[h];
    u -= size;
  }
  return cost + u * s.price[6];
}

double BlockRateCost(const BlockRateTable& t, const Table<Single, 1>& monthlyUse) {
  double total = 0;
  for (int m = 1; m <= 12; ++m) {
    const auto mi = static_cast<size_t>(m);
    const BlockSchedule& s = t.schedule[static_cast<size_t>(t.monthSchedule[mi])];
    const double base = t.baseUse[mi];
    const double all = base + static_cast<double>(monthlyUse(m));
    // Without base use there is no facility bill to subtract, so the
    // project pays the fixed charge of that month.
    double baseBill = base != 0 ? BlockBill(s, base) : 0.0;
    // With base use the fixed charge stands in both bills and cancels, so the project pays only
    // for the blocks it reaches on top of the base. With a first block of 100, a base of 80 and 50
    // more from the project, 20 kWh go at price 1 and 30 at price 2.
    if (all != 0) total += BlockBill(s, all) - baseBill;
  }
  return total;
}

double DemandBill(const DemandSchedule& s, double kW) {
  double x = kW;
  double cost = 0;
  // The same walk as in BlockBill on unrounded kW: with blocks of 40 and 60, 70.5 kW cost 40 at
  // price 1 and 30.5 at price 2.
  for (size_t h = 1; h <= 5; ++h) {
    double size = s.size[h];
    if (size >= x) return cost + x * s.price[h];
    cost += size * s.price[h];
    x -= size;
  }
  return cost + x * s.price[6];
}

double DemandCost(const DemandRateTable& t, const Table<Single, 1>& monthlyDemand) {
  auto schedule = [&](int m) -> const DemandSchedule& {
    return t.schedule[static_cast<size_t>(t.monthSchedule[static_cast<size_t>(m)])];
  };
  double total = 0;
  if (t.ratchetCode != 1) {
    for (int m = 1; m <= 12; ++m) {
      const DemandSchedule& s = schedule(m);
      if (s.BeyondPrice() == 0) continue;
      const double base = t.baseDemand[static_cast<size_t>(m)];
      // Without the ratchet each month stands alone: its own base demand is compared with its own
      // total.
      total += DemandBill(s, base + static_cast<double>(monthlyDemand(m))) - DemandBill(s, base);
    }
    return total;
  }
  // Annual ratchet: the year's peaks over the months that carry a charge.
  double bmax = 0, tmax = 0;
  // The two peaks may fall in different months. With a base of 100 in July and 80 in January, and
  // a project adding 10 and 30, bmax is 100 and tmax is 110 (January gives 110 too).
  for (int m = 1; m <= 12; ++m) {
    if (!(schedule(m).BeyondPrice() > 0)) continue;
    const double base = t.baseDemand[static_cast<size_t>(m)];
    bmax = std::max(bmax, base);
    tmax = std::max(tmax, base + static_cast<double>(monthlyDemand(m)));
  }
  // Demand added only in months that stay below the base peak costs nothing.
  if (!(tmax > bmax)) return 0;
  for (int m = 1; m <= 12; ++m) {
    const DemandSchedule& s = schedule(m);
    if (s.BeyondPrice() == 0) continue;
    total += DemandBill(s, tmax) - DemandBill(s, bmax);
  }
  return total;
}

const BlockRateTable& RateFileSource::BlockTable(const std::string& name) {
  RequireBareFileName(name, "the block rate file name", kMaxBareFileName);
  const std::string_view text = Text(name);
  if (!block_.valid || block_.name != name || block_.text != text) {
    // Cleared before parsing, so that a reader that throws leaves no entry that a later call would
    // take as current.
    block_.valid = false;
    block_.table = ReadBlockRateFile(name, text);
    block_.name = name;
    // Kept as a copy of its own, because the view from Text() may end with the next call while the
    // comparison above needs the old text.
    block_.text = text;
    block_.valid = true;
  }
  return block_.table;
}

const DemandRateTable& RateFileSource::DemandTable(const std::string& name) {
  RequireBareFileName(name, "the demand rate file name", kMaxBareFileName);
  const std::string_view text = Text(name);
  if (!demand_.valid || demand_.name != name || demand_.text != text) {
    demand_.valid = false;
    demand_.table = ReadDemandRateFile(name, text);
    demand_.name = name;
    demand_.text = text;
    demand_.valid = true;
  }
  return demand_.table;
}

std::string_view FileSystemRateFiles::Text(const std::string& name) {
  auto text = fs_.ReadFile(name, kMaxRateFileBytes);
  if (!text) throw RunError(name, 0, 0, "the rate file cannot be opened");
  // The member owns the text behind the returned view; the next successful read overwrites it.
  last_ = std::move(*text);
  return last_;
}

}  // namespace vexo
