#include "common/pass_through_user.h"

#include "common/screen_test_helpers.h"

namespace vexo::testing {

namespace {

bool Shows(const DisplayMemory& s, std::string_view text) {
  return FindText(s, text).has_value();
}

}  // namespace

std::string PassThroughUser::operator()(const DisplayMemory& s) {
  if (++waits_ > 5000) return "";
  if (Shows(s, "Select the data to be reviewed/edited:")) return "A";
  if (Shows(s, "Select Component for Review/Edit:")) return componentMenus_++ == 0 ? "A" : "F";
  if (Shows(s, "Select the type of discount rate to be used")) return "{Enter}";
  // Asked only when no demand rate file is named: it stays so.
  if (Shows(s, "Do you want to calculate monthly kW demand using a demand rate file")) return "N";
  if (Shows(s, "Data entry is now complete.")) return "S";
  // The overwrite question first: the name prompt stays on the screen.
  if (Shows(s, "already exists.  Write over")) return "Y";
  if (Shows(s, "Enter filename for saving")) return "{Enter}";
  if (Shows(s, "Select the Input Data File for editing:")) return "{Enter}";
  return "{PgDn}";
}

}  // namespace vexo::testing
