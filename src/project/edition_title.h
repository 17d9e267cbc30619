// The titles of the data editions a project's figures come from (an energy
// price projection file, a discount rate file), as every screen and report
// shows them: the file's own title, "untitled" for a file of the older
// layout that has none, and a plain-words mark for an edition whose title
// calls its figures illustrative, so nobody takes them for published ones.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vexo {

/// The title as shown: "untitled" when it is empty or only blanks.
std::string ShownEditionTitle(std::string_view title);

/// True when the title says its figures are illustrative (the word
/// "illustrative" in any case).
bool IsIllustrativeEdition(std::string_view title);

/// The mark shown under the title of an illustrative edition.
inline constexpr std::string_view kIllustrativeNote =
    "These figures are illustrative, not published projections or rates.";

/// "<lead><title>" wrapped to `width`, then kIllustrativeNote (wrapped too)
/// when the edition is illustrative: the provenance lines of screens and
/// reports. `lead` names the file ("DOE energy prices: ENCOST93, ").
std::vector<std::string> EditionLines(std::string_view lead, std::string_view title, size_t width);

}  // namespace vexo
