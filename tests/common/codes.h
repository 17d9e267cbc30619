// The record's typed codes as the tests write them: by the numbers the files
// use (tables of cases over analysis types 1..7 read best that way), and
// printed as those numbers in failure messages.
#pragma once

#include <ostream>

#include "project/project.h"

namespace vexo {

/// The analysis type of code 1..7 (a test's own table: a code outside is a
/// mistake of the test and aborts it).
inline AnalysisType TypeOfCode(int code) { return AnalysisTypeFromCode(code).value(); }
/// The dollar basis of code 1 or 2.
inline DollarBasis BasisOfCode(int code) { return DollarBasisFromCode(code).value(); }

inline std::ostream& operator<<(std::ostream& o, AnalysisType t) { return o << CodeOf(t); }
inline std::ostream& operator<<(std::ostream& o, DollarBasis b) { return o << CodeOf(b); }

}  // namespace vexo
