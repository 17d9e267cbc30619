// Fuzz target of the report label file reader: any input gives label tables
// within their capacities or a RunError naming the file, for each of the
// system's section layouts. A file that reads, written back record by
// record, reads into the same tables.
#include <cstdint>
#include <optional>
#include <span>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "base/run_error.h"
#include "reports/label_file.h"

namespace {

[[noreturn]] void Broken(const char* what, const std::string& detail) {
  std::fprintf(stderr, "label_file_fuzz: %s\n%s\n", what, detail.c_str());
  std::abort();
}

// One record: quoted, unless the text holds a double quote (then it came
// from a plain text, which has no comma and no blanks at its ends).
std::string Record(int k, const std::string& text) {
  if (text.find('"') == std::string::npos) return std::to_string(k) + ",\"" + text + "\"\r\n";
  return std::to_string(k) + "," + text + "\r\n";
}

// The tables as a label file, every non-empty slot as one record. A section
// sized by its own count keeps its capacity with repeats of record 0, which
// change nothing.
std::string Rewrite(const std::vector<vexo::LabelTable>& tables,
                    std::span<const int> capacities) {
  std::string s;
  for (size_t i = 0; i < tables.size(); ++i) {
    const vexo::LabelTable& t = tables[i];
    std::string records;
    int n = 0;
    for (int k = 0; k <= t.Capacity(); ++k) {
      if (t(k).empty()) continue;
      records += Record(k, t(k));
      ++n;
    }
    if (capacities[i] == vexo::kCapacityIsCount)
      for (; n < t.Capacity(); ++n) records += Record(0, t(0));
    s += std::to_string(n) + "\r\n" + records;
  }
  return s;
}

void Check(std::string_view text, const vexo::LabelFileLayout& layout) {
  std::vector<vexo::LabelTable> tables;
  try {
    tables = vexo::ReadLabelFile(std::string(layout.fileName), text, layout.capacities);
  } catch (const vexo::RunError& e) {
    if (e.file() != layout.fileName) Broken("a RunError that names another file", e.Message());
    return;
  }
  if (tables.size() != layout.capacities.size()) Broken("wrong number of sections", "");
  for (size_t s = 0; s < tables.size(); ++s)
    if (layout.capacities[s] != vexo::kCapacityIsCount &&
        tables[s].Capacity() != layout.capacities[s])
      Broken("a section with the wrong capacity", std::to_string(s));
  std::string again = Rewrite(tables, layout.capacities);
  std::vector<vexo::LabelTable> reread;
  try {
    reread = vexo::ReadLabelFile(std::string(layout.fileName), again, layout.capacities);
  } catch (const vexo::RunError& e) {
    Broken("the rewritten file does not read", e.Message() + "\n" + again);
  }
  for (size_t s = 0; s < tables.size(); ++s) {
    if (reread[s].Capacity() != tables[s].Capacity()) Broken("capacity changed", again);
    for (int k = 0; k <= tables[s].Capacity(); ++k)
      if (reread[s](k) != tables[s](k)) Broken("a label changed", again);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  Check(text, vexo::kCashFlowLabels);
  Check(text, vexo::kInputListingLabels);
  Check(text, vexo::kDetailedReportLabels);
  Check(text, vexo::kComparisonLabels);
  return 0;
}
