// What the project and cost steps share: the test for the business
// analysis (depreciation, the gain tax treatment and the credit basis
// reduction are its own).
#pragma once

#include "project/project.h"

namespace vexo {

inline bool Business(const Project& p) { return p.AnalysisType == AnalysisType::BusinessTax; }

}  // namespace vexo
