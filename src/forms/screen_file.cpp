#include "forms/screen_file.h"

#include <optional>

#include "base/run_error.h"
#include "base/text_items.h"

namespace vexo {

namespace {

constexpr int kMaxLines = 500;  // labels or fields of one screen

// The file as lines, each group of items read from a line of its own.
class ScreenFileReader {
 public:
  ScreenFileReader(const std::string& fileName, std::string_view text, ScreenFileReading how)
      : file_(fileName), lines_(fileName, text), strict_(how == ScreenFileReading::Strict) {}

  bool AtEnd() const { return lines_.AtEnd(); }

  void Skip() {
    ++screen_;
    lines_.SkipLine("frame line");
    lines_.SkipLine("layout line");
    const int labels = Count("label count");
    for (int i = 0; i < labels; ++i) lines_.SkipLine("label line");
    const int fields = Count("field count");
    for (int i = 0; i < 2 * fields; ++i) lines_.SkipLine("field line");
  }

  ScreenDefinition Read() {
    ScreenDefinition s;
    s.screenNumber = ++screen_;
    s.firstLine = lines_.LineNumber();
    {
      ItemReader in = Take("frame line");
      s.frameTop = in.Integer("frame top row", 1, 25);
      s.frameLeft = in.Integer("frame left column", 1, 80);
      s.frameBottom = in.Integer("frame bottom row", 1, 25);
      s.frameRight = in.Integer("frame right column", 1, 80);
      End(in);
    }
    {
      ItemReader in = Take("layout line");
      s.tableColumns = in.Integer("table columns", 0, 99);
      s.singleFields = in.Integer("single fields", 0, kMaxLines);
      if (s.HasTable()) {
        s.fieldsPerColumn = in.Integer("fields of one table column", 1, kMaxLines);
        s.columnStep = in.Integer("table column step", 0, 80);
        s.tableKind = static_cast<TableKind>(in.Integer("table kind", 0, 2));
      }
      End(in);
    }
    const int labels = Count("label count");
    int flagged = 0;
    for (int i = 0; i < labels; ++i) {
      ItemReader in = Take("label line");
      ScreenLabel lb;
      lb.row = in.Integer("label row", 0, 25);
      lb.column = in.Integer("label column", kCentredColumn, 80);
      lb.forField = in.Integer("field flag", 0, 1) == 1;
      lb.visibilityClass = in.Integer("visibility class");
      lb.text = in.Text("label text");
      End(in);
      flagged += lb.forField ? 1 : 0;
      s.labels.push_back(std::move(lb));
    }
    if (flagged != s.singleFields + s.fieldsPerColumn)
      Fail(s, "the number of variables specified to be run (" + std::to_string(s.singleFields) +
                  "+" + std::to_string(s.fieldsPerColumn) +
                  ") does not equal the number of variables actually read in (" +
                  std::to_string(flagged) + ")");
    const int fieldCount = Count("field count");
    if (fieldCount != flagged)
      Fail(s, "the field count " + std::to_string(fieldCount) + " differs from the " +
                  std::to_string(flagged) + " labels of fields");
    s.fields.resize(static_cast<size_t>(fieldCount));
    for (ScreenField& f : s.fields) {
      ItemReader in = Take("field position line");
      f.row = in.Integer("field row", 0, 25);
      f.column = in.Integer("field column", 0, 80);
      f.picture = in.Text("picture");
      End(in);
    }
    for (ScreenField& f : s.fields) {
      ItemReader in = Take("field check line");
      f.check = *CheckTypeFromCode(in.Integer("check type", 0, 4));
      f.minimum = in.Text("minimum");
      f.maximum = in.Text("maximum");
      End(in);
    }
    return s;
  }

 private:
  // The items of the next line. The reader reads from line_, which holds
  // the line until the next Take.
  ItemReader Take(const char* what) {
    if (lines_.AtEnd())
      lines_.Fail("screen " + std::to_string(screen_) + ": the file ends before its " + what);
    const int number = lines_.LineNumber();
    line_ = lines_.Line(what);
    return ItemReader(file_, line_, number);
  }

  int Count(const char* what) {
    ItemReader in = Take(what);
    const int n = in.Integer(what, 0, kMaxLines);
    End(in);
    return n;
  }

  void End(const ItemReader& in) const {
    if (strict_ && !in.AtEnd()) in.Fail("items left over on the line");
  }

  [[noreturn]] void Fail(const ScreenDefinition& s, const std::string& what) const {
    throw RunError(file_, s.firstLine, 0,
                   "screen " + std::to_string(s.screenNumber) + ": " + what + "; the file is corrupted");
  }

  std::string file_;
  ItemReader lines_;
  std::string line_;
  bool strict_;
  int screen_ = 0;
};

}  // namespace

ScreenDefinition ReadScreen(const std::string& fileName, std::string_view text, int screenNumber,
                            ScreenFileReading how) {
  if (screenNumber < 1)
    throw RunError(fileName, 0, 0, "screen " + std::to_string(screenNumber) + " does not exist");
  ScreenFileReader in(fileName, text, how);
  for (int n = 1; n < screenNumber; ++n) {
    if (in.AtEnd())
      throw RunError(fileName, 0, 0,
                     "has " + std::to_string(n - 1) + " screens, screen " +
                         std::to_string(screenNumber) + " was asked for");
    in.Skip();
  }
  if (in.AtEnd())
    throw RunError(fileName, 0, 0,
                   "has " + std::to_string(screenNumber - 1) + " screens, screen " +
                       std::to_string(screenNumber) + " was asked for");
  return in.Read();
}

std::vector<ScreenDefinition> ReadScreenFile(const std::string& fileName, std::string_view text,
                                             ScreenFileReading how) {
  ScreenFileReader in(fileName, text, how);
  std::vector<ScreenDefinition> screens;
  while (!in.AtEnd()) screens.push_back(in.Read());
  return screens;
}

}  // namespace vexo
