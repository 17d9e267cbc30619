// What the project and cost steps share: the screen values they fill and
// read, and the test for the business analysis (depreciation, the gain tax
// treatment and the credit basis reduction are its own).
#pragma once

#include <string>
#include <vector>

#include "project/project.h"

namespace vexo {

using Values = std::vector<std::string>;

inline bool Business(const Project& p) { return p.AnalysisType == AnalysisType::BusinessTax; }

}  // namespace vexo
