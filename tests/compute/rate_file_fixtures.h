// Block rate and demand rate file texts for the engine's tests, written the
// way the rate program writes them (one item group per line, commas between
// the items of a line).
#pragma once

#include <array>
#include <string>
#include <vector>

namespace vexo::test {

// Builds rate files as text in memory, so the tests need no files on disk. Callers fill the
// schedule structs, BlockFileText and DemandFileText write them out line by line, and
// AddGeneratorRateFiles stores the finished texts under fixed names. The order of the lines is the
// format: titles, month schedules, monthly base values, schedule count, then each schedule with
// its pairs.
struct BlockPair {
  int size;
  double price;
};

/// Pairs 0..6 of one block schedule: fixed charge, five blocks, the price
/// beyond block 5.
struct BlockScheduleText {
  double fixedCharge;
  std::array<BlockPair, 5> blocks;
  double beyond;
};

// std::to_string writes six decimals, so 0.0625 becomes "0.062500" and is cut back to "0.0625",
// and 100 becomes "100". The zeros of 100 survive because stripping stops at the decimal point.
// Anything past the sixth decimal is lost.
inline std::string Num(double x) {
  std::string s = std::to_string(x);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

inline std::string BlockFileText(const std::array<int, 12>& monthSchedule,
                                 const std::array<double, 12>& baseUse,
                                 const std::vector<BlockScheduleText>& schedules,
                                 const std::vector<int>& numbers = {}) {
  std::string t = "\"Test utility, large general service\"\r\n\"Rates of June 1993\"\r\n";
  for (int m = 0; m < 12; ++m) t += std::to_string(monthSchedule[m]) + (m < 11 ? "," : "\r\n");
  for (int m = 0; m < 12; ++m) t += Num(baseUse[m]) + (m < 11 ? "," : "\r\n");
  t += std::to_string(schedules.size()) + "\r\n";
  for (size_t s = 0; s < schedules.size(); ++s) {
    const BlockScheduleText& b = schedules[s];
    // Without `numbers` the schedules are numbered 1, 2, 3 in order, which is what the month list
    // refers to. If given, it needs one entry per schedule.
    t += std::to_string(numbers.empty() ? static_cast<int>(s + 1) : numbers[s]) + "\r\n";
    t += "0," + Num(b.fixedCharge) + "\r\n";
    for (const BlockPair& p : b.blocks) t += std::to_string(p.size) + "," + Num(p.price) + "\r\n";
    t += "0," + Num(b.beyond) + "\r\n";
  }
  return t;
}

struct DemandPair {
  double size;
  double price;
};

struct DemandScheduleText {
  std::array<DemandPair, 5> blocks;
  double beyond;
};

// Differs from the block file in its unquoted titles, the ratchet line before the months, four
// zeros after each schedule number and the absence of a fixed charge pair.
inline std::string DemandFileText(int ratchet, const std::array<int, 12>& monthSchedule,
                                  const std::array<double, 12>& baseDemand,
                                  const std::vector<DemandScheduleText>& schedules,
                                  const std::vector<int>& numbers = {}) {
  std::string t = "Test utility demand charges\r\nJune 1993\r\n";
  t += std::to_string(ratchet) + ",0\r\n";
  for (int m = 0; m < 12; ++m) t += std::to_string(monthSchedule[m]) + (m < 11 ? "," : "\r\n");
  for (int m = 0; m < 12; ++m) t += Num(baseDemand[m]) + (m < 11 ? "," : "\r\n");
  t += std::to_string(schedules.size()) + "\r\n";
  for (size_t s = 0; s < schedules.size(); ++s) {
    const DemandScheduleText& d = schedules[s];
    t += std::to_string(numbers.empty() ? static_cast<int>(s + 1) : numbers[s]) + ",0,0,0,0\r\n";
    for (const DemandPair& p : d.blocks) t += Num(p.size) + "," + Num(p.price) + "\r\n";
    t += "0," + Num(d.beyond) + "\r\n";
  }
  return t;
}

/// Twelve equal values.
template <class T>
std::array<T, 12> Every(T v) {
  std::array<T, 12> a;
  a.fill(v);
  return a;
}

}  // namespace vexo::test

namespace vexo::test {

/// Rate files under the names the project generator gives electricity
/// (made up for the tests, not the shipped ones), with every price
/// multiplied by `priceScale`.
template <class Files>
void AddGeneratorRateFiles(Files& files, double priceScale = 1) {
  // Only prices and fixed charges take the factor; block sizes and base values stay, so the same
  // consumption falls into the same blocks at either scale.
  const double k = priceScale;
  const BlockScheduleText winter{8.5 * k,
                                 {{{1000, 0.095 * k},
                                   {4000, 0.08 * k},
                                   {20000, 0.07 * k},
                                   {100000, 0.0625 * k},
                                   {250000, 0.06 * k}}},
                                 0.055 * k};
  const BlockScheduleText summer{8.5 * k,
                                 {{{1000, 0.11 * k},
                                   {4000, 0.095 * k},
                                   {20000, 0.085 * k},
                                   {100000, 0.08 * k},
                                   {250000, 0.075 * k}}},
                                 0.07 * k};
  // Uses two blocks; the other three are zero pairs because a schedule is always written with
  // five.
  const BlockScheduleText small{
      12 * k, {{{500, 0.12 * k}, {1500, 0.1 * k}, {0, 0}, {0, 0}, {0, 0}}}, 0.09 * k};
  // Months 6 to 9 point to schedule 2, the second in the list, so `summer` must stay after
  // `winter`.
  files.Add("GSLARGE.BLK", BlockFileText({1, 1, 1, 1, 1, 2, 2, 2, 2, 1, 1, 1},
                                         {80000, 75000, 70000, 60000, 0, 90000, 120000, 125000,
                                          95000, 0, 70000, 80000},
                                         {winter, summer}));
  files.Add("SMALLCOM.BLK", BlockFileText(Every(1), Every(0.0), {small}));
  // The first 50 units of demand cost nothing.
  const DemandScheduleText demand{
      {{{50, 0 * k}, {450, 9.5 * k}, {1500, 8.25 * k}, {3000, 7.5 * k}, {5000, 7 * k}}}, 6.5 * k};
  const DemandScheduleText noCharge{{{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}}, 0};
  files.Add("GSLARGE.DMD",
            DemandFileText(1, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
                           {400, 380, 350, 300, 320, 500, 650, 700, 520, 300, 350, 390}, {demand}));
  // Months 5 to 9 are charged by `demand`; the others point to schedule 2, where every price is 0.
  files.Add("SEASONAL.DMD", DemandFileText(0, {2, 2, 2, 2, 1, 1, 1, 1, 1, 2, 2, 2}, Every(250.0),
                                           {demand, noCharge}));
}

}  // namespace vexo::test
