#include "shell/setup_file.h"

#include "base/ascii.h"
#include "base/run_error.h"
#include "base/text_items.h"
#include "platform/bare_file_name.h"

namespace vexo {

namespace {

bool IsDriveLetter(std::string_view s) { return s.size() == 1 && s[0] >= 'A' && s[0] <= 'J'; }

// A plain item cannot hold a comma, begin with a quote or keep blanks at
// either end; such a text is written quoted so that it reads back whole.
void Item(LineWriter& w, std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  if (s.find(',') != std::string_view::npos ||
      (!s.empty() && (s.front() == '"' || blank(s.front()) || blank(s.back()))))
    w.Quoted(s).EndLine();
  else
    w.Line(s);
}

}  // namespace

std::string_view PrinterCheckText(PrinterCheck c) {
  switch (c) {
    case PrinterCheck::Yes: return "Y";
    case PrinterCheck::No: return "N";
    case PrinterCheck::Unset: break;
  }
  return "";
}

PrinterCheck PrinterCheckOf(std::string_view text) {
  if (text == "Y") return PrinterCheck::Yes;
  if (text == "N") return PrinterCheck::No;
  return PrinterCheck::Unset;
}

SetupSettings ReadSetupFile(const std::string& fileName, std::string_view text) {
  ItemReader r(fileName, text);
  SetupSettings s;
  // The two file names are opened from the current folder: bare names only.
  auto fileNameItem = [&](std::string_view what, size_t maxLength) {
    const int line = r.LineNumber();
    std::string name = r.Text(what);
    if (std::string problem = BareFileNameProblem(name, maxLength); !problem.empty())
      throw RunError(fileName, line, 0,
                     "the " + std::string(what) + " must be a bare file name: this one " + problem);
    return name;
  };
  s.MonitorSetting = r.Text("monitor setting");
  s.DirectorySetting = r.Text("directory setting");
  s.EnergyPriceFileBase = fileNameItem("energy price projection file", kMaxBareBaseName);
  const int fourthLine = r.LineNumber();
  std::string fourth = r.Text("printer check or discount rate file");
  // The fifth line decides the layout. An empty fourth item followed by a
  // fifth is a saved form with the printer check left empty; taking it as
  // the discount rate file name would lose the name on line 5.
  if (fourth == "Y" || fourth == "N" || (fourth.empty() && !r.AtEnd())) {
    s.PrinterCheckSetting = PrinterCheckOf(fourth);
    s.DiscountRateFile = fileNameItem("discount rate file", kMaxBareFileName);
  } else {
    s.PrinterCheckSetting = PrinterCheck::Unset;
    if (std::string problem = BareFileNameProblem(fourth, kMaxBareFileName); !problem.empty())
      throw RunError(fileName, fourthLine, 0,
                     "the discount rate file must be a bare file name: this one " + problem);
    s.DiscountRateFile = fourth;
  }
  return s;
}

std::string WriteSetupFile(const SetupSettings& s) {
  LineWriter w;
  Item(w, s.MonitorSetting);
  Item(w, s.DirectorySetting);
  Item(w, s.EnergyPriceFileBase);
  Item(w, PrinterCheckText(s.PrinterCheckSetting));
  Item(w, s.DiscountRateFile);
  return w.Take();
}

SetupSettings FirstSetupSettings(bool examplesFolderHere) {
  SetupSettings s;
  s.MonitorSetting = "C";
  s.DirectorySetting = examplesFolderHere ? kExamplesFolder : "";
  s.EnergyPriceFileBase = "ENCOST93";
  s.PrinterCheckSetting = PrinterCheck::No;
  s.DiscountRateFile = "DISRAT93.FIL";
  return s;
}

std::string DataDirectoryPrefix(std::string_view setting) {
  if (setting.empty()) return {};
  if (IsDriveLetter(setting)) return std::string(setting) + ":";
  char last = setting.back();
  if (last == ':' || last == '\\' || last == '/') return std::string(setting);
  const size_t separator = setting.find_last_of("/\\");
  return std::string(setting) + (separator == std::string_view::npos ? '/' : setting[separator]);
}

SetupSettings SettingsFromSetupForm(std::string_view monitor, std::string_view directory,
                                    std::string_view digits, std::string_view printerCheck) {
  SetupSettings s;
  s.MonitorSetting = std::string(monitor);
  s.DirectorySetting = std::string(directory);
  if (IsDriveLetter(AsciiUpper(directory))) s.DirectorySetting = AsciiUpper(directory) + ":";
  s.EnergyPriceFileBase = "ENCOST" + std::string(digits);
  s.DiscountRateFile = "DISRAT" + std::string(digits) + ".FIL";
  s.PrinterCheckSetting = PrinterCheckOf(AsciiUpper(printerCheck));
  return s;
}

std::string ProjectionDigits(std::string_view base) {
  if (base.size() <= 2) return std::string(base);
  return std::string(base.substr(base.size() - 2));
}

}  // namespace vexo
