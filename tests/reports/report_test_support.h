// What the tests of the listing, the detailed and the cash flow reports
// share: the shipped label files and titles file (the reports' wording is
// part of what a user sees, so the expected lines carry it), the padding
// helpers the expected lines are built with, a record sized as a load sizes
// it, and a small RFC 4180 reader for the CSV. Nothing here calls a report
// writer.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/host_helpers.h"
#include "common/memory_rate_files.h"
#include "common/random_project.h"
#include "compute/compute_lcc.h"
#include "compute/rate_files.h"
#include "project/project.h"
#include "project/titles_file.h"
#include "reports/label_file.h"

namespace vexo::testing::reports {

inline std::string SupportText(const std::string& name) {
  return ReadHostFile(std::filesystem::path(VEXO_SOURCE_DIR) / "support" / name);
}

inline std::vector<LabelTable> ShippedLabels(const LabelFileLayout& layout) {
  const std::string name(layout.fileName);
  return ReadLabelFile(name, SupportText(name), layout.capacities);
}

inline const TitleLists& ShippedTitles() {
  static const TitleLists titles = ReadTitlesFile("TITLES.FIL", SupportText("TITLES.FIL"));
  return titles;
}

/// `s` padded with blanks on the right to `width`, or cut to it.
inline std::string Left(std::string_view s, size_t width) {
  return s.size() >= width ? std::string(s.substr(0, width))
                           : std::string(s) + std::string(width - s.size(), ' ');
}
/// `s` padded with blanks on the left to `width` (longer texts as they are).
inline std::string Right(std::string_view s, size_t width) {
  return s.size() >= width ? std::string(s) : std::string(width - s.size(), ' ') + std::string(s);
}
inline std::string Blanks(size_t n) {
  return std::string(n, ' ');
}

/// The lines of `parts`, one after the other.
inline std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

/// A record of `type` sized as a load sizes it (ClearProject), with the
/// dates and periods derived from `base`, `study` and `pc` years.
inline Project SizedProject(AnalysisType type, double base, double study, double pc) {
  Project p;
  p.AnalysisType = type;
  p.DollarBasis = HasTaxes(type) ? DollarBasis::Current : DollarBasis::Constant;
  p.MaxReplacements = MaxReplacementsFor(type);
  ClearProject(p, 10);
  p.BaseDate = static_cast<Single>(base);
  p.StudyPeriodYears = static_cast<Single>(study);
  p.PCPeriodYears = static_cast<Single>(pc);
  DerivePeriods(p);
  return p;
}

/// A general analysis of 1995 for 20 years with one electricity use of
/// escalation type `escalation`, its rates from the edition ENCOST27 of
/// title `title`: the reports' provenance lines.
inline Project DoeEditionProject(int escalation, const std::string& title) {
  Project p = SizedProject(AnalysisType::General, 1995, 20, 0);
  p.NumEnergyUses = 1;
  p.EnergyData(1, Ed::EnergyTypeCode) = 1;
  p.EnergyData(1, Ed::EnergyUnitCode) = 1;
  p.EnergyData(1, Ed::EscalationType) = static_cast<Single>(escalation);
  p.DOERateEnergyType(1) = 1;
  p.EnergyPriceFile = "ENCOST27";
  p.EnergyPriceTitle = title;
  return p;
}

/// The generated project of analysis type `type` (1..7) and `seed`, without
/// rate files, computed into `p` and `r`.
inline void ComputedProject(int type, uint64_t seed, Project& p, LccResults& r) {
  RandomProjectOptions options;
  options.rateFiles = false;
  options.analysisType = type;
  p = RandomProject(seed, options);
  MemoryRateFiles rates;  // none: the projects have no rate files
  ComputeLcc(p, rates, r);
}

/// The rows of RFC 4180 text: fields split at commas outside quotes, a
/// doubled quote inside quotes read as one; rows end in CR LF (or LF).
inline std::vector<std::vector<std::string>> ParseCsv(std::string_view text) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string field;
  bool quoted = false, any = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
      continue;
    }
    if (c == '"') {
      quoted = true;
      any = true;
    } else if (c == ',') {
      row.push_back(field);
      field.clear();
      any = true;
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      row.push_back(field);
      rows.push_back(row);
      row.clear();
      field.clear();
      any = false;
    } else {
      field += c;
      any = true;
    }
  }
  if (any) {
    row.push_back(field);
    rows.push_back(row);
  }
  return rows;
}

}  // namespace vexo::testing::reports
