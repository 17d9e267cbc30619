// Every example project, mutated, through everything that reads it: the
// input data file loaded, computed, written as every report, chart and CSV,
// saved as an LCC output file and loaded back, compared with the example as
// shipped (consistency, measures, their report, chart and CSV, the lowest
// LCC list) and swept as a pair with it (three values of one quantity, each
// quantity in turn); its LCC output file, mutated, loaded, written as the
// detailed report and compared; and each block or demand rate file of the
// examples, mutated, through the computation of every example that names
// it. The mutations are every truncation, byte flips, every line deleted
// and every line doubled, and each number of the file replaced by an
// extreme value in turn.
//
// A case passes when it ends in results or in a RunError, within its time
// bound: any other exception fails it with its name, a sanitizer report ends
// the run with the case named (a death callback), and a case over its bound
// fails with the example, the mutation and the time it took (one at twice
// its bound is stopped there, named, by a watchdog).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "base/ascii.h"
#include "base/run_error.h"
#include "common/host_helpers.h"
#include "common/memory_rate_files.h"
#include "compare/comparison_set.h"
#include "compare/consistency.h"
#include "compare/lowest_lcc.h"
#include "compare/measures_report.h"
#include "compare/savings_chart.h"
#include "compute/compute_lcc.h"
#include "project/input_data_file.h"
#include "project/lcc_output_file.h"
#include "project/titles_file.h"
#include "reports/cash_flow_chart.h"
#include "reports/cash_flow_report.h"
#include "reports/detailed_report.h"
#include "reports/input_listing.h"
#include "reports/label_file.h"
#include "reports/lcc_summary.h"
#include "reports/report_channel.h"
#include "sweep/sweep.h"
#include "sweep/sweep_chart.h"
#include "sweep/sweep_range.h"
#include "sweep/sweep_report.h"

#if defined(__SANITIZE_ADDRESS__)
#define VEXO_MUTATION_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VEXO_MUTATION_SANITIZED 1
#endif
#endif
#ifdef VEXO_MUTATION_SANITIZED
#include <dlfcn.h>
#include <sanitizer/common_interface_defs.h>
#endif

