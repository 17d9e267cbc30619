// The setup file "setup4.fil": the four settings that tailor VEXO to a
// machine (monitor, data directory, energy price projection file with its
// discount rate file, printer check), and the data directory prefix derived
// from the directory setting. Pure text in, text out; the screens that read
// and edit it are in setup_screen.h.
//
// Layout, one plain text item per line:
//   1 monitor setting ("C", "M", "E")    2 directory setting (as typed)
//   3 energy price file base ("ENCOST93") 4 printer check ("Y", "N")
//   5 discount rate file ("DISRAT93.FIL")
// Files of the older layout have no line 4; the fourth item then is the
// discount rate file name and the printer check stays empty.
//
// The directory setting is a path of this system, kept with the case and
// the separators the user typed (names are matched without regard to case
// all the same), up to kMaxDirectorySetting characters; files written in
// capitals with "\" load as before.
#pragma once

#include <string>
#include <string_view>

namespace vexo {

inline constexpr const char* kSetupFileName = "setup4.fil";
/// The most bytes read as a setup file: five short lines.
inline constexpr size_t kMaxSetupFileBytes = 16 * 1024;

/// The longest directory setting the Set Up form takes.
inline constexpr int kMaxDirectorySetting = 80;

/// Whether the printer's status is read before printing: only Yes reads it.
/// The file and the form hold "Y", "N" or nothing (Unset, an older file's).
enum class PrinterCheck { Unset, Yes, No };

/// The setup file's text for `c`: "Y", "N" or "".
std::string_view PrinterCheckText(PrinterCheck c);
/// The check a text stands for: "Y" and "N" (in capitals), anything else Unset.
PrinterCheck PrinterCheckOf(std::string_view text);

struct SetupSettings {
  std::string MonitorSetting;
  std::string DirectorySetting;  ///< as entered: empty, a drive "D:", or a path
  std::string EnergyPriceFileBase = "encost93";
  PrinterCheck PrinterCheckSetting = PrinterCheck::Unset;
  std::string DiscountRateFile = "disrat93.fil";
  bool operator==(const SetupSettings&) const = default;
};

/// The settings used when there is no setup file.
inline SetupSettings DefaultSetup() { return SetupSettings{}; }

/// The data directory `make run` lays out beside the program.
inline constexpr const char* kExamplesFolder = "examples";

/// What the Set Up form starts from when there is no setup file, so that
/// PgDn saves something usable: colour, the data directory `make run` lays
/// out (kExamplesFolder) when the current folder has it, else the current
/// folder, ENCOST93 with DISRAT93.FIL, printer check N.
SetupSettings FirstSetupSettings(bool examplesFolderHere);

/// Reads a setup file of either layout. A file with fewer items than its
/// layout needs, or whose energy price projection file or discount rate file
/// is not a bare file name (at most 8 and 12 characters:
/// platform/bare_file_name.h), is a RunError naming the file and the line.
SetupSettings ReadSetupFile(const std::string& fileName, std::string_view text);

/// The five-line file text (CR LF line ends), values written as they stand;
/// a value that would not read back whole as a plain item (a comma, a
/// leading double quote, blanks at either end) is written quoted, so
/// ReadSetupFile gives back every setting a read gave.
std::string WriteSetupFile(const SetupSettings& s);

/// The prefix put before every project file name: a single capital letter
/// A..J becomes a drive ("D" -> "D:"); a setting not ending in ":", "\" or
/// "/" gets a separator appended, the one it uses last, else "/" (so
/// "projects" gives "projects/" and an old "LCC\DATA" gives "LCC\DATA\");
/// an empty setting stays empty (current directory).
std::string DataDirectoryPrefix(std::string_view directorySetting);

/// The settings the Set Up form's four fields stand for: monitor as typed,
/// directory as typed (a single letter A..J, in either case, becoming that
/// drive, "d" -> "D:"), the projection file "ENCOST" + digits with its
/// "DISRAT" + digits + ".FIL", printer check in capitals.
SetupSettings SettingsFromSetupForm(std::string_view monitor, std::string_view directory,
                                    std::string_view digits, std::string_view printerCheck);

/// The two digits of an energy price file base ("ENCOST93" -> "93"): its
/// last two characters, or the whole base when it is shorter.
std::string ProjectionDigits(std::string_view energyPriceFileBase);

}  // namespace vexo
