// General Information: pages through the help file "help.4" of the current
// directory, one page per screen inside a box, PgUp going back a page and
// Esc leaving at once.
#pragma once

namespace vexo {

struct ProgramState;

/// Shows the help file page by page; sets MenuSelection to 1 on return.
/// A page is shown on rows 2..23 from column 7; lines past row 23 or past
/// column 80 are cut so the prompts below the box stay in place.
void ShowGeneralInformation(ProgramState& st);

}  // namespace vexo
