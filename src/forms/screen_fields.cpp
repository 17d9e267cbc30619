#include "forms/screen_fields.h"

#include "base/run_error.h"

namespace vexo {

namespace {

constexpr PictureSorts kText = kTextPicture, kDigits = kDigitsPicture, kNumber = kNumberPicture,
                       kDated = kDatedPicture;

constexpr FieldSpec kGeneralData[] = {
    {"AlternativeName", "Project Alternative Name", kText},
    {"BaseDate", "Base Date", kDated | kNumber},
    {"ServiceDate", "Service Date|Beneficial Occupancy Date", kDated | kNumber},
    {"StudyPeriod", "Study Period", kDated},
    {"DiscountRate", "Discount Rate", kNumber},
    {"Comment", "Comment", kText},
};

constexpr FieldSpec kCapitalCost[] = {
    {"InitialCost", "Initial Investment Cost", kNumber},
    {"UsefulLife", "Useful Life", kDated},
    {"ResaleValue", "Resale/Salvage Value", kNumber},
    {"PCEscalation", "Escalation Rate during Planning/Construction", kNumber},
    {"Escalation", "Escalation Rate after", kNumber},
    {"TaxCredit", "Tax Credit Rate", kNumber},
    {"AssessedShare", "Assessed Value for Property Tax", kNumber},
    {"DeprMethod", "Depreciation Method", kDigits},
};

constexpr FieldSpec kCostPhasing[] = {{"Share", "% of Cost", kNumber}};

constexpr FieldSpec kTaxData[] = {
    {"FederalIncomeTax", "Federal Income Tax Rate", kNumber},
    {"StateIncomeTax", "State Income Tax Rate", kNumber},
    {"PropertyTax", "Property Tax Rate", kNumber},
    {"CapitalGainsShare", "Taxable Share of Capital Gains", kNumber},
    {"GainTreatment", "Tax Treatment of Gains", kDigits},
    {"BasisReduction", "Depreciable Basis Reduced by", kNumber},
};

constexpr FieldSpec kDepreciation[] = {
    {"Period", "Depreciation Period", kNumber},
    {"DecliningRate", "Declining-Balance Rate", kNumber},
    {"Salvage", "Salvage Value", kNumber},
    {"FirstYear", "Expensed in the First Year", kNumber},
};

constexpr FieldSpec kAnnualOMR[] = {
    {"Cost", "Annual OM&R Cost", kNumber},
    {"Increase", "Annual Rate of Increase", kNumber},
};

constexpr FieldSpec kNonAnnualPair[] = {{"Years", "", kDated}, {"Cost", "", kNumber}};

constexpr FieldSpec kReplacement[] = {
    {"Years", "Years after", kDated},
    {"Cost", "Replacement Cost", kNumber},
    {"Life", "Life of Replacement", kDated},
    {"RemainingValue", "Remaining Value", kNumber},
    {"AssessedShare", "Assessed for Property Tax", kNumber},
    {"DeprMethod", "Depreciation Method", kDigits},
};

constexpr FieldSpec kEnergyUse[] = {
    {"EnergyType", "Energy Type Code", kDigits},
    {"Units", "Units Code", kDigits},
    {"Consumption", "Annual Consumption", kNumber},
    {"Price", "Price per Unit", kNumber},
    {"DemandCharge", "Annual Demand Charge", kNumber},
    {"EscalationType", "Escalation Type Code", kDigits},
};

constexpr FieldSpec kMonthlyUseAndDemand[] = {
    {"January", "January", kNumber},   {"February", "February", kNumber},
    {"March", "March", kNumber},       {"April", "April", kNumber},
    {"May", "May", kNumber},           {"June", "June", kNumber},
    {"July", "July", kNumber},         {"August", "August", kNumber},
    {"September", "September", kNumber}, {"October", "October", kNumber},
    {"November", "November", kNumber}, {"December", "December", kNumber},
    {"JanuaryDemand", "", kNumber},    {"FebruaryDemand", "", kNumber},
    {"MarchDemand", "", kNumber},      {"AprilDemand", "", kNumber},
    {"MayDemand", "", kNumber},        {"JuneDemand", "", kNumber},
    {"JulyDemand", "", kNumber},       {"AugustDemand", "", kNumber},
    {"SeptemberDemand", "", kNumber},  {"OctoberDemand", "", kNumber},
    {"NovemberDemand", "", kNumber},   {"DecemberDemand", "", kNumber},
};

constexpr FieldSpec kSchedulePair[] = {{"Years", "", kDigits}, {"Rate", "", kNumber}};
constexpr FieldSpec kUsageIndexPair[] = {{"Years", "", kDigits}, {"Index", "", kNumber}};

constexpr FieldSpec kTemporaryFinancing[] = {
    {"Share", "Share of Planning/Construction Costs Financed", kNumber},
    {"InterestHandling", "Interest Handling Code", kDigits},
    {"Rate", "Annual Interest Rate", kNumber},
    {"PaymentsPerYear", "Interest Payments per Year", kNumber},
    {"LoanFee", "Loan Fee", kNumber},
};

constexpr FieldSpec kLoan[] = {
    {"Share", "Share of Initial Cost Financed", kNumber},
    {"LoanKind", "Loan Type Code", kDigits},
    {"Rate", "Annual Interest Rate", kNumber},
    {"PaymentsPerYear", "Payments per Year", kNumber},
    {"LoanFee", "Loan Fee", kNumber},
    {"Term", "Loan Term", kNumber},
};

std::string SortsText(PictureSorts sorts) {
  std::string text;
  auto add = [&](PictureSorts bit, const char* what) {
    if ((sorts & bit) == 0) return;
    if (!text.empty()) text += " or ";
    text += what;
  };
  add(kText, "a text");
  add(kDigits, "digits");
  add(kNumber, "a number");
  add(kDated, "a date or years/months");
  return text;
}

// Whether `label` starts with one of the '|'-separated wordings of `wanted`.
bool LabelFits(std::string_view label, std::string_view wanted) {
  for (;;) {
    const size_t bar = wanted.find('|');
    const std::string_view one = wanted.substr(0, bar);
    if (label.substr(0, one.size()) == one) return true;
    if (bar == std::string_view::npos) return false;
    wanted.remove_prefix(bar + 1);
  }
}

}  // namespace

PictureSorts SortOfPicture(std::string_view picture) {
  if (picture.find('?') != std::string_view::npos) return kText;
  if (picture.find('D') != std::string_view::npos) return kDated;
  if (picture.find('#') != std::string_view::npos) return kNumber;
  if (!picture.empty() && picture.find_first_not_of('9') == std::string_view::npos) return kDigits;
  return 0;
}

void CheckFields(const std::string& fileName, const ScreenDefinition& d, const ScreenFields& fields) {
  const std::string screen =
      "screen " + std::to_string(d.screenNumber) + " (" + std::string(fields.screen) + ")";
  auto fail = [&](const std::string& what) {
    throw RunError(fileName, d.firstLine, 0, screen + ": " + what + "; the file does not fit this program");
  };
  const int columns = d.HasTable() ? d.tableColumns : 0;
  if (d.singleFields != fields.Singles() || columns != fields.tableColumns ||
      d.fieldsPerColumn != fields.entriesPerColumn * fields.EntryFields())
    fail("the file lays out " + std::to_string(d.singleFields) + " single fields and " +
         std::to_string(columns) + " table columns of " + std::to_string(d.fieldsPerColumn) +
         ", the editor names " + std::to_string(fields.Singles()) + " and " +
         std::to_string(fields.tableColumns) + " of " +
         std::to_string(fields.entriesPerColumn * fields.EntryFields()));
  std::vector<const ScreenLabel*> labels;
  for (const ScreenLabel& lb : d.labels)
    if (lb.forField) labels.push_back(&lb);
  for (size_t f = 0; f < d.fields.size(); ++f) {
    const bool single = static_cast<int>(f) < fields.Singles();
    const size_t inEntry = single ? 0 : (f - fields.singles.size()) % fields.entry.size();
    const FieldSpec& spec = single ? fields.singles[f] : fields.entry[inEntry];
    const std::string which = "field " + std::to_string(f + 1) + ", " + std::string(spec.name) + ",";
    const std::string& label = labels[f]->text;
    if (!spec.label.empty() && !LabelFits(label, spec.label))
      fail(which + " is labelled \"" + label + "\", the editor expects \"" + std::string(spec.label) +
           "\"");
    if ((SortOfPicture(d.fields[f].picture) & spec.pictures) == 0)
      fail(which + " has the picture \"" + d.fields[f].picture + "\", the editor expects " +
           SortsText(spec.pictures));
  }
}

const ScreenFields GeneralDataFields::kFields{"general project data", kGeneralData};
const ScreenFields CapitalCostFields::kFields{"capital cost data", kCapitalCost};
const ScreenFields CostPhasingFields::kFields{"cost phasing", kCostPhasing, {}, 0, 0, true};
const ScreenFields TaxDataFields::kFields{"tax data", kTaxData};
const ScreenFields DepreciationFields::kFields{"depreciation data", kDepreciation};
const ScreenFields AnnualOMRFields::kFields{"annually recurring OM&R", kAnnualOMR};
const ScreenFields NonAnnualOMRFields::kFields{"non-annually recurring OM&R", {}, kNonAnnualPair, 5, 10};
const ScreenFields ReplacementFields::kFields{"replacements", {}, kReplacement, 8, 1};
const ScreenFields EnergyUseFields::kFields{"energy uses", {}, kEnergyUse, 4, 1};
// The use alone: the first twelve of the use and the demand.
const ScreenFields MonthlyUseFields::kFields{"monthly electricity use", std::span(kMonthlyUseAndDemand).first(12)};
const ScreenFields MonthlyUseAndDemandFields::kFields{"monthly electricity use and demand",
                                                      kMonthlyUseAndDemand};
const ScreenFields ScheduleFields::kFields{"escalation rates", {}, kSchedulePair, 5, 10};
const ScreenFields UsageIndexFields::kFields{"usage indexes", {}, kUsageIndexPair, 5, 10};
const ScreenFields TemporaryFinancingFields::kFields{"temporary financing", kTemporaryFinancing};
const ScreenFields LoanFields::kFields{"loans", {}, kLoan, 2, 1};

}  // namespace vexo
