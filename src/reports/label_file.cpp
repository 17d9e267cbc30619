/*
 * Reads a label file into one table of numbered texts per section. LoadLabelFile fetches the text,
 * ReadLabelFile parses the sections in the order of the capacities it is given, and each table
 * checks its own bounds. Errors are raised as RunError with the file's name.
 */
#include "reports/label_file.h"

#include "base/run_error.h"
#include "base/text_items.h"
#include "platform/file_system.h"

namespace vexo {

namespace {

// A count line is a 16-bit integer in the system's files.
constexpr int kMaxLabelCount = 32767;

}  // namespace

// Labels are numbered from 0 to the capacity inclusive, hence one slot more; a negative capacity
// counts as 0. given_ takes its size from slots_, so slots_ must be declared first.
LabelTable::LabelTable(std::string fileName, int capacity)
    : fileName_(std::move(fileName)),
      slots_(static_cast<size_t>(capacity < 0 ? 0 : capacity) + 1),
      given_(slots_.size(), false) {}

const std::string& LabelTable::operator()(int k) const {
  if (k < 0 || k > Capacity())
    throw RunError(fileName_, 0, 0,
                   "label " + std::to_string(k) + " asked for, the labels are numbered 0 to " +
                       std::to_string(Capacity()));
  return slots_[static_cast<size_t>(k)];
}

void LabelTable::Set(int k, std::string text) {
  (void)(*this)(k);  // the bounds check
  slots_[static_cast<size_t>(k)] = std::move(text);
  given_[static_cast<size_t>(k)] = true;
}

std::vector<LabelTable> ReadLabelFile(const std::string& fileName, std::string_view text,
                                      std::span<const int> capacities, LabelFileReading how) {
  const bool strict = how == LabelFileReading::Strict;
  ItemReader in(fileName, text);
  std::vector<LabelTable> tables;
  tables.reserve(capacities.size());
  for (size_t s = 0; s < capacities.size(); ++s) {
    const std::string section = "section " + std::to_string(s + 1);
    const int n = in.Integer("number of labels in " + section, 0, kMaxLabelCount);
    // When the count serves as capacity, a section of 5 labels accepts the numbers 0 to 5.
    const int capacity = capacities[s] == kCapacityIsCount ? n : capacities[s];
    LabelTable table(fileName, capacity);
    for (int k = 0; k < n; ++k) {
      const int number = in.Integer("label number", 0, capacity);
      // Outside strict reading a repeated number is accepted and its later text replaces the
      // earlier one.
      if (strict && table.Given(number))
        in.Fail("label " + std::to_string(number) + " given twice in " + section);
      table.Set(number, in.Text("label text"));
    }
    tables.push_back(std::move(table));
  }
  if (strict && !in.AtEnd()) in.Fail("text after the last section");
  return tables;
}

std::vector<LabelTable> LoadLabelFile(FileSystem& fs, const LabelFileLayout& layout) {
  const std::string name(layout.fileName);
  std::optional<std::string> text = fs.ReadFile(name, kMaxLabelFileBytes);
  if (!text)
    throw RunError(name, 0, 0, "report label file not found in the program's folder");
  return ReadLabelFile(name, *text, layout.capacities);
}

}  // namespace vexo
