// Block rate files (".BLK", monthly kWh charges) and demand rate files
// (".DMD", monthly kW demand charges), made beforehand by the separate rate
// program: their readers, the monthly cost rules, and the small interface
// through which the engine gets a file's text. The readers take the text
// itself, so tests and the fuzz target need no disk; they never compute
// anything but the tables.
//
// Block rate file, items by the system's item rules (line ends and commas
// both separate items):
//   title; second title; 12 integers: schedule of month 1..12;
//   12 numbers: base (other) consumption of month 1..12, kWh;
//   S, the number of schedules (1..6);
//   S blocks, s = 1..S: the number s, then 7 pairs (integer size, price):
//   pair 0 = fixed monthly charge (size unused), pairs 1..5 = blocks,
//   pair 6 = price beyond block 5 (size unused).
// Demand rate file:
//   title; text; ratchet code R (1 = annual ratchet) and one unused integer;
//   12 integers: schedule of month 1..12; 12 numbers: base maximum demand
//   of month 1..12, kW; S (1..6);
//   S blocks: the number s, four unused integers, 6 pairs (size, price):
//   pairs 1..5 = blocks, pair 6 = price beyond block 5 (size unused).
//
// Refusals (RunError), each naming the file and the line of the item
// (FILE:LINE): a missing item or a file that ends early; a schedule number
// out of order, with the system's own text "Block numbering out of order in
// file " + name; more than 6 schedules (the tables' limit); a month naming a
// schedule the file does not have. Given a list of faults, a reader keeps
// each of them and reads on instead (base/item_faults.h), for a check.
//
// The writers lay a table out as the shipped files are: one item group a
// line, " , " between the items of a line, the texts quoted, CR LF.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/numbers.h"
#include "base/table.h"

namespace vexo {

class FileSystem;
class RunError;

inline constexpr int kMaxRateSchedules = 6;
/// The most bytes read as a rate file: one with six schedules is under 2 KB.
inline constexpr size_t kMaxRateFileBytes = 64 * 1024;

/// One block rate schedule: sizes (kWh) and prices ($/kWh) of pairs 0..6.
struct BlockSchedule {
  std::array<int, 7> size{};
  std::array<Single, 7> price{};
  Single FixedCharge() const { return price[0]; }
  bool operator==(const BlockSchedule&) const = default;
};

struct BlockRateTable {
  std::string title, secondTitle;       ///< shown by a check, not used
  std::array<int, 13> monthSchedule{};  ///< (1..12)
  std::array<Single, 13> baseUse{};     ///< (1..12) kWh of the rest of the facility
  int numSchedules = 0;
  std::array<BlockSchedule, kMaxRateSchedules + 1> schedule{};  ///< (1..S)
  bool operator==(const BlockRateTable&) const = default;
};

/// One demand schedule: sizes (kW) and prices ($/kW) of pairs 1..6.
struct DemandSchedule {
  std::array<int, 4> codes{};  ///< the four unused integers, kept for a rewrite
  std::array<Single, 7> size{};
  std::array<Single, 7> price{};
  /// A schedule whose price beyond block 5 is 0 has no demand charge.
  Single BeyondPrice() const { return price[6]; }
  bool operator==(const DemandSchedule&) const = default;
};

struct DemandRateTable {
  std::string title, secondTitle;       ///< shown by a check, not used
  int ratchetCode = 0;                  ///< 1 = annual ratchet
  int secondCode = 0;                   ///< not used, kept for a rewrite
  std::array<int, 13> monthSchedule{};  ///< (1..12)
  std::array<Single, 13> baseDemand{};  ///< (1..12) kW of the rest of the facility
  int numSchedules = 0;
  std::array<DemandSchedule, kMaxRateSchedules + 1> schedule{};  ///< (1..S)
  bool operator==(const DemandRateTable&) const = default;
};

/// The table of a file's text; the first fault is a RunError. With
/// `faults`, every fault is kept there instead and the table is only as
/// good as the file.
BlockRateTable ReadBlockRateFile(const std::string& fileName, std::string_view text,
                                 std::vector<RunError>* faults = nullptr);
DemandRateTable ReadDemandRateFile(const std::string& fileName, std::string_view text,
                                   std::vector<RunError>* faults = nullptr);

/// The file of a table (schedules 1..numSchedules, a title without a line
/// end); the reader reads it back to the same table, but for double quotes
/// in the titles, which become apostrophes.
std::string WriteBlockRateFile(const BlockRateTable& t);
std::string WriteDemandRateFile(const DemandRateTable& t);

/// cost(s, u): the month's bill for `kWh` under one schedule, the fixed
/// charge included; the amount is rounded to whole kWh (CINT) first.
double BlockBill(const BlockSchedule& s, double kWh);
/// The project's annual consumption cost: for each month, the bill of base
/// plus project use less the bill of the base use alone (no base use: no
/// bill to subtract, so the project pays the fixed charge); a month with no
/// consumption at all costs nothing.
double BlockRateCost(const BlockRateTable& t, const Table<Single, 1>& monthlyUse);

/// dcost(s, x): the demand charge for `kW` under one schedule, no rounding,
/// no fixed charge.
double DemandBill(const DemandSchedule& s, double kW);
/// The project's annual demand cost; months whose schedule has no price
/// beyond block 5 do not count. Ratchet code 1: every counted month is
/// charged the increase from the largest base demand to the largest total
/// demand of the year (0 when the project raises neither).
double DemandCost(const DemandRateTable& t, const Table<Single, 1>& monthlyDemand);

/// Where the engine gets a rate file's text: the name as the project
/// record holds it. Text() returns the whole file, valid until the next call
/// or the end of the source, or throws a RunError naming the file when it
/// cannot be read.
///
/// BlockTable() and DemandTable() read a file through Text() and parse it;
/// the source keeps the last table of each kind with the text it came from,
/// so a file whose text has not changed since the last computation is not
/// parsed again (it is still read: a changed file is always seen). A name
/// that is not a bare file name of at most 12 characters (a folder, a
/// drive, "..": platform/bare_file_name.h) is a RunError before Text() is
/// asked for anything. A source may give the engine other tables than the
/// files' own (a sensitivity sweep scales their prices); the returned table
/// stays valid until the next call.
class RateFileSource {
 public:
  virtual ~RateFileSource() = default;
  virtual std::string_view Text(const std::string& name) = 0;

  virtual const BlockRateTable& BlockTable(const std::string& name);
  virtual const DemandRateTable& DemandTable(const std::string& name);

 private:
  template <class T>
  struct Parsed {
    std::string name, text;
    T table;
    bool valid = false;
  };
  Parsed<BlockRateTable> block_;
  Parsed<DemandRateTable> demand_;
};

/// Rate files read through the program's file system (the current folder).
class FileSystemRateFiles : public RateFileSource {
 public:
  explicit FileSystemRateFiles(FileSystem& fs) : fs_(fs) {}
  std::string_view Text(const std::string& name) override;

 private:
  FileSystem& fs_;
  std::string last_;
};

}  // namespace vexo