namespace vexo {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The bound of one case. The slowest case of all takes about 3 ms
// optimised and 30 ms under the sanitizers (a Debug build); the bound
// leaves a wide margin for a loaded machine, and every unbounded loop found
// so far ran for minutes or hours.
#ifdef VEXO_MUTATION_SANITIZED
constexpr double kCaseBoundSeconds = 10;
#else
constexpr double kCaseBoundSeconds = 2;
#endif

// Byte flips per file: spread evenly over it, each bit in turn.
constexpr size_t kByteFlips = 400;

// The numbers put in place of each number of a file in turn: beyond a
// single, not numbers, below its smallest value, large enough to run a loop
// for hours when a count or a time is taken from it, and the values a
// division or a count goes wrong at.
constexpr const char* kExtremes[] = {"1e308", "-1e308", "nan", "inf",
                                     "1e-320", "99999999999", "-99999999999", "0", "-1"};

std::string Text(const fs::path& path) {
  std::string text = testing::ReadHostFile(path);
  if (text.empty()) ADD_FAILURE() << "cannot read " << path;
  return text;
}

fs::path Source(const std::string& folder, const std::string& name) {
  return fs::path(VEXO_SOURCE_DIR) / folder / name;
}

// The base names of the examples whose extension is one of `extensions`,
// in order.
std::vector<std::string> ExampleFiles(std::initializer_list<const char*> extensions,
                                      bool withExtension) {
  std::vector<std::string> names;
  for (const fs::directory_entry& f : fs::directory_iterator(fs::path(VEXO_SOURCE_DIR) / "examples"))
    for (const char* ext : extensions)
      if (f.path().extension() == ext)
        names.push_back((withExtension ? f.path().filename() : f.path().stem()).string());
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> RateFileNames() {
  return ExampleFiles({".BLK", ".DMD"}, true);
}

// What every case shares: the rate files the examples name, the label
// files and the titles.
struct Support {
  MemoryRateFiles rates;
  std::vector<LabelTable> listing, detailed, cashFlow, comparison;
  TitleLists titles;

  Support() {
    for (const std::string& name : RateFileNames()) rates.Add(name, Text(Source("examples", name)));
    auto labels = [](const LabelFileLayout& layout) {
      const std::string name(layout.fileName);
      return ReadLabelFile(name, Text(Source("support", name)), layout.capacities);
    };
    listing = labels(kInputListingLabels);
    detailed = labels(kDetailedReportLabels);
    cashFlow = labels(kCashFlowLabels);
    comparison = labels(kComparisonLabels);
    titles = ReadTitlesFile(kTitlesFileName, Text(Source("support", "TITLES.FIL")));
  }
};

const Support& Shared() {
  static const Support support;
  return support;
}

// The case running now, for the sanitizer's death callback, and its place
// among the cases of its file.
std::string g_running;
size_t g_case = 0;

// How far the cases of a file went: loaded, computed, compared with the
// example as shipped, swept with it.
struct Reached {
  size_t loaded = 0, computed = 0, compared = 0, swept = 0;
};
Reached g_reached;

#ifdef VEXO_MUTATION_SANITIZED
void SayRunningCase() {
  std::fprintf(stderr, "\nthe sanitizer stopped the mutation case: %s\n", g_running.c_str());
}

// GCC links the UBSan runtime apart from the ASan one, each calling its own
// death callback; clang's runtimes share one.
void NameTheCaseWhenASanitizerStops() {
  __sanitizer_set_death_callback(SayRunningCase);
  if (void* ubsan = dlopen("libubsan.so.1", RTLD_NOW | RTLD_NOLOAD)) {
    using Set = void (*)(void (*)());
    if (auto set = reinterpret_cast<Set>(dlsym(ubsan, "__sanitizer_set_death_callback")))
      set(SayRunningCase);
  }
}
#endif

// --- The mutations --------------------------------------------------------

struct Mutation {
  std::string what;
  std::string text;
};

std::vector<size_t> LineStarts(std::string_view text) {
  std::vector<size_t> starts{0};
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n' && i + 1 < text.size()) starts.push_back(i + 1);
  return starts;
}

// The numbers of a file as the item reader sees them: a run of number
// characters outside quotes, starting an item.
struct Span {
  size_t at, size;
};
std::vector<Span> Numbers(std::string_view text) {
  auto numberChar = [](char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'E' || c == 'e';
  };
  std::vector<Span> found;
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') quoted = !quoted;
    if (c == '\n') quoted = false;
    if (quoted || !numberChar(c) || c == 'E' || c == 'e') continue;
    const char before = i == 0 ? '\n' : text[i - 1];
    if (before != '\n' && before != ',' && before != ';' && before != ' ' && before != '\t')
      continue;
    size_t end = i;
    bool digit = false;
    for (; end < text.size() && numberChar(text[end]); ++end)
      if (std::isdigit(static_cast<unsigned char>(text[end])) != 0) digit = true;
    const char after = end < text.size() ? text[end] : '\n';
    if (digit && (after == '\r' || after == '\n' || after == ',' || after == ';' || after == ' '))
      found.push_back({i, end - i});
    i = end - 1;
  }
  return found;
}

// Every mutation of `text`.
std::vector<Mutation> Mutations(const std::string& text) {
  std::vector<Mutation> all;
  auto add = [&](std::string what, std::string mutated) {
    all.push_back({std::move(what), std::move(mutated)});
  };
  for (size_t n = 0; n < text.size(); ++n) add("cut to " + std::to_string(n) + " bytes", text.substr(0, n));
  for (size_t k = 0; k < kByteFlips; ++k) {
    const size_t at = k * text.size() / kByteFlips;
    const int bit = static_cast<int>(k % 8);
    std::string t = text;
    t[at] = static_cast<char>(t[at] ^ (1 << bit));
    add("byte " + std::to_string(at) + " with bit " + std::to_string(bit) + " flipped", t);
  }
  const std::vector<size_t> starts = LineStarts(text);
  for (size_t l = 0; l < starts.size(); ++l) {
    const size_t from = starts[l], to = l + 1 < starts.size() ? starts[l + 1] : text.size();
    const std::string line = text.substr(from, to - from);
    add("line " + std::to_string(l + 1) + " deleted", text.substr(0, from) + text.substr(to));
    add("line " + std::to_string(l + 1) + " doubled", text.substr(0, to) + line + text.substr(to));
  }
  for (const Span& s : Numbers(text))
    for (const char* value : kExtremes)
      add("the number \"" + text.substr(s.at, s.size) + "\" at byte " + std::to_string(s.at) +
              " as " + value,
          text.substr(0, s.at) + value + text.substr(s.at + s.size));
  return all;
}

// --- What a case runs -----------------------------------------------------

constexpr std::string_view kStamp = "01-02-2027/03:04:05";
constexpr DateTime kPrinted{2027, 1, 2, 3, 4, 5};

std::string Written(const auto& write) {
  MemoryReportChannel out;
  write(out);
  out.Close();
  return out.Text();
}

// The reports of a loaded LCC output file, and its comparison with the
// example as shipped.
void ReportAndCompare(const std::string& name, const Project& p, const LccResults& r,
                      const ComparisonEntry& shipped) {
  const Support& s = Shared();
  DetailedReportFacts facts{name, name, std::string(kStamp), kPrinted, 0};
  Written([&](ReportChannel& out) { WriteDetailedReport(out, s.detailed[0], s.titles, p, r, facts); });
  (void)DetailedCsv(p, r);
  const std::vector<ComparisonEntry> set{shipped, MakeComparisonEntry(name, p, r, name)};
  const LowestLccRanking ranking = RankLowestLcc(set);
  Written([&](ReportChannel& out) { WriteLowestLccReport(out, s.comparison[0], set, ranking); });
  (void)LowestLccCsv(set, ranking);
  if (!CheckConsistency(set[0], set[1], s.titles).Consistent()) return;
  const ComparativeMeasures m = ComputeComparativeMeasures(set[0], set[1]);
  ++g_reached.compared;
  Written([&](ReportChannel& out) {
    WriteComparativeMeasuresReport(out, s.comparison[1], s.titles, set[0], set[1], m);
  });
  (void)ComparativeMeasuresCsv(set[0], set[1], m);
  (void)SavingsChartSvg(set[0], set[1], m);
}

struct Example {
  std::string name;     // the base name, "HOUSE"
  std::string dat;      // the input data file as shipped
  std::string lcc;      // its LCC output file, as a computation writes it
  Project loaded;       // the input data file as loaded
  ComparisonEntry entry;
};

Example Load(const std::string& name) {
  Example e;
  e.name = name;
  e.dat = Text(Source("examples", name + ".dat"));
  ReadInputDataText(name + ".dat", e.dat, e.loaded);
  Project p = e.loaded;
  LccResults r;
  MemoryRateFiles rates = Shared().rates;
  ComputeLcc(p, rates, r);
  e.lcc = WriteLccOutputText(p, r, name, kStamp);
  e.entry = MakeComparisonEntry(name, p, r, name);
  return e;
}

// `step`, which may refuse what it is given with a RunError; the steps
// after it run either way.
template <class Step>
void Refusable(Step step) {
  try {
    step();
  } catch (const RunError&) {
  }
}

// `p` computed with `rates` into `r`, and the reports of a computation
// written: the summary, the cash flows with their chart, the CSVs.
void ComputeWithReports(const std::string& name, Project& p, RateFileSource& rates, LccResults& r) {
  const Support& s = Shared();
  ComputeLcc(p, rates, r);
  ++g_reached.computed;
  Written([&](ReportChannel& out) { WriteLccSummary(out, p, r); });
  const CashFlowReportFacts cashFacts{name, kPrinted};
  Written([&](ReportChannel& out) { WriteCashFlowReport(out, s.cashFlow[0], s.titles, p, r, cashFacts); });
  (void)CashFlowCsv(p, r);
  (void)CashFlowChartSvg(p, r);
  (void)DetailedCsv(p, r);
}

// The loaded record computed with its reports, the LCC output file saved
// and loaded back as the reports and the comparisons load it (what a
// computation writes must load; a mutated save stamp may be later than the
// computation's, so no staleness check here), then compared.
void ComputeAndReport(const Example& e, const Project& loaded) {
  Project p = loaded;
  MemoryRateFiles rates = Shared().rates;
  LccResults r;
  ComputeWithReports(e.name, p, rates, r);
  const std::string lcc = WriteLccOutputText(p, r, e.name, kStamp);
  Project back;
  LccResults backResults;
  const LccLoadResult reloaded =
      LoadLccOutputText(e.name, "", lcc, std::nullopt, back, backResults);
  if (!reloaded.Loaded()) throw std::logic_error("the LCC output file written does not load back");
  ReportAndCompare(e.name, back, backResults, e.entry);
}

// The range of a case's sweep, three values of one quantity: each quantity
// in turn from case to case, so the cases together vary every one.
constexpr const char* kSweepRanges[] = {"discount=0.02:0.08:0.03", "escalation=-0.01:0.01:0.01",
                                        "price=0.5:1.5:0.5", "study=10:20:5", "cost=0.5:1.5:0.5"};

// A mutated input data file through all of it, and a small sweep of it
// paired with the example as shipped, break-even search included.
void RunInputDataCase(const Example& e, const std::string& text) {
  const Support& s = Shared();
  Project loaded;
  if (ReadInputDataText(e.name + ".dat", text, loaded) != InputDataLoadStatus::Loaded) return;
  ++g_reached.loaded;
  Written([&](ReportChannel& out) { WriteInputListing(out, s.listing, s.titles, loaded, e.name); });
  Refusable([&] { (void)WriteInputDataText(loaded, kStamp); });
  Refusable([&] { ComputeAndReport(e, loaded); });
  const char* range = kSweepRanges[g_case % std::size(kSweepRanges)];
  const std::optional<SweepRange> parsed = ParseSweepRange(range).range;
  if (!parsed) throw std::logic_error(std::string("the sweep range does not parse: ") + range);
  MemoryRateFiles pairRates = s.rates;
  const std::vector<SweepInput> pair{{e.name, e.loaded, &pairRates}, {"MUTATED", loaded, &pairRates}};
  const SweepResult swept = RunSweep(pair, {*parsed}, [&](const std::vector<ComparisonEntry>& set) {
    return CheckConsistency(set[0], set[1], s.titles).Consistent();
  });
  if (swept.Refused) return;  // inconsistent: the command says so and writes nothing
  ++g_reached.swept;
  Written([&](ReportChannel& out) { WriteSweepReport(out, swept); });
  (void)SweepCsv(swept);
  (void)SweepChartSvg(swept);
}

// A mutated LCC output file: loaded (its staleness checked against the
// example's input data file), reported and compared.
void RunLccCase(const Example& e, const std::string& text) {
  Project p;
  LccResults r;
  if (!LoadLccOutputText(e.name, "", text, std::string_view(e.dat), p, r).Loaded()) return;
  ++g_reached.loaded;
  ReportAndCompare(e.name, p, r, e.entry);
}

// A mutated rate file: every example that names it computed with it, and
// the reports of the computation that read its charges written.
void RunRateCase(const std::string& rateFile, const std::vector<Example>& users,
                 const std::string& text) {
  MemoryRateFiles rates = Shared().rates;
  rates.Add(rateFile, text);
  for (const Example& e : users)
    Refusable([&] {
      Project p = e.loaded;
      LccResults r;
      ComputeWithReports(e.name, p, rates, r);
    });
}

// Ends the test program, naming the case, when a case has run for twice
// its bound: one that never ends would otherwise meet only the test
// runner's timeout, which names no case.
class Watchdog {
 public:
  Watchdog(const std::string& file, const std::vector<Mutation>& cases)
      : file_(file), cases_(cases), thread_([this] { Watch(); }) {}
  ~Watchdog() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  /// Case k starts now.
  void Start(size_t k) {
    const std::lock_guard<std::mutex> lock(mutex_);
    case_ = k;
    start_ = Clock::now();
  }

