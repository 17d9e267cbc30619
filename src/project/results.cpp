#include "project/results.h"

#include <string>

#include "base/run_error.h"

namespace vexo {

void LccResultTable::OutOfRange(LccCell c) {
  throw RunError("index out of range: LccTable(" + std::to_string(c.row) + "," +
                 std::to_string(c.column) + ") outside (1.." + std::to_string(kLccRows) + ", 1.." +
                 std::to_string(kLccColumns) + ")");
}

}  // namespace vexo
