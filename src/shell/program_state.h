// ProgramState: everything one run of the program keeps between operations,
// created by RunProgram and passed by reference to whatever needs it (no
// hidden globals, so a test makes a fresh one per case): the platform
// services, display memory with the Screen context over it, the settings of
// the setup file and the data directory derived from them, the title lists,
// the project record and the results of the last computation, and the
// shared menu variables. Support files and editions are read through
// supportFiles, which looks for them in the places of the search order.
#pragma once

#include <string>
#include <vector>

#include "dialogs/file_dialogs.h"
#include "platform/display_memory.h"
#include "platform/platform.h"
#include "platform/support_search.h"
#include "project/project.h"
#include "project/results.h"
#include "shell/setup_file.h"
#include "project/titles_file.h"
#include "toolkit/screen.h"

namespace vexo {

/// The operations the main menu and its sub-menus choose, by their items'
/// order (1..8), and EXit.
enum class MenuCommand {
  None = 0,
  CreateInputFile = 1,
  EditInputFile = 2,
  InputListing = 3,
  SummaryReport = 4,
  DetailedReport = 5,
  CashFlowReport = 6,
  LowestLcc = 7,
  ComparativeMeasures = 8,
  Exit = 11,
};

struct ProgramState {
  /// `supportPlaces`: where support files and editions are looked for, on
  /// p.files; the current folder alone unless the caller says more.
  explicit ProgramState(Platform& p, std::vector<SupportPlace> supportPlaces = CurrentFolderOnly());
  ProgramState(const ProgramState&) = delete;
  ProgramState& operator=(const ProgramState&) = delete;

  Platform& platform;
  SupportFileSystem supportFiles;  ///< the support files and editions, found in their places
  DisplayMemory mem;
  Screen screen;

  // --- Settings (setup file) and what is derived from them.
  SetupSettings settings;
  std::string DataDirectory;  ///< prefix of every project file name; "" = current directory
  bool setupFileFound = false;

  TitleLists titles;
  Project project;
  LccResults results;

  // --- Menus.
  std::string SelectionHint;
  int MenuSelection = 1;  ///< highlighted item of the list on screen, shared by all lists
  int FirstMenuShow = 1;  ///< 1 until the main menu has been shown once
  MenuCommand LastCommand = MenuCommand::None;

  /// Set by a failure under the error trap (the data directory test).
  int ErrorOccurred = 0;

  // --- Handed to the operations started from the menu.
  std::string ChosenFileName;  ///< emptied before every dispatch
};

/// The file dialogs' view of the program state: its screen, files, data
/// directory and selection hint, and the shared highlight by reference.
DialogContext DialogsOf(ProgramState& st);

}  // namespace vexo