 private:
  void Watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!wake_.wait_for(lock, std::chrono::milliseconds(100), [this] { return done_; })) {
      const double seconds = std::chrono::duration<double>(Clock::now() - start_).count();
      if (case_ >= cases_.size() || seconds <= 2 * kCaseBoundSeconds) continue;
      std::fprintf(stderr, "\n%s, %s has run for %.1f s, over twice its bound of %g s\n",
                   file_.c_str(), cases_[case_].what.c_str(), seconds, kCaseBoundSeconds);
      std::fflush(stderr);
      std::_Exit(1);
    }
  }

  const std::string& file_;
  const std::vector<Mutation>& cases_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  size_t case_ = static_cast<size_t>(-1);
  Clock::time_point start_;
  std::thread thread_;  // last: it starts watching once the rest is set
};

// Runs every mutation of `original` through `run`, each timed, after
// `original` itself, which must go as far as `full` says.
template <class Run>
void RunCases(const std::string& file, const std::string& original,
              const Reached& full, Run run) {
  g_reached = {};
  g_case = 0;
  run(original);
  ASSERT_EQ(g_reached.loaded, full.loaded) << file << " as shipped is not loaded";
  ASSERT_EQ(g_reached.computed, full.computed) << file << " as shipped is not computed";
  ASSERT_EQ(g_reached.compared, full.compared) << file << " as shipped is not compared";
  ASSERT_EQ(g_reached.swept, full.swept) << file << " as shipped is not swept";
  g_reached = {};
  const std::vector<Mutation> cases = Mutations(original);
  ASSERT_FALSE(cases.empty());
  double slowest = 0;
  Watchdog watchdog(file, cases);
  for (size_t k = 0; k < cases.size(); ++k) {
    const Mutation& m = cases[k];
    g_running = file + ", " + m.what;
    g_case = k;
    watchdog.Start(k);
    const Clock::time_point start = Clock::now();
    try {
      run(m.text);
    } catch (const RunError& refused) {
      EXPECT_FALSE(refused.Message().empty()) << g_running;
    } catch (const std::exception& other) {
      ADD_FAILURE() << g_running << ": " << other.what();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    slowest = std::max(slowest, seconds);
    EXPECT_LE(seconds, kCaseBoundSeconds) << g_running << " took " << seconds << " s";
  }
  g_running.clear();
  std::printf("%s: %zu cases (%zu loaded, %zu computed, %zu compared, %zu swept), the slowest %.3f s\n",
              file.c_str(), cases.size(), g_reached.loaded, g_reached.computed, g_reached.compared,
              g_reached.swept, slowest);
}

class ExampleMutation : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
#ifdef VEXO_MUTATION_SANITIZED
    NameTheCaseWhenASanitizerStops();
#endif
  }
};

