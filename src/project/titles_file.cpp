/*
 * Builds the program's display lists from the text of the titles file: the constructor sizes the
 * tables, then ReadTitlesFile fills them one item at a time through an ItemReader.
 */
#include "project/titles_file.h"

#include "base/text_items.h"

namespace vexo {

TitleLists::TitleLists() {
  EnergyTypeNames.Resize(1, 9);
  EnergyUnitNames.Resize(1, 9);
  RateScheduleNames.Resize(1, 3);
  AnalysisTypeNames.Resize(1, 7);
  DollarBasisNames.Resize(1, 4);
  ReportLabelNames.Resize(1, 3);
  MonthNames.Resize(1, 12);
}

TitleLists ReadTitlesFile(const std::string& fileName, std::string_view text) {
  TitleLists t;
  ItemReader r(fileName, text);
  struct List {
    Table<std::string, 1>& table;
    int count;
    const char* what;
  };
  // Row order is the file's order, and each count must match its Resize above; 9 + 9 + 3 + 7 + 4 +
  // 3 + 12 gives the 47 items.
  const List lists[] = {
      {t.EnergyTypeNames, 9, "energy type name"},
      {t.EnergyUnitNames, 9, "energy unit name"},
      {t.RateScheduleNames, 3, "rate schedule name"},
      {t.AnalysisTypeNames, 7, "analysis type name"},
      {t.DollarBasisNames, 4, "dollar basis label"},
      {t.ReportLabelNames, 3, "report label"},
      {t.MonthNames, 12, "month name"},
  };
  for (const List& l : lists)
    for (int i = 1; i <= l.count; ++i)
      l.table(i) = r.Text(std::string(l.what) + " " + std::to_string(i));
  return t;
}

}  // namespace vexo
