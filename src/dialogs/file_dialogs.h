// The file dialogs: choosing (or tagging) project files from a sorted list
// of the matching files in the data directory, and asking for the name of a
// file to write, with the overwrite question. Users never type a drive, a
// directory or an extension: the dialogs add them. They sit below the shell
// so that the editor (the file to edit, the name to save under) and the
// comparisons use them as the shell does.
#pragma once

#include <optional>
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

/// The selection dialog of a pick mode: the base name picked (cut before its
/// first "."); nullopt when the user backed out or there was nothing to
/// choose from.
std::optional<std::string> ChooseProjectFile(DialogContext& d, ChooseMode mode);

/// The selection dialog of a tag mode (LowestLcc, CompareTwo): the tagged
/// base names in list order; nullopt as for a pick.
std::optional<std::vector<std::string>> TagProjectFiles(DialogContext& d, ChooseMode mode);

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

/// The naming dialog, with `defaultName` offered (the comparisons ignore
/// it): the chosen base name, in capitals, without the mode's extension
/// (SaveModeOf); nullopt after Esc or PgUp.
std::optional<std::string> AskSaveFileName(DialogContext& d, SaveMode mode,
                                           const std::string& defaultName);

}  // namespace vexo