class RateFileMutation : public ExampleMutation {};

TEST_P(ExampleMutation, InputDataFileEndsInResultsOrAMessageWithinItsBound) {
  const Example e = Load(GetParam());
  RunCases(e.name + ".dat", e.dat, {1, 1, 1, 1}, [&](const std::string& t) { RunInputDataCase(e, t); });
}

TEST_P(ExampleMutation, LccOutputFileEndsInResultsOrAMessageWithinItsBound) {
  const Example e = Load(GetParam());
  RunCases(e.name + ".LCC", e.lcc, {1, 0, 1, 0}, [&](const std::string& t) { RunLccCase(e, t); });
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleMutation,
                         ::testing::ValuesIn(ExampleFiles({".dat"}, false)),
                         [](const auto& example) { return example.param; });

// The examples that name the rate file `name`, for its cases.
TEST_P(RateFileMutation, EndsInResultsOrAMessageWithinItsBound) {
  const std::string& name = GetParam();
  std::vector<Example> users;
  for (const std::string& example : ExampleFiles({".dat"}, false)) {
    Example e = Load(example);
    if (EqualIgnoringAsciiCase(e.loaded.BlockRateFile, name) ||
        EqualIgnoringAsciiCase(e.loaded.DemandRateFile, name))
      users.push_back(std::move(e));
  }
  ASSERT_FALSE(users.empty()) << "no example names " << name;
  RunCases(name, Text(Source("examples", name)), {0, users.size(), 0, 0},
           [&](const std::string& t) { RunRateCase(name, users, t); });
}

INSTANTIATE_TEST_SUITE_P(Examples, RateFileMutation, ::testing::ValuesIn(RateFileNames()),
                         [](const auto& file) {
                           std::string name = file.param;
                           std::replace(name.begin(), name.end(), '.', '_');
                           return name;
                         });

}  // namespace
}  // namespace vexo
