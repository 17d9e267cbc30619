// The names of the editor screens' fields, declared here and checked
// against the screen definition file each time a screen is read: a file
// whose fields are reordered, missing or of another sort than the editor
// expects is a RunError naming the file, the screen and the field, never
// values stored in the wrong place.
//
// A declaration names the single fields in their order and the fields of one
// table entry: a table column (replacements, energy uses, loans), or one
// pair of a pair table (non-annual costs, schedules), repeated down the
// column. Each field comes with the start of its label in the file ('|'
// between the wordings of the analysis types' files; "" for the unlabelled
// fields of a table) and the pictures it may have. The steps and the kinds
// reach a value by its name through `FormValues` and the `ValueOf`
// functions, in the form interpreter's numbering (screen_form.h):
//
//   single field f          value f
//   field k of entry i      value E + (i - 1) K + k   (K fields an entry)
//
// This file neither draws a screen nor converts a value.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "forms/screen_file.h"

namespace vexo {

/// The sorts of picture a field may have, as a set of bits.
using PictureSorts = unsigned;
inline constexpr PictureSorts kTextPicture = 1;     ///< holds '?': any text
inline constexpr PictureSorts kDigitsPicture = 2;   ///< '9' only: a code or a count
inline constexpr PictureSorts kNumberPicture = 4;   ///< holds '#': a number
inline constexpr PictureSorts kDatedPicture = 8;    ///< holds 'D': a date or years/months

/// The sort of `picture`; 0 for one of none of them.
PictureSorts SortOfPicture(std::string_view picture);

struct FieldSpec {
  std::string_view name;   ///< "DiscountRate"
  std::string_view label;  ///< how the file's label starts: "Discount Rate"
  PictureSorts pictures = 0;
};

struct ScreenFields {
  std::string_view screen;             ///< "general project data", for messages
  std::span<const FieldSpec> singles;  ///< E
  std::span<const FieldSpec> entry;    ///< K fields of one table entry; empty without a table
  int tableColumns = 0;                ///< m; 0 without a table
  int entriesPerColumn = 0;            ///< 1 for a column of its own, n for n pairs a column
  bool generatedRows = false;          ///< kind 3: one value for each row it makes

  int Singles() const { return static_cast<int>(singles.size()); }
  int EntryFields() const { return static_cast<int>(entry.size()); }
  int Entries() const { return tableColumns * entriesPerColumn; }
  /// The values the editor passes (the generated rows' count aside).
  int ValueCount() const { return Singles() + Entries() * EntryFields(); }
  /// Value of field k (1-based) of entry i (1-based).
  int EntryValue(int i, int k) const { return Singles() + (i - 1) * EntryFields() + k; }
  /// The field of value `value` (1..ValueCount; any row of generated rows).
  const FieldSpec& SpecOf(int value) const {
    if (generatedRows) return singles.front();
    if (value <= Singles()) return singles[static_cast<size_t>(value - 1)];
    return entry[static_cast<size_t>((value - Singles() - 1) % EntryFields())];
  }
};

/// Refuses a screen of `fileName` whose layout, field count, labels or
/// pictures disagree with `fields`: a RunError naming the file, the screen
/// and the first field that disagrees.
void CheckFields(const std::string& fileName, const ScreenDefinition& d, const ScreenFields& fields);

/// The values of one screen, reached by the names of its fields. `S`
/// declares `Field` (single fields, from 1), `Entry` (the fields of one table
/// entry, from 1; a screen without a table declares it empty) and `kFields`.
template <class S>
class FormValues {
 public:
  using Field = typename S::Field;
  using Entry = typename S::Entry;

  FormValues() : values_(static_cast<size_t>(S::kFields.ValueCount()) + 1) {}
  /// A screen of generated rows: one value a row.
  explicit FormValues(int rows) : values_(static_cast<size_t>(rows) + 1) {}

  std::string& operator[](Field f) { return values_[static_cast<size_t>(f)]; }
  const std::string& operator[](Field f) const { return values_[static_cast<size_t>(f)]; }
  /// Field `f` of table entry `i` (1-based: the column, or the pair).
  std::string& At(int i, Entry f) { return values_[static_cast<size_t>(ValueOf(i, f))]; }
  const std::string& At(int i, Entry f) const { return values_[static_cast<size_t>(ValueOf(i, f))]; }
  /// Generated row `i` (1-based).
  std::string& Row(int i) { return values_[static_cast<size_t>(i)]; }

