// What the input data editor keeps besides the project record while it runs,
// as far as its screens read or set it. The editor flow owns one for a run
// of the editor and hands it to every screen.
#pragma once

#include <array>
#include <vector>

#include "project/project.h"

namespace vexo {

/// How electricity is priced, as the energy screen leaves it.
enum class BlockRateMode {
  None,              ///< no electricity, or its price and consumption were entered
  BlockRates,        ///< monthly block rates; the entered demand charge is used
  BlockAndDemandRates,  ///< monthly block rates and a demand rate file
};

struct EditorState {
  /// True while an existing file is edited (F10, skip to the end, is
  /// offered then); false while a new one is created.
  bool editingExisting = false;
  BlockRateMode blockRateMode = BlockRateMode::None;
  /// Which DOE escalation schedules must be derived again: element 0 for
  /// the whole project, 1..kMaxEnergyUses for the energy uses.
  std::array<bool, kMaxEnergyUses + 1> refreshDoeRates{};
  /// The Federal discount rates of the discount rate file, as last read.
  Single fempDiscountRate = 0.04f;
  Single ombDiscountRate = 0.04f;
  /// While a screen with a table runs: which of the caller's records each
  /// table column or pair row shows (element i of i, set by the caller
  /// before the screen), moved with its column or pair by F1/F2, 0 for one
  /// inserted since; so a caller knows what became of each record. Empty
  /// when the caller does not ask.
  std::vector<int> tableOrigin;
};

}  // namespace vexo
