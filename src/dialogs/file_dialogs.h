// The file dialogs: choosing (or tagging) project files from a sorted list
// of the matching files in the data directory, and asking for the name of a
// file to write, with the overwrite question. Users never type a drive, a
// directory or an extension: the dialogs add them. They sit below the shell
// so that the editor (the file to edit, the name to save under) and the
// comparisons use them as the shell does.
#pragma once

#include <string>
#include <vector>

namespace vexo {

class FileSystem;
struct Screen;

/// What the dialogs draw on and look in.
struct DialogContext {
  Screen& screen;
  FileSystem& files;
  std::string dataDirectory;  ///< prefix of every project file name
  std::string selectionHint;  ///< the line under every pick list
  int& menuSelection;         ///< the highlight shared by all lists
};

/// "Use " + up and down arrows + " to make selection, then press <Enter>.",
/// shown under every pick list.
std::string MakeSelectionHint();

/// Most files a list offers: the first of the matching files in sorted
/// order. Row 23 of the list says how many more there are, and how many
/// were left out because their names do not fit 8.3.
inline constexpr size_t kMaxListedFiles = 200;

/// Most LCC output files the lowest-LCC list takes; the comparison set's own
/// limit is the same number.
inline constexpr int kMaxLowestLccTags = 100;

/// What the selection dialog is for: its prompt, mask and list kind.
enum class ChooseMode {
  EditInputData,     ///< pick an input data file ("*.DAT" in the data directory)
  DetailedReport,    ///< pick an LCC output file ("*.LCC")
  ComputeInputData,  ///< pick an input data file
  LowestLcc,         ///< tag 2..kMaxLowestLccTags LCC output files
  CashFlowReport,    ///< pick an input data file
  InputListing,      ///< pick an input data file
  CompareTwo,        ///< tag exactly 2 LCC output files
  SummaryReport,     ///< pick an input data file
  BlockRateFile,     ///< pick a ".BLK" file from the current directory
  DemandRateFile,    ///< pick a ".DMD" file from the current directory
};

/// The selection dialog. A pick puts the base name (cut before its first
/// ".") in result[0]; a tag mode puts the tagged base names, in list order,
/// in result[1..] (result.size() - 1 files). `cancelled` = 1 when the user
/// backed out or there was nothing to choose from.
void ChooseProjectFile(DialogContext& d, std::vector<std::string>& result, ChooseMode mode,
                       int& cancelled);

/// Which file the naming dialog asks for.
enum class SaveMode {
  InputData,     ///< ".DAT"
  LccOutput,     ///< ".LCC", asked on row 15 below the computation's message
  Summary,       ///< ".SUM"
  Detailed,      ///< ".RPT"
  CashFlow,      ///< ".CFR"
  Comparison,    ///< ".CMP", no default name
  Lowest,        ///< ".LOW", no default name
  InputListing,  ///< ".DTS"
};

/// A save mode's prompt label, extension and prompt column (so the name is
/// always typed at column 58).
struct SaveModeText {
  const char* label;
  const char* extension;
  int column;
};
const SaveModeText& SaveModeOf(SaveMode mode);

/// The file name of `name` as it is on disk (the last part of its path,
/// in the case the existing file has), or as given when there is none.
std::string NameOnDisk(FileSystem& files, const std::string& name);

/// The naming dialog: `name` is the default on entry (the comparisons have
/// none) and the chosen base name, in capitals, on exit; `extension` receives the mode's
/// extension. `cancelled` = 1 after Esc or PgUp.
void AskSaveFileName(DialogContext& d, std::string& name, std::string& extension, SaveMode mode,
                     int& cancelled);

}  // namespace vexo