  static int ValueOf(int i, Entry f) { return S::kFields.EntryValue(i, static_cast<int>(f)); }
  static int Entries() { return S::kFields.Entries(); }

  /// The values in the form interpreter's numbering, element 0 unused.
  std::vector<std::string>& All() { return values_; }

 private:
  std::vector<std::string> values_;
};

/// The value number of single field `f`.
template <class F>
constexpr int ValueOf(F f) {
  return static_cast<int>(f);
}

// --- The declarations, one for each screen the editor runs.

/// Screen 1 of the project files (kind 1).
struct GeneralDataFields {
  enum class Field { AlternativeName = 1, BaseDate, ServiceDate, StudyPeriod, DiscountRate, Comment };
  enum class Entry {};
  static const ScreenFields kFields;
};

/// Screen 2 of the project files (kind 5).
struct CapitalCostFields {
  enum class Field {
    InitialCost = 1, UsefulLife, ResaleValue, PCEscalation, Escalation, TaxCredit, AssessedShare, DeprMethod
  };
  enum class Entry {};
  static const ScreenFields kFields;
};

/// Screen 3 of genproj.SCR (kind 3): one field, made into a row for each
/// planning/construction year and the service date.
struct CostPhasingFields {
  enum class Field { Share = 1 };
  enum class Entry {};
  static const ScreenFields kFields;
};

/// Screen 3 of taxproj.scr (kind 0).
struct TaxDataFields {
  enum class Field {
    FederalIncomeTax = 1, StateIncomeTax, PropertyTax, CapitalGainsShare, GainTreatment, BasisReduction
  };
  enum class Entry {};
  static const ScreenFields kFields;
};

/// Screen 1 of TAXREP.SCR (kinds 10 and 11).
struct DepreciationFields {
  enum class Field { Period = 1, DecliningRate, Salvage, FirstYear };
  enum class Entry {};
  static const ScreenFields kFields;
};

/// Screen 1 of the recurring-cost files (kind -1).
struct AnnualOMRFields {
  enum class Field { Cost = 1, Increase };
  enum class Entry {};
  static const ScreenFields kFields;
};

/// Screen 2 of the recurring-cost files (kind 4): (years, cost) pairs.
struct NonAnnualOMRFields {
  enum class Field {};
  enum class Entry { Years = 1, Cost };
  static const ScreenFields kFields;
};

/// The replacements' screen (kind 2): a column each.
struct ReplacementFields {
  enum class Field {};
  enum class Entry { Years = 1, Cost, Life, RemainingValue, AssessedShare, DeprMethod };
  static const ScreenFields kFields;
};

/// Screen 1 of ENERGY.SCR (kind 6): an energy use a column.
struct EnergyUseFields {
  enum class Field {};
  enum class Entry { EnergyType = 1, Units, Consumption, Price, DemandCharge, EscalationType };
  static const ScreenFields kFields;
};

/// Screen 2 of ENERGY.SCR: the monthly electricity use, January first.
struct MonthlyUseFields {
  enum class Field { January = 1 };
  enum class Entry {};
  static const ScreenFields kFields;
  static Field Use(int month) { return static_cast<Field>(month); }
};

/// Screen 3 of ENERGY.SCR: the monthly use, then the monthly demand.
struct MonthlyUseAndDemandFields {
  enum class Field { January = 1 };
  enum class Entry {};
  static const ScreenFields kFields;
  static Field Use(int month) { return static_cast<Field>(month); }
  static Field Demand(int month) { return static_cast<Field>(12 + month); }
};

/// Screen 1 of ENESC.SCR as kinds 7 and 107: (years, rate) pairs.
struct ScheduleFields {
  enum class Field {};
  enum class Entry { Years = 1, Rate };
  static const ScreenFields kFields;
};

/// Screen 1 of ENESC.SCR as kind 9: (years, index) pairs.
struct UsageIndexFields {
  enum class Field {};
  enum class Entry { Years = 1, Index };
  static const ScreenFields kFields;
};

/// Screen 1 of mort.scr (kind 8).
struct TemporaryFinancingFields {
  enum class Field { Share = 1, InterestHandling, Rate, PaymentsPerYear, LoanFee };
  enum class Entry {};
  static const ScreenFields kFields;
};

/// Screen 2 of mort.scr (kind 8): a loan a column.
struct LoanFields {
  enum class Field {};
  enum class Entry { Share = 1, LoanKind, Rate, PaymentsPerYear, LoanFee, Term };
  static const ScreenFields kFields;
};

}  // namespace vexo
