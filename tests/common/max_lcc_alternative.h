// An alternative at every bound the LCC output file can hold, for the file's
// tests and its benchmark: the shared generator's maximum-size project (six
// components, the longest planning/construction period, two loans for the
// types that have them, four energy uses) with every result cell the file
// writes set. Every value has at most 7 significant digits, so writing the
// file and loading it again gives back the same text.
#pragma once

#include <cstdint>

#include "project/project.h"
#include "project/results.h"

namespace vexo {

/// The alternative of `seed` and analysis type `type` (1..7) into `p` and
/// `r`. The project's values vary with `seed`; the result cells do not.
void MaximumLccAlternative(uint64_t seed, int type, Project& p, LccResults& r);

}  // namespace vexo
