#include "project/results.h"

namespace vexo {

LccResults::LccResults() { LccTable.Resize(1, kLccRows, 1, kLccColumns); }

}  // namespace vexo
